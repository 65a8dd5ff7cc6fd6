/*
 * Checks the notification settings from the preference keys up to the panel, and the calls
 * recorded for the device's notification service. The fixture puts a store that logs its integer
 * writes under UserPrefs, so tests can check the order of writes as well as the values.
 * buildPanel() wires a panel while it is inactive and then wakes it, which is when it reads the
 * device type and the preferences. Tests that need the mobile panel must therefore set the device
 * and the preferences before building it.
 */
#include "shell/menus/push_notification_manager.h"

#include <nlohmann/json.hpp>

#include "core/services/date_utils.h"
#include "core/services/time_span.h"
#include "core/services/user_prefs.h"
#include "engine/game_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/toggle.h"
#include "shell/menus/menu_hooks.h"
#include "shell/shell_test_fixture.h"
#include "ui/check_slide_ui.h"

namespace qm::testing {
namespace {

using PNM = PushNotificationManager;

// Keeps the order of integer writes.
class OrderedStore : public platform::MemoryPreferenceStore {
  public:
    // Keys are noted as they reach the store, so they already carry the environment suffix that
    // UserPrefs adds.
    void SetInt(std::string_view key, int value) override {
        writes.emplace_back(key);
        MemoryPreferenceStore::SetInt(key, value);
    }
    std::vector<std::string> writes;
};

class PushNotificationTest : public ShellTest {
  protected:
    void SetUp() override {
        ShellTest::SetUp();
        UserPrefs::init("DEV");
        // The unique_ptr below takes ownership, so the fixture must not delete this pointer. It is
        // kept to look at the writes, and prefs is pointed at the same store.
        store = new OrderedStore;
        prefs = store;
        platform::PreferenceStore::setInstance(std::unique_ptr<platform::PreferenceStore>(store));
    }
    OrderedStore* store = nullptr;
    // The default of -1 tells a key never written from a stored 0.
    int stored(std::string_view key) { return UserPrefs::GetInt(key, -1); }

