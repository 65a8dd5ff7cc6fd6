// A script against the local server over loopback: the seek and solo managers' requests, the
// server's answers and pushes, and the lines the runner prints for them.
#include <gtest/gtest.h>

#include <regex>
#include <sstream>

#include "collection/collection_managers.h"
#include "modes/mode_managers.h"
#include "modes/modes_hooks.h"
#include "modes/script/script_runner.h"
#include "modes/social/challenge_manager.h"
#include "modes/social/social_friends_manager.h"
#include "core/content/record_json.h"
#include "core/services/data_store.h"
#include "core/user/user_progress.h"
#include "net/session_test_support.h"
#include "server/mode_records.h"

namespace qm {
namespace {

// Drives the real session against the local server as a logged-in guest. A test passes JSON
// scripts to run(), which returns the runner's printed lines, and only() narrows these to the
// kinds the test compares, so that unrelated frames do not disturb the comparison. The managers
// keep their state from one run() to the next, which lets a test split a script into parts.
class ScriptSocketTest : public testing::SessionTest {
  protected:
    void SetUp() override {
        SessionTest::SetUp();
        // The managers and hooks outlive a test, so what an earlier one left is dropped before
        // they are installed anew.
        ModeManagers::unload();
        ModesHooks::restoreDefaults();
        ModeManagers::install();
        CollectionManagers::install();  // the decks of the login's status
        // The record handlers go onto the server before the session starts, so they are in place
        // for the first request.
        records.install(server);
        startSession();
        ASSERT_TRUE(connect());
        session->loginManager().doGuestLogin(false);
        // The login is answered over the socket, so the loop has to be pumped until the status
        // changes; without a login the test stops here.
        ASSERT_TRUE(pump([&] { return session->loginManager().status == LoginManagerStatus::LOGGED_IN; }));
        CollectionManagers::reset();
    }
    void TearDown() override {
        CollectionManagers::uninstall();
        ModeManagers::unload();
        ModesHooks::restoreDefaults();
        SessionTest::TearDown();
    }
    // Runs one script with a fresh runner and keeps its exit code in `code`. `events` names the
    // notifications that are printed as "event: " lines. A parse error or any error output fails
    // the test but still returns the lines.
    std::vector<std::string> run(const std::string& script,
                                 std::vector<std::string> events = {"WS_SEEK_GAME_CANCELED"}) {
        std::ostringstream out, err;
        ScriptRunOptions options;
        options.events = std::move(events);
        ScriptRunner runner(world.engine, out, err, options);
        const auto parsed = parseScript(script);
        // EXPECT rather than ASSERT, as a fatal assertion can only be used in a function that
        // returns void.
        EXPECT_EQ(parsed.error, "");
        code = runner.run(parsed.steps);
        EXPECT_EQ(err.str(), "");
        return linesOf(out.str());
    }
    // The lines of the output, request ids shown as N.
    static std::vector<std::string> linesOf(const std::string& text) {
        std::vector<std::string> lines;
        std::istringstream in(text);
        // Only numeric ids are replaced: "id":12 becomes "id":N, while a challenge's "id":"c9"
        // stays and can be compared.
        for (std::string line; std::getline(in, line);)
            lines.push_back(std::regex_replace(line, std::regex(R"("id":\d+)"), R"("id":N)"));
        return lines;
    }
    // The lines in `lines` that start with one of `prefixes`, in order.
    static std::vector<std::string> only(const std::vector<std::string>& lines,
                                         const std::vector<std::string>& prefixes) {
        std::vector<std::string> out;
        for (const auto& line : lines)
            for (const auto& prefix : prefixes)
                if (line.starts_with(prefix)) {
                    out.push_back(line);
                    // A line that matches two prefixes is still taken once.
                    break;
                }
        return out;
    }

