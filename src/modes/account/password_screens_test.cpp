// The forgot, reset and change password screens over the connector's queue.
#include <gtest/gtest.h>

#include "core/services/data_store.h"
#include "core/services/notification_manager.h"
#include "core/user/user.h"
#include "engine/recorder.h"
#include "modes/account/account_test_fixture.h"
#include "modes/account/password_controllers.h"
#include "net/message_handler.h"
#include "shell/toast_text.h"

namespace qm {
namespace {

using Kind = LogField::type;
using V = ViewType;
using nlohmann::json;

class PasswordScreens : public testing::AccountTest {
  protected:
    V current() { return manager().getCurrentViewType(); }
    // Expects exactly one sent message of this name. With none, it returns an empty object, so the
    // caller's value() reads give their defaults and fail as plain mismatches instead of indexing
    // an empty list.
    json only(const std::string& name) {
        const auto found = sentNamed(name);
        EXPECT_EQ(found.size(), 1u) << name;
        return found.empty() ? json::object() : found[0];
    }
};

// Follows the whole chain: request, hand-over of the address, reset, login. The server's answers
// are posted as notifications, so the test covers the screens' listeners and the messages they
// send.
TEST_F(PasswordScreens, ForgotSendsTheMailAsTypedAndTheResetScreenKeepsIt) {
    engine::GameObject* forgot = openScreen(V::FORGOT_PASSWORD);
    // The capitals would reveal a change of case in the request, the hand-over or the login.
    type(forgot, Kind::Email, "Robin@Mail.org");
    click(forgot, "Panel/Main");
    EXPECT_EQ(only("requestPasswordReset").value("email", ""), "Robin@Mail.org");
    NotificationManager::post(LoginManager::REQUEST_PASSWORD_RESET_SUCCESS);
    frames(6);
    // Has to stop the test on failure, since the lines below use the current view as a reset
    // screen without a null check.
    ASSERT_EQ(current(), V::RESET_PASSWORD);
    auto* reset = manager().getCurrentView()->getComponent<ResetPasswordController>();
    EXPECT_EQ(reset->email, "Robin@Mail.org");

    // The code as typed, not upper-cased; then the login with the new password.
    engine::GameObject* view = manager().getCurrentView();
    type(view, Kind::CODE, "abc123");
    type(view, Kind::Password, "newpass2");
    type(view, Kind::PasswordVerify, "newpass2");
    click(view, "Panel/Main");
    const json frame = only("resetPassword");
    // Typed in lower case on purpose: upper-casing the code would show up here.
    EXPECT_EQ(frame.value("code", ""), "abc123");
    EXPECT_EQ(frame.value("email", ""), "Robin@Mail.org");
    EXPECT_EQ(frame.value("password", ""), "newpass2");
    NotificationManager::post(LoginManager::RESET_PASSWORD_SUCCESS);
    frames(2);
    // No click comes before this message; onResetSuccess sends the login by itself with the
    // address and password the screen still holds.
    const json loginFrame = only("login");
    EXPECT_EQ(loginFrame.value("mail", ""), "Robin@Mail.org");
    EXPECT_EQ(loginFrame.value("password", ""), "newpass2");
    // A failed login right after the reset shows here.
    NotificationManager::post(LoginManager::LOGIN_FAILED, ServiceErrorData("no", 12));
    frames(2);
    // Code 12 keeps its general text on this screen, whereas the change screen shows it as 102.
    EXPECT_EQ(shownText(view, "Panel/Error"), "Wrong password");
    EXPECT_EQ(current(), V::RESET_PASSWORD);
}

// The failure is posted without a click on the main button, which leaves the failure listener as
// the thing under test.
TEST_F(PasswordScreens, AFailedResetRequestKeepsTheScreenAndItsText) {
    engine::GameObject* forgot = openScreen(V::FORGOT_PASSWORD);
    type(forgot, Kind::Email, "robin@mail.org");
    NotificationManager::post(LoginManager::REQUEST_PASSWORD_RESET_FAILED, ServiceErrorData("x", 9));
    frames(3);
    EXPECT_EQ(current(), V::FORGOT_PASSWORD);
    EXPECT_EQ(shownText(forgot, "Panel/Error"), "Error 9");
    EXPECT_EQ(fieldOf(forgot, Kind::Email)->getText(), "robin@mail.org");
}

// Both failures and the final success run on one open screen and the fields are filled once, so
// each later request also proves that a failure keeps the texts.
TEST_F(PasswordScreens, ChangeSendsTheUsersMailAndShowsAWrongPasswordAsCode102) {
    auto user = std::make_shared<User>();
    user->mail = "robin@mail.org";
    // The change screen has no e-mail entry to read; doMainAction takes the address from this
    // session user.
    DataStore::session().UpdateOrAddData(user);
    struct Case {
        const char* name;
        int code;
        std::string shown;
    };
    // Code 12 is shown with the text of 102, and 15 passes through onChangeError unchanged.
    const Case cases[] = {{"the wrong previous password", 12, "The current password is wrong"},
                          {"any other code as it is", 15, "This e-mail is taken"}};
    engine::GameObject* view = openScreen(V::CHANGE_PASSWORD);
    type(view, Kind::PrevPassword, "oldpass1");
    type(view, Kind::Password, "newpass2");
    type(view, Kind::PasswordVerify, "newpass2");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Emptied in each round so that the comparison below sees the sounds of this failure
        // alone.
        sounds.clear();
        click(view, "Panel/Main");
        const json frame = only("changePassword");
        EXPECT_EQ(frame.value("email", ""), "robin@mail.org");
        EXPECT_EQ(frame.value("password", ""), "oldpass1");
        EXPECT_EQ(frame.value("newPassword", ""), "newpass2");
        reply({{"message", "changePasswordResult"}, {"result", "FAIL"}, {"resultCode", c.code}});
        EXPECT_EQ(shownText(view, "Panel/Error"), c.shown);
        // Compares the whole list, so a second error sound or any other sound fails as well.
        EXPECT_EQ(sounds, std::vector<std::string>{"ui_login_error"});
        EXPECT_EQ(popupCount(), 0u) << "no global error popup";
        EXPECT_EQ(current(), V::CHANGE_PASSWORD);
    }
    click(view, "Panel/Main");
    sent();
    // The same texts are sent a third time, now with a success, which leads to onChangeSuccess:
    // back first, then the toast.
    reply({{"message", "changePasswordResult"}, {"result", "OK"}, {"resultCode", 0}});
    frames(6);
    EXPECT_EQ(current(), V::MAIN) << "back to the view it was opened over";
    const auto* toast = engine::Recorder::current().last("toast");
    ASSERT_NE(toast, nullptr);
    EXPECT_EQ(toast->payload, "Your password was changed");
    // Takes the user added above out of the session store again, so that it is not left for other
    // tests to find.
    DataStore::session().RemoveData<User>();
}

}  // namespace
}  // namespace qm
