/*
 * Waits across frames for effect loads without blocking the game. Execute either takes the
 * operation it was given or starts one for its cards, then hands the waiting to a task on the
 * view's host. If there is nothing to wait for, it finishes at once.
 */
#include "battle/flow/actions/action_preload_vfx.h"

#include "battle/flow/battle_view.h"
#include "battle/rules/state/card_instance.h"
#include "engine/component.h"
#include "engine/time.h"

namespace qm {

ActionPreloadVFX::ActionPreloadVFX(BattleFlowContext* controller) : PlayableAction(controller) {}

ActionPreloadVFX::ActionPreloadVFX(BattleFlowContext* controller,
                                   std::shared_ptr<AssetAsyncLoadOperation> asyncOperation)
    : PlayableAction(controller), operation(std::move(asyncOperation)) {}

void ActionPreloadVFX::Execute() {
    // Made by the rules with cards to load: the loads start now.
    if (!operation && !cards.empty() && battleView) {
        operation = std::make_shared<AssetAsyncLoadOperation>();
        for (const auto& card : cards)
            if (card)
                battleView->loadEffectsAsync(*card, localPlayer, *operation);
    }
    // The wait needs a component to run on; without one the action finishes instead of holding the
    // list.
    engine::Component* host = battleView ? battleView->taskHost() : nullptr;
    if (!operation || operation->allFinished() || !host) {
        ActionFinished();
        return;
    }
    // The task uses this through a raw pointer, which is why the destructor stops wait_.
    wait_ = host->startTask([this, loads = operation]() -> engine::Task {
        double waited = 0;
        // Time is added once per frame, so with frames of 0.25 seconds the wait gives up after the
        // fourth.
        while (!loads->allFinished() && waited < TIME_LIMIT) {
            co_await engine::nextFrame();
            waited += engine::Time::deltaTime();
        }
        ActionFinished();
    });
    // No task was started, so nothing else would report the end.
    if (!wait_)
        ActionFinished();
}

}  // namespace qm
