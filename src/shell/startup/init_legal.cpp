/*
 * Decides whether the device may run the game, then passes control to the join held in initLogin.
 * start() queues the check as a task, checkShowAcceptLegal takes the direct route or opens the
 * popup, and the direct route and the popup's first button meet again in onStartGame. The popup
 * callbacks hold engine::Ref handles and test them, because an answer can come long after the
 * check has returned.
 */
#include "shell/startup/init_legal.h"

#include "core/content/jsons_server_loader.h"
#include "core/services/logger.h"
#include "core/text/text_manager.h"
#include "engine/engine.h"
#include "net/hm_config.h"
#include "platform/device_info.h"
#include "shell/analytics_controller.h"
#include "shell/factory_popups.h"
#include "shell/menu_manager.h"
#include "shell/message_controller.h"
#include "shell/startup/init_login_and_download.h"
#include "shell/startup/log_time.h"
#include "ui/ui_hooks.h"

namespace qm {

bool SupportDevices::isSupportedDevice() {
    const platform::DeviceInfo& device = platform::Device::info();
    if (device.memoryMB < MIN_MEMORY_MB)
        return false;
    // Just the platform's own format counts: an iPhone that reports only ETC2_RGB is turned down,
    // although the same list would pass on Android.
    switch (device.platform) {
        case platform::RuntimePlatform::IPhonePlayer:
            return device.supportsTextureFormat("ASTC_4x4");
        case platform::RuntimePlatform::Android:
            return device.supportsTextureFormat("ETC2_RGB");
        default:
            return true;
    }
}

void InitLegal::start() {
    if (MenuManager* menus = MenuManager::Instance())
        menus->showGlobalBackground(true);
    startTask([this]() -> engine::Task {
        checkShowAcceptLegal();
        co_return;
    });
}

void InitLegal::checkShowAcceptLegal() {
    // The table has to be loaded before the popup below asks getText for its title, body and
    // button labels.
    LogTime::start("loadTranslation");
    TextManager::loadTranslation(JsonsServerLoader::hasfinishedLoading() ? LoadFrom::Remote
                                                                          : LoadFrom::Local);
    LogTime::end("loadTranslation");
    if (SupportDevices::isSupportedDevice()) {
        onStartGame();
        return;
    }
    InitLoginAndDownload::log(this, "checkShowAcceptLegal not supported device");
    // The callbacks follow the order of the labels: the first belongs to button_ok and calls
    // onDeviceSupportNo, the second to button_learn_more and calls onDeviceSupportYes.
    FactoryPopups::CreateYesOrNoPopup(
        getText("not_supported_device_title"), getText("not_supported_device_body"),
        [self = engine::Ref<InitLegal>(this)] {
            if (self)
                self->onDeviceSupportNo();
        },
        [self = engine::Ref<InitLegal>(this)] {
            if (self)
                self->onDeviceSupportYes();
        },
        getText("button_ok"), getText("button_learn_more"),
        [](MessageController* popup) {
            if (popup)
                popup->disableCloseCrossButton();
        });
}

void InitLegal::onDeviceSupportYes() {
    UiHooks::current().openUrl(HMConfig::URL_SUPPORT_DEVICE);
    engine::Application::quit();
}

void InitLegal::onStartGame() {
    if (auto* analytics = AnalyticsController::current())
        analytics->sendTutorialStep00b();
    goToLogin();
}

void InitLegal::goToLogin() {
    // Without a join nothing else here moves start-up on, so the error line is the one trace of
    // it.
    if (InitLoginAndDownload* join = initLogin.get())
        join->onFinishAcceptLegal();
    else
        Logger::error("InitLegal", "no start-up join in the scene");
}

std::string InitLegal::getText(std::string_view id) { return TextManager::getText(id); }

}  // namespace qm
