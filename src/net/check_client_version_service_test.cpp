/*
 * Runs the version check against a test server, following each status from the reply to the
 * events, popups and flags it causes. Most tests script the server's answers, start a session and
 * then pump until a chosen event count is reached, because replies arrive over several steps.
 * Dropping the connection makes the client reconnect and ask again, which several tests use to run
 * more than one check in a session. Event counts therefore add up within a test. Name parsing is
 * tested apart, without a server.
 */
#include "net/check_client_version_service.h"

#include <gtest/gtest.h>

#include "core/services/user_prefs.h"
#include "net/error_test_support.h"
#include "net/login_data.h"

namespace qm {
namespace {

using nlohmann::json;
using testing::ErrorTest;
using testing::TestGameServer;

// Written out instead of taken from the service's constants, so a changed event name makes these
// tests fail.
constexpr const char* kFinish = "FINISH_CHECKING_NEW_UPDATE_ACTION";
constexpr const char* kStage = "SET_STAGE_MODE";
constexpr const char* kLoginInit = "LOGIN_INITIALIZED";

class CheckClientVersionTest : public ErrorTest {
  protected:
    // Answers "checkClientVersion" with these replies in turn (the last repeats).
    void answerChecks(std::vector<json> replies) {
        // Shared ownership keeps the counter alive in the stored handler after this function
        // returns, and lets a lambda that is not mutable advance it.
        auto next = std::make_shared<std::size_t>(0);
        server.onRequest("checkClientVersion",
                         [replies = std::move(replies), next](const TestGameServer::Request& r) {
                             // With two replies, the requests use indexes 0, 1, 1 and so on. The
                             // list must not be empty: size() - 1 would wrap around and the index
                             // would lie outside it.
                             const json& extra = replies[std::min(*next, replies.size() - 1)];
                             ++*next;
                             return std::vector<std::string>{TestGameServer::replyTo(r, extra)};
                         });
    }
    void start() {
        startSession({kFinish, kStage, kLoginInit});
        // A failed ASSERT in a helper leaves the helper, not the test that called it; the test
        // then fails but runs on.
        ASSERT_TRUE(connect());
    }
    // Counts since the session started, so a test with several checks compares against a running
    // total.
    std::size_t count(const std::string& event) const {
        std::size_t n = 0;
        for (const auto& p : posted)
            n += p.name == event ? 1 : 0;
        return n;
    }
};

TEST(ClientVersionStatusNames, ReadByNameCaseIgnoredAnythingElseIsNone) {
    struct Case {
        const char* name;
        json value;
        std::optional<ClientVersionStatus> status;
    };
    // The number 2 is the enum value of UPDATE_AVAILABLE and is still refused, which fixes that
    // statuses are read by name alone.
    const Case cases[] = {
        {.name = "current", .value = "CURRENT", .status = ClientVersionStatus::CURRENT},
        {.name = "lower case",
         .value = "update_available",
         .status = ClientVersionStatus::UPDATE_AVAILABLE},
        {.name = "qualified",
         .value = "ClientVersionStatus.ABOVE_CURRENT",
         .status = ClientVersionStatus::ABOVE_CURRENT},
        {.name = "unknown", .value = "NEWER", .status = std::nullopt},
        {.name = "a number", .value = 2, .status = std::nullopt},
        {.name = "null", .value = nullptr, .status = std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(parseClientVersionStatus(c.value), c.status);
    }
}

TEST_F(CheckClientVersionTest, EveryConnectionAsksAtGuestLevelBeforeTheLogin) {
    start();
    // Waiting for the login is enough to know that the check has ended, since the finish event is
    // posted before the login is initialised.
    ASSERT_TRUE(pump([&] { return count(kLoginInit) == 1; }));
    const auto checks = framesNamed("checkClientVersion");
    ASSERT_EQ(checks.size(), 1u);
    // The id is not known in advance, so it is taken from the recorded frame and put into the
    // expected text below; everything else must match character for character.
    ASSERT_TRUE(checks[0]["id"].is_number_integer());
    // The very first frame of the connection, written as the builder writes frames.
    EXPECT_EQ(server.received().front(),
              R"({"message":"checkClientVersion", "id":)" + checks[0]["id"].dump() +
                  R"(, "clientVersion":"1.0.20.4", "platform":"ANDROID"})");
    EXPECT_EQ(count(kFinish), 1u);
    EXPECT_TRUE(CheckClientVersionService::hasFinishCheckingNewVersion());
    // A reconnection checks again.
    server.dropAll();
    // The drop is retried after a wait of game time.
    ASSERT_TRUE(pump([&] { return framesNamed("checkClientVersion").size() == 2; }, 0.1));
    // Two in total: one finish for the first connection and one for the reconnection.
    ASSERT_TRUE(pump([&] { return count(kFinish) == 2; }));
}

TEST_F(CheckClientVersionTest, CurrentMissingUnknownOrMistypedStatusesGoStraightOn) {
    struct Case {
        const char* name;
        json reply;
    };
    const Case cases[] = {
        {.name = "current", .reply = {{"versionStatus", "CURRENT"}}},
        {.name = "missing", .reply = json::object()},
        {.name = "unknown", .reply = {{"versionStatus", "SOMETHING_NEW"}}},
        {.name = "not a text", .reply = {{"versionStatus", 3}}},
        {.name = "special", .reply = {{"versionStatus", "SPECIAL"}}},
    };
    // Replies are queued in the order of the cases, so case i is answered on connection i + 1.
    std::vector<json> replies;
    for (const auto& c : cases)
        replies.push_back(c.reply);
    answerChecks(replies);
    start();
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].name);
        // The first case uses the connection that start() opened; later ones need a drop to cause
        // another check.
        if (i > 0)
            server.dropAll();
        // Each drop is retried after a wait of game time that doubles.
        ASSERT_TRUE(pump([&] { return count(kFinish) == i + 1; }, 0.25));
        EXPECT_TRUE(CheckClientVersionService::hasFinishCheckingNewVersion());
        // Totals run across the cases: the third one, at index 2, waits for the third login
        // initialisation.
        ASSERT_TRUE(pump([&] { return count(kLoginInit) == i + 1; }));
        EXPECT_TRUE(popups->popups().empty());
        EXPECT_FALSE(popups->error());
    }
    // The last case's status is kept as received, although it takes the same path as CURRENT and
    // NONE.
    EXPECT_EQ(CheckClientVersionService::versionStatus(), ClientVersionStatus::SPECIAL);
}

