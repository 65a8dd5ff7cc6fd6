#pragma once
// The maintenance check: an HTTP GET of the status file. A file that downloads means
// maintenance (On) and its "en" title and body are kept for the maintenance view; no file, a
// failed request or a body over MAX_BYTES means Off. One check runs at a time: a check started
// meanwhile joins it, and only the callback given last is told, once, when it ends.
//
// The address is `path` with {0} the environment's name in lower case and {1} the platform
// folder. Main thread only; the download runs on a worker of the HTTP client and is polled each
// frame by a task of this component.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/component.h"
#include "platform/http_client.h"

namespace qm {

struct MaintenanceDataLanguage {
    std::string title;
    std::string body;
    template <class V>
    void fields(V& v) {
        v("title", title);
        v("body", body);
    }
};

struct MaintenanceData {
    MaintenanceDataLanguage en;
    template <class V>
    void fields(V& v) {
        v("en", en);
    }
};

class MaintenanceCheck : public engine::Component {
  public:
    enum class state { Idle = 0, Checking = 1, On = 2, Off = 3 };
    static constexpr std::uint64_t MAX_BYTES = 64 * 1024;

    static inline state currentState = state::Idle;
    static inline MaintenanceData data;
    static inline MaintenanceCheck* Instance = nullptr;
    // What starts a download (default: platform::httpGet with MAX_BYTES).
    static inline platform::HttpGetFunction httpGet;

    // The address template; HMConfig::MAINTENANCE_PATH when created.
    std::string path;

    MaintenanceCheck();
    void awake() override;
    void onDestroy() override;

    void startCheck(std::function<void(state)> notify);
    static bool canLoadGame() { return currentState == state::Off; }
    std::string getPath() const;
    // "Mac", "iOS", "Android", or "Windows" on every other platform.
    static std::string_view platformFolder();
    static std::string_view stateName(state s);

    // Idle, no data, no request, the default download.
    static void restoreDefaults();

  private:
    engine::Task check();
    void finish(state result);

    std::function<void(state)> _notify;
    static inline std::unique_ptr<platform::HttpRequest> request_;
    // The object whose task runs the check.
    static inline MaintenanceCheck* runner_ = nullptr;
};

}  // namespace qm
