/*
 * Checks the account requests at two depths. AccountRequestsTest drives the services against the
 * fixture's connector: a call queues a frame, flush writes it, and a made-up reply comes in
 * through receive, after which the heard outcomes and the popups are compared. AccountSessionTest
 * runs a session against a test server, to see the login manager turn outcomes into bus events,
 * the log mask credentials and a sign-up wait for the login. The services' handlers are static and
 * so outlive a test, which is why the first fixture clears them.
 */
#include "net/requests/account_requests.h"

#include <gtest/gtest.h>

#include "net/login_manager.h"
#include "net/requests/request_test_fixture.h"
#include "net/session_test_support.h"

namespace qm {
namespace {

using nlohmann::json;

// Handlers set by these tests capture locals by reference, so none may be called after its test:
// they are cleared after the base set-up and again before the base tear-down.
class AccountRequestsTest : public testing::RequestTest {
  protected:
    void SetUp() override {
        RequestTest::SetUp();
        clearHandlers();
    }
    void TearDown() override {
        clearHandlers();
        RequestTest::TearDown();
    }
    // A service that gains a static handler needs a line here, or its handler would leak into the
    // next test.
    static void clearHandlers() {
        SignUpService::successHandler = nullptr;
        SignUpService::errorHandler = nullptr;
        VerifyEmailService::successHandler = nullptr;
        VerifyEmailService::errorHandler = nullptr;
        VerifyEmailService::registrationCompleteHandler = nullptr;
        RequestEmailCodeService::successHandler = nullptr;
        RequestEmailCodeService::errorHandler = nullptr;
        RequestPasswordResetService::successHandler = nullptr;
        RequestPasswordResetService::errorHandler = nullptr;
        ResetPasswordService::successHandler = nullptr;
        ResetPasswordService::errorHandler = nullptr;
        ChangePasswordService::successHandler = nullptr;
        ChangePasswordService::errorHandler = nullptr;
    }
    // A direct reply to the last written request.
    void reply(const std::string& name, const std::string& result = "OK", int code = 0) {
        // The name goes without the backend prefix, as these are direct frames: "signUp" is
        // answered by "signUpResult", under the id written last. Call it after flush, so that the
        // last id is that of the request meant.
        receive({{"message", name + "Result"},
                 {"id", writtenIds.back()},
                 {"result", result},
                 {"resultCode", code}});
    }
};

TEST_F(AccountRequestsTest, EachFrameListsItsTextsInOrderAtItsLevel) {
    struct Case {
        const char* name;
        std::function<void()> send;
        std::string frame;
        WSMessageLevel level;
    } cases[] = {
        {"sign-up", [] { SignUpService::signUp("Rowan", "r@x.io", "pw\"1"); },
         R"({"message":"signUp", "id":N, "username":"Rowan", "email":"r@x.io", "password":"pw\"1"})",
         WSMessageLevel::USER},
        {"verification", [] { VerifyEmailService::verifyEmail("r@x.io", "pw1", "123456"); },
         R"({"message":"verifyEmail", "id":N, "email":"r@x.io", "password":"pw1", "code":"123456"})",
         WSMessageLevel::GUEST},
        {"a code", [] { RequestEmailCodeService::requestEmailCode("r@x.io"); },
         R"({"message":"requestEmailCode", "id":N, "email":"r@x.io"})", WSMessageLevel::GUEST},
        {"a reset request", [] { RequestPasswordResetService::requestPasswordReset("r@x.io"); },
         R"({"message":"requestPasswordReset", "id":N, "email":"r@x.io"})", WSMessageLevel::GUEST},
        {"a reset", [] { ResetPasswordService::resetPassword("r@x.io", "new1", "654321"); },
         R"({"message":"resetPassword", "id":N, "email":"r@x.io", "password":"new1", "code":"654321"})",
         WSMessageLevel::GUEST},
        {"a change",
         [] { ChangePasswordService::changePassword("r@x.io", "old1", "new1", nullptr, nullptr); },
         R"({"message":"changePassword", "id":N, "email":"r@x.io", "password":"old1", "newPassword":"new1"})",
         WSMessageLevel::GUEST},
        {"an unlink", [] { UnlinkUIDService::unlinkUID("android"); },
         R"({"message":"unlinkUID", "provider":"android"})", WSMessageLevel::USER},
    };
    // One frame at a time: the queue has to be empty at the start, so that its front is the
    // request just sent.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(connector.queued().empty());
        c.send();
        ASSERT_EQ(connector.queued().size(), 1u);
        // The level is read before flush, while the message is still queued.
        EXPECT_EQ(connector.queued().front()->level, c.level);
        written.clear();
        flush();
        EXPECT_EQ(frames(), std::vector<std::string>{c.frame});
    }
    // The unlink leaves nothing waiting and no handler.
    EXPECT_EQ(connector.handlerFor("unlinkUIDResult"), nullptr);
    // No reply is given in this test, so the six requests with an "id" are still waiting; the
    // seventh, the unlink, is not.
    EXPECT_EQ(connector.waiting().size(), 6u);
}

