#pragma once
// Switches a side's pile display to its void once the pile has run out, waits (at most a second of
// frame time) for the void to open, and announces it.
#include <string>

#include "battle/flow/playable_action.h"
#include "battle/rules/state/battle_action.h"
#include "engine/task.h"

namespace qm {

class BattleController;
class GameUser;

class ActionOpenVoid : public BattleAction, public PlayableAction {
  public:
    static constexpr float ANIMATION_TIMEOUT = 1.0f;

    ActionOpenVoid(BattleController* battleController, GameUser* gameUser);
    ~ActionOpenVoid() override { task_.stop(); }

    GameUser* gameUser;
    // The side whose pile view shows the void.
    bool cardPile = false;

    // Queues the action for a side whose pile is empty and whose void is not shown yet.
    static void OpenVoid(BattleController& battleController, GameUser& gameUser);

    void Execute() override;
    std::string ToString() const override { return "ActionOpenVoid"; }

  private:
    engine::Task waitForVoid();
    void announce();
    engine::TaskHandle task_;
};

}  // namespace qm
