/*
 * Delays the action list with a task on the view's host, which finishes the action when the scaled
 * time is over. The helper at the end queues such a pause for an effect.
 */
#include "battle/flow/actions/action_pause.h"

#include <memory>

#include "battle/flow/actions/action_single_target.h"
#include "battle/flow/battle_settings.h"
#include "battle/flow/battle_view.h"
#include "battle/rules/state/game_instance.h"
#include "engine/component.h"

namespace qm {

ActionPause::ActionPause(BattleFlowContext* controller, float pauseSeconds)
    : PlayableAction(controller), pause(pauseSeconds) {}

void ActionPause::Execute() {
    engine::Component* host = battleView ? battleView->taskHost() : nullptr;
    // The negated test also catches NaN, which compares false with everything. Without a host
    // nothing could end the wait, so the action finishes here.
    if (!(pause > 0) || !host) {
        ActionFinished();
        return;
    }
    const double wait = BattleSettings::ScaleTimeBySpeedSetting(pause);
    // The task uses this action, so the destructor stops it through wait_.
    wait_ = host->startTask([this, wait]() -> engine::Task {
        co_await engine::seconds(wait);
        ActionFinished();
    });
    // A host that refuses the task (inactive object) must not stall the playback.
    if (!wait_)
        ActionFinished();
}

void queueEffectPause(BattleFlowContext* controller, float pause, bool atHead) {
    GameInstance* instance = gameInstanceOf(controller);
    if (!instance || !(pause > 0))
        return;
    auto action = std::make_shared<ActionPause>(controller, pause);
    if (atHead)
        instance->InsertAction(action);
    else
        instance->AddAction(action);
}

}  // namespace qm
