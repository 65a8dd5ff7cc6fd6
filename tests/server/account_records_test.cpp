/*
 * Drives AccountRecords directly, with no server installed, by handing it request frames and
 * reading the result code of the reply. The fixture gives each test fresh records and collects the
 * mailed codes in a list, so a test can check both the answer and what was mailed. Most steps
 * depend on the state left by earlier ones: sign-up comes first, then verification, then logins
 * and password changes. A separate test covers the static hashing functions, which need no
 * records.
 */
#include "server/account_records.h"

#include <gtest/gtest.h>

namespace qm::testing {
namespace {
using json = nlohmann::json;

// Two accounts are needed because a mail or name counts as taken only when another account holds
// it.
constexpr std::int64_t kGuest = 1001;
constexpr std::int64_t kOther = 1002;

// Takes the frame by value so the id can be added without touching the caller's; json and text are
// filled from the same frame so that they agree.
TestGameServer::Request request(json frame) {
    frame["id"] = 7;
    TestGameServer::Request r;
    r.json = frame;
    r.text = frame.dump();
    return r;
}

// The result code of the one reply; -1 when there is none.
int codeOf(const std::optional<std::vector<std::string>>& frames) {
    // Two or more frames also give -1, as does a reply without "resultCode", so an expected 0
    // proves exactly one successful reply.
    if (!frames || frames->size() != 1)
        return -1;
    return json::parse(frames->front()).value("resultCode", -1);
}

class AccountRecordsTest : public ::testing::Test {
  protected:
    // The hook captures the fixture and touches the list only when a code is mailed, which happens
    // in test bodies, after both members exist.
    AccountRecords records{{.mailCode = "ABC123",
                            .onMail = [this](const std::string& to, const std::string& code) {
                                mails.push_back(to + " " + code);
                            }}};
    std::vector<std::string> mails;

