#include "battle/flow/command.h"

#include "core/services/logger.h"

namespace qm {

void Command::Execute() {
    if (finished) {
        Logger::warn("Command", "execute(): attempted to execute a destroyed command.");
        OnFailToExecute();
    }
}

void Command::Finish() {
    onFinish();
    finished = true;
    OnCommandCompleted.raise(this);
}

void Command::Cancel(const std::string&) {
    Finish();
    OnCommandCancelled.raise(this);
}

void Command::Fail(const std::string&) {
    Finish();
    OnCommandFailed.raise(this);
}

}  // namespace qm
