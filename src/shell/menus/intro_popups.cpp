/*
 * Picks and opens one greeting popup per check. A focus starts a delayed task on the session
 * object, and that task runs the check, which asks the menu hooks in priority order. Its flags are
 * static, so they outlive any view; the battle observer is attached lazily by the first check, and
 * reset undoes both.
 */
#include "shell/menus/intro_popups.h"

#include "core/services/data_store.h"
#include "core/services/notification_manager.h"
#include "core/user/user.h"
#include "engine/component.h"
#include "shell/menu_controller.h"
#include "shell/menu_manager.h"
#include "shell/menus/menu_hooks.h"
#include "ui/ui_hooks.h"

namespace qm {

namespace {
NotificationCallback& battleExit() {
    static NotificationCallback callback;
    return callback;
}
}  // namespace

void IntroPopups::init() {
    if (init_)
        return;
    // Without a bus init_ stays false, so the next check tries to subscribe again.
    if (NotificationManager* bus = NotificationManager::Instance()) {
        battleExit() = NotificationCallback([] { onCompleteBattle(); });
        bus->addObserver(NotificationManager::FINISH_EXIT_BATTLE, battleExit());
        init_ = true;
    }
}

void IntroPopups::reset() {
    onFocusRoutine_.stop();
    if (NotificationManager* bus = NotificationManager::Instance(); bus && battleExit())
        bus->removeObserver(NotificationManager::FINISH_EXIT_BATTLE, battleExit());
    battleExit() = {};
    init_ = false;
    firstFocus_ = true;
    enableOnFocus_ = true;
    showedUnlockedSeason_ = false;
    showedQuest_ = false;
}

bool IntroPopups::checkShowQuestPopup() {
    if (showedQuest_ || !MenuHooks::current().isQuestFeatureUnlocked())
        return false;
    const auto& viewed = UiHooks::current().isHintAlreadyViewed;
    if (!viewed || !viewed("quest"))
        return false;
    const auto user = DataStore::session().GetData<User>();
    MenuManager* manager = MenuManager::Instance();
    if (!user || !user->firstLoginInTheDay || !manager)
        return false;
    // Set after every condition has passed, so a refused call does not use up the one showing.
    showedQuest_ = true;
    manager->goToDialog(ViewType::QUEST_LOGIN);
    return true;
}

void IntroPopups::setCurrentDialogCheckOnFocus(bool check) {
    MenuManager* manager = MenuManager::Instance();
    if (!manager || !manager->getCurrentView())
        return;
    if (auto* controller = manager->getCurrentView()->getComponent<MenuController>())
        controller->setCheckDialogsOnFocus(check);
}

bool IntroPopups::checkShowNextPopup(bool /*onFocus*/) {
    init();
    // Raised before the early returns below: a check blocked by an open popup or the first
    // tutorial leaves the flag set and is retried at a later focus.
    setCurrentDialogCheckOnFocus(true);
    MenuManager* manager = MenuManager::Instance();
    MenuHooks& hooks = MenuHooks::current();
    if ((manager && manager->getTopPopup()) || hooks.isFirstTutorial())
        return false;
    if (hooks.showPendingLoginReward())
        return true;
    if (!showedUnlockedSeason_ && hooks.showSeasonPopup()) {
        showedUnlockedSeason_ = true;
        return true;
    }
    setCurrentDialogCheckOnFocus(false);
    return false;
}

engine::Task IntroPopups::checkIntroPopups() {
    co_await engine::seconds(firstFocus_ ? 0.0 : kFocusDelay);
    // Cleared after the wait, so a first wait that a new focus stops is followed by another of 0
    // s.
    firstFocus_ = false;
    checkShowNextPopup(true);
}

void IntroPopups::onFocusDialog() {
    if (!enableOnFocus_)
        return;
    onFocusRoutine_.stop();
    const auto& host = UiHooks::current().sessionTaskHost;
    if (engine::Component* session = host ? host() : nullptr)
        onFocusRoutine_ = session->startTask(checkIntroPopups());
}

}  // namespace qm
