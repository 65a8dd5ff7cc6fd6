/*
 * Builds the table of calls through which the tutorial reaches menus, popups, login, analytics and
 * battles. One shared table is filled on the first use of current(). Entries that need a live
 * instance look it up when they are called, not when the table is built, so the table may exist
 * before the singletons do. Where that instance is missing they do nothing or return an empty
 * answer. restoreDefaults() refills the same table and so drops the entries replaced in it.
 */
#include "tutorial/tutorial_services.h"

#include "battle/flow/battle_controller.h"
#include "battle/flow/battle_info.h"
#include "battle/view/session/start_battle.h"
#include "collection/model/decks_manager.h"
#include "core/services/notification_manager.h"
#include "engine/engine.h"
#include "engine/recorder.h"
#include "engine/game_object.h"
#include "market/buying/market_controller.h"
#include "market/packs/open_pack_popup.h"
#include "market/screen/market_screen_controller.h"
#include "modes/campaign/campaign_manager.h"
#include "net/login_manager.h"
#include "shell/audio_manager.h"
#include "shell/startup/init_login_and_download.h"
#include "platform/device_info.h"
#include "shell/menus/push_notification_manager.h"
#include "ui/card_info_refs.h"
#include "net/tutorial_service.h"
#include "shell/analytics_controller.h"
#include "shell/factory_popups.h"
#include "shell/menu_manager.h"
#include "shell/menus/main_menu_controller.h"
#include "tutorial/battles/tutorial_event_command.h"
#include "ui/back_button.h"
#include "ui/ui_hooks.h"

