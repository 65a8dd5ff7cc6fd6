/*
 * Opens the target selector and holds the action open until the view reports it gone. The waiting
 * is done by a task on the view's host component, whose handle belongs to this action.
 */
#include "battle/flow/actions/action_show_target_selector.h"

#include "battle/flow/battle_view.h"
#include "engine/component.h"

namespace qm {

ActionShowTargetSelector::ActionShowTargetSelector(BattleFlowContext* controller,
                                                   BattleSelectTargetData selectorData)
    : PlayableAction(controller), data(std::move(selectorData)) {}

ActionShowTargetSelector::~ActionShowTargetSelector() {
    // The task uses this on every frame, so it must not outlive the action.
    waitTask_.stop();
}

void ActionShowTargetSelector::Execute() {
    if (!battleView) {
        ActionFinished();
        return;
    }
    battleView->showTargetSelector(data);
    engine::Component* host = battleView->taskHost();
    // Without a frame host nothing could ever be seen closing the selector.
    if (!host || !battleView->hasTargetSelector()) {
        ActionFinished();
        return;
    }
    waitTask_ = host->startTask([this]() -> engine::Task {
        // The condition is tested before each wait, so the action finishes on the first check that
        // finds no selector.
        while (battleView->hasTargetSelector())
            co_await engine::nextFrame();
        ActionFinished();
    });
}

}  // namespace qm
