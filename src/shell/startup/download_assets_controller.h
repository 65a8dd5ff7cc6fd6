#pragma once
// The DOWNLOAD_ASSETS popup's logic: 0.1 s after it starts, on a carrier data network it asks
// first ("carrier_download_notification_*", the megabytes as {0}, no close cross, nothing
// downloads before its button); else it starts at once. On a phone, free space below the
// megabytes + 10 opens "no_space_device_*", whose only button quits. While downloading, each
// frame shows trunc(100 x fraction) + "%" and the bar; done at 100 % it closes the popup and
// posts "FINISH_DOWNLOADING_ASSETS" (unless waitForExit). A failure within the grace period
// after a resume (3 s of game time) restarts the download silently; any other failure is left
// to the asset manager's error listener. Megabytes are bytes / 1,048,576, rounded down; a total
// of 0 bytes shows 0 %. Main thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/component.h"
#include "shell/asset_manager.h"

namespace qm::engine {
class Text;
}

namespace qm {

class ProgressLoadingUI;

class DownloadAssetsController : public engine::Component {
  public:
    static constexpr double START_DELAY_SECONDS = 0.1;
    static constexpr double PAUSE_GRACE_SECONDS = 3.0;
    static constexpr std::int64_t BYTES_PER_MB = 1048576;
    static constexpr std::int64_t SPARE_MB = 10;
    static constexpr const char* MUSIC = "ui_loading_bar";

    engine::Ref<engine::Text> textToDownload;
    engine::Ref<ProgressLoadingUI> progressBar;
    engine::Ref<engine::Text> textPercentage;
    std::shared_ptr<AssetManager::AssetsDownload> opResources;
    bool doneDownload = false;
    bool startedDownload = false;
    bool justPaused = false;
    bool waitForExit = false;

    static std::int64_t getToDownloadMB();
    static std::string getToDownloadMBText();
    // "57%" for 0.579; 0 for a total of 0 bytes.
    static int percentOf(std::int64_t downloaded, std::int64_t total);

    void setWaitForExit() { waitForExit = true; }
    void startDownload();
    void onConfirmDownload() { startDownload(); }
    void onCancelDownload() { exitApp(); }
    void exitApp();
    static std::string getText(std::string_view id);

    void awake() override;
    void start() override;
    void update() override;
    void onApplicationPause(bool paused) override;

  private:
    engine::Task checkStartDownload();
    void finishLoadingAssets();
};

}  // namespace qm