TEST_F(CheckClientVersionTest, AnOfferedUpdateWaitsForTheUserAndContinueLogsIn) {
    answerChecks({{{"versionStatus", "UPDATE_AVAILABLE"}, {"currentVersion", "1.0.21.0"}}});
    start();
    ASSERT_TRUE(pump([&] { return !popups->popups().empty(); }));
    EXPECT_EQ(
        linesStarting("popup yes-no"),
        std::vector<std::string>{
            R"(popup yes-no {"title":"new_update_title","body":{"key":"new_update_body","arguments":["1.0.20.4","1.0.21.0"]},"buttons":["button_continue","button_update"]})"});
    // The popup alone must change nothing: no finish event and an unfinished check until a button
    // is pressed.
    EXPECT_FALSE(CheckClientVersionService::hasFinishCheckingNewVersion());
    EXPECT_EQ(count(kFinish), 0u);
    ASSERT_TRUE(popups->press("button_continue"));
    EXPECT_TRUE(CheckClientVersionService::hasFinishCheckingNewVersion());
    EXPECT_EQ(count(kFinish), 1u);
    // Continuing runs the same ending as a current version, with one finish event and one login
    // initialisation, and the application stays open.
    EXPECT_EQ(count(kLoginInit), 1u);
    EXPECT_FALSE(popups->quitRequested());
}