    // Without match seconds a search stays open until it is cancelled; the test of a matched
    // search installs records of its own.
    testing::ModeRecords records{{.seekWaitSeconds = 75, .seekMatchSeconds = std::nullopt, .champions = {"c1"}}};
    // Starts at a value that no expected result has, so a check made before any run fails.
    int code = -1;
};

// The 75 seconds come from the server's records, so reading them back shows that the answer
// reached the manager; the wait of 0.25 s leaves time for it. The last search is refused with
// false, and as the filter lets seekGame frames through, the list also shows that no second one
// was sent.
TEST_F(ScriptSocketTest, ASearchIsToldItsWaitAndCancelled) {
    const auto lines = run(R"js([{"op":"SeekManager.seekGame","deckId":"deck_vessa"},{"until":"idle"},
        {"wait":0.25},{"op":"SeekManager.secondsWaitTime"},{"op":"SeekManager.cancelSeek"},{"until":"idle"},
        {"op":"SeekManager.isSeekingGame"},{"op":"SeekManager.seekGame","deckId":"deck_corvin"}])js");
    EXPECT_EQ(code, 0);
    EXPECT_EQ(only(lines, {"op ", "event: ", "sent: {\"message\":\"seekGame\"", "sent: {\"message\":\"cancelSeek\""}),
              (std::vector<std::string>{
                  // Sent from within the operation, so before its answer.
                  R"(sent: {"message":"seekGame", "id":N, "leaderboardId":"versus", "seekData":{"deckId":"deck_vessa"}})",
                  "op SeekManager.seekGame: true",
                  "op SeekManager.secondsWaitTime: 75",
                  R"(sent: {"message":"cancelSeek", "id":N})",
                  "op SeekManager.cancelSeek: done",
                  "event: WS_SEEK_GAME_CANCELED",
                  "op SeekManager.isSeekingGame: false",
                  "op SeekManager.seekGame: false",  // 23 cards
              }));
    // The cancellation must have taken effect on the server too, not just in the client's manager.
    EXPECT_FALSE(records.isSeeking(server.lastLoginAccountId()));
}

TEST_F(ScriptSocketTest, AMatchedSearchEndsWhenTheGameStarts) {
    // Installed over the fixture's records, so this search is answered with a 90 s wait and
    // matched after 0.2 s.
    testing::ModeRecords matching{{.seekWaitSeconds = 90, .seekMatchSeconds = 0.2, .champions = {"c1"}}};
    matching.install(server);
    EXPECT_EQ(only(run(R"js([{"op":"SeekManager.seekGame","deckId":"deck_oren"},{"until":"idle"}])js"),
                   {"op "}),
              std::vector<std::string>{"op SeekManager.seekGame: true"});
    // The server's main thread: the match falls due and the bot game is announced.
    ASSERT_TRUE(pump([&] {
        // Due times are measured against the wall clock in milliseconds since the epoch; the pump
        // asks again until a match is handed out.
        const auto due = matching.takeDueMatches(
            std::chrono::duration_cast<std::chrono::milliseconds>(
                std::chrono::system_clock::now().time_since_epoch())
                .count());
        return !due.empty();
    }));
    // The frame is read during the 0.5 s wait of the second runner below, which is created with
    // the events to print.
    server.push(R"({"message":"gameStarted","result":"OK","resultCode":0,"gameId":"g-1"})");
    std::ostringstream out, err;
    ScriptRunOptions options;
    // The failure event is listened for as well, so that a search ending in failure would add a
    // line and break the comparison.
    options.events = {"WS_GAME_STARTING", "WS_SEEK_GAME_FAILED"};
    ScriptRunner runner(world.engine, out, err, options);
    EXPECT_EQ(runner.run(parseScript(R"js([{"wait":0.5},{"op":"SeekManager.isSeekingGame"}])js").steps), 0);
    EXPECT_EQ(only(linesOf(out.str()), {"op ", "event: "}),
              (std::vector<std::string>{"event: WS_GAME_STARTING", "op SeekManager.isSeekingGame: false"}));
}

// startSession answers "sent" before the server has replied, so the script waits a second before
// it asks again. The selector's "open: " line comes before the answer of goToSoloView because the
// view is opened from within that operation.
TEST_F(ScriptSocketTest, AStartedRunWithoutChampionOpensTheSelector) {
    const auto lines = run(R"js([{"op":"SoloManager.hasStartedSession"},{"op":"SoloManager.startSession"},
        {"wait":1},{"op":"SoloManager.hasStartedSession"},{"op":"SoloManager.goToSoloView(false)"}])js");
    EXPECT_EQ(code, 0);
    EXPECT_EQ(only(lines, {"op ", "open: "}),
              (std::vector<std::string>{"op SoloManager.hasStartedSession: false",
                                        "op SoloManager.startSession: sent",
                                        "op SoloManager.hasStartedSession: true",
                                        "open: CHAMPION_SELECTOR",
                                        "op SoloManager.goToSoloView: done"}));
    // The run must exist on the server as well, under the account that logged in last.
    ASSERT_TRUE(records.runOf(server.lastLoginAccountId()).is_object());
}

