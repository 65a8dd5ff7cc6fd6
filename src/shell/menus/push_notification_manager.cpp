/*
 * Stores the notification settings as integer preferences and ties them to the switch and toggles
 * of the settings panel. On a mobile device the panel copies the preferences into its widgets when
 * it wakes, and later clicks go back through PushNotificationManager to the preferences. The
 * master switch writes all three setting keys before it updates the toggles. Channel registration
 * and the weekly-quest message go to the platform call log, and the permission popup closes
 * through its MenuController.
 */
#include "shell/menus/push_notification_manager.h"

#include <nlohmann/json.hpp>

#include "core/services/date_utils.h"
#include "core/services/logger.h"
#include "core/services/time_span.h"
#include "core/services/user_prefs.h"
#include "engine/game_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/toggle.h"
#include "platform/call_log.h"
#include "shell/game_platform.h"
#include "shell/menu_controller.h"
#include "shell/menus/menu_hooks.h"
#include "ui/check_slide_ui.h"

namespace qm {

namespace {

// NewContent has no key of its own. The empty result means "nothing stored", and callers must test
// for it before they touch UserPrefs.
std::string_view keyOf(PushNotificationManager::Type type) {
    switch (type) {
        case PushNotificationManager::Type::Quests:
            return PushNotificationManager::PF_KEY_MOBILE_NOTIFICATION_QUEST;
        case PushNotificationManager::Type::Arena:
            return PushNotificationManager::PF_KEY_MOBILE_NOTIFICATION_ARENA;
        case PushNotificationManager::Type::NewContent:
            break;
    }
    return {};
}

// The canvas group is added the first time a toggle is faded or restored, so the panel's objects
// need not carry one.
void setFaded(engine::Toggle* toggle, bool on) {
    if (!toggle)
        return;
    toggle->interactable = on;
    toggle->gameObject().getOrAddComponent<engine::CanvasGroup>()->alpha = on ? 1.f : 0.5f;
}

}  // namespace

// A missing key is off, and any value but 0 is on. The overload for one type is stricter and takes
// only 1: a stored 2 is on here and off there.
bool PushNotificationManager::isEnableNotifications() {
    return UserPrefs::HasKey(PF_KEY_MOBILE_NOTIFICATION) &&
           UserPrefs::GetInt(PF_KEY_MOBILE_NOTIFICATION) != 0;
}

bool PushNotificationManager::isEnableNotifications(Type type) {
    std::string_view key = keyOf(type);
    return !key.empty() && UserPrefs::HasKey(key) && UserPrefs::GetInt(key) == 1;
}

void PushNotificationManager::enableNotifications(bool enable) {
    UserPrefs::SetInt(PF_KEY_MOBILE_NOTIFICATION_ARENA, enable ? 1 : 0);
    UserPrefs::SetInt(PF_KEY_MOBILE_NOTIFICATION_QUEST, enable ? 1 : 0);
    UserPrefs::SetInt(PF_KEY_MOBILE_NOTIFICATION, enable ? 1 : 0);
}

void PushNotificationManager::enableNotifications(bool enable, Type type) {
    if (std::string_view key = keyOf(type); !key.empty())
        UserPrefs::SetInt(key, enable ? 1 : 0);
}

bool PushNotificationManager::hasPermission() {
    Logger::info(LOG_PREFIX, "hasPermission");
    // The key's presence, not its value, says that the defaults were written. Without this test
    // each call would turn back on what the player had switched off.
    if (UserPrefs::HasKey(PF_KEY_MOBILE_NOTIFICATION_INITIAL_ANDROID))
        return true;
    UserPrefs::SetInt(PF_KEY_MOBILE_NOTIFICATION, 1);
    UserPrefs::SetInt(PF_KEY_MOBILE_NOTIFICATION_QUEST, 1);
    UserPrefs::SetInt(PF_KEY_MOBILE_NOTIFICATION_ARENA, 1);
    // Written after the three defaults, so the marker is not set before they are.
    UserPrefs::SetInt(PF_KEY_MOBILE_NOTIFICATION_INITIAL_ANDROID, 1);
    return true;
}

void PushNotificationManager::calculateNotificationForWeeklyObjective() {
    // No value means no weekly quest, and then nothing is recorded or logged.
    auto left = MenuHooks::current().weeklyQuestSecondsLeft();
    if (!left)
        return;
    // The message is due when the quest's time runs out: with 3600 seconds left, one hour from now
    // in local time.
    DateTime delivery = DateUtils::add(DateUtils::localNow(), TimeSpan::fromSeconds(*left));
    std::string when = DateUtils::dateTimeToString(delivery);
    platform::CallLog::record("notifications", "schedule",
                              {{"title", "Quillmoor"},
                               {"body", "You have a new weekly quest."},
                               {"smallIcon", "icon_notification"},
                               {"fireTime", when}});
    Logger::info(LOG_PREFIX, "Created weekly push notification for " + when);
}

void GameNotificationsManagerSingleton::awake() {
    // Set before the registration is tried, so Instance is valid even when that throws.
    Instance = this;
    try {
        platform::CallLog::record(
            "notifications", "initialize",
            {{"id", CHANNEL_ID}, {"name", CHANNEL_NAME}, {"description", CHANNEL_DESCRIPTION}});
    } catch (const std::exception& e) {
        Logger::info(PushNotificationManager::LOG_PREFIX,
                     std::string("Error in starting notifications ") + e.what());
    }
}

void GameNotificationsManagerSingleton::onDestroy() {
    // If a second object has taken over Instance, destroying the first must not clear the pointer
    // to the second.
    if (Instance == this)
        Instance = nullptr;
}

void NotificationsSettingsUI::awake() {
    if (!GamePlatform::isMobileDevice()) {
        if (notificationsPanel)
            notificationsPanel->setActive(false);
        // Leaves before the listeners are attached, so toggles changed on a desktop build write no
        // preferences.
        return;
    }
    if (notificationsPanel)
        notificationsPanel->setActive(true);
    using T = PushNotificationManager::Type;
    // Widgets get their values before the handlers are attached, and the toggles without
    // notifying, so opening the panel writes nothing back to the preferences.
    if (slideAllowNotifications)
        slideAllowNotifications->isOn = PushNotificationManager::isEnableNotifications();
    if (togglerNewQuests)
        togglerNewQuests->setIsOnWithoutNotify(
            PushNotificationManager::isEnableNotifications(T::Quests));
    if (toggleNewContent)
        toggleNewContent->setIsOnWithoutNotify(
            PushNotificationManager::isEnableNotifications(T::NewContent));
    if (toggleArena)
        toggleArena->setIsOnWithoutNotify(PushNotificationManager::isEnableNotifications(T::Arena));
    if (slideAllowNotifications)
        slideAllowNotifications->onActionClick = [this](bool on) { onClickAllowNotifications(on); };
    if (togglerNewQuests)
        togglerNewQuests->onValueChanged.addListener([this](bool on) { onClickNewQuests(on); });
    if (toggleNewContent)
        toggleNewContent->onValueChanged.addListener([this](bool on) { onClickNewContent(on); });
    if (toggleArena)
        toggleArena->onValueChanged.addListener([this](bool on) { onClickArena(on); });
}

void NotificationsSettingsUI::updateStateNotifications() {
    // A panel without the switch counts as off, which greys both toggles.
    bool on = slideAllowNotifications && slideAllowNotifications->isOn;
    setFaded(togglerNewQuests.get(), on);
    setFaded(toggleArena.get(), on);
}

// The preferences are written first, for both directions. Switching off then only greys the
// toggles and leaves their own marks alone. Switching on also sets both; a toggle that was off
// notifies its listener, which stores 1 again, the value already written.
void NotificationsSettingsUI::onClickAllowNotifications(bool on) {
    PushNotificationManager::enableNotifications(on);
    updateStateNotifications();
    if (!on)
        return;
    if (togglerNewQuests)
        togglerNewQuests->setIsOn(true);
    if (toggleArena)
        toggleArena->setIsOn(true);
}

void NotificationsSettingsUI::onClickNewQuests(bool on) {
    PushNotificationManager::enableNotifications(on, PushNotificationManager::Type::Quests);
}
void NotificationsSettingsUI::onClickNewContent(bool on) {
    PushNotificationManager::enableNotifications(on, PushNotificationManager::Type::NewContent);
}
void NotificationsSettingsUI::onClickArena(bool on) {
    PushNotificationManager::enableNotifications(on, PushNotificationManager::Type::Arena);
}

void NotificationPermissionController::onClickAccept() {
    // The request is handed to onExit() as a callback rather than made here. With no
    // MenuController above the popup, the click does nothing.
    if (auto* controller = getComponentInParent<MenuController>())
        controller->onExit([] { PushNotificationManager::requestPermission(); });
}

void NotificationPermissionController::onClickCancel() {
    // Closes the same way with an empty callback, so no permission is requested.
    if (auto* controller = getComponentInParent<MenuController>())
        controller->onExit({});
}

}  // namespace qm
