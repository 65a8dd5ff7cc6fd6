/*
 * Decides which menu badges show by asking the session's records and the installed hooks at the
 * moment of the check, then switching game objects on or off. The hint and shop badges check again
 * on enabling and in update(), while the icon and the strip have no update() and rely on being
 * enabled and on the notifications they subscribe to in awake(). The shop badge tries its timer
 * rule first and falls back to the hint rule when the timer stays off. The loader and the icons
 * meet in PendingActionsManager: one sets a pending action there, the others ask for it.
 */
#include "shell/menus/button_notification.h"

#include "core/content/user_progress.h"
#include "core/services/data_store.h"
#include "core/services/notification_listener_behaviour.h"
#include "core/text/text_manager.h"
#include "core/user/user.h"
#include "core/user/user_login_status.h"
#include "core/user/user_resources.h"
#include "engine/game_object.h"
#include "engine/ui/text.h"
#include "shell/menu_manager.h"
#include "shell/menus/menu_hooks.h"
#include "shell/rate_game_manager.h"
#include "ui/ui_hooks.h"

namespace qm {

namespace {
const std::string kMarketHint = kTutorialHintMarket;
const std::string kCollectionHint = "collection";
// Inclusive: checkpoints 0 and 1 both count as the start.
constexpr int kCheckpointStart = 1;

}  // namespace

// With no hook installed a hint counts as not viewed, so the badges that depend on it show.
bool ButtonNotification::isHintViewed(const std::string& hint) {
    const auto& viewed = UiHooks::current().isHintAlreadyViewed;
    return viewed && viewed(hint);
}

// The calls are virtual, so a derived badge's own rule already runs here, before its init().
void ButtonNotification::awake() {
    showNotification(false);
    checkShowNotification();
    init();
}

void ButtonNotification::checkShowNotification() {
    if (idHint.empty())
        showNotification(false);
    else
        checkShowNotification(idHint);
}

void ButtonNotification::checkShowNotification(const std::string& tutorialHint) {
    showNotification(!isHintViewed(tutorialHint));
}

void ButtonNotification::showNotification(bool show) {
    // The rules run in every update, so setActive() is called just when the state really changes.
    if (container && container->activeSelf() != show)
        container->setActive(show);
}

// Whether there is a timer is recorded once, here: a timer assigned after awake() is not used by
// the rule. The first check is left to onEnable().
void ButtonShopNotification::awake() {
    showNotification(false);
    hasNotificationTimer = static_cast<bool>(notificationTimer);
    init();
}

void ButtonShopNotification::init() {
    NotificationListenerBehaviour::addTo(*this).addObserver(
        NotificationManager::CLOSED_STORE,
        NotificationCallback::bind<&ButtonShopNotification::closedStore>(this));
}

// A true result means the timer badge is on and the hint badge already hidden, so the hint rule
// must not run and show it again.
void ButtonShopNotification::checkShowNotification() {
    if (!checkShowNotificationTimer())
        checkShowHint();
}

bool ButtonShopNotification::checkShowNotificationTimer() {
    if (!hasNotificationTimer)
        return false;
    const bool show = !isOnTutorial() && hasExpirationBundles();
    showNotificationTimer(show);
    if (show)
        showNotification(false);
    return show;
}

// A record counts when it expires, its definition is known and it can be bought again; one such
// record is enough. A missing status or list means no offer.
bool ButtonShopNotification::hasExpirationBundles() {
    const auto status = DataStore::session().GetData<UserLoginStatus>();
    if (!status || !status->monetizationPacks)
        return false;
    for (const auto& record : *status->monetizationPacks)
        if (record && record->isExpirable() && record->monetizationPack() &&
            record->canPurchaseAgain())
            return true;
    return false;
}

bool ButtonShopNotification::isOnTutorial() {
    return !isHintViewed(kMarketHint);
}

bool ButtonShopNotification::checkShowHint() {
    const bool show = isOnTutorial() || MenuHooks::current().hasNewSpecialOffer();
    showNotification(show);
    return show;
}

void ButtonShopNotification::showNotification(bool show) {
    ButtonNotification::showNotification(show);
}

void ButtonShopNotification::showNotificationTimer(bool show) {
    if (notificationTimer && notificationTimer->activeSelf() != show)
        notificationTimer->setActive(show);
}

// Copied into a set, so duplicates collapse and later changes to `notifications` have no effect;
// use addNotifications() for those.
void NotificationIconUI::awake() {
    watched_.insert(notifications.begin(), notifications.end());
    NotificationListenerBehaviour::addTo(*this).addObserver(
        NotificationManager::UPDATE_NOTIFICATION_ACTIONS,
        NotificationCallback::bind<&NotificationIconUI::updateNotificationActions>(this));
}

void NotificationIconUI::addNotifications(PendingAction action) {
    watched_.insert(action);
    checkShow();
}

void NotificationIconUI::checkShow() {
    show(!watched_.empty() && PendingActionsManager::hasPendingActions(watched_));
}

void NotificationIconUI::show(bool show) {
    if (icon)
        icon->setActive(show);
}

void NotificationActionLoader::init() {
    addNotifications(DataStore::session().GetData<UserTutorialProgression>().get());
}

void NotificationActionLoader::addNotifications() {
    init();
}

// Without a progression record nothing is set. It also never clears an action: once set,
// Collection stays pending until something else ends it.
void NotificationActionLoader::addNotifications(const UserTutorialProgression* progression) {
    if (progression && !progression->isHintAlreadyViewed(kCollectionHint))
        PendingActionsManager::setPendingAction(PendingAction::Collection, nullptr, false);
}

void ScrollNotificationUI::awake() {
    NotificationListenerBehaviour::addTo(*this).addObserver(
        NotificationManager::UPDATE_REVIEW_STATE,
        NotificationCallback::bind<&ScrollNotificationUI::updateMode>(this));
    updateMode();
}

// The review wins over the account suggestion. Without a checkpoint hook the value is 7, past the
// start, so the account is not suggested.
void ScrollNotificationUI::updateMode() {
    Mode mode = Mode::Disable;
    if (RateGameManager::hasToShowRate()) {
        mode = Mode::Review;
    } else {
        const auto& checkpoint = UiHooks::current().tutorialCheckpoint;
        const int at = checkpoint ? checkpoint() : 7;
        if (at <= kCheckpointStart && User::currentUserIsGuest())
            mode = Mode::Login;
    }
    // ToInit is never computed above, so the first call always gets past this test and sets the
    // text and content.
    if (mode == currentMode)
        return;
    // Stored before getText(), which picks the text from currentMode.
    currentMode = mode;
    if (text)
        text->setText(getText());
    if (content)
        content->setActive(mode != Mode::Disable);
}

std::string ScrollNotificationUI::getText() const {
    switch (currentMode) {
        case Mode::Review:
            return TextManager::getText("review_suggestion");
        case Mode::Login:
            return TextManager::getText("account_suggestion");
        default:
            return {};
    }
}

void ScrollNotificationUI::onClick() {
    MenuManager* manager = MenuManager::Instance();
    if (!manager)
        return;
    if (currentMode == Mode::Login)
        manager->goToDialog(ViewType::SIGN_IN);
    else if (currentMode == Mode::Review)
        manager->goToDialog(ViewType::REVIEW_US);
}

}  // namespace qm
