// A guest signs up, verifies the mailed code and signs in, over loopback against the local
// server's registrations, through the screens' own buttons.
#include <gtest/gtest.h>

#include "core/services/data_store.h"
#include "core/user/user.h"
#include "engine/game_object.h"
#include "engine/ui/toggle.h"
#include "modes/account/account_templates.h"
#include "modes/account/sign_up_controller.h"
#include "modes/account/verification_code_controller.h"
#include "net/game_session.h"
#include "net/session_test_support.h"
#include "server/account_records.h"
#include "shell/toast_text.h"

namespace qm {
namespace {

using Kind = LogField::type;

// Each test body starts with a guest already signed in over a live session. The helpers below work
// on the screens' field objects and on the names of the notifications posted since the setup.
class AccountSocketTest : public testing::SessionTest {
  protected:
    void SetUp() override {
        SessionTest::SetUp();
        // Installed before the session starts, so the records stand ready when the first request
        // arrives.
        records.install(server);
        startSession({std::string(LoginManager::SIGN_UP_SUCCESS), std::string(LoginManager::VERIFIED_EMAIL),
                      std::string(LoginManager::LOGIN_SUCCESS), std::string(LoginManager::LOGIN_FAILED)});
        ASSERT_TRUE(connect());
        session->loginManager().doGuestLogin(false);
        ASSERT_TRUE(pump([&] { return session->loginManager().status == LoginManagerStatus::LOGGED_IN; }));
        registerAccountTemplates();
        // Drops what the guest login posted. Without this, a later wait for LOGIN_SUCCESS could be
        // met by the guest's login and not by the one under test.
        posted.clear();
    }
    void TearDown() override {
        // The verification values and the toast queue are reached through static calls and outlive
        // the fixture, so they are emptied here for the next test.
        VerificationCodeController::clearValues();
        ToastText::queue().clear();
        SessionTest::TearDown();
    }
    // Sets the text on the field's component without clicks or typing. A failed ASSERT leaves this
    // helper alone; the test body goes on after it.
    static void fill(engine::GameObject* screen, Kind kind, const std::string& text) {
        engine::GameObject* o = screen->find("Panel/Fields/Field " + std::string(LogField::keyName(kind)));
        ASSERT_NE(o, nullptr);
        o->getComponent<LogField>()->setText(text);
    }
    // Looks through all names posted since the setup, so it stays true once a name has come. A
    // second wait for the same name would return at once.
    bool seen(std::string_view name) const {
        const auto names = postedNames();
        return std::find(names.begin(), names.end(), name) != names.end();
    }

    testing::AccountRecords records;
};

TEST_F(AccountSocketTest, AGuestSignsUpVerifiesTheMailedCodeAndSignsIn) {
    engine::GameObject* up = world.engine.instantiate("Sign Up View");
    ASSERT_NE(up, nullptr);
    world.engine.step(0.0);
    fill(up, Kind::UserName, "Robin1");
    fill(up, Kind::Email, "Robin@Mail.org");
    fill(up, Kind::Password, "secret1");
    fill(up, Kind::PasswordVerify, "secret1");
    up->find("Panel/Consent")->getComponent<engine::Toggle>()->setIsOn(true);
    up->getComponent<SignUpController>()->onClickMainButton();
    ASSERT_TRUE(pump([&] { return seen(LoginManager::SIGN_UP_SUCCESS); }));

    // Before the verification the mail does not sign in.
    session->loginManager().doEmailLogin("robin@mail.org", "secret1", false);
    // The right password is refused as well, since the code has not been confirmed yet.
    ASSERT_TRUE(pump([&] { return seen(LoginManager::LOGIN_FAILED); }));
    EXPECT_EQ(serviceErrorCode(lastPosted(std::string(LoginManager::LOGIN_FAILED))->argument), 8);

    // What the sign-up hands the verification screen when it opens it.
    VerificationCodeController::init("Robin@Mail.org", "secret1", "Robin1");
    engine::GameObject* verify = world.engine.instantiate("Verification Code View");
    ASSERT_NE(verify, nullptr);
    world.engine.step(0.0);
    fill(verify, Kind::CODE, "abc123");
    verify->getComponent<VerificationCodeController>()->onClickMainButton();
    // The test asks for no login itself after the code, so this success comes from the
    // verification.
    ASSERT_TRUE(pump([&] { return seen(LoginManager::LOGIN_SUCCESS); }));

    const auto user = DataStore::session().GetData<User>();
    ASSERT_TRUE(user);
    EXPECT_EQ(user->getNickName(), "Robin1");
    EXPECT_FALSE(user->isGuest());
    EXPECT_EQ(ToastText::queue().size(), 1u) << "the welcome toast waits for the menu";
    EXPECT_EQ(framesNamed("signUp").size(), 1u);
    const auto verified = framesNamed("verifyEmail");
    ASSERT_EQ(verified.size(), 1u);
    // Typed as abc123 and sent as ABC123: the code is put into capitals before it leaves.
    EXPECT_EQ(verified[0].value("code", ""), "ABC123");
    std::size_t mailLogins = 0;
    // Login frames without a mail are left out of the sum, so a guest's login does not count: 1
    // refused + 1 after the code = 2.
    for (const auto& login : framesNamed("login"))
        mailLogins += login.contains("mail") ? 1 : 0;
    EXPECT_EQ(mailLogins, 2u) << "the refused one and the one after the verification";
    // Proves the log holds frames at all; on an empty log the password check below would pass
    // without meaning anything.
    ASSERT_TRUE(log.contains("verifyEmail")) << "the frames are logged";
    EXPECT_FALSE(log.contains("secret1")) << "no password in the client's log";
    engine::Object::destroy(up);
    engine::Object::destroy(verify);
}

}  // namespace
}  // namespace qm
