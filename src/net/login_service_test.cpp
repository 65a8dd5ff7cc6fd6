/*
 * Checks login frames, reply handling, stored login data, the UTC offset and the credential rules
 * by calling the code directly, with no server involved. The fixture swaps in a preference store
 * held in memory and resets the static state these classes share, both before and after a test.
 * Frame tests steer the result through the session hooks and a local controller, and reply tests
 * feed hand-made JSON to LoginService and record what its three handlers receive.
 */
#include "net/login_service.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <regex>

#include <nlohmann/json.hpp>

#include "core/services/data_store.h"
#include "core/services/user_prefs.h"
#include "core/user/user.h"
#include "net/hm_config.h"
#include "net/login_data.h"
#include "net/login_handler.h"
#include "net/login_verify_data.h"
#include "net/session_hooks.h"
#include "net/ws_controller.h"
#include "platform/preference_store.h"

namespace qm {
namespace {

// Tests that touch preferences, session data or the static handlers need this fixture; the others
// are plain tests because they use none of that state.
class LoginPrefsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The store is owned by PreferenceStore after the next statement; this raw pointer only
        // looks into it and is valid until TearDown puts the previous store back.
        prefs = new platform::MemoryPreferenceStore;
        previous = platform::PreferenceStore::setInstance(
            std::unique_ptr<platform::PreferenceStore>(prefs));
        // The memory store is already in place here, so whatever these resets read or write stays
        // out of the previous one.
        HMConfig::restoreDefaults();
        UserPrefs::init("");
        DataStore::session().clear();
        SessionHooks::restoreDefaults();
    }
    void TearDown() override {
        // Sources, hooks and handlers installed by a test refer to its local variables, which are
        // gone by now, so they are dropped before anything can call them.
        WSController::setInstanceSource({});
        SessionHooks::restoreDefaults();
        DataStore::session().clear();
        LoginService::loginErrorHandler = nullptr;
        LoginService::loginSuccessHandler = nullptr;
        LoginService::userLoginHandler = nullptr;
        // The memory store comes back as the return value and is destroyed at once, so `prefs`
        // must not be used after this.
        platform::PreferenceStore::setInstance(std::move(previous));
    }
    platform::MemoryPreferenceStore* prefs = nullptr;
    std::unique_ptr<platform::PreferenceStore> previous;
};

// The rows share `head` and differ in the flag and credentials. No "id" is expected, as loginFrame
// is checked on its own, without sending.
TEST_F(LoginPrefsTest,
       LoginFramesListTheirFieldsInOrderWithTheReconnectionFlagBeforeTheCredentials) {
    // A fixed offset keeps the expected text independent of the time zone of the machine.
    SessionHooks::current().utcOffsetSeconds = [] { return 3600L; };
    WSController controller;
    WSController::setInstanceSource([&] { return &controller; });
    bool localBattle = false;
    SessionHooks::current().isInLocalGame = [&] { return localBattle; };
    const std::string head =
        R"({"message":"login", "clientVersion":"1.0.20.4", "platform":"ANDROID", "utcOffset":3600, "language":"English", "guestProvider":"android")";
    struct Case {
        bool serverGame, local;
        std::function<void(JsonBuilder&)> credentials;
        // Everything after `head`, from the comma to the closing brace. In the first row the token
        // t"k must come out with its quote escaped, as t\"k.
        std::string rest;
    } cases[] = {
        {false, false, [](JsonBuilder& b) { b.addStringField("secret", "t\"k"); },
         R"(, "secret":"t\"k"})"},
        {false, false,
         [](JsonBuilder& b) {
             b.addStringField("provider", "android");
             b.addStringField("uid", "u-1");
         },
         R"(, "provider":"android", "uid":"u-1"})"},
        {false, true,
         [](JsonBuilder& b) {
             b.addStringField("mail", "a@b.c");
             b.addStringField("password", "pw1234");
         },
         R"(, "reconnectLocal":true, "mail":"a@b.c", "password":"pw1234"})"},
        // A server game wins over a local battle view.
        {true, true, [](JsonBuilder& b) { b.addStringField("secret", "s"); },
         R"(, "reconnect":true, "secret":"s"})"},
    };
    for (const auto& c : cases) {
        // Both conditions are set again for each row, so none inherits a game or battle from the
        // row before.
        controller.game = c.serverGame ? std::make_shared<WSGame>() : nullptr;
        localBattle = c.local;
        EXPECT_EQ(LoginService::loginFrame(c.credentials).build(), head + c.rest);
    }
}

