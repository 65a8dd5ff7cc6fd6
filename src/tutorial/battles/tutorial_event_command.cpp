/*
 * Feeds tutorial steps through the battle's command queue. queue() puts one event command in front
 * and asks the queue to run; when its turn comes, it replaces itself with a step command per step,
 * and each of those hands its step to the TutorialManager. Finishing a step command is what lets
 * the queue go on, so for steps that wait, the dismissal callback decides how long the battle is
 * held.
 */
#include "tutorial/battles/tutorial_event_command.h"

#include "battle/flow/battle_flow_context.h"
#include "battle/flow/battle_service_handler.h"
#include "tutorial/tutorial_manager.h"
#include "tutorial/tutorial_step.h"

namespace qm {

void TutorialEventCommand::queue(BattleFlowContext& battle, Steps steps, bool insertSteps) {
    BattleServiceHandler& queue = battle.commandQueue();
    GameInstance* instance = battle.flowGameInstance();
    queue.InsertCommand(std::make_shared<TutorialEventCommand>(battle, std::move(steps), insertSteps),
                        instance);
    queue.HandleExecuteActionResponse(instance);
}

void TutorialEventCommand::Execute() {
    Command::Execute();
    if (IsFinished())
        return;
    // Without steps nothing is queued, not even the battle-actions command that would follow them.
    if (!steps.empty() && battleController) {
        CommandList commands;
        commands.reserve(steps.size());
        for (const auto& step : steps)
            commands.push_back(std::make_shared<TutorialStepCommand>(*battleController, step));
        BattleServiceHandler& queue = battleController->commandQueue();
        if (insertSteps)
            queue.InsertCommandWithoutIntermediateBattleActions(&commands, gameInstance);
        else
            queue.AddCommandWithoutIntermediateBattleActions(&commands, gameInstance);
    }
    Finish();
}

std::string TutorialEventCommand::ToString() const {
    return "TutorialEventCommand " + std::to_string(steps.size()) +
           (insertSteps ? " inserted" : " appended");
}

// Nulls the shared cell, so a callback that has already locked it sees no command.
TutorialStepCommand::~TutorialStepCommand() { *self_ = nullptr; }

void TutorialStepCommand::Execute() {
    Command::Execute();
    if (IsFinished())
        return;
    TutorialManager* manager = TutorialManager::instance.get();
    if (!manager || !step) {
        Finish();
        return;
    }
    const TutorialDismissType type = step->dismissType;
    // These get no callback, as the command is finished right here and nothing waits for their
    // dismissal.
    if (type == TutorialDismissType::UI_ACTION || type == TutorialDismissType::CARD_PLAYED) {
        manager->showStep(step, nullptr);
        Finish();
        return;
    }
    // Weak, so the callback held by the manager does not keep the cell alive; the IsFinished check
    // inside makes a second call do nothing.
    std::weak_ptr<TutorialStepCommand*> self = self_;
    manager->showStep(step, [self] {
        const auto alive = self.lock();
        if (TutorialStepCommand* command = alive ? *alive : nullptr; command &&
                                                                     !command->IsFinished())
            command->Finish();
    });
}

std::string TutorialStepCommand::ToString() const {
    return "TutorialStepCommand " + (step ? step->ToString() : std::string("<none>"));
}

}  // namespace qm
