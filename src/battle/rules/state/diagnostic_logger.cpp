/*
 * Prints from the copy that logEvents returns, so the mutex is not held while logging.
 */
#include "battle/rules/state/diagnostic_logger.h"

#include "core/services/logger.h"

namespace qm {

void DiagnosticLogger::printLogEvents() const {
    for (const std::string& event : logEvents())
        Logger::debug(this, "{0}", event);
}

}  // namespace qm
