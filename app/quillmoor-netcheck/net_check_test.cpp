#include "net_check.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/test_data_folder.h"
#include "server/http_fixture_server.h"
#include "server/server_script.h"
#include "server/test_game_server.h"

namespace qm {
namespace {

using nlohmann::json;
using testing::TestGameServer;

const std::string kNoUser =
    "login failed: the login gave no user (no readable login status with a user id)";

struct CheckRun {
    int code = -1;
    std::string out, err;
};

class NetCheckTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(server.start());
        // Maintenance checks that failures start look at loopback, where nothing is in
        // maintenance unless a test says so.
        ASSERT_TRUE(http.start());
        ::setenv("QM_MAINTENANCE_PATH", maintenanceTemplate().c_str(), 1);
    }
    void TearDown() override { ::unsetenv("QM_MAINTENANCE_PATH"); }
    std::string maintenanceTemplate() const {
        return http.url("/quillmoor/{0}/maintenance/{1}/on.json");
    }

    CheckRun run(double timeout = 10.0, NetCheckOptions options = {}) {
        options.url = server.url();
        options.dataDir = folder.root().string();
        options.timeoutSeconds = timeout;
        std::ostringstream out, err;
        CheckRun r;
        r.code = runNetCheck(options, out, err);
        r.out = out.str();
        r.err = err.str();
        return r;
    }
    // The stored preferences (production keys end in "_").
    json prefs() const {
        std::ifstream in(folder.root() / "preferences.json");
        return json::parse(in, nullptr, false);
    }
    std::vector<json> logins() const {
        std::vector<json> out;
        for (const auto& frame : server.received()) {
            const auto j = json::parse(frame, nullptr, false);
            if (j.is_object() && j.value("message", "") == "login")
                out.push_back(j);
        }
        return out;
    }

    platform::TestDataFolder folder;
    TestGameServer server;
    testing::HttpFixtureServer http;
};

TEST_F(NetCheckTest, GuestFirstThenTokenThenGuestAgainAfterTheTokenIsRefused) {
    const CheckRun first = run();
    ASSERT_EQ(first.code, 0) << first.err;
    EXPECT_NE(first.out.find("user id: 1001\n"), std::string::npos) << first.out;
    EXPECT_NE(first.out.find("nickname: Guest 1001\n"), std::string::npos) << first.out;
    EXPECT_NE(
        first.out.find("resources: CraftingEssence=120 Emeralds=15 Glory=0 Gold=250 Shards=40\n"),
        std::string::npos)
        << first.out;

    const json stored = prefs();
    ASSERT_TRUE(stored.is_object());
    const std::string uid = stored.value("guest_space_uid_", "");
    EXPECT_TRUE(std::regex_match(
        uid, std::regex("[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}")))
        << uid;
    EXPECT_EQ(stored.value("guest_provider_", ""), "android");
    EXPECT_EQ(stored.value("uid_", ""), "1001");
    EXPECT_EQ(stored.value("lastUserName_", ""), "Guest 1001");
    const auto accounts = server.accounts();
    ASSERT_EQ(accounts.size(), 1u);
    EXPECT_EQ(stored.value("token-p_", ""), accounts[0].token);
    auto sent = logins();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].value("provider", ""), "android");
    EXPECT_EQ(sent[0].value("uid", ""), uid);
    EXPECT_FALSE(sent[0].contains("secret"));

    const CheckRun second = run();
    ASSERT_EQ(second.code, 0) << second.err;
    EXPECT_NE(second.out.find("user id: 1001\n"), std::string::npos);
    sent = logins();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[1].value("secret", ""), accounts[0].token);
    EXPECT_FALSE(sent[1].contains("uid"));
    EXPECT_EQ(server.accounts().size(), 1u);

    // A token the server no longer knows: the login fails with its code and the token and
    // last name are forgotten, the guest identity is not.
    server.revokeTokens();
    const CheckRun refused = run();
    EXPECT_EQ(refused.code, 1);
    EXPECT_NE(refused.err.find("code 7: UnknownSecret"), std::string::npos) << refused.err;
    const json afterRefusal = prefs();
    EXPECT_FALSE(afterRefusal.contains("token-p_"));
    EXPECT_FALSE(afterRefusal.contains("lastUserName_"));
    EXPECT_EQ(afterRefusal.value("guest_space_uid_", ""), uid);
    EXPECT_EQ(afterRefusal.value("uid_", ""), "1001");

    const CheckRun again = run();
    ASSERT_EQ(again.code, 0) << again.err;
    EXPECT_NE(again.out.find("user id: 1001\n"), std::string::npos);
    EXPECT_EQ(logins().back().value("uid", ""), uid);
    EXPECT_EQ(server.accounts().size(), 1u);
}

