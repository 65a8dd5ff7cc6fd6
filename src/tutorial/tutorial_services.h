#pragma once
// What the tutorial asks of the layers below it: views, the input block, popups, the deck and
// campaign choices, analytics, the server, the event bus and the host of tasks that outlive
// screens. Each default calls the real operation (and does nothing where its owner does not
// exist, such as a view manager before start-up); tests replace single entries to watch them.
// Main thread only.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "shell/view_hooks.h"
#include "shell/view_type.h"

namespace qm {

namespace engine {
class Component;
class GameObject;
}  // namespace engine
class BattleController;
class BattleInfo;
class TutorialStep;

struct TutorialServices {
    // MenuManager.goToDialog without completion, not forced.
    std::function<void(ViewType view)> goToDialog;
    // MenuManager.goToMainAndRemoveAll(false).
    std::function<void()> goToMainAndRemoveAll;
    std::function<void(bool block)> setBlockInputLayer;
    std::function<void()> clearCacheDialogs;
    // FactoryPopups.showTopmostLoading / hideTopmostLoading.
    std::function<void(const std::string& text)> showTopmostLoading;
    std::function<void()> hideTopmostLoading;
    // MainMenuController.showTutorialMode of the live main menu, when there is one.
    std::function<void()> showMainMenuTutorialMode;
    // DecksManager.selectTutorialDeck and CampaignManager.selectFirstCampaign.
    std::function<void()> selectTutorialDeck;
    std::function<void()> selectFirstCampaign;
    // AnalyticsController.sendTutorialStep01a and handleTutorialStepEvent(widget).
    std::function<void()> sendTutorialStep01a;
    std::function<void(int widget)> handleTutorialStepEvent;
    // TutorialService.addHint and skip.
    std::function<void(const std::string& hint)> addHint;
    std::function<void(std::function<void()> onSuccess)> sendSkip;
    // NotificationManager.post without argument.
    std::function<void(const std::string& event)> post;
    // AssetManager.instantiateAsync of an object template; null for a failed load.
    std::function<void(const std::string& name, engine::GameObject* parent,
                       std::function<void(engine::GameObject*)> onDone)>
        instantiateAsync;
    // GameSession, as the host of tasks that outlive screens.
    std::function<engine::Component*()> sessionTaskHost;
    // Whether the header's back button shows (its object active).
    std::function<bool()> backButtonShown;
    // The tutorial event command of a battle: the steps go to the front of its command queue
    // (`insert`) or to its end. Default: recorded as "tutorial battle steps" with the count.
    std::function<void(BattleController& battle,
                       std::vector<std::shared_ptr<TutorialStep>> steps, bool insert)>
        queueBattleSteps;

    // MenuManager.removeAllPopups(false) and clearViewsHistory.
    std::function<void()> removeAllPopups;
    std::function<void()> clearViewsHistory;
    // The objects of the open-pack popup's shown cards, in order; none when the popup of
    // OPEN_PACK is missing or is no open-pack popup.
    std::function<std::optional<std::vector<engine::GameObject*>>()> openPackShownCards;
    // MarketController.selectTab(tab, 0) on the current view, and its tab animations on.
    std::function<void(MarketTab tab)> selectMarketTab;
    std::function<void()> enableMarketTabsAnim;
    // A phone or tablet, and PushNotificationManager.hasPermission.
    std::function<bool()> isMobileDevice;
    std::function<bool()> pushPermitted;

    // The login service's status is LOGGED_IN; InitLoginAndDownload.continueAsGuest;
    // LoginManager.doGuestLogin(reloadOnLogin with InitLoginAndDownload.startedGame).
    std::function<bool()> isLoggedIn;
    std::function<void()> continueAsGuest;
    std::function<void()> doGuestLogin;
    // AudioManager.CrossfadeCurrentMusic.
    std::function<void(const std::string& music, bool loop)> crossfadeMusic;

    // StartBattle.startBattle.
    std::function<void(std::shared_ptr<BattleInfo> info)> startBattle;

    static TutorialServices& current();
    static void restoreDefaults();
};

}  // namespace qm
