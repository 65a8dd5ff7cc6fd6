#pragma once
// The rules step that begins a turn: the turn counter, the begin-turn actions (animation, mana,
// pause, blood, upkeep) behind the summoning-sickness removals, the turn's draw, and the
// begin-turn triggers of the field, the hand and the void, in that order on the queue.
#include <memory>
#include <vector>

#include "battle/flow/commands/abstract_game_command.h"
#include "battle/rules/state/battle_action.h"

namespace qm {

class GameUser;

class BeginTurnCommand : public AbstractGameCommand {
  public:
    // `player` and `parameters` are not read.
    void DoCommand(BattleController& battleController, BasicUser* player, GameInstance& instance,
                   const GameParameters* parameters) override;

    // The begin-turn actions of the user of turn, in playing order.
    static std::vector<std::shared_ptr<BattleAction>> beginTurnActions(
        BattleController& battleController, GameInstance& instance, GameUser& userOfTurn);
};

}  // namespace qm