TEST_F(NetCheckTest, ASilentServerOrNoServerEndsInAFailureWithinTheWait) {
    server.setSilent(true);
    const CheckRun silent = run(0.5);
    EXPECT_EQ(silent.code, 1);
    EXPECT_NE(silent.err.find("code 10000: nothing arrived within 0.5 s"), std::string::npos)
        << silent.err;

    server.stop();
    const CheckRun none = run(10.0);
    EXPECT_EQ(none.code, 1);
    EXPECT_NE(none.err.find("Could not connect to the server"), std::string::npos) << none.err;
}

// A login is only a login when it names a user: every way the login's answer can go wrong ends
// in exit 1 and a reason, never in the report of nobody.
TEST_F(NetCheckTest, ALoginWithoutAUserIsAFailure) {
    const auto statusOf = [](const TestGameServer::Request& request, const std::string& body) {
        const json frame{{"message", "userLoginResult"}, {"body", "fullStatus"},
                         {"result", "OK"}, {"resultCode", 0}};
        return std::vector<std::string>{TestGameServer::replyTo(request),
                                        frame.dump() + "#BODY_SEPARATOR#" + body};
    };
    // The guest fixture's status for the first account, as a login gives it.
    TestGameServer::Account guest;
    guest.id = 1001;
    guest.nickname = "Guest 1001";
    const std::string fullStatus = TestGameServer::fullStatusFor(guest).dump();
    const std::string kNoReply = "login failed: code 10000: no reply to the login within 2 s";
    struct Case {
        const char* name;
        TestGameServer::Responder login;
        std::string firstLine;
    };
    const std::vector<Case> cases = {
        {.name = "no answer to the login at all",
         .login = [](const TestGameServer::Request&) { return std::vector<std::string>{}; },
         .firstLine = "login failed: code 10000: nothing arrived within 2 s"},
        {.name = "no login reply, only the status",
         .login =
             [&](const TestGameServer::Request& r) {
                 return std::vector<std::string>{statusOf(r, fullStatus)[1]};
             },
         .firstLine = kNoReply},
        {.name = "a mangled login reply before the status",
         .login =
             [&](const TestGameServer::Request& r) {
                 return std::vector<std::string>{
                     "{\"message\":\"login\",\"id\":" + std::to_string(r.id().value_or(0)) +
                         ",\"resul",
                     statusOf(r, fullStatus)[1]};
             },
         .firstLine = kNoReply},
        {.name = "the reply without its status",
         .login =
             [](const TestGameServer::Request& request) {
                 return std::vector<std::string>{TestGameServer::replyTo(request)};
             },
         .firstLine = "login failed: code 10000: nothing arrived within 2 s"},
        {.name = "a status that does not read",
         .login = [&](const TestGameServer::Request& r) { return statusOf(r, "{\"user\": {\"id\""); },
         .firstLine = kNoUser},
        {.name = "a status without a user",
         .login = [&](const TestGameServer::Request& r) { return statusOf(r, "{}"); },
         .firstLine = kNoUser},
        {.name = "a user without an id",
         .login = [&](const TestGameServer::Request& r) {
             return statusOf(r, R"({"user": {"nickname": "R3Vlc3Q="}})");
         },
         .firstLine = kNoUser},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server.onRequest("login", c.login);
        const CheckRun r = run(2.0);
        EXPECT_EQ(r.code, 1) << r.out;
        EXPECT_EQ(r.err.substr(0, r.err.find('\n')), c.firstLine) << r.err;
        EXPECT_EQ(r.out.find("user id:"), std::string::npos) << r.out;
    }
}

// The lines of `out` that are popup decisions, events, presses, addresses or the maintenance
// state, in order.
std::vector<std::string> decisions(const std::string& out) {
    std::vector<std::string> lines;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);)
        for (const char* prefix :
             {"popup ", "view ", "event: ", "press ", "url: ", "quit", "maintenance: "})
            if (line.rfind(prefix, 0) == 0)
                lines.push_back(line);
    return lines;
}

