// Sign-in, sign-up, verification and the create-account popup, opened through the view manager,
// with what they send read from the connector's queue.
#include <gtest/gtest.h>

#include "core/services/data_store.h"
#include "core/services/notification_manager.h"
#include "core/services/user_prefs.h"
#include "core/user/user.h"
#include "engine/ui/image.h"
#include "engine/ui/toggle.h"
#include "modes/account/account_test_fixture.h"
#include "modes/account/sign_in_controller.h"
#include "modes/account/sign_up_controller.h"
#include "modes/account/verification_code_controller.h"
#include "net/message_handler.h"
#include "engine/screen.h"
#include "engine/ui/button.h"
#include "shell/game_platform.h"
#include "shell/message_controller.h"
#include "shell/startup/init_game.h"
#include "shell/toast_text.h"

namespace qm {
namespace {

using Kind = LogField::type;
using V = ViewType;
using nlohmann::json;

// The verification values and finishInit are static and outlive a test. Both are reset here, so a
// test that needs start-up finished has to say so itself.
class AccountScreens : public testing::AccountTest {
  protected:
    void TearDown() override {
        VerificationCodeController::clearValues();
        InitGame::finishInit = false;
        AccountTest::TearDown();
    }
    V current() { return manager().getCurrentViewType(); }
    // Posts the error by value, the first of the two payload shapes serviceErrorCode() accepts.
    // The frames give the screens time to react before anything is checked.
    void post(std::string_view event, int code) {
        NotificationManager::post(event, ServiceErrorData("failed", code));
        frames(3);
    }
    void post(std::string_view event) {
        NotificationManager::post(event);
        frames(3);
    }
    // Returns the view that was opened, which need not be the current one after the click.
    engine::GameObject* signInWith(const std::string& email, const std::string& password) {
        engine::GameObject* view = openScreen(V::SIGN_IN);
        fieldOf(view, Kind::Email)->setText("");  // the e-mail kept from before
        type(view, Kind::Email, email);
        type(view, Kind::Password, password);
        click(view, "Panel/Main");
        return view;
    }
};

TEST_F(AccountScreens, SignInSendsAndKeepsTheEmailInLowerCaseAndPrefillsItNextTime) {
    engine::GameObject* view = signInWith("Me@Mail.ORG", "secret1");
    const auto logins = sentNamed("login");
    ASSERT_EQ(logins.size(), 1u);
    EXPECT_EQ(logins[0].value("mail", ""), "me@mail.org");
    EXPECT_EQ(logins[0].value("password", ""), "secret1");
    EXPECT_EQ(UserPrefs::GetString(SignInController::KEY_SAVE_EMAIL), "me@mail.org");
    ASSERT_NE(view, nullptr);
    // Leaving and opening again makes the screen fill its field anew, so the text can only come
    // from the saved preference.
    manager().backView();
    frames(4);
    engine::GameObject* again = openScreen(V::SIGN_IN);
    EXPECT_EQ(fieldOf(again, Kind::Email)->getText(), "me@mail.org");
}

TEST_F(AccountScreens, InvalidFieldsSendNothingAndAreAllMarked) {
    engine::GameObject* view = openScreen(V::SIGN_IN);
    // Nothing was typed, so both fields fail and doMainAction() is not reached.
    click(view, "Panel/Main");
    EXPECT_TRUE(sent().empty());
    EXPECT_EQ(shownText(view, "Panel/Fields/Field email/Hint"), "Enter your e-mail");
    EXPECT_EQ(shownText(view, "Panel/Fields/Field password/Hint"), "Enter a password")
        << "the field after the first invalid one is checked too";
}

TEST_F(AccountScreens, AFailedSignInShowsTheCodesTextOrOpensTheVerificationForCode8) {
    struct Case {
        const char* name;
        int code;
        V view;
        std::string error;
    };
    // Code 12 has its own text, and 77 has none, so the fallback carries the number. The
    // "<hidden>" of the last row is never compared, since only the SIGN_IN rows read the error
    // line.
    const Case cases[] = {
        {"a wrong password shows its text", 12, V::SIGN_IN, "Wrong password"},
        {"an unknown code shows the fallback", 77, V::SIGN_IN, "Error 77"},
        {"an unverified e-mail goes to verification", 8, V::VERIFICATION_CODE, "<hidden>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::GameObject* view = signInWith("Me@Mail.org", "secret1");
        sent();
        // Typing and clicking came before, so the recorded sounds are emptied; the exact list
        // below then holds the failure's sound alone.
        sounds.clear();
        post(LoginManager::LOGIN_FAILED, c.code);
        EXPECT_EQ(current(), c.view);
        if (c.view == V::SIGN_IN) {
            EXPECT_EQ(shownText(view, "Panel/Error"), c.error);
            EXPECT_EQ(sounds, std::vector<std::string>{"ui_login_error"});
        } else {
            // The typed values, not the lower-cased ones.
            EXPECT_EQ(VerificationCodeController::emailValue, "Me@Mail.org");
            EXPECT_EQ(VerificationCodeController::passwordValue, "secret1");
            EXPECT_EQ(shownText(manager().getCurrentView(), "Panel/Subtitle"),
                      "We sent a code to Me@Mail.org");
        }
        // Every case begins again from the main menu, whichever of the two views the failure left
        // open.
        manager().goToMainAndRemoveAll(false);
        frames(4);
    }
}

TEST_F(AccountScreens, SignUpWithoutConsentMarksItRedAndSendsNothing) {
    engine::GameObject* view = openScreen(V::SIGN_UP);
    auto* toggle = view->find("Panel/Consent")->getComponent<LogToggle>();
    EXPECT_FALSE(toggle->_hintText->activeSelf()) << "an untouched switch shows no error";
    // All four fields are filled validly and the two passwords match, so the missing consent is
    // the only thing that can stop the request.
    fieldOf(view, Kind::UserName)->setText("Robin1");
    type(view, Kind::Email, "Robin@Mail.org");
    type(view, Kind::Password, "secret1");
    type(view, Kind::PasswordVerify, "secret1");
    click(view, "Panel/Main");
    EXPECT_TRUE(toggle->_hintText->activeSelf());
    // Two separate checks: the request neither waits in the login manager nor has gone out.
    EXPECT_FALSE(login._signUpData.has_value());
    EXPECT_TRUE(sent().empty());
}

TEST_F(AccountScreens, SignUpSendsTrimmedNameAndLowerCaseMailThenVerifiesAsTyped) {
    engine::GameObject* view = openScreen(V::SIGN_UP);
    fieldOf(view, Kind::UserName)->setText("Robin1");
    // The name field refuses blanks; the request still trims what it sends.
    type(view, Kind::Email, "Robin@Mail.org");
    type(view, Kind::Password, "secret1");
    type(view, Kind::PasswordVerify, "secret1");
    // The switch starts off, as the test above shows, so a single click gives the consent.
    click(view, "Panel/Consent");
    click(view, "Panel/Main");
    // Not logged in: the sign-up waits for the guest login it starts.
    ASSERT_TRUE(login._signUpData.has_value());
    EXPECT_EQ(login._signUpData->userName, "Robin1");
    EXPECT_EQ(login._signUpData->email, "robin@mail.org");
    EXPECT_EQ(login._signUpData->password, "secret1");
    // The same preference key the sign-in screen reads, so a new account's address is prefilled
    // there later.
    EXPECT_EQ(UserPrefs::GetString(SignInController::KEY_SAVE_EMAIL), "robin@mail.org");
    // No server answers in a test, so its success event is posted by hand.
    post(LoginManager::SIGN_UP_SUCCESS);
    EXPECT_EQ(current(), V::VERIFICATION_CODE);
    EXPECT_EQ(VerificationCodeController::emailValue, "Robin@Mail.org");
    EXPECT_EQ(VerificationCodeController::userName, "Robin1");
}

TEST_F(AccountScreens, ASignUpFailureShowsItsCodeAndKeepsTheTexts) {
    engine::GameObject* view = openScreen(V::SIGN_UP);
    fieldOf(view, Kind::Email)->setText("robin@mail.org");
    // Posted without any request before it: the screen reacts to the event itself, whoever caused
    // it.
    post(LoginManager::SIGN_UP_FAILED, 15);
    EXPECT_EQ(shownText(view, "Panel/Error"), "This e-mail is taken");
    EXPECT_EQ(fieldOf(view, Kind::Email)->getText(), "robin@mail.org");
    EXPECT_EQ(current(), V::SIGN_UP);
}

TEST_F(AccountScreens, GoingBetweenSignInAndSignUpDropsTheOneLeftFromTheHistory) {
    engine::GameObject* in = openScreen(V::SIGN_IN);
    click(in, "Panel/GoToSignUp");
    frames(4);
    ASSERT_EQ(current(), V::SIGN_UP);
    // The whole list is compared, because a view stacked on top would also pass the check of the
    // current view. SIGN_UP has to take the place of SIGN_IN.
    EXPECT_EQ(history(), (std::vector<V>{V::MAIN, V::SIGN_UP}));
    click(manager().getCurrentView(), "Panel/GoToSignIn");
    frames(4);
    ASSERT_EQ(current(), V::SIGN_IN);
    EXPECT_EQ(history(), (std::vector<V>{V::MAIN, V::SIGN_IN}));
    // Back leaves for the main menu, not for the screen left before.
    pressKey(engine::KeyCode::Escape);
    frames(4);
    EXPECT_EQ(current(), V::MAIN);
}

TEST_F(AccountScreens, VerificationSendsTheCodeInUpperCaseThenLogsInAndWelcomes) {
    // Needed for the move to the main menu at the end; with false, a successful login leaves the
    // verification open, as the next test shows.
    InitGame::finishInit = true;
    auto user = std::make_shared<User>();
    user->setNickName("Robin1");
    DataStore::session().UpdateOrAddData(user);
    // The values are static and set before the screen opens, which reads them for its subtitle and
    // its requests.
    VerificationCodeController::init("Robin@Mail.org", "secret1", "Robin1");
    engine::GameObject* view = openScreen(V::VERIFICATION_CODE);
    type(view, Kind::CODE, "abc123");
    click(view, "Panel/Main");
    const auto verify = sentNamed("verifyEmail");
    ASSERT_EQ(verify.size(), 1u);
    // Only the code changes case: "abc123" goes out as "ABC123", while the address keeps its
    // capitals here and in the login that follows.
    EXPECT_EQ(verify[0].value("code", ""), "ABC123");
    EXPECT_EQ(verify[0].value("email", ""), "Robin@Mail.org");
    EXPECT_EQ(verify[0].value("password", ""), "secret1");
    // The login is sent in answer to this event and not by the button, so it is looked for only
    // afterwards.
    post(LoginManager::VERIFIED_EMAIL);
    const auto logins = sentNamed("login");
    ASSERT_EQ(logins.size(), 1u);
    EXPECT_EQ(logins[0].value("mail", ""), "Robin@Mail.org");
    post(LoginManager::LOGIN_SUCCESS);
    EXPECT_EQ(current(), V::MAIN);
    EXPECT_EQ(ToastText::queue(), std::vector<std::string>{"Welcome, Robin1!"});
    EXPECT_TRUE(VerificationCodeController::passwordValue.empty())
        << "the credentials go once their login went through";
    // Removed by hand, as this fixture's teardown does not touch the user in the session.
    DataStore::session().RemoveData<User>();
}

// finishInit is left false here. The welcome is still queued as one toast, but the view must not
// change.
TEST_F(AccountScreens, BeforeTheStartUpIsOverTheVerifiedLoginOpensNothing) {
    VerificationCodeController::init("a@b.c", "secret1", "Robin1");
    openScreen(V::VERIFICATION_CODE);
    post(LoginManager::LOGIN_SUCCESS);
    EXPECT_EQ(current(), V::VERIFICATION_CODE);
    EXPECT_EQ(ToastText::queue().size(), 1u);
}

TEST_F(AccountScreens, ClosingTheVerificationAsksAndYesBringsItBackWithTheSameValues) {
    VerificationCodeController::init("Robin@Mail.org", "secret1", "Robin1");
    engine::GameObject* view = openScreen(V::VERIFICATION_CODE);
    click(view, "Panel/Close");
    // The question comes up only after the screen has left, so a full second passes before it is
    // looked for.
    advance(1.0);
    // The popup lives under ModalViews and does not count as the current view, which is why MAIN
    // is expected while it is open.
    EXPECT_EQ(current(), V::MAIN);
    auto* popup = manager().ModalViews->getComponentInChildren<MessageController>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->Title->text(), "Leave?");
    EXPECT_EQ(popup->Message->text(), "Your account is not verified yet");
    // Asserted before the index below, since reading element 0 of an empty vector is undefined
    // behaviour.
    ASSERT_FALSE(popup->OptionsButton.empty());
    // The first option is the yes that reopens the verification.
    clickObject(&popup->OptionsButton[0]->gameObject());
    frames(20);
    ASSERT_EQ(current(), V::VERIFICATION_CODE);
    // The address in the subtitle shows that closing the screen did not clear the static values.
    EXPECT_EQ(shownText(manager().getCurrentView(), "Panel/Subtitle"),
              "We sent a code to Robin@Mail.org");
}

TEST_F(AccountScreens, TheWindowSwitchesShowOnlyInFullScreenOnADesktop) {
    struct Case {
        const char* name;
        bool fullScreen;
        bool mobile;
        bool shown;
    };
    // Shown only for full screen without mobile. Each of the other two rows changes one of these
    // conditions, so each is tested by itself.
    const Case cases[] = {{"full screen on a desktop", true, false, true},
                          {"a window on a desktop", false, false, false},
                          {"a phone in full screen", true, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Mode and platform are set before the view opens, so that it sees them from its first
        // frame.
        engine::Screen::setFullScreen(c.fullScreen);
        frames(1);
        GamePlatform::setForceMobile(c.mobile);
        engine::GameObject* view = openScreen(V::VERIFICATION_CODE);
        EXPECT_EQ(view->find("Panel/WindowSwitches")->activeSelf(), c.shown);
        // Hidden switches cannot be used, so leaving full screen is tried only in the row that
        // shows them.
        if (c.shown) {
            click(view, "Panel/WindowSwitches/Windowed");
            frames(2);
            EXPECT_FALSE(engine::Screen::fullScreen());
        }
        // The forced platform is global, so it is taken back before the next case and before other
        // tests.
        GamePlatform::setForceMobile(false);
        manager().goToMainAndRemoveAll(false);
        frames(4);
    }
}

TEST_F(AccountScreens, ChangeEmailReturnsToSignUpWithTheNameAndBackToTheVerification) {
    VerificationCodeController::init("robin@mail", "secret1", "Robin1");
    engine::GameObject* view = openScreen(V::VERIFICATION_CODE);
    click(view, "Panel/ChangeEmail");
    frames(8);
    ASSERT_EQ(current(), V::SIGN_UP);
    engine::GameObject* up = manager().getCurrentView();
    EXPECT_EQ(fieldOf(up, Kind::UserName)->getText(), "Robin1");
    // The focus goes to the address, the value the player came back to change, and not to the name
    // that is already filled in.
    EXPECT_TRUE(fieldOf(up, Kind::Email)->_field->isFocused());
    click(up, "Panel/Close");
    frames(8);
    // Opened from the verification, sign-up returns there when closed instead of going to the main
    // menu.
    EXPECT_EQ(current(), V::VERIFICATION_CODE);
}

TEST_F(AccountScreens, TheCreateAccountPopupLeadsToSignUpOrSignInOrOnlyCloses) {
    struct Case {
        const char* button;
        V view;
    };
    // "NotYet" and "Close" share a result: the popup goes and the main menu below remains.
    const Case cases[] = {{"Create", V::SIGN_UP}, {"SignIn", V::SIGN_IN}, {"NotYet", V::MAIN}, {"Close", V::MAIN}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        open(V::CREATE_ACCOUNT);
        ASSERT_EQ(popupCount(), 1u);
        // The newest popup is the last child; the assertion before guarantees there is one.
        engine::GameObject* popup = manager().ModalViews->children().back();
        click(popup, std::string("Panel/") + c.button);
        frames(8);
        EXPECT_EQ(current(), c.view);
        // Checked for all four buttons, since a popup left open above the new view would not show
        // in the current view type.
        EXPECT_EQ(popupCount(), 0u);
        manager().goToMainAndRemoveAll(false);
        frames(4);
    }
}

}  // namespace
}  // namespace qm
