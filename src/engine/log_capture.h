/*
 * Installs a sink that copies each line with its severity into a list, and puts the former sink
 * back on destruction. The mutex guards the list, since lines may arrive from other threads while
 * a test reads it; entries and lines return copies that later writes don't change. Nested captures
 * must end in the reverse order of their creation.
 */
#pragma once
// Test helper: collects the lines written to the log console while it lives.
#include <mutex>
#include <string>
#include <vector>

#include "engine/log_console.h"

namespace qm::engine {

class LogCapture {
  public:
    struct Entry {
        LogSeverity severity;
        std::string line;
    };

    LogCapture() {
        previous_ = setLogSink([this](LogSeverity s, std::string_view line) {
            std::lock_guard lock(mutex_);
            entries_.push_back({s, std::string(line)});
        });
    }
    ~LogCapture() { setLogSink(std::move(previous_)); }
    // The installed sink holds this object's address, and a copy would put the previous sink back
    // a second time.
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<Entry> entries() const {
        std::lock_guard lock(mutex_);
        return entries_;
    }
    std::vector<std::string> lines() const {
        std::lock_guard lock(mutex_);
        std::vector<std::string> out;
        for (const auto& e : entries_)
            out.push_back(e.line);
        return out;
    }
    // True when some line contains `text`.
    bool contains(std::string_view text) const {
        std::lock_guard lock(mutex_);
        for (const auto& e : entries_)
            if (e.line.find(text) != std::string::npos)
                return true;
        return false;
    }
    std::size_t size() const {
        std::lock_guard lock(mutex_);
        return entries_.size();
    }
    void clear() {
        std::lock_guard lock(mutex_);
        entries_.clear();
    }

  private:
    mutable std::mutex mutex_;
    std::vector<Entry> entries_;
    // Empty when the default output was in force; handing the empty sink back restores that
    // default.
    LogSink previous_;
};

}  // namespace qm::engine
