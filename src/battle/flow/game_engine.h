#pragma once
// Runs one rules step after checking that the battle can still take it, and answers the per-turn
// questions of the battle's configuration (through BattleTurnRules).
#include "battle/flow/action_type.h"
#include "battle/flow/commands/abstract_game_command.h"
#include "core/content/battle_config.h"

namespace qm {

class BasicUser;
class BattleController;
class GameInstance;

class GameEngine {
  public:
    static constexpr int MAX_MANA = 100;
    static constexpr int MAX_MANA_PER_TURN = 50;

    // The running battle (one at a time), registered by the controller's init.
    static inline BattleController* battleController = nullptr;

    // Settles deaths first; a battle that is over takes no step. A step without a command runs
    // nothing.
    static void ExecuteAction(BattleController& battleController, ActionType action,
                              BasicUser* user, GameInstance& gameInstance,
                              const GameParameters* parameters);

    static int GetManaGainedAtRound(const GameInstance& gameInstance);
    static int GetMaxMana(const GameInstance& gameInstance);
    static bool IsManaCumulative(const GameInstance& gameInstance);
    static int GetBloodGainedAtRound(const GameInstance& gameInstance);
    static DrawAction GetDrawActionAtRound(const GameInstance& gameInstance);
};

}  // namespace qm
