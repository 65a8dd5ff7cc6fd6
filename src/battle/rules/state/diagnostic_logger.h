#pragma once
// The battle's diagnostics recorder: the game id and a thread-safe list of log events. Events
// are not recorded yet (addLogEvent keeps nothing).
#include <mutex>
#include <string>
#include <vector>

namespace qm {

class DiagnosticLogger {
  public:
    std::string gameId;

    DiagnosticLogger() = default;
    explicit DiagnosticLogger(std::string id) : gameId(std::move(id)) {}

    void addLogEvent(const std::string& /*event*/) {}
    std::vector<std::string> logEvents() const {
        std::lock_guard lock(mutex_);
        return events_;
    }

    template <class V>
    void fields(V& v) {
        v("gameId", gameId);
    }

  private:
    mutable std::mutex mutex_;
    std::vector<std::string> events_;
};

}  // namespace qm