TEST_F(NetCheckTest, PrintsEveryHeadlessDecisionAndPressesButtonsWhenTheyShow) {
    constexpr const char* kServerError =
        R"(popup error {"title":"ERROR","body":" There was a problem with the server response. Please try again","buttons":["Retry","Reload"]})";
    constexpr const char* kOffer =
        R"(popup yes-no {"title":"new_update_title","body":{"key":"new_update_body","arguments":["1.0.20.4","1.0.21.0"]},"buttons":["button_continue","button_update"]})";
    constexpr const char* kFinish = "event: FINISH_CHECKING_NEW_UPDATE_ACTION";
    struct Case {
        const char* name;
        const char* script;
        std::vector<std::string> presses;
        std::vector<std::string> settings;
        int code;
        std::vector<std::string> lines;
        std::size_t checks;
    };
    const std::string offer = R"({"versionStatus":"UPDATE_AVAILABLE","currentVersion":"1.0.21.0"})";
    const Case cases[] = {
        {.name = "a failed check, retried, then an offer taken up",
         .script = nullptr,
         .presses = {"Retry", "button_continue"},
         .settings = {},
         .code = 0,
         .lines = {kFinish, kServerError, "press Retry", kOffer, "press button_continue", kFinish},
         .checks = 2},
        {.name = "a forced update",
         .script =
             R"({"checkClientVersion":{"versionStatus":"UPDATE_MANDATORY","currentVersion":"1.0.21.0"}})",
         .presses = {"button_update"},
         .settings = {},
         .code = 3,
         .lines =
             {R"(popup message {"title":"new_update_required_title","body":{"key":"new_update_required_body","arguments":["1.0.20.4","1.0.21.0"]},"buttons":["button_update"]})",
              "press button_update", "url: market://details?id=com.ostravel.quillmoor", "quit"},
         .checks = 1},
        {.name = "a failure without network opens the connectivity view",
         .script = R"({"checkClientVersion":{"result":"FAIL","resultCode":3}})",
         .presses = {},
         .settings = {"--network=none"},
         .code = 0,
         .lines =
             {kFinish,
              R"(view CONNECTIVITY {"title":"reconnected_title","body":"reconnected_body_no_game","tryAgain":false})"},
         .checks = 1},
        {.name = "a newer client moves to staging and is checked again",
         .script = R"({"checkClientVersion":{"versionStatus":"ABOVE_CURRENT"}})",
         .presses = {},
         .settings = {},
         .code = 0,
         // The session reset closes the connection, so the connectivity view follows it.
         .lines =
             {"event: SET_STAGE_MODE", kFinish,
              R"(view CONNECTIVITY {"title":"reconnecting_title","body":"reconnecting_body_no_game","tryAgain":false})",
              R"(view CONNECTIVITY {"title":"reconnected_title","body":"reconnected_body_no_game","tryAgain":false})",
              kFinish},
         .checks = 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestGameServer scripted;
        std::string error;
        const std::string script =
            c.script ? c.script
                     : R"({"checkClientVersion":[{"result":"FAIL","resultCode":3},)" + offer + "]}";
        ASSERT_TRUE(applyServerScript(json::parse(script), scripted, error)) << error;
        ASSERT_TRUE(scripted.start());
        NetCheckOptions options;
        options.presses = c.presses;
        options.settings = c.settings;
        options.url = scripted.url();
        // A new server knows no token: each case starts as a new player.
        platform::TestDataFolder caseFolder;
        options.dataDir = caseFolder.root().string();
        options.timeoutSeconds = 10.0;
        std::ostringstream out, err;
        EXPECT_EQ(runNetCheck(options, out, err), c.code) << err.str();
        EXPECT_EQ(decisions(out.str()), c.lines) << out.str();
        std::size_t checks = 0;
        for (const auto& frame : scripted.received())
            checks += frame.find(R"("message":"checkClientVersion")") != std::string::npos ? 1 : 0;
        EXPECT_EQ(checks, c.checks);
    }
    // The staging move is the check's alone: the next run starts on production again.
    const CheckRun plain = run();
    EXPECT_EQ(plain.code, 0) << plain.err;
    EXPECT_EQ(decisions(plain.out), std::vector<std::string>{kFinish});
}

TEST_F(NetCheckTest, TheMaintenanceCheckComesFirstAndStopsTheStartWhenOn) {
    NetCheckOptions options;
    options.settings = {"--maintenance-path=" + maintenanceTemplate()};
    const CheckRun off = run(10.0, options);
    EXPECT_EQ(off.code, 0) << off.err;
    EXPECT_EQ(
        decisions(off.out),
        (std::vector<std::string>{"maintenance: Off", "event: FINISH_CHECKING_NEW_UPDATE_ACTION"}));
    http.setResponse("/quillmoor/prod/maintenance/Windows/on.json", 200,
                     R"({"en":{"title":"Closed","body":"Until noon"}})");
    const auto received = server.receivedCount();
    const CheckRun on = run(10.0, options);
    EXPECT_EQ(on.code, 1);
    EXPECT_EQ(
        decisions(on.out),
        (std::vector<std::string>{"maintenance: On",
                                  R"(view MAINTENANCE {"title":"Closed","body":"Until noon"})"}));
    EXPECT_EQ(server.receivedCount(), received);
    EXPECT_EQ(http.requestCount(), 2u);
}

TEST_F(NetCheckTest, PingsAreAnsweredUnlessToldOtherwise) {
    // The version check's answer comes with a ping.
    server.onRequest("checkClientVersion", [](const TestGameServer::Request& r) {
        return std::vector<std::string>{TestGameServer::replyTo(r), R"({"message":"ping"})"};
    });
    const auto pingResults = [&] {
        std::size_t n = 0;
        for (const auto& frame : server.received())
            n += frame == R"({"message":"pingResult"})" ? 1 : 0;
        return n;
    };
    ASSERT_EQ(run().code, 0);
    EXPECT_TRUE(TestGameServer::waitUntil([&] { return pingResults() == 1; }));
    NetCheckOptions quiet;
    quiet.noPong = true;
    ASSERT_EQ(run(10.0, quiet).code, 0);
    EXPECT_EQ(pingResults(), 1u);
}

TEST(NetCheck, AMalformedUrlFailsAtOnceWithOneLineNamingIt) {
    struct Case {
        const char* name;
        const char* url;
    } cases[] = {
        {.name = "another scheme", .url = "http://127.0.0.1:1/Controller/"},
        {.name = "no host", .url = "ws:///Controller/"},
        {.name = "credentials", .url = "ws://me:pw@127.0.0.1:1/"},
        {.name = "not an address", .url = "127.0.0.1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        platform::TestDataFolder folder;
        NetCheckOptions options;
        options.url = c.url;
        options.dataDir = folder.root().string();
        std::ostringstream out, err;
        EXPECT_EQ(runNetCheck(options, out, err), 1);
        const std::string text = err.str();
        EXPECT_NE(text.find(c.url), std::string::npos) << text;
        EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << text;
        EXPECT_TRUE(out.str().empty());
    }
}

TEST(NetCheckArguments, HelpAndUnknownOptions) {
    const char* help[] = {"x", "--help"};
    NetCheckOptions options;
    std::string error;
    bool wantsHelp = false;
    EXPECT_TRUE(parseNetCheckArguments(2, help, options, error, &wantsHelp));
    EXPECT_TRUE(wantsHelp);
    EXPECT_NE(netCheckUsage().find("--url ws://HOST:PORT/PATH --data DIR"), std::string::npos);
    const char* unknown[] = {"x", "--url", "ws://h/", "--data", "/tmp/d", "--bogus"};
    NetCheckOptions other;
    EXPECT_FALSE(parseNetCheckArguments(6, unknown, other, error));
    EXPECT_NE(error.find("--bogus"), std::string::npos) << error;
    const char* spaced[] = {"x", "--url", "ws://h/", "--data", "/tmp/d", "--local-ws-port", "9"};
    NetCheckOptions ports;
    ASSERT_TRUE(parseNetCheckArguments(7, spaced, ports, error));
    EXPECT_EQ(ports.settings, std::vector<std::string>{"--local-ws-port=9"});
}

TEST(NetCheckArguments, UrlAndDataAreRequired) {
    const char* full[] = {"x",      "--url",  "ws://127.0.0.1:1/Controller/",
                          "--data", "/tmp/d", "--server=LOCAL"};
    NetCheckOptions options;
    std::string error;
    ASSERT_TRUE(parseNetCheckArguments(6, full, options, error));
    EXPECT_EQ(options.url, "ws://127.0.0.1:1/Controller/");
    EXPECT_EQ(options.dataDir, "/tmp/d");
    EXPECT_EQ(options.settings, std::vector<std::string>{"--server=LOCAL"});
    const char* noData[] = {"x", "--url", "ws://h/"};
    NetCheckOptions partial;
    EXPECT_FALSE(parseNetCheckArguments(3, noData, partial, error));
    EXPECT_EQ(error, "missing --data");
    const char* presses[] = {
        "x",         "--url",   "u",         "--data",        "d", "--press", "Retry",
        "--no-pong", "--press", "Try again", "--network=none"};
    NetCheckOptions pressing;
    ASSERT_TRUE(parseNetCheckArguments(11, presses, pressing, error)) << error;
    EXPECT_EQ(pressing.presses, (std::vector<std::string>{"Retry", "Try again"}));
    EXPECT_TRUE(pressing.noPong);
    EXPECT_EQ(pressing.settings, std::vector<std::string>{"--network=none"});
}

}  // namespace
}  // namespace qm