    int send(const json& frame, std::int64_t account = kGuest) {
        return codeOf(records.handle(request(frame), account));
    }
    // A failed ASSERT leaves only this helper, not the calling test, which then runs on without a
    // registration.
    void signUp() {
        ASSERT_EQ(send({{"message", "signUp"}, {"username", "Robin1"}, {"email", "robin@mail.org"},
                        {"password", "secret1"}}),
                  0);
    }
    // Here -1 means that the mail is not registered, while 0 is a successful login.
    int loginCode(const std::string& mail, const std::string& password) {
        const auto login = records.mailLogin(mail, password);
        return login ? login->failure : -1;
    }
};

TEST_F(AccountRecordsTest, ASignedUpMailLogsInOnlyOnceItsCodeVerifiedIt) {
    signUp();
    EXPECT_EQ(mails, std::vector<std::string>{"robin@mail.org ABC123"});
    EXPECT_EQ(loginCode("robin@mail.org", "secret1"), 8) << "not verified yet";
    struct Case {
        const char* name;
        json frame;
        int code;
    };
    // The rows run in order on one registration. Only the last verifies it, so every refusal above
    // meets an unverified mail. The code is compared with case, the mail without.
    const Case cases[] = {
        {"a wrong code", {{"message", "verifyEmail"}, {"email", "robin@mail.org"}, {"password", "secret1"}, {"code", "ABC124"}}, 10},
        {"the code in lower case", {{"message", "verifyEmail"}, {"email", "robin@mail.org"}, {"password", "secret1"}, {"code", "abc123"}}, 10},
        {"a wrong password", {{"message", "verifyEmail"}, {"email", "robin@mail.org"}, {"password", "secret2"}, {"code", "ABC123"}}, 12},
        {"an unknown mail", {{"message", "verifyEmail"}, {"email", "x@mail.org"}, {"password", "secret1"}, {"code", "ABC123"}}, 9},
        {"no code", {{"message", "verifyEmail"}, {"email", "robin@mail.org"}, {"password", "secret1"}}, 10},
        {"the mail with capitals", {{"message", "verifyEmail"}, {"email", "Robin@Mail.org"}, {"password", "secret1"}, {"code", "ABC123"}}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(send(c.frame), c.code);
    }
    EXPECT_TRUE(records.isVerified("robin@mail.org"));
    const auto login = records.mailLogin("robin@mail.org", "secret1");
    ASSERT_TRUE(login);
    EXPECT_EQ(login->failure, 0);
    EXPECT_EQ(login->account, kGuest);
    EXPECT_EQ(login->nickname, "Robin1");
    EXPECT_EQ(loginCode("robin@mail.org", "secret2"), 12);
    EXPECT_EQ(loginCode("nobody@mail.org", "secret1"), -1) << "not ours: the fixture accounts decide";
}

TEST_F(AccountRecordsTest, SignUpRefusesTakenMailsAndNamesAndMissingFields) {
    signUp();
    // Sent as kOther, since kGuest may sign up again with its own mail.
    EXPECT_EQ(send({{"message", "signUp"}, {"username", "Other1"}, {"email", "ROBIN@mail.org"}, {"password", "secret1"}}, kOther), 15);
    // Only the case differs from "Robin1", so names are compared without case too.
    EXPECT_EQ(send({{"message", "signUp"}, {"username", "robin1"}, {"email", "other@mail.org"}, {"password", "secret1"}}, kOther), 14);
    EXPECT_EQ(send({{"message", "signUp"}, {"email", "other@mail.org"}, {"password", "secret1"}}, kOther), 4);
    // A password that is not a string counts as missing.
    EXPECT_EQ(send({{"message", "signUp"}, {"username", "Other1"}, {"email", "other@mail.org"}, {"password", 5}}, kOther), 4);
    EXPECT_EQ(send({{"message", "signUp"}, {"username", "Other1"}, {"email", "other@mail.org"}, {"password", "secret1"}}, 0), 6)
        << "nobody signed in";
    // The same account signs up again with another mail: the first one goes.
    EXPECT_EQ(send({{"message", "signUp"}, {"username", "Robin1"}, {"email", "robin2@mail.org"}, {"password", "secret1"}}), 0);
    // Not 12 or 8: the old mail is no longer registered at all.
    EXPECT_EQ(loginCode("robin@mail.org", "secret1"), -1);
    EXPECT_FALSE(records.handle(request({{"message", "login"}}), kGuest)) << "not an account request";
}

TEST_F(AccountRecordsTest, ResetAndChangeReplaceThePassword) {
    signUp();
    ASSERT_EQ(send({{"message", "verifyEmail"}, {"email", "robin@mail.org"}, {"password", "secret1"}, {"code", "ABC123"}}), 0);
    // Drops the sign-up's mail, so the count below covers only the reset requests.
    mails.clear();
    EXPECT_EQ(send({{"message", "requestPasswordReset"}, {"email", "robin@mail.org"}}), 0);
    EXPECT_EQ(send({{"message", "requestPasswordReset"}, {"email", "x@mail.org"}}), 9);
    EXPECT_EQ(mails.size(), 1u);
    EXPECT_EQ(send({{"message", "resetPassword"}, {"email", "robin@mail.org"}, {"password", "reset22"}, {"code", "XYZ999"}}), 10);
    EXPECT_EQ(send({{"message", "resetPassword"}, {"email", "robin@mail.org"}, {"password", "reset22"}, {"code", "ABC123"}}), 0);
    EXPECT_EQ(loginCode("robin@mail.org", "secret1"), 12);
    // 0 rather than 8 shows that a reset keeps the mail verified.
    EXPECT_EQ(loginCode("robin@mail.org", "reset22"), 0);
    EXPECT_EQ(send({{"message", "changePassword"}, {"email", "robin@mail.org"}, {"password", "wrong1"}, {"newPassword", "change3"}}), 12);
    EXPECT_EQ(send({{"message", "changePassword"}, {"email", "robin@mail.org"}, {"password", "reset22"}}), 4);
    // Still accepts "reset22", so the two refused changes above left the password alone.
    EXPECT_EQ(send({{"message", "changePassword"}, {"email", "robin@mail.org"}, {"password", "reset22"}, {"newPassword", "change3"}}), 0);
    EXPECT_EQ(loginCode("robin@mail.org", "change3"), 0);
}

TEST(AccountSecrets, PasswordsAreKeptOnlyAsSaltedHashes) {
    const auto a = AccountRecords::hashPassword("secret1");
    const auto b = AccountRecords::hashPassword("secret1");
    EXPECT_EQ(a.hash.find("secret1"), std::string::npos);
    EXPECT_NE(a.salt, b.salt);
    EXPECT_NE(a.hash, b.hash) << "one salt per password";
    EXPECT_TRUE(AccountRecords::matches(a, "secret1"));
    EXPECT_FALSE(AccountRecords::matches(a, "secret2"));
    // A default-constructed Secret must refuse even an empty password.
    EXPECT_FALSE(AccountRecords::matches({}, ""));
}

}  // namespace
}  // namespace qm::testing
