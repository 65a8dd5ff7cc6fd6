/*
 * Runs the settings popup from its real template and checks both directions: what it shows for
 * given preferences, user records, devices and screen modes, and what its controls store or
 * request. The fixture opens the main menu first, and most tests open the popup with
 * openSettings(), act on its public fields and let time pass. Since the popup reads its data when
 * it opens, a test that changes that data closes and reopens it. Two tests build their small
 * components on bare objects instead.
 */
#include "shell/menus/settings_controller.h"

#include <nlohmann/json.hpp>

#include "core/services/data_store.h"
#include "core/services/user_preferences.h"
#include "core/services/user_prefs.h"
#include "core/user/user.h"
#include "core/user/user_login_status.h"
#include "core/user/user_resources.h"
#include "engine/game_object.h"
#include "engine/screen.h"
#include "engine/ui/button.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/input_field.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "shell/menus/menu_templates.h"
#include "shell/menus/menus_test_fixture.h"
#include "shell/message_controller.h"
#include "shell/resolution_select.h"
#include "shell/shell_settings.h"

namespace qm::testing {
namespace {

class SettingsTest : public MenusTest {
  protected:
    void SetUp() override {
        MenusTest::SetUp();
        // Cached preferences outlive a test, so they are dropped before and after each one;
        // otherwise one test's volume or speed would show up as another's default.
        UserPreferences::resetCaches();
        registerMenuTemplates();
        useRegistryTemplates();
        registerView("Main Menu View");
        open(ViewType::MAIN);
    }
    void TearDown() override {
        UserPreferences::resetCaches();
        MenusTest::TearDown();
    }
    // Returns null if the popup did not open; the pointer is valid only until the popup is
    // destroyed.
    SettingsController* openSettings() {
        engine::GameObject* popup = open(ViewType::SETTINGS, false, 20);
        return popup ? popup->getComponent<SettingsController>() : nullptr;
    }
    // The frames let the exit finish and the popup be destroyed, so that onDestroy() has run
    // before a test opens the next one.
    void closeSettings(SettingsController* settings) {
        settings->menuController->onExit({});
        frames(30);
    }
    static bool shown(const engine::Ref<engine::Button>& b) { return b->gameObject().activeSelf(); }
};

// Each case opens a new popup, because setupBattle() reads the stored speed and the tutorial hook
// only at start.
TEST_F(SettingsTest, TheSpeedTogglesShowTheStoredSpeed) {
    struct Case {
        const char* name;
        int stored;
        bool tutorial;
        bool on1, on2, on4;
    };
    // The order matters: the preference carries over from case to case, so the one that relies on
    // nothing being stored must come first.
    const Case cases[] = {
        {.name = "nothing stored: 1x",
         .stored = 0,
         .tutorial = false,
         .on1 = true,
         .on2 = false,
         .on4 = false},
        {.name = "2x", .stored = 2, .tutorial = false, .on1 = false, .on2 = true, .on4 = false},
        {.name = "3 switches on none",
         .stored = 3,
         .tutorial = false,
         .on1 = false,
         .on2 = false,
         .on4 = false},
        {.name = "the tutorial shows 1x",
         .stored = 4,
         .tutorial = true,
         .on1 = true,
         .on2 = false,
         .on4 = false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A stored value of 0 stands for writing nothing, which lets the preference's own default
        // of 1 show.
        if (c.stored)
            UserPreferences::SetAnimationSpeedPreference(c.stored);
        // Must be set before the popup opens, as awake() and start() both ask the hook.
        MenuHooks::current().isFirstTutorial = [&c] { return c.tutorial; };
        SettingsController* settings = openSettings();
        ASSERT_NE(settings, nullptr);
        EXPECT_EQ(settings->Speed_1x->isOn(), c.on1);
        EXPECT_EQ(settings->Speed_2x->isOn(), c.on2);
        EXPECT_EQ(settings->Speed_4x->isOn(), c.on4);
        // Checking 4x covers the lock: in the last case 4 is stored, yet 1x is on and the toggle
        // cannot be used.
        EXPECT_EQ(settings->Speed_4x->interactable, !c.tutorial);
        closeSettings(settings);
    }
    // The last case left the tutorial on, which would lock the toggles for the part below.
    MenuHooks::current().isFirstTutorial = [] { return false; };
    SettingsController* settings = openSettings();
    settings->Speed_4x->setIsOn(true);
    EXPECT_EQ(UserPreferences::GetAnimationSpeedPreference(), 4);
    // Set by hand to reach the guard in storeSpeed() without closing: 2x is switched on, but the
    // stored speed stays 4.
    settings->closing = true;
    settings->Speed_2x->setIsOn(true);
    EXPECT_EQ(UserPreferences::GetAnimationSpeedPreference(), 4) << "ignored while closing";
}

TEST_F(SettingsTest, VolumesDefaultAndMuteStoresZero) {
    SettingsController* settings = openSettings();
    // Nothing is stored yet, so these are the defaults: music at half, effects at full volume.
    EXPECT_FLOAT_EQ(settings->musicSlider->value(), 0.5f);
    EXPECT_FLOAT_EQ(settings->sfxSlider->value(), 1.0f);
    settings->clickMuteMusic();
    // The fallback of -1 tells a stored 0 from a missing key.
    EXPECT_FLOAT_EQ(UserPrefs::GetFloat("MusicVolumeV3", -1.f), 0.f);
    settings->sfxSlider->setValue(0.25f);
    EXPECT_FLOAT_EQ(UserPrefs::GetFloat("SFXVolumeV3", -1.f), 0.25f);
    closeSettings(settings);
    // The new popup has to get 0 and 0.25 from the preferences, as the old sliders are gone.
    settings = openSettings();
    EXPECT_FLOAT_EQ(settings->musicSlider->value(), 0.f);
    EXPECT_FLOAT_EQ(settings->sfxSlider->value(), 0.25f);
}

TEST_F(SettingsTest, MobileHidesQuitAndTheScreenPanel) {
    for (bool mobile : {false, true}) {
        SCOPED_TRACE(mobile ? "mobile" : "desktop");
        // The device is set before opening because awake() picks the panel and setupSupport() the
        // quit button from it.
        setDevice(mobile ? platform::RuntimePlatform::Android
                         : platform::RuntimePlatform::LinuxPlayer);
        SettingsController* settings = openSettings();
        EXPECT_EQ(shown(settings->quitButton), !mobile);
        EXPECT_EQ(settings->_panelScreen->activeSelf(), !mobile);
        EXPECT_EQ(settings->_panelTop->activeSelf(), mobile);
        closeSettings(settings);
    }
}

// The desktop's screen panel offers the sizes; picking one asks the screen for it, in the mode
// it is in.
TEST_F(SettingsTest, TheScreenPanelsResolutionChoiceResizesTheWindow) {
    setDevice(platform::RuntimePlatform::LinuxPlayer);
    engine::ScreenState& screen = world.engine.screen();
    screen.setResolutions({{1280, 720}, {1600, 900}, {1920, 1080}});
    // Starts windowed at the largest size, so that both a change of size and an unwanted change of
    // mode would be noticed.
    screen.requestResolution(1920, 1080, false);
    screen.applyPendingResolution();
    SettingsController* settings = openSettings();
    ASSERT_NE(settings, nullptr);
    engine::GameObject* choice = settings->_panelScreen->find("Resolution");
    ASSERT_NE(choice, nullptr);
    EXPECT_TRUE(choice->activeInHierarchy());
    ASSERT_NE(choice->getComponent<ResolutionSelect>(), nullptr);
    auto* sizes = choice->getComponent<engine::Dropdown>();
    ASSERT_NE(sizes, nullptr);
    std::vector<std::string> offered;
    for (const auto& option : sizes->options)
        offered.push_back(option.text);
    // The sizes were given smallest first and are offered largest first.
    EXPECT_EQ(offered, (std::vector<std::string>{"1920x1080", "1600x900", "1280x720"}));
    EXPECT_EQ(sizes->captionText->text(), "1920x1080");
    world.engine.step(0.2);  // the listeners come back after their pause
    // Index 1 of the offered list is 1600x900.
    sizes->setValue(1);
    // The new size is a request that the screen applies as frames pass, so it cannot be read right
    // after the choice.
    frames(2);
    EXPECT_EQ(screen.width(), 1600);
    EXPECT_EQ(screen.height(), 900);
    EXPECT_FALSE(screen.fullScreen());
    closeSettings(settings);
}

// Goes through three states of the account: no user record, a guest, and a user with mail and
// nickname. The popup is reopened for each.
TEST_F(SettingsTest, TheAccountPartFollowsTheUserRecord) {
    useTexts({{"setting_logued_as_guest_title", "Playing as guest"},
              {"setting_welcome_title", "Welcome"},
              {"user_id", "User id: {0}"}});
    SettingsController* settings = openSettings();
    EXPECT_TRUE(shown(settings->signInButton)) << "no user record";
    EXPECT_FALSE(shown(settings->signUpButton));
    EXPECT_FALSE(shown(settings->signOutButton));
    EXPECT_FALSE(settings->userId->gameObject().activeSelf());
    EXPECT_EQ(settings->_userText->text(), "Welcome") << "no sign-up shown";
    closeSettings(settings);

    // A User with nothing filled in counts as a guest. The login status is a separate record and
    // supplies only the id, so "u-42" takes the place of {0} in the user_id text.
    auto user = std::make_shared<User>();
    DataStore::session().UpdateOrAddData(user);
    auto status = std::make_shared<UserLoginStatus>();
    status->inventory = std::make_shared<UserInventory>();
    status->inventory->user = "u-42";
    DataStore::session().UpdateOrAddData(status);
    settings = openSettings();
    EXPECT_TRUE(shown(settings->signUpButton)) << "a guest";
    EXPECT_FALSE(shown(settings->changePasswordButton));
    EXPECT_EQ(settings->_userText->text(), "Playing as guest");
    EXPECT_FALSE(settings->_emailText->gameObject().activeSelf());
    EXPECT_EQ(settings->userId->text(), "User id: u-42");
    closeSettings(settings);

    // Edits the same object the session was given, so it needs no second UpdateOrAddData(). With
    // these values it no longer counts as a guest.
    user->mail = "ann@example.org";
    user->setNickName("Ann");
    settings = openSettings();
    EXPECT_FALSE(shown(settings->signInButton));
    EXPECT_TRUE(shown(settings->signOutButton));
    EXPECT_TRUE(shown(settings->changePasswordButton));
    EXPECT_EQ(settings->_userText->text(), "Ann");
    EXPECT_EQ(settings->_emailText->text(), "ann@example.org");
    EXPECT_TRUE(settings->_emailText->gameObject().activeSelf());
}

// Both actions must open a question first. The texts differ between the cases, so a question
// opened by the wrong button would be caught.
TEST_F(SettingsTest, SignOutAndQuitAskFirst) {
    useTexts({{"sign_out_confirmation_title", "Sign out?"},
              {"sign_out_confirmation_body", "You will leave this account."},
              {"confirmation_title", "Are you sure?"},
              {"quit_confimation_body", "Quit the game?"},
              {"button_ok", "OK"},
              {"button_cancel", "Cancel"},
              {"button_quit", "Quit"}});
    registerPopupTemplates();
    struct Case {
        const char* name;
        void (SettingsController::*click)();
        const char *title, *body, *yes;
    };
    const Case cases[] = {
        {.name = "sign out",
         .click = &SettingsController::onClickSignOut,
         .title = "Sign out?",
         .body = "You will leave this account.",
         .yes = "OK"},
        {.name = "quit",
         .click = &SettingsController::onClickQuit,
         .title = "Are you sure?",
         .body = "Quit the game?",
         .yes = "Quit"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SettingsController* settings = openSettings();
        (settings->*c.click)();
        frames(20);
        engine::GameObject* popup = manager().getPopup(ViewType::YES_OR_NO);
        ASSERT_NE(popup, nullptr);
        auto* message = popup->getComponent<MessageController>();
        EXPECT_EQ(message->Title->text(), c.title);
        EXPECT_EQ(message->Message->text(), c.body);
        ASSERT_EQ(message->OptionsButton.size(), 2u);
        EXPECT_EQ(MessageController::labelOf(message->OptionsButton[0].get())->text(), c.yes);
        EXPECT_EQ(MessageController::labelOf(message->OptionsButton[1].get())->text(), "Cancel");
        // Button 0 confirms and button 1 cancels. Canceling keeps the popup usable for
        // closeSettings() and must not request a quit.
        message->OptionsButton[1]->press();
        frames(20);
        EXPECT_FALSE(world.engine.quitRequested());
        closeSettings(settings);
    }
}

// Covers the end of onDestroy(), which needs MAIN as the current view; the fixture opened it.
TEST_F(SettingsTest, ClosingOnTheMainMenuAsksForIntroPopupsAndRunsTheHideCallback) {
    auto* main = DefineViews::find(ViewType::MAIN)->getView()->getComponent<MenuController>();
    // Cleared first, so a true value at the end can only come from closing the settings.
    main->checkShowOnFocusGameDialogs = false;
    SettingsController* settings = openSettings();
    int hidden = 0;
    // Counts the calls, so a callback run twice would fail as well.
    settings->hideCallback = [&hidden] { ++hidden; };
    closeSettings(settings);
    EXPECT_EQ(hidden, 1);
    EXPECT_TRUE(main->checkShowOnFocusGameDialogs);
}

TEST_F(SettingsTest, TheCreditsHideTheSettingsWhileTheyShow) {
    SettingsController* settings = openSettings();
    // The settings are only hidden, not destroyed, so this pointer stays usable while the credits
    // show.
    engine::GameObject* settingsObject = &settings->gameObject();
    settings->onClickCredits();
    frames(3);
    engine::GameObject* credits = manager().getPopup(ViewType::CREDITS);
    ASSERT_NE(credits, nullptr);
    // Three frames and 0.40 s stay below the 0.46 s of kHideSettingsDelay; another 0.1 s passes
    // it.
    advance(0.40);
    EXPECT_TRUE(settingsObject->activeSelf()) << "not before 0.46 s";
    advance(0.1);
    EXPECT_FALSE(settingsObject->activeSelf());
    // No frame runs before the next check: the settings must come back as the exit begins, not
    // when it ends.
    credits->getComponent<MenuController>()->onExit({});
    EXPECT_TRUE(settingsObject->activeSelf()) << "back when the credits' exit starts";
}

TEST_F(SettingsTest, TheEmoteSwitchGreysOutDuringTheTutorial) {
    for (bool tutorial : {false, true}) {
        SCOPED_TRACE(tutorial ? "tutorial" : "after it");
        MenuHooks::current().isFirstTutorial = [tutorial] { return tutorial; };
        auto* root = world.engine.createObject("Emotes", world.canvas);
        // Kept inactive while it is put together, so that awake() runs at setActive(true) and
        // finds the title and toggle in place.
        root->setActive(false);
        auto* emotes = root->addComponent<EmotesSettingsController>();
        emotes->title = world.engine.createObject("Title", root)->addComponent<engine::Text>();
        emotes->title->setColor(engine::Color::white());
        // offToggle and the two side labels stay unset, which also covers the null checks in
        // awake().
        emotes->onToggle = world.engine.createObject("On", root)->addComponent<engine::Toggle>();
        emotes->disabledColor = {0.5f, 0.5f, 0.5f, 1.f};
        root->setActive(true);
        // Holds in the tutorial too, since the color is taken before the title is greyed out.
        EXPECT_EQ(emotes->startingColor, engine::Color::white());
        EXPECT_EQ(emotes->onToggle->interactable, !tutorial);
        EXPECT_EQ(emotes->title->color(),
                  tutorial ? emotes->disabledColor : engine::Color::white());
    }
}

TEST_F(SettingsTest, TheLinksOpenTheConfiguredPages) {
    auto* object = world.engine.createObject("Links", world.canvas);
    object->addComponent<SettingsReportRef>()->onClick();
    EXPECT_EQ(object->addComponent<TermsOfServiceLink>()->getUrl(),
              ShellSettings::get().links.termsOfService);
    const auto lines = calls();
    ASSERT_FALSE(lines.empty());
    // The last recorded platform call is the opened page. getUrl() only returns an address and
    // opens nothing.
    EXPECT_EQ(lines.back()["args"]["url"], ShellSettings::get().links.forumAnnouncements);
    // Without this, an empty setting would match an empty recorded address.
    EXPECT_FALSE(ShellSettings::get().links.forumAnnouncements.empty());
}

TEST_F(SettingsTest, TheScreenTogglesFollowTheModeAndSetIt) {
    engine::Screen::setFullScreen(false);
    // The frame lets the requested mode take effect before the popup reads it.
    frame();
    SettingsController* settings = openSettings();
    // Longer than the 0.1 s wait in updateScreenTask() plus the frame end at which the window
    // toggle listens again.
    advance(0.2);
    EXPECT_FALSE(settings->fullscreenT->isOn());
    EXPECT_TRUE(settings->winmodeT->isOn());
    // update() now sees full screen while onFullScreenTogle is still false, and starts the task
    // with detectedChange set.
    engine::Screen::setFullScreen(true);  // changed outside the popup
    advance(0.3);
    EXPECT_TRUE(settings->fullscreenT->isOn());
    EXPECT_FALSE(settings->winmodeT->isOn());
    EXPECT_TRUE(settings->onFullScreenTogle);
    // Notifies clickedWindowButton(true), which asks for windowed mode; the task then switches the
    // full-screen toggle off.
    settings->winmodeT->setIsOn(true);  // the player picks the window
    advance(0.3);
    EXPECT_FALSE(engine::Screen::fullScreen());
    EXPECT_FALSE(settings->fullscreenT->isOn());
}

TEST_F(SettingsTest, FindSettingsAndCloseClosesTheFirstSettingsPopup) {
    // Only the main menu is open here, so there is no settings popup to find.
    EXPECT_FALSE(SettingsController::findSettingsAndClose());
    SettingsController* settings = openSettings();
    EXPECT_TRUE(SettingsController::findSettingsAndClose());
    // onClickClose() sets this flag before anything else, which shows that the call reached this
    // popup.
    EXPECT_TRUE(settings->closing);
}

}  // namespace
}  // namespace qm::testing
