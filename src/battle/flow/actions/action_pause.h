#pragma once
// Holds the action list for a number of seconds, divided by the player's animation speed; a pause
// of 0 or less completes at once.
#include "battle/flow/playable_action.h"
#include "battle/rules/state/battle_action.h"
#include "engine/task.h"

namespace qm {

class ActionPause : public BattleAction, public PlayableAction {
  public:
    ActionPause(BattleFlowContext* controller, float pause);
    ~ActionPause() override { wait_.stop(); }

    float pause = 0;

    void Execute() override;

  private:
    engine::TaskHandle wait_;
};

// Queues an effect's pause on the controller's battle, at the head of the action list or at its
// end; nothing for a pause of 0 or less.
void queueEffectPause(BattleFlowContext* controller, float pause, bool atHead);

}  // namespace qm
