#pragma once
// The engine's log console: three severities, callable from any thread. By default lines go to
// standard error; a sink set by a test or a tool receives them instead.
//
// Listeners see every entry as (condition, stack trace, type), in the manner of the engine's
// log-message callback. An exception entry is written as an error line and reaches listeners
// with the type Exception; the engine writes one for every exception it catches at a component
// callback or a task step, on the main thread. Listeners run outside the console's lock, on the
// writing thread, in the order they were added.
#include <cstdint>
#include <functional>
#include <string_view>

namespace qm::engine {

enum class LogSeverity { Log, Warning, Error };
enum class LogType { Log, Warning, Error, Exception };

using LogSink = std::function<void(LogSeverity, std::string_view)>;
using LogListener =
    std::function<void(std::string_view condition, std::string_view stackTrace, LogType type)>;

// Replaces the sink; an empty sink restores the default. Returns the previous sink.
LogSink setLogSink(LogSink sink);
void writeLog(LogSeverity severity, std::string_view line);
// An exception entry: `condition` as an error line, then every listener with LogType::Exception.
void writeException(std::string_view condition, std::string_view stackTrace = {});

using LogListenerToken = std::uint64_t;
LogListenerToken addLogListener(LogListener listener);
void removeLogListener(LogListenerToken token);

}  // namespace qm::engine
