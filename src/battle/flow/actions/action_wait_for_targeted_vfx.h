#pragma once
// Holds the action list until a travelling effect has reached its target; whichever comes second,
// its start or the arrival, completes it, once.
#include <memory>

#include "battle/flow/playable_action.h"
#include "battle/rules/state/battle_action.h"

namespace qm {

class TargetedBattleEffect;

class ActionWaitForTargetedVFX : public BattleAction, public PlayableAction {
  public:
    explicit ActionWaitForTargetedVFX(BattleFlowContext* controller);
    ~ActionWaitForTargetedVFX() override { *alive_ = false; }

    bool reachedTarget = false;
    bool actionStarted = false;

    // Becomes the effect's reach-target callback (an effect that has already arrived counts).
    void Init(TargetedBattleEffect& effect);
    void Execute() override;
    void onReachTarget();
    void checkFinish();

  private:
    bool finished_ = false;
    // The effect may outlive the action; its callback checks this.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// Inserts at the head of the controller's action list a wait for the effect.
void queueWaitForTargetedVFX(BattleFlowContext* controller, TargetedBattleEffect& effect);

}  // namespace qm
