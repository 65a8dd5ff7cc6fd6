/*
 * Runs the check as a coroutine: it starts the download, waits until the request is done, turns
 * the outcome into On or Off and tells the callback. State, data and the pending request are
 * static and outlive a component, while the callback belongs to the object. Every path that sets
 * Checking must end in finish() or in onDestroy(), or later checks would return at once.
 */
#include "net/maintenance_check.h"

#include <nlohmann/json.hpp>

#if defined(__APPLE__)
#include <TargetConditionals.h>
#endif

#include "core/content/record_json.h"
#include "core/content/record_mapping.h"
#include "core/services/logger.h"
#include "engine/task.h"
#include "net/guarded.h"
#include "net/hm_config.h"
#include "platform/json_reader.h"

namespace qm {

namespace {
constexpr std::string_view kPrefix = "MaintenanceCheck";

std::unique_ptr<platform::HttpRequest> download(const std::string& url) {
    if (MaintenanceCheck::httpGet)
        return MaintenanceCheck::httpGet(url);
    platform::HttpOptions options;
    options.maxBytes = MaintenanceCheck::MAX_BYTES;
    options.connectTimeoutSeconds = 10;
    options.stallTimeoutSeconds = 20;
    return platform::httpGet(url, options);
}

// Reads a status file that exists: maintenance is on whatever it holds; what cannot be read
// leaves the texts empty.
MaintenanceData readStatusFile(const std::string& text) {
    MaintenanceData out;
    const auto json = platform::readJsonOrDiscarded(text);
    if (!json.is_object()) {
        Logger::error(kPrefix, "The maintenance status file is not a JSON object");
        return out;
    }
    if (!json.contains("en"))
        Logger::error(kPrefix, "The maintenance status file has no \"en\" texts");
    // A field of the wrong type, such as an array as title, is logged here instead of ending the
    // check, which still results in On.
    guarded(
        kPrefix, [&] { readJsonText(text, out); }, "The maintenance status file could not be read");
    return out;
}
}  // namespace

MaintenanceCheck::MaintenanceCheck() : path(HMConfig::MAINTENANCE_PATH) {}

void MaintenanceCheck::awake() {
    Instance = this;
}

void MaintenanceCheck::onDestroy() {
    if (Instance == this)
        Instance = nullptr;
    // The check's task ends with this object: a later check must not wait for it forever.
    if (runner_ == this) {
        runner_ = nullptr;
        request_.reset();
        // A result already reached, On or Off, outlives the object; only an unfinished check goes
        // back to Idle.
        if (currentState == state::Checking)
            currentState = state::Idle;
    }
}

void MaintenanceCheck::restoreDefaults() {
    currentState = state::Idle;
    data = {};
    request_.reset();
    runner_ = nullptr;
    httpGet = {};
}

std::string_view MaintenanceCheck::stateName(state s) {
    switch (s) {
        case state::Idle:
            return "Idle";
        case state::Checking:
            return "Checking";
        case state::On:
            return "On";
        case state::Off:
            return "Off";
    }
    return "Idle";
}

std::string_view MaintenanceCheck::platformFolder() {
#if defined(__APPLE__)
#if TARGET_OS_IPHONE
    return "iOS";
#else
    return "Mac";
#endif
#elif defined(__ANDROID__)
    return "Android";
#else
    return "Windows";
#endif
}

std::string MaintenanceCheck::getPath() const {
    return HMConfig::maintenancePath(path, platformFolder());
}

void MaintenanceCheck::startCheck(std::function<void(state)> notify) {
    // Stored before the task starts, so a check that ends at once, or one already running on this
    // object, finds the new callback.
    _notify = std::move(notify);
    startTask(check());
}

engine::Task MaintenanceCheck::check() {
    if (currentState == state::Checking)
        co_return;
    currentState = state::Checking;
    runner_ = this;
    const std::string url = getPath();
    request_ = download(url);
    Logger::info(kPrefix, "Checking maintenance mode {0}", url);
    // No request object at all is treated like a failed download.
    if (!request_) {
        Logger::info(kPrefix, "Maintenance mode Off");
        finish(state::Off);
        co_return;
    }
    // The wait looks at the request through a plain pointer, so `request_` must keep it alive
    // until it is done.
    platform::HttpRequest* raw = request_.get();
    auto done = engine::until([raw] { return raw->isDone(); });
    co_await done;
    // Moved out of the static before finish(), so a callback that starts another check can store
    // its own request there.
    std::unique_ptr<platform::HttpRequest> request = std::move(request_);
    if (request->error().empty()) {
        // Set before finish(), so the callback already finds the new texts. The Off branch leaves
        // `data` as it was.
        data = readStatusFile(request->takeBytes());
        Logger::info(kPrefix, "Maintenance mode ON");
        finish(state::On);
    } else {
        Logger::info(kPrefix, "Maintenance mode Off");
        finish(state::Off);
    }
}

void MaintenanceCheck::finish(state result) {
    // State and runner are settled before the callback runs; a check started from inside it would
    // otherwise find Checking and return.
    currentState = result;
    runner_ = nullptr;
    if (_notify) {
        // Called through a copy, because the callback may call startCheck, which replaces
        // `_notify` while it is still running.
        const auto notify = _notify;
        guarded(
            kPrefix, [&] { notify(result); }, "A maintenance callback failed");
    }
}

}  // namespace qm
