/*
 * Connects the hook tables of the session, battle, configuration and UI code to the shell's
 * managers. Most hooks look their manager up when they are called, not when they are installed, so
 * a manager may appear or go away later; without one a hook falls back to the function it
 * replaced, returns null or does nothing. install fills the tables and ends with the view
 * services, and uninstall puts the defaults back.
 */
#include "shell/shell_services.h"

#include "core/text/text_manager.h"

#include <optional>
#include <string>

#include "core/content/app_config.h"
#include "core/content/json_enum.h"
#include "core/services/data_store.h"
#include "core/services/logger.h"
#include "core/user/user_login_status.h"
#include "engine/game_object.h"
#include "net/check_client_version_service.h"
#include "net/end_battle_service.h"
#include "net/hm_config.h"
#include "net/session_hooks.h"
#include "platform/crash_report.h"
#include "platform/soft_keyboard.h"
#include "platform/url_opener.h"
#include "shell/analytics_controller.h"
#include "shell/asset_manager.h"
#include "shell/attribution_controller.h"
#include "shell/audio_manager.h"
#include "shell/current_app_version.h"
#include "shell/menu_manager.h"
#include "shell/remote_config_manager.h"
#include "shell/resolution_manager.h"
#include "shell/template_factory.h"
#include "shell/view_services.h"
#include "ui/ui_hooks.h"