// The script is cut into three parts because a push leaves the server only after the part that
// asked for it has ended; the next part then begins with a wait in which it arrives. The challenge
// names the friend by user id 3, but the frame carries the player id pl-3.
TEST_F(ScriptSocketTest, FriendPushesAndAChallengeGoOverTheSocket) {
    SocialFriendsManager::init();
    ChallengeManager::init();
    // The friends list is put straight into the store, so the status push has a friend to change
    // and the challenge finds one who is online.
    DataStore::session().UpdateOrAddData(std::make_shared<UserFriends>(fromJsonText<UserFriends>(
        R"({"friendships":[{"userId":"2","username":"Ana","status":"OFFLINE","playerId":"pl-2"},
                           {"userId":"3","username":"Bo","status":"ONLINE","playerId":"pl-3"}]})")));
    // The server's main thread hands the test pushes on, as the local server's program does.
    std::vector<std::string> lines;
    const std::vector<std::string> events = {"FRIEND_NOTIFICATION", "FRIEND_STATE_UPDATED"};
    for (const char* part :
         {R"js([{"push":{"message":"friendNotification","type":"STATUS_UPDATED",
                         "payload":{"userId":"2","status":"ONLINE"}}},{"wait":0.3}])js",
          R"js([{"wait":0.5},{"op":"FriendsManager.popLastFriendNotification"},
                {"op":"ChallengeManager.createChallange","userId":"3"},{"wait":0.5},
                {"push":{"message":"challengeAccepted"}},{"wait":0.3}])js",
          R"js([{"wait":0.5},{"op":"ChallengeManager.getState"}])js"}) {
        const auto more = run(part, events);
        EXPECT_EQ(code, 0);
        lines.insert(lines.end(), more.begin(), more.end());
        // Taken after each part, so the acceptance asked for in the second part reaches the client
        // in the third, where it opens the deck selection.
        for (const auto& frame : records.takePushes())
            server.push(frame);
    }
    EXPECT_EQ(only(lines, {"op ", "event: ", "open: ", R"(sent: {"message":"createChallenge")"}),
              (std::vector<std::string>{
                  "event: FRIEND_NOTIFICATION",
                  "event: FRIEND_STATE_UPDATED",
                  "event: FRIEND_STATE_UPDATED",
                  "op FriendsManager.popLastFriendNotification: 2",
                  "open: CHALLENGE",
                  R"(sent: {"message":"createChallenge", "id":N, "receiverId":"pl-3"})",
                  "op ChallengeManager.createChallange: SentChallenge",
                  "open: SELECT_DECK",
                  "op ChallengeManager.getState: WaitingStartChallenge",
              }));
}

// Two timers of the same length are set and one is stopped, so once the first has fired the other
// would have had its time too.
TEST_F(ScriptSocketTest, TimedWaitsRunOnTheSessionObject) {
    int fired = 0;
    int stoppedFired = 0;
    auto& hooks = ModesHooks::current();
    hooks.afterSeconds(0.2, [&] { ++fired; });
    auto stop = hooks.afterSeconds(0.2, [&] { ++stoppedFired; });
    stop();
    EXPECT_EQ(fired, 0) << "not at once";
    EXPECT_TRUE(pump([&] { return fired == 1; }, 0.05));
    EXPECT_EQ(stoppedFired, 0);
    // Zero shows that the delays went to the live session and not to the list of recorded timers.
    EXPECT_EQ(runRecordedTimers(), 0) << "nothing was kept for the headless run";
}

// With a battle in view the manager declines by itself and returns to Idle. The filter lets "open:
// " lines through, so their absence from the expected list shows that no challenge view was
// opened.
TEST_F(ScriptSocketTest, AnInvitationDuringABattleIsDeclinedAsBusy) {
    ChallengeManager::init();
    // Replaces the hook for this test; TearDown restores the defaults.
    ModesHooks::current().currentViewType = [] { return ViewType::BATTLE; };
    std::vector<std::string> lines;
    for (const char* part :
         {R"js([{"push":{"message":"incomingChallenge",
                         "challenge":{"id":"c9","sender":{"id":1001},"receiver":{"id":1002}}}},
                {"wait":0.3}])js",
          R"js([{"wait":0.5},{"op":"ChallengeManager.getState"}])js"}) {
        const auto more = run(part);
        EXPECT_EQ(code, 0);
        lines.insert(lines.end(), more.begin(), more.end());
        for (const auto& frame : records.takePushes())
            server.push(frame);
    }
    EXPECT_EQ(only(lines, {"op ", "open: ", R"(sent: {"message":"declineChallenge")"}),
              (std::vector<std::string>{
                  R"(sent: {"message":"declineChallenge", "id":N, "challengeId":"c9", "reason":"PLAYER_BUSY"})",
                  "op ChallengeManager.getState: Idle",
              }));
}

}  // namespace
}  // namespace qm