// TZ strings count hours west of Greenwich, so IST-5:30 is 5.5 hours east, 5.5 * 3600 = 19800, and
// EST5EDT is -18000. The zones with a summer rule must give the same value at any date the test
// runs.
TEST(StandardUtcOffset, IgnoresDaylightSaving) {
    const char* old = std::getenv("TZ");
    // A copy, because the setenv calls below may invalidate the pointer getenv returned.
    const std::string saved = old ? old : "";
    struct Case {
        const char* zone;
        long offset;
    } cases[] = {{"IST-5:30", 19800},
                 {"CET-1CEST,M3.5.0,M10.5.0/3", 3600},
                 {"EST5EDT,M3.2.0,M11.1.0", -18000},
                 {"UTC0", 0}};
    for (const auto& c : cases) {
        ::setenv("TZ", c.zone, 1);
        // There is no tzset before this call, so the function has to take up the changed TZ
        // itself.
        EXPECT_EQ(standardUtcOffsetSeconds(), c.offset) << c.zone;
    }
    if (old)
        ::setenv("TZ", saved.c_str(), 1);
    else
        ::unsetenv("TZ");
    // Makes the C library use the restored zone again for tests that run later in this process.
    tzset();
}

TEST_F(LoginPrefsTest, TheGuestIdentityIsMadeOnceAndSurvivesClearingTheLogin) {
    const std::regex form("[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}");
    const std::string first = LoginHandler::GetUniqueIdentifier();
    EXPECT_TRUE(std::regex_match(first, form)) << first;
    EXPECT_EQ(prefs->GetString("guest_space_uid_"), first);
    EXPECT_EQ(LoginHandler::GetUniqueIdentifier(), first);
    // newIdentifier gives a fresh value without replacing the stored one: `first` is still the
    // guest identity further down.
    EXPECT_NE(LoginHandler::newIdentifier(), first);

    LoginData::setUserId("77");
    LoginData::setLogin("Rowan", "tok");
    // Clearing drops the token and the last user name but keeps the user id, which is why 77 can
    // still be returned below.
    LoginData::clearData();
    EXPECT_FALSE(LoginData::token());
    EXPECT_FALSE(LoginData::lastUserName());
    EXPECT_EQ(AndroidLoginHandler().getGuestUID(), first);

    // Without a guest identity the last user's id serves, and only without both a new one is made.
    LoginData::deleteGuestData();
    EXPECT_EQ(AndroidLoginHandler().getGuestUID(), "77");
    // Takes away the 77 stored above, the last thing getGuestUID could fall back on.
    UserPrefs::DeleteKey("uid");
    const std::string made = AndroidLoginHandler().getGuestUID();
    EXPECT_TRUE(std::regex_match(made, form));
    EXPECT_NE(made, first);
    // The new identity is also stored, so later calls find it instead of making another.
    EXPECT_EQ(LoginData::guestId(), made);
}

TEST_F(LoginPrefsTest, TheTokenLivesUnderTheEnvironmentsKey) {
    LoginData::setToken("abc");
    EXPECT_EQ(prefs->GetString("token-p_"), "abc");
    HMConfig::enableServerPref(HMConfig::eServer::DEV, true);
    // The redirect is only a preference until setup() applies it; the next token then gets its own
    // key and the production token stays as it was.
    HMConfig::setup();
    LoginData::setToken("dev");
    EXPECT_EQ(prefs->GetString("token_d_DEV"), "dev");
    EXPECT_EQ(prefs->GetString("token-p_"), "abc");
    // A lower bound, since calls other than the two setToken calls may save too.
    EXPECT_GE(prefs->saveCount(), 2);
}

// Each step adds a source that outranks the earlier ones: guest, then the iOS id, then the
// Facebook id, then the stored provider.
TEST_F(LoginPrefsTest, TheRegisterProviderComesFromTheStoredProviderOrTheUser) {
    EXPECT_EQ(LoginHandler::getRegisterProvider(), "guest");
    auto user = std::make_shared<User>();
    // The session shares this object, so the ids set on it below are seen without adding it again.
    DataStore::session().UpdateOrAddData(user);
    EXPECT_EQ(LoginHandler::getRegisterProvider(), "guest");
    user->iosId = "i";
    EXPECT_EQ(LoginHandler::getRegisterProvider(), "ios");
    user->facebookId = "f";
    EXPECT_EQ(LoginHandler::getRegisterProvider(), "facebook");
    LoginData::setGuestProvider("android");
    EXPECT_EQ(LoginHandler::getRegisterProvider(), "android");
}

