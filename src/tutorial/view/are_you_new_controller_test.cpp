/*
 * Builds the welcome screen from its registered template and checks it through the recorded
 * service calls and the state of its components. The fixture adds login, guest and music recorders
 * to those of the base fixture, then instantiates the view, so every test starts with the music
 * call already in `calls`. Tests that look at later calls clear the list first.
 */
#include "tutorial/view/are_you_new_controller.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/text/text_manager.h"
#include "engine/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "shell/menu_controller.h"
#include "tutorial/tutorial_test_fixture.h"
#include "tutorial/view/tutorial_view_templates.h"

namespace qm::tutorialtest {
namespace {

class WelcomeTest : public TutorialTest {
  protected:
    void SetUp() override {
        // Must come first: the base SetUp restores the default services and would wipe out the
        // recorders set below.
        TutorialTest::SetUp();
        TutorialServices& s = TutorialServices::current();
        s.isLoggedIn = [this] { return loggedIn; };
        s.continueAsGuest = [this] { note("continue as guest"); };
        s.doGuestLogin = [this] { note("guest login"); };
        s.crossfadeMusic = [this](const std::string& music, bool loop) {
            note("music " + music + (loop ? " looping" : ""));
        };
        registerTutorialViewTemplates();
        // The recorders have to be in place by now, because the screen asks for its music while it
        // is being created.
        root = world.engine.instantiate("Welcome View", engine::UiFactory::canvas("Views"));
        ASSERT_NE(root, nullptr);
        welcome = root->getComponent<AreYouNewController>();
        ASSERT_NE(welcome, nullptr);
    }
    // Finds a button by its exact object name in the template; null when there is none.
    engine::Button* button(const std::string& name) {
        for (auto* b : root->getComponentsInChildren<engine::Button>(true))
            if (b->gameObject().name() == name)
                return b;
        return nullptr;
    }
    // Builds the same text the base fixture records for goToDialog, so expectations follow the
    // enum's numbers.
    static std::string opened(ViewType view) {
        return "open " + std::to_string(static_cast<int>(view));
    }
    // Read by the isLoggedIn recorder on each call, so a test can switch it after the screen
    // exists.
    bool loggedIn = false;
    engine::GameObject* root = nullptr;
    AreYouNewController* welcome = nullptr;
};

TEST_F(WelcomeTest, TheScreenGreetsWithTheLoadingMusicAndTheSignInLabel) {
    // Nothing has been cleared since SetUp, so this also proves that creating the screen makes no
    // other recorded call.
    EXPECT_EQ(calls, (std::vector<std::string>{"music mus_loading looping"}));
    EXPECT_TRUE(welcome->_buttonPlayAsGuest->activeSelf());
    // Overwriting the label and running awake again shows that awake itself writes the text, not
    // just the template.
    welcome->_textButtonLogin->setText("stale");
    welcome->awake();
    EXPECT_EQ(welcome->_textButtonLogin->text(),
              TextManager::getText(AreYouNewController::kSignInText));
    auto* controller = root->getComponent<MenuController>();
    EXPECT_TRUE(controller->keyCallbacks.empty()) << "Back and Escape do nothing";
    EXPECT_FALSE(controller->enableKeyInput);
    EXPECT_FALSE(controller->showHeaderBackButton);
}

TEST_F(WelcomeTest, PlayingAsGuestLogsInOnlyWhenNotLoggedIn) {
    struct Case {
        const char* name;
        bool loggedIn;
        const char* call;
    };
    const Case cases[] = {
        {"logged in: start-up just finishes", true, "continue as guest"},
        {"not logged in: the device's guest login", false, "guest login"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes the music line from SetUp and, in the second round, the call of the first case.
        calls.clear();
        loggedIn = c.loggedIn;
        AreYouNewController::goAsGuest();
        EXPECT_EQ(calls, (std::vector<std::string>{c.call}));
    }
}

TEST_F(WelcomeTest, TheButtonsOpenSignInAndSettings) {
    calls.clear();
    button("SignInButton")->onClick.invoke();
    button("SettingsButton")->onClick.invoke();
    EXPECT_EQ(calls,
              (std::vector<std::string>{opened(ViewType::SIGN_IN), opened(ViewType::SETTINGS)}));
    calls.clear();
    // Checked before the click, so the exit seen afterwards can only come from the guest button.
    EXPECT_FALSE(root->getComponent<MenuController>()->isExiting());
    button("GuestButton")->onClick.invoke();
    // `loggedIn` is still false here, so the click takes the guest login branch.
    EXPECT_EQ(calls, (std::vector<std::string>{"guest login"}));
    EXPECT_TRUE(root->getComponent<MenuController>()->isExiting()) << "the screen leaves";
}

TEST_F(WelcomeTest, TouchToBeginRevealsTheChoices) {
    engine::GameObject* holder = world.engine.createObject("Touch");
    auto* touch = holder->addComponent<TouchToBegin>();
    touch->text = world.engine.createObject("Label");
    touch->areYouNewPopup = world.engine.createObject("Choices");
    // Hidden by hand first, since otherwise the final check would pass without the click doing
    // anything.
    touch->areYouNewPopup->setActive(false);
    touch->onClickTouchToBegin();
    EXPECT_FALSE(touch->text->activeSelf());
    EXPECT_TRUE(touch->areYouNewPopup->activeSelf());
}

}  // namespace
}  // namespace qm::tutorialtest
