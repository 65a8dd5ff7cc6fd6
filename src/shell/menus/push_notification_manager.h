#pragma once
// Local push notifications: the user's settings (four integer preferences through UserPrefs, 1
// on, 0 off), the one channel registered with the device's notification service, the settings
// panel and the permission popup. Permission is always granted and nothing is scheduled by the
// planning hook; the weekly-quest builder exists for a later planner. Main thread only.
#include <string_view>

#include "engine/component.h"
#include "engine/object.h"

namespace qm {

class CheckSlideUI;
namespace engine {
class Toggle;
}

class PushNotificationManager {
  public:
    static constexpr std::string_view PF_KEY_MOBILE_NOTIFICATION = "PF_KEY_MOBILE_NOTIFICATION";
    static constexpr std::string_view PF_KEY_MOBILE_NOTIFICATION_QUEST =
        "PF_KEY_MOBILE_NOTIFICATION_QUEST";
    static constexpr std::string_view PF_KEY_MOBILE_NOTIFICATION_ARENA =
        "PF_KEY_MOBILE_NOTIFICATION_ARENA";
    static constexpr std::string_view PF_KEY_MOBILE_NOTIFICATION_INITIAL_ANDROID =
        "PF_KEY_MOBILE_NOTIFICATION_INITIAL_ANDROID";
    static constexpr std::string_view LOG_PREFIX = "PushNotificationManager";

    enum class Type { Quests = 0, Arena = 1, NewContent = 2 };

    static bool isEnableNotifications();
    static bool isEnableNotifications(Type type);
    // Arena, quest, then master.
    static void enableNotifications(bool enable);
    static void enableNotifications(bool enable, Type type);
    // Writes the defaults (all on) on the first call of an install.
    static bool hasPermission();
    static void requestPermission() {}
    static void calculateNextPushNotifications() {}
    static void calculateNotificationForWeeklyObjective();
};

// Registers the channel with the device's service when created; a failure is an info line.
class GameNotificationsManagerSingleton : public engine::Component {
  public:
    static constexpr std::string_view CHANNEL_ID = "ChannelId";
    static constexpr std::string_view CHANNEL_NAME = "Default Game Channel";
    static constexpr std::string_view CHANNEL_DESCRIPTION = "Generic notifications";
    static inline GameNotificationsManagerSingleton* Instance = nullptr;

    void awake() override;
    void onDestroy() override;
};

// The settings screen's notifications panel; hidden on desktop builds.
class NotificationsSettingsUI : public engine::Component {
  public:
    engine::Ref<engine::GameObject> notificationsPanel;
    engine::Ref<CheckSlideUI> slideAllowNotifications;
    engine::Ref<engine::Toggle> togglerNewQuests, toggleNewContent, toggleArena;

    void awake() override;
    void updateStateNotifications();
    void onClickAllowNotifications(bool on);
    void onClickNewQuests(bool on);
    void onClickNewContent(bool on);
    void onClickArena(bool on);
};

class NotificationPermissionController : public engine::Component {
  public:
    void onClickAccept();
    void onClickCancel();
};

}  // namespace qm