namespace qm {

namespace {

// Null when there is no menu manager, no current view, or a view without a market component, so
// callers need a single test.
MarketController* currentMarket() {
    MenuManager* menus = MenuManager::Instance();
    engine::GameObject* view = menus ? menus->getCurrentView() : nullptr;
    return view ? view->getComponent<MarketController>() : nullptr;
}

TutorialServices defaults() {
    TutorialServices s;
    s.goToDialog = [](ViewType view) {
        if (MenuManager* menus = MenuManager::Instance())
            menus->goToDialog(view);
    };
    s.goToMainAndRemoveAll = [] {
        if (MenuManager* menus = MenuManager::Instance())
            menus->goToMainAndRemoveAll(false);
    };
    s.setBlockInputLayer = [](bool block) {
        if (MenuManager* menus = MenuManager::Instance())
            menus->setBlockInputLayer(block);
    };
    s.clearCacheDialogs = [] {
        if (MenuManager* menus = MenuManager::Instance())
            menus->clearCacheDialogs();
    };
    s.showTopmostLoading = [](const std::string& text) {
        FactoryPopups::showTopmostLoading(text, {});
    };
    s.hideTopmostLoading = [] { FactoryPopups::hideTopmostLoading(); };
    s.showMainMenuTutorialMode = [] {
        if (auto* menu = engine::Engine::current().findObjectOfType<MainMenuController>())
            menu->showTutorialMode();
    };
    s.selectTutorialDeck = [] { DecksManager::selectTutorialDeck(); };
    s.selectFirstCampaign = [] { CampaignManager::selectFirstCampaign(); };
    s.sendTutorialStep01a = [] {
        if (AnalyticsController* analytics = AnalyticsController::current())
            analytics->sendTutorialStep01a();
    };
    s.handleTutorialStepEvent = [](int widget) {
        if (AnalyticsController* analytics = AnalyticsController::current())
            analytics->handleTutorialStepEvent(widget);
    };
    s.addHint = [](const std::string& hint) { TutorialService::addHint(hint); };
    s.sendSkip = [](std::function<void()> onSuccess) { TutorialService::skip(std::move(onSuccess)); };
    s.post = [](const std::string& event) { NotificationManager::post(event); };
    // Through the tooltips' template loader, which reports a failed load (empty name).
    s.instantiateAsync = [](const std::string& name, engine::GameObject* parent,
                            std::function<void(engine::GameObject*)> onDone) {
        // The load may end after the parent is gone, so the callback holds a Ref and tests it
        // again instead of keeping the raw pointer.
        engine::Ref<engine::GameObject> under(parent);
        UiHooks::current().loadTemplate(
            name, {}, [under, onDone = std::move(onDone)](const std::string& templateName) {
                // Stays null when the template name is empty or the parent no longer exists; a
                // null parent gives null too. onDone is called in each of these cases, so a caller
                // waiting for it learns of the failure.
                engine::GameObject* copy = nullptr;
                if (!templateName.empty() && under)
                    copy = engine::Engine::current().instantiate(templateName, under.get());
                onDone(copy);
            });
    };
    s.sessionTaskHost = [] { return UiHooks::current().sessionTaskHost(); };
    s.backButtonShown = [] {
        // The button's object always stays active; showing it shows its content.
        BackButton* button = BackButton::instance.get();
        const engine::GameObject* content = button ? button->_content.get() : nullptr;
        // A button without content counts as shown when its own object is active in the hierarchy;
        // with content, both must be active.
        return button && button->gameObject().activeInHierarchy() &&
               (!content || content->activeInHierarchy());
    };
    s.queueBattleSteps = [](BattleController& battle,
                            std::vector<std::shared_ptr<TutorialStep>> steps, bool insert) {
        TutorialEventCommand::queue(battle, std::move(steps), insert);
    };
    s.removeAllPopups = [] {
        if (MenuManager* menus = MenuManager::Instance())
            menus->removeAllPopups(false);
    };
    s.clearViewsHistory = [] {
        if (MenuManager* menus = MenuManager::Instance())
            menus->clearViewsHistory();
    };
    s.openPackShownCards = []() -> std::optional<std::vector<engine::GameObject*>> {
        MenuManager* menus = MenuManager::Instance();
        engine::GameObject* popup = menus ? menus->getPopup(ViewType::OPEN_PACK) : nullptr;
        auto* open = popup ? popup->getComponent<OpenPackPopup>() : nullptr;
        // No value means there is no such popup; an empty vector means the popup exists but holds
        // no live cards.
        if (!open)
            return std::nullopt;
        std::vector<engine::GameObject*> cards;
        // References whose card is gone are skipped: of three entries with one dead, two objects
        // are returned, still in order.
        for (const auto& card : open->visibleCards)
            if (CardInfoRefs* refs = card.get())
                cards.push_back(&refs->gameObject());
        return cards;
    };
    s.selectMarketTab = [](MarketTab tab) {
        if (MarketController* market = currentMarket())
            market->selectTab(tab, 0);
    };
    s.enableMarketTabsAnim = [] {
        // A dynamic_cast of null yields null, so this one test covers both a missing market and
        // one of another class.
        if (auto* market = dynamic_cast<MarketScreenController*>(currentMarket()))
            market->enableTabsAnim(true);
    };
    s.isMobileDevice = [] { return platform::Device::info().isMobile(); };
    s.pushPermitted = [] { return PushNotificationManager::hasPermission(); };
    s.isLoggedIn = [] {
        LoginManager* login = LoginManager::Instance();
        return login && login->status == LoginManagerStatus::LOGGED_IN;
    };
    s.continueAsGuest = [] {
        if (InitLoginAndDownload* startup = InitLoginAndDownload::instance())
            startup->continueAsGuest();
    };
    s.doGuestLogin = [] {
        // startedGame is read at the call, not when the table is built.
        if (LoginManager* login = LoginManager::Instance())
            login->doGuestLogin(InitLoginAndDownload::startedGame);
    };
    s.crossfadeMusic = [](const std::string& music, bool loop) {
        if (AudioManager* audio = AudioManager::instance())
            audio->CrossfadeCurrentMusic(music, loop);
    };
    s.startBattle = [](std::shared_ptr<BattleInfo> info) {
        StartBattle::startBattle(std::move(info));
    };
    return s;
}

}  // namespace

TutorialServices& TutorialServices::current() {
    // Built once, on the first call. Callers get the table itself, so an entry assigned through
    // the reference is seen by later callers.
    static TutorialServices services = defaults();
    return services;
}

// Assigns into the existing table, so references obtained earlier stay valid while the entries
// replaced through them are gone. A test whose lambdas capture its own object needs this before
// that object is destroyed.
void TutorialServices::restoreDefaults() { current() = defaults(); }

}  // namespace qm
