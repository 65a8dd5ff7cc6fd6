#pragma once
// How tutorial steps enter a battle. A battle event with steps puts one TutorialEventCommand at
// the front of the command queue (queue(...)); run, it turns its steps into one TutorialStepCommand
// each, put at the front of the queue (insertSteps: before everything queued meanwhile) or at its
// end, followed by one battle-actions command, and finishes.
//
// A step command shows its step. CLICK and TIME_SECONDS steps hold the queue until the step goes
// away (dismissed, timed out, skipped for a missing anchor, or the tutorial hidden); UI_ACTION and
// CARD_PLAYED steps finish at once and stay on screen until their action or a later step.
// Commands live in one battle's queue and are dropped with it; a dismissal that comes after that
// finds nothing to finish. Main thread only.
#include <memory>
#include <string>
#include <vector>

#include "battle/flow/battle_command.h"

namespace qm {

class TutorialStep;

class TutorialEventCommand : public BattleCommand {
  public:
    using Steps = std::vector<std::shared_ptr<TutorialStep>>;

    TutorialEventCommand(BattleFlowContext& battleController, Steps steps, bool insertSteps)
        : BattleCommand(battleController), steps(std::move(steps)), insertSteps(insertSteps) {}

    // Puts a command for the steps at the front of the battle's queue, one battle-actions
    // command behind it, and asks the queue to run.
    static void queue(BattleFlowContext& battle, Steps steps, bool insertSteps);

    void Execute() override;
    std::string ToString() const override;

    Steps steps;
    bool insertSteps = false;
};

class TutorialStepCommand : public BattleCommand {
  public:
    TutorialStepCommand(BattleFlowContext& battleController, std::shared_ptr<TutorialStep> step)
        : BattleCommand(battleController), step(std::move(step)) {}
    ~TutorialStepCommand() override;

    void Execute() override;
    std::string ToString() const override;

    std::shared_ptr<TutorialStep> step;

  private:
    // Cleared when the command goes, so a late dismissal finishes nothing.
    std::shared_ptr<TutorialStepCommand*> self_ = std::make_shared<TutorialStepCommand*>(this);
};

}  // namespace qm