TEST_F(CheckClientVersionTest, TheUpdateButtonOpensTheStoreAndQuitsAndTheConnectivityPopupGoes) {
    answerChecks({{{"versionStatus", "UPDATE_AVAILABLE"}, {"currentVersion", "1.0.21.0"}}});
    start();
    // Puts the connectivity popup on screen first, so that the check after the drop has something
    // to remove when it offers the update.
    ErrorManager::showConnectivityPopup();
    world.engine.step(0.0);
    server.dropAll();
    ASSERT_TRUE(pump([&] { return !popups->popups().empty(); }));
    EXPECT_FALSE(popups->isViewOpen(NetView::CONNECTIVITY));
    ASSERT_TRUE(popups->press("button_update"));
    EXPECT_EQ(popups->openedUrls(),
              std::vector<std::string>{"market://details?id=com.ostravel.quillmoor"});
    EXPECT_TRUE(popups->quitRequested());
    // Leaving for the store must not start the login on the way out.
    EXPECT_EQ(count(kLoginInit), 0u);
    // A remote link wins over the built-in one.
    CheckClientVersionService::remoteValue =
        [](std::string_view key) -> std::optional<std::string> {
        // Answers for this one key and gives nullopt for the rest, so the test also fixes which
        // key the store link is read from.
        if (key == "UrlStoreAndroid")
            return "https://store.example/quillmoor";
        return std::nullopt;
    };
    // Called directly, because the button would also ask to quit again; the newest opened link has
    // to be the remote one.
    CheckClientVersionService::openAppStore();
    EXPECT_EQ(popups->openedUrls().back(), "https://store.example/quillmoor");
}

TEST_F(CheckClientVersionTest, AForcedUpdateLeavesOnlyTheStoreAndNoErrorPopup) {
    struct Case {
        const char* name;
        bool asError;
    };
    // Both ways to a forced update run in one session: first as a status in a normal reply, then
    // as an error that carries no version status.
    for (const auto& c : {Case{.name = "the status", .asError = false},
                          Case{.name = "error 24 without an answer", .asError = true}}) {
        SCOPED_TRACE(c.name);
        if (c.asError)
            server.onRequest("checkClientVersion", [](const TestGameServer::Request& r) {
                return std::vector<std::string>{TestGameServer::failureTo(r, "ClientTooOld", 24)};
            });
        else
            answerChecks({{{"versionStatus", "UPDATE_MANDATORY"}, {"currentVersion", "1.0.21.0"}}});
        // There is no session in the first round only. The second swaps the server's answer above
        // and then drops the connection, so the new check meets the error.
        if (!session)
            start();
        else
            server.dropAll();
        ASSERT_TRUE(pump([&] { return !popups->popups().empty(); }, 0.1));
        const auto& popup = popups->popups().back();
        EXPECT_EQ(popup.kind, "message");
        EXPECT_EQ(popup.title.text, "new_update_required_title");
        EXPECT_EQ(popup.body.text, "new_update_required_body");
        // One button means that the user cannot continue with the old client.
        ASSERT_EQ(popup.buttons.size(), 1u);
        EXPECT_EQ(popup.buttons[0].label.text, "button_update");
        // One more step gives a general error popup the chance to appear before its absence is
        // checked.
        world.engine.step(0.1);
        EXPECT_FALSE(popups->error());
        EXPECT_EQ(count(kLoginInit), 0u);
        EXPECT_EQ(CheckClientVersionService::versionStatus(),
                  ClientVersionStatus::UPDATE_MANDATORY);
        ASSERT_TRUE(popups->press("button_update"));
        EXPECT_TRUE(popups->quitRequested());
    }
}

TEST_F(CheckClientVersionTest, OtherErrorsShowTheErrorPopupAndStillGoOn) {
    // Code 3 is not ClientTooOld, so the error handler returns true and the general popup is
    // expected, while the status stays NONE and the start goes on.
    server.onRequest("checkClientVersion", [](const TestGameServer::Request& r) {
        return std::vector<std::string>{TestGameServer::failureTo(r, "FAIL", 3)};
    });
    start();
    ASSERT_TRUE(pump([&] { return popups->error().has_value(); }));
    EXPECT_EQ(
        linesStarting("popup error"),
        std::vector<std::string>{
            R"(popup error {"title":"ERROR","body":" There was a problem with the server response. Please try again","buttons":["Retry","Reload"]})"});
    // The popup does not hold up the start: the finish event and the login come without any button
    // being pressed.
    EXPECT_EQ(count(kFinish), 1u);
    EXPECT_EQ(count(kLoginInit), 1u);
    EXPECT_TRUE(CheckClientVersionService::hasFinishCheckingNewVersion());
}

