/*
 * Finishes at once if no details are shown or no host can run a task; otherwise a task checks the
 * view each frame and finishes when they close.
 */
#include "battle/flow/commands/wait_for_card_details_command.h"

#include "battle/flow/battle_view.h"
#include "core/services/logger.h"
#include "engine/component.h"

namespace qm {

WaitForCardDetailsCommand::WaitForCardDetailsCommand(BattleFlowContext& controller)
    : BattleCommand(controller) {}

WaitForCardDetailsCommand::~WaitForCardDetailsCommand() {
    // The task captures this, so it must not outlive the command.
    waitTask_.stop();
}

void WaitForCardDetailsCommand::Execute() {
    engine::Component* host = battleView ? battleView->taskHost() : nullptr;
    if (!battleView || !battleView->isShowingCardDetails() || !host) {
        Finish();
        return;
    }
    waitTask_ = host->startTask([this]() -> engine::Task {
        while (battleView->isShowingCardDetails())
            co_await engine::nextFrame();
        Finish();
    });
}

}  // namespace qm