// The password change is left out of the table because its replies go to the handlers given with
// the call, not to the static fields.
TEST_F(AccountRequestsTest, AFailureReachesTheErrorHandlerOrElseThePopups) {
    struct Case {
        const char* name;
        std::function<void()> send;
        const char* message;
        AccountSuccessHandler* success;
        AccountErrorHandler* error;
    } cases[] = {
        {"sign-up", [] { SignUpService::signUp("n", "e", "p"); }, "signUp",
         &SignUpService::successHandler, &SignUpService::errorHandler},
        {"verification", [] { VerifyEmailService::verifyEmail("e", "p", "c"); }, "verifyEmail",
         &VerifyEmailService::successHandler, &VerifyEmailService::errorHandler},
        {"a code", [] { RequestEmailCodeService::requestEmailCode("e"); }, "requestEmailCode",
         &RequestEmailCodeService::successHandler, &RequestEmailCodeService::errorHandler},
        {"a reset request", [] { RequestPasswordResetService::requestPasswordReset("e"); },
         "requestPasswordReset", &RequestPasswordResetService::successHandler,
         &RequestPasswordResetService::errorHandler},
        {"a reset", [] { ResetPasswordService::resetPassword("e", "p", "c"); }, "resetPassword",
         &ResetPasswordService::successHandler, &ResetPasswordService::errorHandler},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> heard;
        *c.success = [&] { heard.push_back("success"); };
        *c.error = [&](const std::string& e, int code) {
            heard.push_back(e + " " + std::to_string(code));
        };
        popups.clear();
        c.send();
        flush();
        reply(c.message);
        c.send();
        flush();
        // The same request fails this time: the handler gets the text and the code, and its
        // presence keeps the popup closed.
        reply(c.message, "EmailAlreadyExists", 15);
        EXPECT_EQ(heard, (std::vector<std::string>{"success", "EmailAlreadyExists 15"}));
        EXPECT_TRUE(popups.empty());

        *c.error = nullptr;
        // With the error handler gone the failure moves on to the popups, and the count of heard
        // outcomes stays at two.
        c.send();
        flush();
        reply(c.message, "InternalError", 1);
        EXPECT_EQ(heard.size(), 2u);
        EXPECT_EQ(popups, std::vector<std::string>{"InternalError"});
    }
}

TEST_F(AccountRequestsTest, EachPasswordChangeHearsItsOwnReply) {
    std::vector<std::string> heard;
    const auto handlersOf = [&](const std::string& who) {
        // `who` is captured by value because the parameter is gone once this returns; `heard`
        // outlives both requests.
        return std::pair<AccountSuccessHandler, AccountErrorHandler>{
            [&heard, who] { heard.push_back(who + " success"); },
            [&heard, who](const std::string& e, int) { heard.push_back(who + " " + e); }};
    };
    auto [s1, e1] = handlersOf("first");
    auto [s2, e2] = handlersOf("second");
    ChangePasswordService::changePassword("r@x.io", "a", "b", s1, e1);
    ChangePasswordService::changePassword("r@x.io", "b", "c", s2, e2);
    flush();
    ASSERT_EQ(writtenIds.size(), 2u);
    // The second call's handlers are the stored ones; the first call's still hear its reply.
    EXPECT_TRUE(ChangePasswordService::successHandler);
    // Answered in reverse order, the later request first. Were replies matched by arrival or sent
    // to the stored handlers, the failure of the first call would be heard as one of the second.
    receive({{"message", "changePasswordResult"}, {"id", writtenIds[1]}, {"result", "OK"}});
    receive({{"message", "changePasswordResult"},
             {"id", writtenIds[0]},
             {"result", "AuthorizationFailed"},
             {"resultCode", 12}});
    EXPECT_EQ(heard, (std::vector<std::string>{"second success", "first AuthorizationFailed"}));
    EXPECT_TRUE(popups.empty());
}

TEST_F(AccountRequestsTest, TheUserNameChangeTakesTheCallersCallbacks) {
    int changed = 0;
    // The error callback answers false, which keeps the failure from the popups.
    ChangeUsernameService::changeUsername(
        "Rowan", [&] { ++changed; }, [](const std::string&, int) { return false; });
    flush();
    answerLast("ChangeUsername", "UsernameAlreadyExists", 14);
    EXPECT_EQ(changed, 0);
    EXPECT_TRUE(popups.empty());
    // Both callbacks are empty: the same failure now opens a popup, the first in the list since
    // the call before left none.
    ChangeUsernameService::changeUsername("Rowan", nullptr, nullptr);
    flush();
    answerLast("ChangeUsername", "UsernameAlreadyExists", 14);
    EXPECT_EQ(popups, std::vector<std::string>{"UsernameAlreadyExists"});
    ChangeUsernameService::changeUsername(
        "Rowan", [&] { ++changed; }, nullptr);
    flush();
    answerLast("ChangeUsername");
    EXPECT_EQ(changed, 1);
}

