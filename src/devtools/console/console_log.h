#pragma once
// How the developer tools answer: plain lines in the application log (which the device console
// shows), every one through the log masker, and debug lines that stay silent unless the
// environment sets QM_LOG_DEBUG=1. Callable from the main thread.
#include <string_view>

namespace qm {

class ConsoleLog {
  public:
    static void log(std::string_view line);
    static void warn(std::string_view line);
    static void error(std::string_view line);
    // "{time} DEBUG {prefix} - {message}", only while debugEnabled().
    static void debug(std::string_view prefix, std::string_view message);
    // QM_LOG_DEBUG is "1"; read on every call, so a test may set it.
    static bool debugEnabled();
};

}  // namespace qm
