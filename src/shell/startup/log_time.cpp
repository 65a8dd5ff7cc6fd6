/*
 * Keeps two process-wide tables, one of running measures and one of finished ones: start fills the
 * first, end moves a measure to the second, and getLoadTime reads only the second.
 */
#include "shell/startup/log_time.h"

#include <map>

#include "engine/time.h"

namespace qm {
namespace {

struct LogData {
    std::string name;
    double timeStart = 0;
    double totalTime = 0;
};

using Table = std::map<std::string, LogData, std::less<>>;
// Built on first use, so it is ready even for a caller that runs during static initialisation.
Table& running() {
    static Table table;
    return table;
}
Table& done() {
    static Table table;
    return table;
}

}  // namespace

void LogTime::start(std::string_view name) {
    if (running().contains(name))
        return;
    running().emplace(std::string(name), LogData{std::string(name), getTime(), 0});
}

void LogTime::end(std::string_view name) {
    const auto it = running().find(name);
    if (it == running().end())
        return;
    // Copied first, because the erase below invalidates `it`.
    LogData data = it->second;
    data.totalTime = getTime() - data.timeStart;
    running().erase(it);
    // A name measured before keeps its entry and gets the new total.
    if (const auto finished = done().find(name); finished != done().end())
        finished->second.totalTime = data.totalTime;
    else
        done().emplace(data.name, data);
}

double LogTime::getTime() { return engine::Time::realtimeSinceStartup(); }

double LogTime::getLoadTime(std::string_view id) {
    const auto it = done().find(id);
    return it == done().end() ? -1.0 : it->second.totalTime;
}

bool LogTime::isRunning(std::string_view name) { return running().contains(name); }

void LogTime::reset() {
    running().clear();
    done().clear();
}

}  // namespace qm
