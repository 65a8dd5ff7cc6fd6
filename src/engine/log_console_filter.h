#pragma once
// A sink that reads only some severities, so that writers may skip formatting the rest. Apart
// from log_console.h, which nearly every file includes through the client's logger.
#include "engine/log_console.h"

namespace qm::engine {

// Replaces the sink as setLogSink does; lines below `lowest` reach only the listeners.
LogSink setLogSink(LogSink sink, LogSeverity lowest);
// Whether a line of this severity reaches the sink or a listener.
bool logWanted(LogSeverity severity);

}  // namespace qm::engine
