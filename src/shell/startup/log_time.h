#pragma once
// Named stopwatches for the start-up's load-time report, on the real-time clock (seconds since
// the program started). A name's first start counts; ending a name that is not running does
// nothing; ending it again after a new start replaces its finished time. Process-wide, main
// thread only.
#include <string>
#include <string_view>

namespace qm {

class LogTime {
  public:
    static void start(std::string_view name);
    static void end(std::string_view name);
    static double getTime();
    // The finished measure in seconds; -1 for a name never finished.
    static double getLoadTime(std::string_view id);
    static bool isRunning(std::string_view name);
    static void reset();
};

}  // namespace qm
