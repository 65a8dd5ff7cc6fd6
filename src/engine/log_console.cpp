#include "engine/log_console.h"
#include "engine/log_console_filter.h"

#include <atomic>
#include <cstdio>
#include <mutex>
#include <utility>
#include <vector>

namespace qm::engine {
namespace {
std::mutex& sinkMutex() {
    static std::mutex m;
    return m;
}
LogSink& currentSink() {
    static LogSink sink;
    return sink;
}
// The lowest severity the sink reads; the default sink reads all.
std::atomic<int> lowestRead{static_cast<int>(LogSeverity::Log)};
std::atomic<bool> anyListener{false};

struct Listener {
    LogListenerToken token;
    LogListener callback;
};
std::mutex& listenerMutex() {
    static std::mutex m;
    return m;
}
std::vector<Listener>& listeners() {
    static std::vector<Listener> list;
    return list;
}
LogListenerToken nextToken = 1;

void writeLine(LogSeverity severity, std::string_view line) {
    std::lock_guard lock(sinkMutex());
    if (currentSink()) {
        if (static_cast<int>(severity) < lowestRead.load(std::memory_order_relaxed))
            return;
        currentSink()(severity, line);
        return;
    }
    std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
}

void notify(std::string_view condition, std::string_view stackTrace, LogType type) {
    std::vector<Listener> snapshot;
    {
        std::lock_guard lock(listenerMutex());
        if (listeners().empty())
            return;
        snapshot = listeners();
    }
    // A listener's own fault must not reach the writer: the console is the last stop.
    for (const auto& l : snapshot) {
        try {
            l.callback(condition, stackTrace, type);
        } catch (...) {
            writeLine(LogSeverity::Error, "A log listener failed");
        }
    }
}

LogType typeOf(LogSeverity severity) {
    switch (severity) {
        case LogSeverity::Log:
            return LogType::Log;
        case LogSeverity::Warning:
            return LogType::Warning;
        case LogSeverity::Error:
            return LogType::Error;
    }
    return LogType::Log;
}
}  // namespace

LogSink setLogSink(LogSink sink) {
    return setLogSink(std::move(sink), LogSeverity::Log);
}

LogSink setLogSink(LogSink sink, LogSeverity lowest) {
    std::lock_guard lock(sinkMutex());
    // The default sink (standard error) reads every line.
    lowestRead = static_cast<int>(sink ? lowest : LogSeverity::Log);
    return std::exchange(currentSink(), std::move(sink));
}

bool logWanted(LogSeverity severity) {
    return static_cast<int>(severity) >= lowestRead.load(std::memory_order_relaxed) ||
           anyListener.load(std::memory_order_relaxed);
}

void writeLog(LogSeverity severity, std::string_view line) {
    writeLine(severity, line);
    notify(line, {}, typeOf(severity));
}

void writeException(std::string_view condition, std::string_view stackTrace) {
    writeLine(LogSeverity::Error, condition);
    notify(condition, stackTrace, LogType::Exception);
}

LogListenerToken addLogListener(LogListener listener) {
    std::lock_guard lock(listenerMutex());
    const LogListenerToken token = nextToken++;
    listeners().push_back({token, std::move(listener)});
    anyListener = true;
    return token;
}

void removeLogListener(LogListenerToken token) {
    std::lock_guard lock(listenerMutex());
    std::erase_if(listeners(), [&](const Listener& l) { return l.token == token; });
    anyListener = !listeners().empty();
}

}  // namespace qm::engine