TEST(LoginVerifyData, EmailAndPasswordRules) {
    // Only the part after the at sign is examined, so @b.c passes with nothing before it, while
    // a@b. fails on its empty last label.
    struct Mail {
        const char* address;
        bool ok;
    } mails[] = {{"a@b.c", true}, {"@b.c", true},  {"a@b@c.d", false},
                 {"a@bc", false}, {"a@b.", false}, {"ab.c", false}};
    for (const auto& m : mails)
        EXPECT_EQ(LoginVerifyData::verifyEmailAddress(m.address), m.ok) << m.address;
    // Length is tested before digits, so 12345 is short although it has digits. Two emoji and a1
    // make 2 * 2 + 2 = 6 units and pass; one emoji makes 4. The superscript two in the last row is
    // no decimal digit, so its 7 units do not help.
    struct Password {
        const char* text;
        std::optional<std::string> error;
    } passwords[] = {{"12345", "error_log_password_short"},
                     {"abcdef", "error_log_password_number_missing"},
                     {"abcde1", std::nullopt},
                     {"", "error_log_password_short"},
                     // Another script's digit counts; an emoji is two units, not one.
                     {"abcde\u0663", std::nullopt},
                     {"\U0001F600\U0001F600a1", std::nullopt},
                     {"\U0001F600a1", "error_log_password_short"},
                     {"abcdef\u00B2", "error_log_password_number_missing"}};
    for (const auto& p : passwords) {
        EXPECT_EQ(LoginVerifyData::getPasswordError(p.text), p.error) << p.text;
        EXPECT_EQ(LoginVerifyData::verifyPasswords(p.text), !p.error) << p.text;
    }
}

TEST_F(LoginPrefsTest, EveryFailureReachesTheErrorHandlerOnceAndTheTokenNeverShows) {
    std::vector<std::pair<int, std::string>> errors;
    std::vector<std::string> users;
    int completed = 0;
    LoginService::loginErrorHandler = [&](int code, const std::string& text) {
        errors.emplace_back(code, text);
    };
    LoginService::loginSuccessHandler = [&](const WSUser& u) { users.push_back(u.ToString()); };
    LoginService::userLoginHandler = [&] { ++completed; };

    // The code decides, not the text: "OK" with code 3 is a failure and reaches the handler with
    // "OK" as its text.
    LoginService::onLoginResponse({{"result", "OK"}, {"resultCode", 3}}, "");
    LoginService::onLoginResponse({{"result", "OK"},
                                   {"resultCode", 0},
                                   {"name", "Rowan"},
                                   {"token", "t0k"},
                                   {"playerId", "9"}},
                                  "");
    // The timeout text quotes the whole frame, secret included, and the handler must still be told
    // of the failure without it.
    EXPECT_FALSE(LoginService::onLoginError(
        R"(Timeout waiting for GUEST: {"message":"login", "id":4, "secret":"t0k"} response)",
        WSErrorCode::ResponseTimeout));
    LoginService::onUserLoginResponse({{"result", "AccountDisabled"}, {"resultCode", 28}}, "");
    // A missing resultCode counts as success here, so this frame completes the login while the one
    // before it, with code 28, becomes an error.
    LoginService::onUserLoginResponse({{"result", "OK"}}, "");

    ASSERT_EQ(errors.size(), 3u);
    EXPECT_EQ(errors[0], (std::pair<int, std::string>{3, "OK"}));
    EXPECT_EQ(errors[1].first, WSErrorCode::ResponseTimeout);
    EXPECT_EQ(errors[1].second.find("t0k"), std::string::npos) << errors[1].second;
    EXPECT_EQ(errors[2], (std::pair<int, std::string>{28, "AccountDisabled"}));
    EXPECT_EQ(users, std::vector<std::string>{"Rowan(9)"});
    EXPECT_EQ(completed, 1);
}

}  // namespace
}  // namespace qm
