#include "tutorial/tutorial_services.h"

#include "battle/flow/battle_controller.h"
#include "battle/flow/battle_info.h"
#include "battle/view/session/start_battle.h"
#include "collection/model/decks_manager.h"
#include "core/services/notification_manager.h"
#include "engine/engine.h"
#include "engine/recorder.h"
#include "modes/campaign/campaign_manager.h"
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
        engine::Ref<engine::GameObject> under(parent);
        UiHooks::current().loadTemplate(
            name, {}, [under, onDone = std::move(onDone)](const std::string& templateName) {
                engine::GameObject* copy = nullptr;
                if (!templateName.empty() && under)
                    copy = engine::Engine::current().instantiate(templateName, under.get());
                onDone(copy);
            });
    };
    s.sessionTaskHost = [] { return UiHooks::current().sessionTaskHost(); };
    s.backButtonShown = [] {
        BackButton* button = BackButton::instance.get();
        return button && button->gameObject().activeInHierarchy();
    };
    s.queueBattleSteps = [](BattleController& battle,
                            std::vector<std::shared_ptr<TutorialStep>> steps, bool insert) {
        TutorialEventCommand::queue(battle, std::move(steps), insert);
    };
    s.startBattle = [](std::shared_ptr<BattleInfo> info) {
        StartBattle::startBattle(std::move(info));
    };
    return s;
}

}  // namespace

TutorialServices& TutorialServices::current() {
    static TutorialServices services = defaults();
    return services;
}

void TutorialServices::restoreDefaults() { current() = defaults(); }

}  // namespace qm
