/*
 * Runs the download screen from start to finish. A delayed task asks for consent on carrier data,
 * startDownload() checks the space and begins the operation, and update() polls it each frame to
 * move the bar and the percentage. Once the operation is complete, finishLoadingAssets() releases
 * it, closes the menu and posts the notification that the download is over. The flags
 * startedDownload and doneDownload bound the polling.
 */
#include "shell/startup/download_assets_controller.h"

#include <cmath>

#include "core/services/logger.h"
#include "core/services/notification_manager.h"
#include "core/text/text_manager.h"
#include "engine/device_state.h"
#include "engine/engine.h"
#include "engine/ui/text.h"
#include "net/error_manager.h"
#include "platform/device_info.h"
#include "shell/audio_manager.h"
#include "shell/factory_popups.h"
#include "shell/menu_controller.h"
#include "shell/message_controller.h"
#include "shell/startup/init_login_and_download.h"
#include "shell/startup/startup_hooks.h"
#include "ui/progress_bar_ui.h"

namespace qm {
namespace {

// Passed to the popups below so that they can't be dismissed by the cross, which would leave the
// screen waiting with no choice made.
void noCross(MessageController* popup) {
    if (popup)
        popup->disableCloseCrossButton();
}

}  // namespace

std::int64_t DownloadAssetsController::getToDownloadMB() {
    const std::int64_t bytes = StartupHooks::current().sizeOfNewContent();
    // Whole megabytes, rounded down: anything under one megabyte reads as 0, as does a size of
    // zero or less.
    return bytes > 0 ? bytes / BYTES_PER_MB : 0;
}

std::string DownloadAssetsController::getToDownloadMBText() {
    return std::to_string(getToDownloadMB());
}

int DownloadAssetsController::percentOf(std::int64_t downloaded, std::int64_t total) {
    if (total <= 0)
        return 0;
    const float fraction = static_cast<float>(downloaded) / static_cast<float>(total);
    // Truncates instead of rounding, so 199 of 200 (99.5) shows 99 and 100 appears only when the
    // fraction reaches it. The clamp covers a downloaded count that is negative or beyond the
    // total.
    const float percent = std::trunc(fraction * 100.f);
    return std::isfinite(percent) ? static_cast<int>(std::clamp(percent, 0.f, 100.f)) : 0;
}

std::string DownloadAssetsController::getText(std::string_view id) {
    return TextManager::getText(id);
}

void DownloadAssetsController::awake() {
    if (progressBar)
        progressBar->setProgress(0.f);
    if (textToDownload)
        textToDownload->setText("");
}

void DownloadAssetsController::start() {
    startTask([this] { return checkStartDownload(); });
    if (AudioManager* audio = AudioManager::instance())
        audio->CrossfadeCurrentMusic(MUSIC, true);
    Logger::debug("DownloadAssetsController", "toDownload:" + getToDownloadMBText());
}

engine::Task DownloadAssetsController::checkStartDownload() {
    InitLoginAndDownload::log(this, "downloading checkStartDownload");
    co_await engine::seconds(START_DELAY_SECONDS);
    // Only carrier data asks first. Every other state, including no connection at all, goes
    // straight to the download.
    if (engine::DeviceState::internetReachability() ==
        engine::NetworkReachability::ReachableViaCarrierDataNetwork) {
        InitLoginAndDownload::log(this, "checkStartDownload on mobile");
        FactoryPopups::CreateMessagePopup(
            TextManager::getText("carrier_download_notification_body",
                                 FormatArgs{FormatArg(getToDownloadMBText())}),
            getText("carrier_download_notification_title"),
            [self = engine::Ref<DownloadAssetsController>(this)] {
                if (self)
                    self->onConfirmDownload();
            },
            getText("carrier_download_notification_button"), noCross);
    } else {
        startDownload();
    }
}

void DownloadAssetsController::startDownload() {
    // Cleared on every start, so that a failure of the new operation is not mistaken for one left
    // over from a pause.
    justPaused = false;
    InitLoginAndDownload::log(this, "downloading startDownload");
    const std::int64_t megabytes = getToDownloadMB();
    const platform::DeviceInfo& device = platform::Device::info();
    // The device's figure (its file may stand in for a phone), else the disk's live one.
    const std::int64_t freeMB =
        device.freeDiskMB >= 0 ? device.freeDiskMB : platform::Device::freeDiskSpaceMB();
    // Applies to mobile devices alone. For a download of 300 MB the free space must be at least
    // 300 plus SPARE_MB; exactly that much is enough.
    if (device.isMobile() && freeMB < megabytes + SPARE_MB) {
        InitLoginAndDownload::log(this, "downloading startDownload No Space on Device");
        FactoryPopups::CreateMessagePopup(
            TextManager::getText("no_space_device_body",
                                 FormatArgs{FormatArg(getToDownloadMBText())}),
            getText("no_space_device_title"),
            [self = engine::Ref<DownloadAssetsController>(this)] {
                if (self)
                    self->exitApp();
            },
            getText("no_space_device_button"), noCross);
        // Leaves before startedDownload is set, so on a first attempt update() stays idle and the
        // popup's button is the only way on.
        return;
    }
    InitLoginAndDownload::log(this, "downloading startDownload started");
    startedDownload = true;
    opResources = AssetManager::startDownloadAssets();
}

void DownloadAssetsController::update() {
    if (!startedDownload || doneDownload || !opResources || !opResources->IsValid())
        return;
    const bool failed = !opResources->OperationException().empty();
    // A failure while justPaused is set starts the download over. Since the restart clears the
    // flag, a second failure falls through to the return below unless the flag has been set again.
    if (justPaused && failed) {
        startDownload();
        return;
    }
    // The bar and the text keep their last figures after a failure, and the finish below is not
    // reached.
    if (failed || opResources->Status() == engine::OperationStatus::Failed)
        return;
    const engine::DownloadStatus status = opResources->GetDownloadStatus();
    // The total may still be zero before the size is known; the bar then shows empty instead of
    // dividing by zero.
    const float fraction = status.totalBytes > 0 ? static_cast<float>(status.downloadedBytes) /
                                                       static_cast<float>(status.totalBytes)
                                                 : 0.f;
    if (progressBar)
        progressBar->setProgress(fraction);
    if (textToDownload)
        textToDownload->setText(std::to_string(percentOf(status.downloadedBytes,
                                                         status.totalBytes)) + "%");
    // Checked after the display is updated, so the final figures are shown before the screen
    // closes.
    if (opResources->IsDone() && opResources->PercentComplete() >= 1.f)
        finishLoadingAssets();
}

void DownloadAssetsController::finishLoadingAssets() {
    // Returning here leaves doneDownload false, so update() comes back on each following frame for
    // as long as waitForExit holds.
    if (waitForExit)
        return;
    InitLoginAndDownload::log(this, "downloading finishLoadingAssets");
    // Stops the polling, so update() no longer touches the operation released on the next line and
    // this method does not run twice.
    doneDownload = true;
    opResources->release();
    if (auto* controller = getComponent<MenuController>())
        controller->onExit({});
    // Posted last, when the operation is released and the menu has been told to exit, so listeners
    // find both steps already taken.
    NotificationManager::post(NotificationManager::FINISH_DOWNLOADING_ASSETS);
}

void DownloadAssetsController::onApplicationPause(bool paused) {
    InitLoginAndDownload::log(
        this, std::string("downloading checkStartDownload focus:") + (paused ? "True" : "False"));
    if (paused) {
        startTask([this]() -> engine::Task {
            InitLoginAndDownload::log(this, "downloading ccontinueFromPause");
            co_await engine::seconds(PAUSE_GRACE_SECONDS);
            justPaused = false;
            InitLoginAndDownload::log(this, "downloading ccontinueFromPause set error");
            ErrorManager::setErrorDownloadingListener(true);
        });
    } else {
        startTask([this]() -> engine::Task {
            InitLoginAndDownload::log(this, "downloading pauseApp");
            ErrorManager::setErrorDownloadingListener(false);
            justPaused = true;
            co_return;
        });
    }
}

void DownloadAssetsController::exitApp() { engine::Application::quit(); }

}  // namespace qm
