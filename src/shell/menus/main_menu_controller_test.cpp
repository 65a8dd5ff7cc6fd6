/*
 * Drives the main menu through the test fixture and judges it by what it leaves behind: recorded
 * engine events, clip requests, posted notifications, popup requests and the manager call log. The
 * fixture installs the menu services and templates before a view opens, and single tests then swap
 * one hook to bring about a state such as an unlocked arena or a running video. Delayed effects
 * are reached with advance or frames, so several tests take a count first and compare with it
 * afterwards. The menu's mode is static and outlives a test, which is why the fixture sets it on
 * both sides.
 */
#include "shell/menus/main_menu_controller.h"

#include "core/services/notification_manager.h"
#include "engine/assets/asset_catalog.h"
#include "engine/assets/catalog_index.h"
#include "engine/game_object.h"
#include "shell/menus/intro_popups.h"
#include "shell/menus/menu_services.h"
#include "shell/menus/menu_templates.h"
#include "shell/menus/menus_test_fixture.h"
#include "shell/platform_selectors.h"
#include "shell/toast_text.h"
#include "ui/ui_hooks.h"

namespace qm::testing {
namespace {

class MainMenuTest : public MenusTest {
  protected:
    void SetUp() override {
        MenusTest::SetUp();
        // The mode is static, so without this a test could start in the Campaign or Tutorial mode
        // an earlier one ended in.
        MainMenuController::setModeToStart(MainMenuController::Mode::Normal);
        MenuServices::install();
        // Reads the member at call time, so a test moves the tutorial along by assigning
        // checkpoint, even while the menu is open.
        UiHooks::current().tutorialCheckpoint = [this] { return checkpoint; };
        useRegistryTemplates();
        registerView("Collections View");
        registerView("CampaignSelect Popup");
        registerView("Arena Popup");
        registerView("Locked Arena Popup");
        audio = addAudioManager();
        // Observers are stored in the order of kEvents; TearDown relies on equal indexes to pair
        // each one with its event.
        for (auto name : kEvents) {
            observers.emplace_back([this, name] { posted.emplace_back(name); });
            NotificationManager::Instance()->addObserver(name, observers.back());
        }
    }
    void TearDown() override {
        // Bounded by the observers actually stored, so it removes no more than were added if SetUp
        // stopped early.
        for (std::size_t i = 0; i < observers.size(); ++i)
            NotificationManager::Instance()->removeObserver(kEvents[i], observers[i]);
        MenuServices::uninstall();
        MainMenuController::setModeToStart(MainMenuController::Mode::Normal);
        MenusTest::TearDown();
    }
    // Opens the main view and returns its controller; null when the view did not open or carries
    // no controller, so tests assert on it where a failure would be hard to read.
    MainMenuController* enter() {
        engine::GameObject* view = open(ViewType::MAIN);
        return view ? view->getComponent<MainMenuController>() : nullptr;
    }
    // Counts only the events whose payload is "ButtonsIn"; each match adds one, and other button
    // animations under the same event name are left out.
    std::size_t buttonsIn() {
        std::size_t n = 0;
        for (const auto& e : world.engine.recorder().eventsNamed("main menu buttons"))
            n += e.payload == "ButtonsIn";
        return n;
    }
    // Counts requests for the music clip since the fixture began, not whether it is playing, so
    // callers compare with an earlier count.
    std::size_t musicRequests() {
        return static_cast<std::size_t>(
            std::count(clips.requests.begin(), clips.requests.end(),
                       "audio_" + std::string(MainMenuController::kMusic)));
    }

