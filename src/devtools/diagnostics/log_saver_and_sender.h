#pragma once
// Records every line of the application log while it is active, with facts about the device,
// and writes them to data/<name>.txt in the data folder (DataSaver: indented ASCII JSON; the name
// is a file name, never a path). It keeps the last kMaxEntries lines; a save after lines were
// dropped starts with one entry that counts them. The log may write from any thread; the list is
// locked. The session object carries one in the client (`quillmoor --save-log NAME`, saved at
// quit).
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/log_console.h"
#include "engine/object.h"

namespace qm {

class LogSaverAndSender : public engine::Component {
  public:
    static constexpr std::size_t kMaxEntries = 5000;

    struct Logs {
        std::string condition;
        std::string stackTrace;
        std::string type;
        // Local time of reception, "yyyy-MM-ddTHH:mm:sszzz".
        std::string dateTime;

        template <class V>
        void fields(V& v) {
            v("condition", condition);
            v("stackTrace", stackTrace);
            v("type", type);
            v("dateTime", dateTime);
        }
    };

    struct LogInfo {
        std::string userId;
        std::string deviceName;
        std::string deviceModel;
        std::string deviceType;
        std::string systemMemorySize;
        std::int32_t totalAllocatedMemoryLong = 0;
        std::vector<Logs> logInfoList;

        template <class V>
        void fields(V& v) {
            v("userId", userId);
            v("deviceName", deviceName);
            v("deviceModel", deviceModel);
            v("deviceType", deviceType);
            v("systemMemorySize", systemMemorySize);
            v("totalAllocatedMemoryLong", totalAllocatedMemoryLong);
            v("logInfoList", logInfoList);
        }
    };

    static inline engine::Ref<LogSaverAndSender> instance;
    bool autoSaveOnExit = false;
    bool enableMailing = true;
    // The name saved under at quit (or when the component goes, whichever comes first); empty:
    // nothing is saved then.
    std::string saveAtQuitName;

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;
    void onApplicationQuit() override;

    void LogCallback(std::string_view condition, std::string_view stackTrace,
                     engine::LogType type) {
        record(*kept_, condition, stackTrace, type);
    }
    void saveLog(const std::string& name);
    // The record as saveLog would write it now.
    LogInfo logs() const;
    std::size_t dropped() const;

    // "2026-01-01T00:00:00+00:00" of the engine's wall clock in local time.
    static std::string localDateTime();

  private:
    // Shared with the log listener, which another thread may be running while the component goes.
    struct Kept {
        std::mutex mutex;
        std::deque<Logs> entries;
        std::size_t dropped = 0;
    };
    static void record(Kept& kept, std::string_view condition, std::string_view stackTrace,
                       engine::LogType type);
    std::shared_ptr<Kept> kept_ = std::make_shared<Kept>();
    LogInfo info_;
    engine::LogListenerToken listener_ = 0;
    bool savedAtQuit_ = false;
};

}  // namespace qm