namespace qm {
namespace {

// The loop hooks, the manager's presence and the ratio announcements, over the real manager
// when there is one (tools without one keep the defaults).
void installAudioAndRatioHooks(UiHooks& ui) {
    // The hook already in the table is captured before it is overwritten, and it answers while
    // there is no audio manager. The capture is taken from the old value, so the new hook does not
    // call itself.
    ui.loopSfx = [before = ui.loopSfx](const std::string& clip) {
        if (AudioManager* audio = AudioManager::instance())
            audio->LoopSFXClip(clip);
        else if (before)
            before(clip);
    };
    ui.stopAudio = [before = ui.stopAudio](const std::string& clip) {
        if (AudioManager* audio = AudioManager::instance())
            audio->stopAudio(clip);
        else if (before)
            before(clip);
    };
    ui.audioManagerExists = [before = ui.audioManagerExists] {
        // The earlier hook can also say yes, so a replacement audio layer counts as present
        // without a real manager.
        return AudioManager::instance() != nullptr || (before && before());
    };
    // The returned token belongs to the ratio event and is what removeRatioListener expects. The
    // wrapper drops the manager argument, which the UI's listeners do not take, and tolerates an
    // empty listener.
    ui.addRatioListener = [](std::function<void()> listener) {
        return ResolutionManager::onChangedRatio().addListener(
            [listener = std::move(listener)](ResolutionManager*) {
                if (listener)
                    listener();
            });
    };
    ui.removeRatioListener = [](int token) {
        ResolutionManager::onChangedRatio().removeListener(token);
    };
}

// These follow the ratio pair but use the separate size event, so a token from one pair must not
// be given to the other's remove hook.
void installResolutionHooks(UiHooks& ui) {
    ui.addChangedResolutionHandler = [](std::function<void()> handler) {
        return ResolutionManager::onChangedResolution().addListener(
            [handler = std::move(handler)](ResolutionManager*) {
                if (handler)
                    handler();
            });
    };
    ui.removeChangedResolutionHandler = [](int id) {
        ResolutionManager::onChangedResolution().removeListener(id);
    };
}

}  // namespace

// Hooks that chain capture what is in the table at this moment, so any hook meant as a fallback
// must be set before this call. Calling it again without uninstall wraps the shell's own hooks
// once more.
void ShellServices::install() {
    auto& hooks = SessionHooks::current();
    hooks.clientVersion = [] { return std::string(CurrentAppVersion::version); };
    hooks.getText = [](std::string_view key) { return TextManager::getText(key); };
    // The language is read at each call, so a later change of language is seen without installing
    // again.
    hooks.language = [] { return std::string(languageName(TextManager::getSelectedLanguage())); };
    hooks.stopMusic = [] {
        if (AudioManager* audio = AudioManager::instance())
            audio->stopMusic();
    };
    // The string argument is ignored; the user is read from the session's stored login status at
    // the time of the call.
    hooks.configureAnalyticsUser = [](const std::string&) {
        if (AnalyticsController* analytics = AnalyticsController::current())
            analytics->configureUser(DataStore::session().GetData<UserLoginStatus>().get());
    };
    auto attachedBefore = hooks.attachSessionComponents;
    // The earlier hook runs first, so its components are on the session object before these are
    // added. getOrAddComponent keeps each of the three single if the hook runs again for the same
    // object.
    hooks.attachSessionComponents = [attachedBefore](engine::GameObject& sessionObject) {
        if (attachedBefore)
            attachedBefore(sessionObject);
        sessionObject.getOrAddComponent<AnalyticsController>();
        sessionObject.getOrAddComponent<AttributionController>();
        sessionObject.getOrAddComponent<RemoteConfigManager>();
    };

    hooks.sendIngamePurchase = [](const std::string& itemType, const std::string& itemName,
                                  double price, const std::string& currency) {
        AnalyticsController* analytics = AnalyticsController::current();
        if (!analytics)
            return;
        // The currency arrives as text and must name a MonetizationType value. An unknown name is
        // logged and the purchase is not reported, rather than being counted under a wrong
        // currency.
        if (auto type = enumFromName<MonetizationType>(currency))
            analytics->sendIngamePurchase(itemType, itemName, price, *type);
        else
            Logger::warn("[Analytics]", "a purchase in the unknown currency '{0}' is not sent",
                         currency);
    };
    hooks.buyChangeUsernameInGamePuchase = [](const AppConfig& config) {
        AnalyticsController* analytics = AnalyticsController::current();
        // Without a price the event says 0 in the first currency, as other purchases do.
        if (analytics)
            analytics->buyChangeUsernameInGamePuchase(config.monetization.value_or(Monetization{}));
    };

    // These battle events are dropped, not queued, when there is no analytics controller at the
    // time.
    auto& endBattle = EndBattleHooks::current();
    endBattle.sendMissionComplete = [](const GameOverNotification& gameOver,
                                       const BattleNotification& battle,
                                       const GameInstance* gameInstance) {
        if (AnalyticsController* analytics = AnalyticsController::current())
            analytics->sendMissionComplete(gameOver, battle, gameInstance);
    };
    endBattle.sendTutorialStep = [](const std::string& step) {
        if (AnalyticsController* analytics = AnalyticsController::current())
            analytics->sendTutorialStep(step);
    };

    CheckClientVersionService::remoteValue =
        [](std::string_view key) -> std::optional<std::string> {
        // The empty default makes a missing key and a key set to an empty string look alike, and
        // both become nullopt. A caller therefore sees either no value or text that is not empty.
        std::string value = RemoteConfigManager::getString(key, "");
        if (value.empty())
            return std::nullopt;
        return value;
    };
    HMConfig::onCrashReportMetadata = [](const std::string& key, const std::string& value) {
        platform::CrashReport::setMetadata(key, value);
    };

    auto& ui = UiHooks::current();
    ui.keyboardVisible = [] { return platform::SoftKeyboard::visible(); };
    // The container is fetched from the manager at each call, so a caller gets the present one, or
    // null while there is no view manager.
    ui.tooltipContainer = []() -> engine::GameObject* {
        MenuManager* menus = MenuManager::Instance();
        return menus ? menus->tooltipContainer.get() : nullptr;
    };
    ui.sendClientDevice = [] {
        if (AnalyticsController* analytics = AnalyticsController::current())
            analytics->sendClientDevice();
    };
    ui.openUrl = [](const std::string& address) { platform::UrlOpener::open(address); };
    ui.setSprite = [](const std::string& spriteName, engine::Image* image,
                      std::function<void(engine::Image*)> onComplete, bool overrideColor) {
        AssetManager::setSprite(spriteName, image, std::move(onComplete), overrideColor);
    };
    // The replaced hook is copied out first because the assignment below overwrites it; the
    // lambda's copy stays usable afterwards.
    auto playSfxBefore = ui.playSfx;
    ui.playSfx = [playSfxBefore](const std::string& clip, const std::string& category) {
        // Tools that make no audio manager keep the recording default.
        if (AudioManager* audio = AudioManager::instance())
            audio->PlaySFXClip(clip, category);
        else if (playSfxBefore)
            playSfxBefore(clip, category);
    };
    installAudioAndRatioHooks(ui);
    installResolutionHooks(ui);
    auto instantiateBefore = ui.instantiateTemplate;
    ui.instantiateTemplate = [instantiateBefore](const std::string& id, engine::GameObject* parent) {
        // Headless tools that make no factory keep the engine's registered templates.
        if (TemplateFactory::started())
            return TemplateFactory::Instance()->InstantiateTemplate(id, parent);
        // With neither a started factory nor an earlier hook the answer is null, so callers must
        // check the result.
        return instantiateBefore ? instantiateBefore(id, parent) : nullptr;
    };
    ui.instantiateAsync = [](const std::string& id, engine::GameObject* parent,
                             std::function<void(engine::GameObject*)> onDone) {
        AssetManager::instantiateAsync(id, parent, std::move(onDone));
    };
    // The caller receives the template's name, not the asset. The entry is tested before it is
    // read, and an entry that holds no TemplateAsset gives the same empty name as a failed load,
    // so onLoaded must treat an empty name as failure.
    ui.loadTemplate = [](const std::string& key, const std::string& tag,
                         std::function<void(const std::string&)> onLoaded) {
        AssetManager::loadAssetAsync<engine::TemplateAsset>(
            key,
            [onLoaded = std::move(onLoaded)](const AssetManager::Entry& e) {
                // A failed load answers an empty name, as the hook's default does.
                auto t = e ? e->as<engine::TemplateAsset>() : nullptr;
                if (onLoaded)
                    onLoaded(t ? t->templateName() : std::string());
            },
            tag);
    };
    ViewServices::install();
}

// Whole tables are reset, not only the entries install wrote, so hooks that others set on them go
// too. The two single functions outside the tables are emptied by hand.
void ShellServices::uninstall() {
    SessionHooks::restoreDefaults();
    EndBattleHooks::restoreDefaults();
    CheckClientVersionService::remoteValue = {};
    HMConfig::onCrashReportMetadata = {};
    UiHooks::restoreDefaults();
    ViewServices::uninstall();
}

}  // namespace qm