    static constexpr std::string_view kEvents[] = {NotificationManager::ENTER_MAIN_MENU,
                                                   NotificationManager::EXITING_MAINMENU};
    std::vector<NotificationCallback> observers;
    AudioManager* audio = nullptr;
    // 7 is the first value at which the default isFirstTutorial answers false, so tests start with
    // the first tutorial over.
    int checkpoint = 7;
    std::vector<std::string> posted;
};

TEST_F(MainMenuTest, EachEntryClearsTheHistoryPostsAndStartsTheMusicLater) {
    open(ViewType::COLLECTION);
    MainMenuController* main = enter();
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(history(), std::vector<ViewType>{ViewType::MAIN});
    EXPECT_EQ(posted, std::vector<std::string>{"ENTER_MAIN_MENU"});
    // The entry itself must not request the clip: nothing is added after 0.05 s, and exactly one
    // request is there once 0.15 s have been advanced.
    const std::size_t before = musicRequests();
    advance(0.05);
    EXPECT_EQ(musicRequests(), before) << "0.1 s after the entry";
    advance(0.1);
    EXPECT_EQ(musicRequests(), before + 1);

    open(ViewType::COLLECTION);
    EXPECT_EQ(posted.back(), "EXITING_MAINMENU");
    // With the music stopped, the second entry has to request the clip again, which brings the
    // count to before + 2.
    audio->stopMusic();
    const std::size_t shown = buttonsIn();
    enter();
    advance(0.5);
    EXPECT_EQ(buttonsIn(), shown) << "re-entry in Normal shows no buttons again";
    EXPECT_EQ(musicRequests(), before + 2) << "but the music starts again";
    EXPECT_EQ(posted.back(), "ENTER_MAIN_MENU");
}

TEST_F(MainMenuTest, TheTutorialCampaignForcesTutorialMode) {
    // The hook outranks the requested start mode: Campaign is asked for below, yet the menu must
    // end up in Tutorial.
    MenuHooks::current().tutorialCampaignSelected = [] { return true; };
    MainMenuController::setModeToStart(MainMenuController::Mode::Campaign);
    enter();
    EXPECT_EQ(MainMenuController::_currentMode, MainMenuController::Mode::Tutorial);
    const auto calls = ManagerCallLog::calls();
    EXPECT_NE(std::find(calls.begin(), calls.end(), "CampaignUI.UnlockCampaignAnim.init(true)"),
              calls.end());
    EXPECT_NE(std::find(calls.begin(), calls.end(), "TutorialMainMenuUI.startedTutorial()"),
              calls.end());
}

TEST_F(MainMenuTest, BackInCampaignModeNeedsTheTutorialPastCheckpointSix) {
    MainMenuController* main = enter();
    main->showCampaignMode(true);
    EXPECT_EQ(MainMenuController::_currentMode, MainMenuController::Mode::Campaign);
    // A double negation: this passes when showLeftButtons is true.
    EXPECT_FALSE(main->_mainMenuController->showLeftButtons == false);
    EXPECT_FALSE(main->_mainMenuController->onMobileBackSentToBack);
    // At 6 the back click must be ignored and the mode stay Campaign; at 7 the same click leads to
    // Normal and hands the mobile back button on again.
    checkpoint = 6;
    main->_mainMenuController->onClickBack();
    EXPECT_EQ(MainMenuController::_currentMode, MainMenuController::Mode::Campaign);
    checkpoint = 7;
    // Taken after the refused click, so the one extra event expected below belongs to the change
    // to Normal alone.
    const std::size_t shown = buttonsIn();
    main->_mainMenuController->onClickBack();
    EXPECT_EQ(MainMenuController::_currentMode, MainMenuController::Mode::Normal);
    EXPECT_TRUE(main->_mainMenuController->onMobileBackSentToBack);
    advance(0.2);
    EXPECT_EQ(buttonsIn(), shown + 1) << "a mode change shows the buttons after 0.15 s";
}

TEST_F(MainMenuTest, DuringAVideoTheContentHidesButAQueuedToastShows) {
    ShellViewHooks::current().isShowingVideo = [] { return true; };
    ToastText::addToShowToast("queued");
    MainMenuController* main = enter();
    EXPECT_FALSE(main->_content->activeSelf());
    EXPECT_TRUE(ToastText::queue().empty()) << "the queued toast was shown";
    // The video hook still answers true here, so the content has to come back because of the
    // notification and not because the hook is asked again.
    NotificationManager::post(NotificationManager::FINISH_PLAYING_VIDEO);
    EXPECT_TRUE(main->_content->activeSelf());
}

// Without a video the content never hides or shows: the queue is served on focus, one toast at a
// time and none over a toast still on screen.
TEST_F(MainMenuTest, QueuedToastsShowOnTheMenusFocusOneAtATime) {
    // Needs a live toast object, as the test reads the recorded toast events as well as the queue.
    world.engine.createObject("Toast")->addComponent<ToastText>();
    const auto toasts = [this] {
        std::vector<std::string> shown;
        for (const auto& e : world.engine.recorder().eventsNamed("toast"))
            shown.push_back(e.payload);
        return shown;
    };
    open(ViewType::COLLECTION);
    ToastText::addToShowToast("first");
    ToastText::addToShowToast("second");
    MainMenuController* main = enter();
    ASSERT_NE(main, nullptr);
    advance(0.5);
    EXPECT_EQ(toasts(), std::vector<std::string>{"first"});
    EXPECT_EQ(ToastText::queue(), std::vector<std::string>{"second"});
    // The settings take the focus from the menu. The 3 s let the first toast run out, so what
    // keeps "second" queued is the missing focus and no longer a toast on screen.
    open(ViewType::SETTINGS, false, 20);
    advance(3.0);
    EXPECT_FALSE(ToastText::isShowing());
    EXPECT_EQ(ToastText::queue(), std::vector<std::string>{"second"}) << "out of focus";
    // Closing the settings gives the focus back, and that alone must serve the remaining toast.
    manager().getPopup(ViewType::SETTINGS)->getComponent<MenuController>()->onExit({});
    advance(0.5);
    EXPECT_EQ(toasts(), (std::vector<std::string>{"first", "second"}));
    EXPECT_TRUE(ToastText::queue().empty());
}

TEST_F(MainMenuTest, TheButtonsOpenTheirViews) {
    MainMenuController* main = enter();
    auto* buttons = main->gameObject().getComponentInChildren<MainMenuButtons>();
    ASSERT_NE(buttons, nullptr);
    // Drops whatever the entry requested, so the list compared below holds the clicks' popups
    // alone, in click order.
    requested.clear();
    // The arena hook still has its default answer, false, so this click must lead to the locked
    // popup; the same click after the hook turns true leads to the arena itself.
    buttons->onClickCombat();
    frames(3);
    // The popup is cleared and given a few frames to go, so the next click starts from the bare
    // menu.
    manager().removeAllPopups(true);
    frames(3);
    MenuHooks::current().isArenaUnlocked = [] { return true; };
    buttons->onClickCombat();
    frames(3);
    manager().removeAllPopups(true);
    frames(3);
    buttons->onClickCampaign();
    frames(3);
    EXPECT_EQ(requested,
              (std::vector<std::string>{"Locked Arena Popup@dialog", "Arena Popup@dialog",
                                        "CampaignSelect Popup@dialog"}));
    EXPECT_FALSE(main->_mainMenuController->playAnimOut)
        << "the campaign turns off the exit animation";
    const auto calls = ManagerCallLog::calls();
    EXPECT_NE(std::find(calls.begin(), calls.end(), "CampaignUI.CampaignSelect.init(true)"),
              calls.end());
}

TEST_F(MainMenuTest, ClosingTheSettingsMakesTheNextFocusAskForIntroPopups) {
    // The intro popups keep state outside the menu, so it is cleared before the test and again at
    // its end.
    IntroPopups::reset();
    int asked = 0;
    MenuHooks::current().showPendingLoginReward = [&asked] {
        ++asked;
        // False says that no reward dialog opened; the hook only counts how often it is asked.
        return false;
    };
    MainMenuController* main = enter();
    frames(3);
    // The entry may ask as well, so its share is set aside and only the question after the close
    // is measured.
    const int onEntry = asked;
    // Cleared by hand so that only closing the settings can switch it on again; otherwise the
    // extra question could stem from the entry.
    main->_mainMenuController->checkShowOnFocusGameDialogs = false;
    open(ViewType::SETTINGS, false, 20);
    manager().getPopup(ViewType::SETTINGS)->getComponent<MenuController>()->onExit({});
    advance(0.5);
    EXPECT_EQ(asked, onEntry + 1) << "the main menu's focus after the close";
    IntroPopups::reset();
}

// The tutorial and the campaign mode hide the buttons through the block the layout shows; opened
// as the client opens it (from the sample asset set) as well as from the templates themselves.
TEST_F(MainMenuTest, TheButtonsHideAndShowTheBlockInUse) {
    for (const bool sample : {false, true}) {
        SCOPED_TRACE(sample ? "from the sample asset set" : "from the templates");
        if (sample) {
            // The second pass has to open a new menu from the other source, so the first one is
            // removed. Restoring the defaults drops the services' shell hooks too, hence the
            // second install.
            manager().removeAllPopups(true);
            ShellViewHooks::restoreDefaults();
            MenuServices::install();
            useSampleCatalogue();
        }
        MainMenuController* main = enter();
        ASSERT_NE(main, nullptr);
        auto* buttons = main->gameObject().getComponentInChildren<MainMenuButtons>(true);
        ASSERT_NE(buttons, nullptr);
        engine::GameObject* block = main->gameObject().find("Content/Buttons");
        ASSERT_NE(block, nullptr);
        // Without this check the test could hide a block that is not the one on screen and still
        // see the flag change.
        ASSERT_EQ(buttons->_content.get(), block) << "the desktop block";
        EXPECT_TRUE(block->activeInHierarchy());
        buttons->showButtons(false);
        EXPECT_FALSE(block->activeInHierarchy());
        buttons->showButtons(true);
        EXPECT_TRUE(block->activeInHierarchy());
        // Counts events of every payload, unlike buttonsIn, since the exit animation records a
        // different one.
        const auto before = world.engine.recorder().eventsNamed("main menu buttons").size();
        buttons->playAnimOut(true);
        EXPECT_EQ(world.engine.recorder().eventsNamed("main menu buttons").size(), before + 1);
    }
}

// A block woken before its selector was set (an object built outside a template) still finds
// the layout's block when the tutorial hides it.
TEST_F(MainMenuTest, ButtonsWokenBeforeTheirSelectorStillHideTheirBlock) {
    engine::GameObject* content = world.engine.createObject("Content");
    // The order matters: both components are added while the selector has no blocks and the
    // buttons have no selector, so _content is still null when the fields are filled in.
    auto* selector = content->addComponent<PlatformUISelector>();
    auto* buttons = content->addComponent<MainMenuButtons>();
    engine::GameObject* standalone = world.engine.createObject("Buttons", content);
    engine::GameObject* mobile = world.engine.createObject("Buttons Mobile", content);
    selector->_standaloneUI = standalone;
    selector->_mobileUI = mobile;
    buttons->_contentSelector = selector;
    ASSERT_EQ(buttons->_content.get(), nullptr) << "woken with nothing to take";
    // The first call has to look the block up through the selector and keep it in _content; here
    // that is the standalone one, and the mobile block must stay untouched.
    buttons->showButtons(false);
    EXPECT_FALSE(standalone->activeSelf());
    EXPECT_TRUE(mobile->activeSelf()) << "only the block in use";
    EXPECT_EQ(buttons->_content.get(), standalone);
    buttons->showButtons(true);
    EXPECT_TRUE(standalone->activeSelf());
}

// The sample asset set lists our templates: the main menu opens through the asset manager.
TEST_F(MainMenuTest, TheSampleSetCarriesTheMenusTemplates) {
    // This also removes the hooks MenuServices set in SetUp, so they are installed again before
    // the catalogue is chosen.
    ShellViewHooks::restoreDefaults();
    MenuServices::install();
    useSampleCatalogue();
    const auto& entries = catalog->index().entries;
    for (const std::string& name : menuTemplateNames()) {
        SCOPED_TRACE(name);
        // Address and kind must match in the same entry; an asset of another kind under a
        // template's name does not count.
        EXPECT_TRUE(
            std::any_of(entries.begin(), entries.end(), [&name](const engine::CatalogEntry& e) {
                return e.address == name && e.kind == engine::AssetKind::Template;
            }));
    }
    EXPECT_NE(enter(), nullptr);
}

}  // namespace
}  // namespace qm::testing