TEST_F(CheckClientVersionTest, ANewerClientMovesToStagingOnceAndIsCheckedThere) {
    // The same answer is given on both servers, so the different outcomes come from the configured
    // server alone.
    answerChecks({{{"versionStatus", "ABOVE_CURRENT"}}});
    start();
    ASSERT_TRUE(pump([&] { return count(kStage) == 1; }));
    // Two events and no more: the stage move, then the finish event. A third would mean that the
    // login had started against production.
    EXPECT_EQ(postedNames().size(), 2u);
    EXPECT_EQ(postedNames()[0], kStage);
    EXPECT_EQ(postedNames()[1], kFinish);
    EXPECT_FALSE(CheckClientVersionService::hasFinishCheckingNewVersion());
    EXPECT_EQ(HMConfig::server, HMConfig::eServer::STAGE);
    EXPECT_EQ(HMConfig::tokenKey, "token_s");
    // A preference written after the move shows that keys now carry the staging suffix: "probe" is
    // stored as "probe_STAGE".
    UserPrefs::SetInt("probe", 1);
    EXPECT_TRUE(prefs->HasKey("probe_STAGE"));
    // Two changes meet in this key: the staging token name "token_s" and the suffix, which give
    // "token_s_STAGE".
    LoginData::setToken("stage-token");
    EXPECT_TRUE(prefs->HasKey("token_s_STAGE"));
    // The new connection is checked again; on staging the same answer goes straight on.
    ASSERT_TRUE(pump([&] { return framesNamed("checkClientVersion").size() == 2; }));
    ASSERT_TRUE(pump([&] { return count(kFinish) == 2; }));
    // Still one after the second check, so the client did not move again.
    EXPECT_EQ(count(kStage), 1u);
    EXPECT_TRUE(CheckClientVersionService::hasFinishCheckingNewVersion());
    // One handshake for production and one for staging; a repeated move would add a third.
    EXPECT_EQ(server.handshakes(), 2u);
}

}  // namespace
}  // namespace qm

namespace qm {
namespace {

TEST_F(CheckClientVersionTest, RatingOpensTheStoreOfThePlatformOrNothing) {
    // An empty link stands for a platform without a store, where nothing may open and the error
    // must be logged.
    struct Case {
        const char* name;
        const char* platform;
        std::optional<std::string> link;
    };
    const Case cases[] = {
        {.name = "android",
         .platform = "ANDROID",
         .link = "market://details?id=com.ostravel.quillmoor"},
        {.name = "iphone",
         .platform = "IOS",
         .link = std::string(CheckClientVersionService::IOS_REVIEW_LINK)},
        {.name = "a desktop", .platform = "WINDOWS", .link = std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SessionHooks::current().platform = [&] { return std::string(c.platform); };
        // Opened links pile up over the cases, so the size beforehand is the base for "one more"
        // or "unchanged".
        const auto opened = popups->openedUrls().size();
        // Cleared so that a message from an earlier case cannot satisfy this one's check.
        log.clear();
        CheckClientVersionService::goRateGame();
        if (c.link) {
            ASSERT_EQ(popups->openedUrls().size(), opened + 1);
            EXPECT_EQ(popups->openedUrls().back(), *c.link);
            EXPECT_TRUE(log.contains("OpeningAppRateStore:" + *c.link));
        } else {
            EXPECT_EQ(popups->openedUrls().size(), opened);
            EXPECT_TRUE(log.contains("goRateGame - No store to rate"));
        }
    }
}

}  // namespace
}  // namespace qm
