// The sign-out, sign-in / sign-up, import link and loading panel components.
#include <gtest/gtest.h>

#include "core/services/data_store.h"
#include "core/user/user.h"
#include "engine/ui/button.h"
#include "modes/account/account_buttons.h"
#include "modes/account/account_test_fixture.h"
#include "net/hm_config.h"
#include "shell/menu_controller.h"

namespace qm {
namespace {

using V = ViewType;

// The session store is shared between tests, so the user a case put there is removed before the
// common teardown.
class AccountButtons : public testing::AccountTest {
  protected:
    void TearDown() override {
        DataStore::session().RemoveData<User>();
        AccountTest::TearDown();
    }
};

TEST_F(AccountButtons, TheSignOutButtonReadsAndActsByTheKindOfUser) {
    struct Case {
        const char* name;
        // nullopt stores no User at all, while a guest is a stored User whose isGuest() holds.
        // Both must end with canSignOut false, one through each half of the condition in start().
        std::optional<std::string> mail;
        const char* label;
        bool signsOut;
    };
    const Case cases[] = {{"a registered user", "robin@mail.org", "Sign Out", true},
                          {"a guest", "", "Sign Up", false},
                          {"nobody signed in", std::nullopt, "Sign Up", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DataStore::session().RemoveData<User>();
        if (c.mail) {
            auto user = std::make_shared<User>();
            user->mail = *c.mail;
            DataStore::session().UpdateOrAddData(user);
        }
        engine::GameObject* object = world.engine.createObject("SignOut");
        auto* label = engine::UiFactory::text("Label", object, "")->gameObject().getComponent<engine::Text>();
        auto* button = object->addComponent<SignInOutButton>();
        button->childText = label;
        // The label is wired before this frame because start() runs in it and writes the text just
        // once.
        frames(1);
        EXPECT_EQ(label->text(), c.label);
        EXPECT_EQ(button->canSignOut, c.signsOut);
        // The result is dropped on purpose: earlier messages are taken out here, so the count
        // below covers the click alone.
        sent();
        button->onClick();
        const auto names = sentNames();
        EXPECT_EQ(std::count(names.begin(), names.end(), "logout"), c.signsOut ? 1 : 0)
            << "a guest's click signs nothing out";
        // The button goes before the next case stores another user; the frame lets the destruction
        // take effect.
        engine::Object::destroy(object);
        frames(1);
    }
}

TEST_F(AccountButtons, SignUpOrSignInLeavesItsScreenThenOpensTheOneAskedFor) {
    struct Case {
        V from;
        SignUpOrSignInButton::GoTO goTo;
        V view;
    };
    // Each case starts on the opposite screen, so ending on the requested view proves a move and
    // not a screen that simply stayed open.
    for (const Case& c : {Case{V::SIGN_IN, SignUpOrSignInButton::GoTO::SignUP, V::SIGN_UP},
                          Case{V::SIGN_UP, SignUpOrSignInButton::GoTO::SignIn, V::SIGN_IN}}) {
        SCOPED_TRACE(static_cast<int>(c.goTo));
        engine::GameObject* from = openScreen(c.from);
        auto* button = from->addComponent<SignUpOrSignInButton>();
        button->_goTo = c.goTo;
        button->_menuController = from->getComponent<MenuController>();
        // A Ref reads null once its object is destroyed, whereas the raw pointer `from` would
        // dangle and could not be checked.
        const engine::Ref<engine::GameObject> left(from);
        button->onClick();
        // Opening the target is the follow-up of onExit, so time has to pass before the new view
        // can be expected.
        advance(0.5);
        EXPECT_EQ(manager().getCurrentViewType(), c.view);
        EXPECT_EQ(left.get(), nullptr) << "the screen it sat on left";
        // Back to the main menu, so the second case does not start on top of the view the first
        // one opened.
        manager().goToMainAndRemoveAll(false);
        frames(4);
    }
}

TEST_F(AccountButtons, TheImportLinkFollowsTheServerAddress) {
    // serverUrl is global: it is saved here and put back at the end, or later tests would build
    // their links from the last address of the loop.
    const std::string before = HMConfig::serverUrl;
    for (const std::string server : {"https://play.example.org", "http://127.0.0.1:8080"}) {
        HMConfig::serverUrl = server;
        ImportExistingAccountLink link;
        EXPECT_EQ(link.getUrl(), server + "/velmoria/importExistingAccount.jsp");
    }
    HMConfig::serverUrl = before;
}

TEST_F(AccountButtons, TheLoadingPanelShowsCancelOnlyWithAHandlerAndRunsItOncePerPress) {
    engine::GameObject* panel = world.engine.createObject("Loading");
    auto* loading = panel->addComponent<LoginLoadingController>();
    loading->loadingText = engine::UiFactory::text("Text", panel, "");
    loading->cancelButton = engine::UiFactory::object("Cancel", panel);
    // An empty handler converts to false, which is what hides the cancel button.
    loading->show("Wait", {});
    EXPECT_FALSE(loading->cancelButton->activeSelf());
    EXPECT_EQ(loading->loadingText->text(), "Wait");
    // Calling an empty std::function throws std::bad_function_call; the test in onClickCancel()
    // makes this press do nothing.
    loading->onClickCancel();  // nothing to run
    int cancelled = 0;
    loading->show("Again", [&] { ++cancelled; });
    EXPECT_TRUE(loading->cancelButton->activeSelf());
    loading->onClickCancel();
    loading->onClickCancel();
    // Two presses give 2 because a press does not clear the handler. It stays until the next
    // show() replaces it, and hide() leaves it in place as well.
    EXPECT_EQ(cancelled, 2);
    loading->hide();
    EXPECT_FALSE(panel->activeSelf());
    // The menu popup shows its own panel when it has one.
    engine::GameObject* menu = world.engine.createObject("Menu");
    auto* home = menu->addComponent<HomeAndMenuPopup>();
    home->loadingView = loading;
    home->showLoading("Signing in");
    EXPECT_TRUE(panel->activeSelf());
    // The cancel button was active after "Again". showLoading() passes an empty handler, so it has
    // to be hidden again here.
    EXPECT_FALSE(loading->cancelButton->activeSelf());
    home->hideLoading();
    EXPECT_FALSE(panel->activeSelf());
    engine::Object::destroy(panel);
    engine::Object::destroy(menu);
}

}  // namespace
}  // namespace qm