TEST_F(AccountRequestsTest, AVerifiedEmailPushReachesTheRegistrationHandlerWhenThereIsOne) {
    VerifyEmailService::init(connector);
    const json push = {{"message", "userEmailVerifiedResult"}, {"result", "OK"}};
    // No registration handler is set yet, so the push passes without effect and without a popup.
    receive(push);
    EXPECT_TRUE(popups.empty());
    int completed = 0;
    // Set after init and heard all the same, because the standing handler looks the field up at
    // each push.
    VerifyEmailService::registrationCompleteHandler = [&] { ++completed; };
    receive(push);
    EXPECT_EQ(completed, 1);
}

// Over the socket, with the login manager of a session.
class AccountSessionTest : public testing::SessionTest {
  protected:
    void login() {
        startSession({"SIGN_UP_SUCCESS", "SIGN_UP_FAILED", "ACCOUNT_REGISTRATION_COMPLETE",
                      "RESEND_CODE_FAILED"});
        ASSERT_TRUE(connect());
        session->loginManager().doGuestLogin(false);
        ASSERT_TRUE(
            pump([&] { return session->loginManager().status == LoginManagerStatus::LOGGED_IN; }));
    }
};

TEST_F(AccountSessionTest, TheLoginManagerHearsTheOutcomesAndTheLogHidesEveryCredential) {
    // The code request is made to fail, so that one outcome of each kind reaches the bus.
    server.onRequest("requestEmailCode", [](const testing::TestGameServer::Request& r) {
        return std::vector<std::string>{
            testing::TestGameServer::failureTo(r, "EmailDoesntExist", 9)};
    });
    login();
    // The login may have sent frames of its own. Counting from here makes received[before] the
    // sign-up and before + 2 the point at which the code request is in as well.
    const std::size_t before = server.receivedCount();
    session->loginManager().signUp("Rowan", "r@x.io", "hunter22");
    session->loginManager().doResendCode("nobody@x.io");
    ASSERT_TRUE(pump([&] { return posted.size() >= 2; }));
    ASSERT_TRUE(settle(before + 2));
    const auto received = server.received();
    // The id is no fixed number, so it is replaced by N before the comparison.
    EXPECT_EQ(
        std::regex_replace(received[before], std::regex(R"("id":\d+)"), R"("id":N)"),
        R"({"message":"signUp", "id":N, "username":"Rowan", "email":"r@x.io", "password":"hunter22"})");
    EXPECT_EQ(postedNames(), (std::vector<std::string>{"SIGN_UP_SUCCESS", "RESEND_CODE_FAILED"}));
    const auto failure =
        std::any_cast<ServiceErrorData>(lastPosted("RESEND_CODE_FAILED")->argument);
    EXPECT_EQ(failure.code, 9);
    EXPECT_EQ(failure.error, "EmailDoesntExist");

    server.push(R"({"message":"userEmailVerifiedResult", "result":"OK", "resultCode":0})");
    ASSERT_TRUE(pump([&] { return lastPosted("ACCOUNT_REGISTRATION_COMPLETE") != nullptr; }));

    ChangePasswordService::changePassword("r@x.io", "hunter22", "swordfish9", nullptr, nullptr);
    // The push went the other way and does not count: sign-up, code request and password change
    // make three.
    ASSERT_TRUE(settle(before + 3));
    // The sign-up reached the server with its password in full, as checked above, yet no log line
    // may show it.
    for (const auto& line : log.lines()) {
        EXPECT_EQ(line.find("hunter22"), std::string::npos) << line;
        EXPECT_EQ(line.find("swordfish9"), std::string::npos) << line;
    }
    // Shows that the frame was logged at all; with an empty log the loop above would pass too. The
    // mask begins after the e-mail, where "password" stood.
    EXPECT_TRUE(log.contains(R"("username":"Rowan", "email":"r@x.io", "*')"));
}

TEST_F(AccountSessionTest, ASignUpBeforeAnyLoginWaitsInTheQueue) {
    startSession();
    ASSERT_TRUE(connect());
    SignUpService::signUp("Rowan", "r@x.io", "hunter22");
    const std::size_t before = server.receivedCount();
    // Connected but not logged in: fifty engine steps give the queue a chance to send the frame,
    // and it must not.
    for (int i = 0; i < 50; ++i)
        world.engine.step(0.0);
    EXPECT_EQ(framesNamed("signUp").size(), 0u);
    EXPECT_TRUE(session->ws()->hasQueuedMessages());
    // A guest login is enough to release the queue: the frame arrives once, with no second call to
    // signUp.
    session->loginManager().doGuestLogin(false);
    ASSERT_TRUE(pump([&] { return framesNamed("signUp").size() == 1; }));
    EXPECT_GT(server.receivedCount(), before);
}

}  // namespace
}  // namespace qm