    // The settings panel: a switch and three toggles under an inactive root, woken together.
    NotificationsSettingsUI* buildPanel() {
        auto* root = world.engine.createObject("Settings", world.canvas);
        // Inactive while the references are filled in, so that awake() runs with all of them set.
        // Waking the component earlier would find them null and attach no handlers.
        root->setActive(false);
        auto* panel = world.engine.createObject("Notifications", root);
        auto* ui = root->addComponent<NotificationsSettingsUI>();
        ui->notificationsPanel = panel;
        ui->slideAllowNotifications =
            world.engine.createObject("Allow", panel)->addComponent<CheckSlideUI>();
        ui->togglerNewQuests =
            world.engine.createObject("Quests", panel)->addComponent<engine::Toggle>();
        ui->toggleNewContent =
            world.engine.createObject("Content", panel)->addComponent<engine::Toggle>();
        ui->toggleArena = world.engine.createObject("Arena", panel)->addComponent<engine::Toggle>();
        root->setActive(true);
        frame();
        return ui;
    }
    // A toggle without a canvas group has never been faded, so it counts as fully opaque.
    static float alpha(engine::Toggle* toggle) {
        auto* group = toggle->gameObject().getComponent<engine::CanvasGroup>();
        return group ? group->alpha : 1.f;
    }
};

TEST_F(PushNotificationTest, FirstPermissionWritesTheDefaultsOnce) {
    // No key exists yet, and a missing master key reads as off.
    EXPECT_FALSE(PNM::isEnableNotifications());
    EXPECT_TRUE(PNM::hasPermission());
    for (auto key :
         {PNM::PF_KEY_MOBILE_NOTIFICATION, PNM::PF_KEY_MOBILE_NOTIFICATION_QUEST,
          PNM::PF_KEY_MOBILE_NOTIFICATION_ARENA, PNM::PF_KEY_MOBILE_NOTIFICATION_INITIAL_ANDROID}) {
        SCOPED_TRACE(key);
        EXPECT_EQ(stored(key), 1);
        EXPECT_TRUE(prefs->HasKey(std::string(key) + "_DEV"));
    }
    // A choice made after the defaults; the second hasPermission() must leave this 0 alone.
    PNM::enableNotifications(false, PNM::Type::Quests);
    EXPECT_TRUE(PNM::hasPermission());
    EXPECT_EQ(stored(PNM::PF_KEY_MOBILE_NOTIFICATION_QUEST), 0) << "the defaults are written once";
    EXPECT_TRUE(log.contains("PushNotificationManager - hasPermission"));
}

TEST_F(PushNotificationTest, TypesReadTheirKeysAndNewContentIsAlwaysOff) {
    PNM::enableNotifications(true);
    EXPECT_TRUE(PNM::isEnableNotifications(PNM::Type::Quests));
    EXPECT_TRUE(PNM::isEnableNotifications(PNM::Type::Arena));
    EXPECT_FALSE(PNM::isEnableNotifications(PNM::Type::NewContent));
    // Counting the stored keys before and after shows that the call created none, whatever name it
    // might have used.
    const auto keysBefore = prefs->values().size();
    PNM::enableNotifications(true, PNM::Type::NewContent);
    EXPECT_EQ(prefs->values().size(), keysBefore) << "new content stores nothing";
    UserPrefs::SetInt(PNM::PF_KEY_MOBILE_NOTIFICATION_ARENA, 2);
    EXPECT_FALSE(PNM::isEnableNotifications(PNM::Type::Arena)) << "only 1 is on";
}

TEST_F(PushNotificationTest, MasterSwitchStoresInOrderAndGreysTheToggles) {
    // Has to come before buildPanel(), because awake() asks for the device type once and hides the
    // panel on anything but a mobile device.
    setDevice(platform::RuntimePlatform::Android);
    PNM::hasPermission();
    NotificationsSettingsUI* ui = buildPanel();
    EXPECT_TRUE(ui->notificationsPanel->activeSelf());
    EXPECT_TRUE(ui->slideAllowNotifications->isOn);
    EXPECT_TRUE(ui->togglerNewQuests->isOn());
    // Off although every default is on: new content has no preference to read.
    EXPECT_FALSE(ui->toggleNewContent->isOn());
    EXPECT_TRUE(ui->toggleArena->isOn());

    // Drops the writes of hasPermission(), so the list holds just those of the next click.
    store->writes.clear();
    ui->slideAllowNotifications->onClick();  // off
    EXPECT_EQ(store->writes, (std::vector<std::string>{"PF_KEY_MOBILE_NOTIFICATION_ARENA_DEV",
                                                       "PF_KEY_MOBILE_NOTIFICATION_QUEST_DEV",
                                                       "PF_KEY_MOBILE_NOTIFICATION_DEV"}));
    EXPECT_FALSE(PNM::isEnableNotifications());
    for (engine::Toggle* toggle : {ui->togglerNewQuests.get(), ui->toggleArena.get()}) {
        EXPECT_FALSE(toggle->interactable);
        EXPECT_FLOAT_EQ(alpha(toggle), 0.5f);
    }

    // Setting the value from code works on a greyed toggle too. This turns the mark off, so the
    // next click has something to restore.
    ui->togglerNewQuests->setIsOn(false);
    ui->slideAllowNotifications->onClick();  // on again: both toggles back on
    EXPECT_TRUE(ui->togglerNewQuests->isOn());
    // Both the master's write and the toggle's own listener store this 1.
    EXPECT_EQ(stored(PNM::PF_KEY_MOBILE_NOTIFICATION_QUEST), 1);
    EXPECT_TRUE(ui->toggleArena->interactable);
    EXPECT_FLOAT_EQ(alpha(ui->toggleArena.get()), 1.f);

    // The listener writes only the arena key, and the master key keeps its 1.
    ui->toggleArena->setIsOn(false);
    EXPECT_EQ(stored(PNM::PF_KEY_MOBILE_NOTIFICATION_ARENA), 0);
    EXPECT_TRUE(PNM::isEnableNotifications()) << "one type off leaves the master on";
}

// No device is set here, and the fixture's own is not mobile, so awake() hides the panel and
// returns early. The toggle can still be changed from code, but with no listener the stored 1
// stays.
TEST_F(PushNotificationTest, DesktopHidesThePanelAndAttachesNothing) {
    PNM::hasPermission();
    NotificationsSettingsUI* ui = buildPanel();
    EXPECT_FALSE(ui->notificationsPanel->activeSelf());
    ui->toggleArena->setIsOn(false);
    EXPECT_EQ(stored(PNM::PF_KEY_MOBILE_NOTIFICATION_ARENA), 1);
}

TEST_F(PushNotificationTest, TheChannelIsRegisteredAndNothingIsScheduled) {
    auto* object = world.engine.createObject("Notifications");
    object->addComponent<GameNotificationsManagerSingleton>();
    EXPECT_NE(GameNotificationsManagerSingleton::Instance, nullptr);
    PNM::calculateNextPushNotifications();
    PNM::calculateNotificationForWeeklyObjective();  // no weekly quest
    const auto lines = calls();
    // The single line is the channel registration. The planning hook has an empty body, and
    // without a weekly quest the builder returns before recording.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["call"], "initialize");
    EXPECT_EQ(lines[0]["args"]["id"], "ChannelId");
    EXPECT_EQ(lines[0]["args"]["name"], "Default Game Channel");
    EXPECT_EQ(lines[0]["args"]["description"], "Generic notifications");
    engine::Object::destroy(object);
    // Gives the engine a frame to carry out the destruction, after which onDestroy() must have
    // cleared Instance.
    frame();
    EXPECT_EQ(GameNotificationsManagerSingleton::Instance, nullptr);
}

TEST_F(PushNotificationTest, TheWeeklyQuestNotificationIsDeliveredWhenTheQuestEnds) {
    MenuHooks::current().weeklyQuestSecondsLeft = [] { return std::optional<double>{3600.0}; };
    PNM::calculateNotificationForWeeklyObjective();
    // Put back before the first assertion, because a failing ASSERT leaves the test at once and
    // the replaced hook would stay for later tests.
    MenuHooks::restoreDefaults();
    const auto lines = calls();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["call"], "schedule");
    EXPECT_EQ(lines[0]["args"]["title"], "Quillmoor");
    EXPECT_EQ(lines[0]["args"]["body"], "You have a new weekly quest.");
    const std::string when = lines[0]["args"]["fireTime"];
    EXPECT_TRUE(
        log.contains("PushNotificationManager - Created weekly push notification for " + when));
    // Computed from a second, later reading of the clock, so it can't match exactly. The tolerance
    // of 2000 milliseconds covers the time between the two readings and any fraction of a second
    // the text form drops.
    const auto expected = DateUtils::add(DateUtils::localNow(), TimeSpan::fromSeconds(3600.0));
    EXPECT_NEAR(
        static_cast<double>(DateUtils::toUnixMilliseconds(DateUtils::stringToDateTime(when))),
        static_cast<double>(DateUtils::toUnixMilliseconds(expected)), 2000.0);
}

}  // namespace
}  // namespace qm::testing
