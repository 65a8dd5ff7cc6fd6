/*
 * Joins two events that may come in either order: Execute records the start, the effect's callback
 * records the arrival, and checkFinish ends the action once both flags are set.
 */
#include "battle/flow/actions/action_wait_for_targeted_vfx.h"

#include <memory>

#include "battle/flow/actions/action_single_target.h"
#include "battle/flow/battle_view.h"
#include "battle/rules/state/game_instance.h"

namespace qm {

ActionWaitForTargetedVFX::ActionWaitForTargetedVFX(BattleFlowContext* controller)
    : PlayableAction(controller) {}

void ActionWaitForTargetedVFX::Init(TargetedBattleEffect& effect) {
    // The lambda holds its own share of the flag, so the flag can still be read after the action
    // is destroyed; it is tested before the action is touched.
    effect.onReachTargetCallback = [this, alive = alive_] {
        if (*alive)
            onReachTarget();
    };
    if (effect.reached)
        reachedTarget = true;
}

void ActionWaitForTargetedVFX::Execute() {
    actionStarted = true;
    checkFinish();
}

void ActionWaitForTargetedVFX::onReachTarget() {
    reachedTarget = true;
    checkFinish();
}

void ActionWaitForTargetedVFX::checkFinish() {
    if (finished_ || !actionStarted || !reachedTarget)
        return;
    // Set before ActionFinished, so a further call to checkFinish returns at the guard.
    finished_ = true;
    ActionFinished();
}

void queueWaitForTargetedVFX(BattleFlowContext* controller, TargetedBattleEffect& effect) {
    GameInstance* instance = gameInstanceOf(controller);
    if (!instance)
        return;
    auto wait = std::make_shared<ActionWaitForTargetedVFX>(controller);
    wait->Init(effect);
    instance->InsertAction(wait);
}

}  // namespace qm
