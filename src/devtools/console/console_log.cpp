/*
 * Writes the console's answers to the engine log at the severity of the method called. Masking
 * comes last, on the finished text, so a debug line's prefix is covered as well as its message.
 */
#include "devtools/console/console_log.h"

#include <cstdlib>
#include <string>

#include "core/services/logger.h"
#include "core/services/secret_masker.h"
#include "engine/log_console.h"

namespace qm {

void ConsoleLog::log(std::string_view line) {
    engine::writeLog(engine::LogSeverity::Log, maskSecrets(line));
}

void ConsoleLog::warn(std::string_view line) {
    engine::writeLog(engine::LogSeverity::Warning, maskSecrets(line));
}

void ConsoleLog::error(std::string_view line) {
    engine::writeLog(engine::LogSeverity::Error, maskSecrets(line));
}

void ConsoleLog::debug(std::string_view prefix, std::string_view message) {
    if (!debugEnabled())
        return;
    engine::writeLog(engine::LogSeverity::Log,
                     maskSecrets(Logger::formatMessage("DEBUG", prefix, message, {})));
}

bool ConsoleLog::debugEnabled() {
    const char* value = std::getenv("QM_LOG_DEBUG");
    // An unset variable gives null and counts as off, as does text other than exactly "1", such as
    // "true".
    return value && std::string_view(value) == "1";
}

}  // namespace qm
