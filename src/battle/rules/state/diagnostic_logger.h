#pragma once
// The battle's diagnostics recorder: the game id and a thread-safe list of log events. Events
// are not recorded yet (addLogEvent keeps nothing), so the list stays empty and hasError false.
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace qm {

class DiagnosticLogger {
  public:
    std::string gameId;
    bool hasError = false;

    DiagnosticLogger() = default;
    explicit DiagnosticLogger(std::string id) : gameId(std::move(id)) {}

    void addLogEvent(const std::string& /*event*/, bool /*error*/ = false) {}
    std::vector<std::string> logEvents() const {
        std::lock_guard lock(mutex_);
        return events_;
    }
    // One debug line per event, in order (the debug level writes nothing).
    void printLogEvents() const;
    // Empties the events unless an error was recorded.
    void clearIfNoErrors() {
        std::lock_guard lock(mutex_);
        if (!hasError)
            events_.clear();
    }
    static void Print(std::string_view /*caller*/, std::string_view /*gameId*/,
                      std::string_view /*text*/) {}

    template <class V>
    void fields(V& v) {
        v("gameId", gameId);
    }

  private:
    mutable std::mutex mutex_;
    std::vector<std::string> events_;
};

}  // namespace qm
