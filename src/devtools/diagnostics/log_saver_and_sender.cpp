/*
 * Turns log callbacks into entries and, on request, into one saved document. The listener added in
 * onEnable() passes lines to record(), which appends them to the shared list; saveLog() fills
 * info_ with the user and device facts, and logs() joins these with a copy of the list for
 * DataSaver. The mutex covers the entries and the drop counter but not info_, so saveLog() and
 * logs() must not run on different threads at once.
 */
#include "devtools/diagnostics/log_saver_and_sender.h"

#include <ctime>

#include "core/services/data_saver.h"
#include "core/services/data_store.h"
#include "core/user/user.h"
#include "devtools/overlays/memory_stats.h"
#include "engine/time.h"
#include "platform/device_info.h"

namespace qm {
namespace {

const char* logTypeName(engine::LogType type) {
    switch (type) {
        case engine::LogType::Error:
            return "Error";
        case engine::LogType::Warning:
            return "Warning";
        case engine::LogType::Exception:
            return "Exception";
        case engine::LogType::Log:
            return "Log";
    }
    return "Log";
}

}  // namespace

std::string LogSaverAndSender::localDateTime() {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(engine::Time::now());
    std::tm local{};
    localtime_r(&seconds, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &local);
    // The sign is split off first so that neither part of the zone can turn negative: an offset of
    // -12600 seconds gives 210 minutes and the text "-03:30".
    const long offset = local.tm_gmtoff;
    const long minutes = (offset < 0 ? -offset : offset) / 60;
    char zone[40];
    std::snprintf(zone, sizeof zone, "%c%02ld:%02ld", offset < 0 ? '-' : '+', minutes / 60,
                  minutes % 60);
    return std::string(text) + zone;
}

void LogSaverAndSender::awake() {
    instance = this;
}

void LogSaverAndSender::onEnable() {
    listener_ = engine::addLogListener([kept = kept_](std::string_view condition,
                                                      std::string_view stackTrace,
                                                      engine::LogType type) {
        record(*kept, condition, stackTrace, type);
    });
}

void LogSaverAndSender::onDisable() {
    engine::removeLogListener(listener_);
    listener_ = 0;
}

void LogSaverAndSender::onDestroy() {
    // The programs end by destroying the session object, which is the end of the run.
    if (!savedAtQuit_)
        onApplicationQuit();
    // A newer recorder may have taken over instance in its awake(); only the component that still
    // holds it may clear it.
    if (instance.get() == this)
        instance = nullptr;
}

void LogSaverAndSender::onApplicationQuit() {
    if (saveAtQuitName.empty())
        return;
    // Set before saving, so the onDestroy() that follows a quit does not save again.
    savedAtQuit_ = true;
    saveLog(saveAtQuitName);
}

void LogSaverAndSender::record(Kept& kept, std::string_view condition,
                               std::string_view stackTrace, engine::LogType type) {
    // The entry, with its copies and time text, is built before the lock is taken, which keeps
    // other logging threads waiting only for the append.
    Logs entry{std::string(condition), std::string(stackTrace), logTypeName(type), localDateTime()};
    std::lock_guard lock(kept.mutex);
    kept.entries.push_back(std::move(entry));
    while (kept.entries.size() > kMaxEntries) {
        kept.entries.pop_front();
        ++kept.dropped;
    }
}

std::size_t LogSaverAndSender::dropped() const {
    std::lock_guard lock(kept_->mutex);
    return kept_->dropped;
}

LogSaverAndSender::LogInfo LogSaverAndSender::logs() const {
    // info_.logInfoList is never filled, so the copy starts with an empty list.
    LogInfo out = info_;
    std::lock_guard lock(kept_->mutex);
    const auto& entries = kept_->entries;
    // The notice borrows the time of the oldest kept entry, so it does not look newer than the
    // lines after it. It comes on top of the limit: a full list gives kMaxEntries + 1 entries.
    if (kept_->dropped > 0)
        out.logInfoList.push_back({std::to_string(kept_->dropped) + " earlier log entries dropped",
                                   "", "Warning",
                                   entries.empty() ? localDateTime() : entries.front().dateTime});
    out.logInfoList.insert(out.logInfoList.end(), entries.begin(), entries.end());
    return out;
}

void LogSaverAndSender::saveLog(const std::string& name) {
    // Written before logs() takes its copy, so the saved list includes this line, and while the
    // mutex is free, because record() needs it.
    engine::writeLog(engine::LogSeverity::Log, "save log");
    if (const auto user = DataStore::session().GetData<User>())
        info_.userId = std::to_string(user->id);
    const MemoryFigures memory = MemoryStats::read();
    info_.totalAllocatedMemoryLong = static_cast<std::int32_t>(memory.allocatedBytes / 1048576);
    const platform::DeviceInfo& device = platform::Device::info();
    info_.deviceModel = device.model;
    info_.deviceName = device.model;
    info_.deviceType = device.isMobile() ? "Handheld" : "Desktop";
    info_.systemMemorySize = std::to_string(memory.systemMemoryMB);
    DataSaver::saveData(logs(), name);
}

}  // namespace qm
