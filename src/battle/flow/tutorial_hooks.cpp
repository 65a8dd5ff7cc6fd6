#include "battle/flow/tutorial_hooks.h"

namespace qm {

void TutorialSetupCommand::Execute() {
    executed_ = true;
    if (setupComplete_ && !IsFinished())
        Finish();
}

void TutorialSetupCommand::onSetupComplete() {
    setupComplete_ = true;
    if (executed_ && !IsFinished())
        Finish();
}

}  // namespace qm
