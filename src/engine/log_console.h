#pragma once
// The engine's log console: three severities, callable from any thread. By default lines go to
// standard error; a sink set by a test or a tool receives them instead.
#include <functional>
#include <string_view>

namespace qm::engine {

enum class LogSeverity { Log, Warning, Error };

using LogSink = std::function<void(LogSeverity, std::string_view)>;

// Replaces the sink; an empty sink restores the default. Returns the previous sink.
LogSink setLogSink(LogSink sink);
void writeLog(LogSeverity severity, std::string_view line);

}  // namespace qm::engine
