/*
 * Drives the records directly through handle and the take methods, with no server running and a
 * fixed clock passed in as a number. Small helpers build request frames and unpack the answers,
 * and each test starts from fresh records. The tests cover starting a run and choosing its
 * champion, searches and their due times, queued pushes, requests that get no frames, and how solo
 * results change a run.
 */
#include "server/mode_records.h"

#include <gtest/gtest.h>

namespace qm::testing {
namespace {
using json = nlohmann::json;

constexpr std::int64_t kAccount = 1001;
// A fixed time in milliseconds, so due times can be checked to the exact millisecond.
constexpr std::int64_t kNow = 1'800'000'000'000;

TestGameServer::Request request(json frame) {
    return {frame, frame.dump(), ""};
}
// The default id of 5 is the one the first test expects back in the reply.
TestGameServer::Request backend(const json& inner, int id = 5) {
    return request({{"message", "backendMessage"}, {"id", id}, {"content", inner}});
}
// The body of a status push; null for another frame.
json statusBody(const std::string& frame) {
    // The body starts right after the marker, which is 16 characters long; that is the offset
    // added below.
    const auto at = frame.find("#BODY_SEPARATOR#");
    return at == std::string::npos ? json() : json::parse(frame.substr(at + 16));
}
// Parses twice: the frame first, then the JSON text held in its "content".
json innerReply(const std::string& frame) {
    return json::parse(json::parse(frame)["content"].get<std::string>());
}

// ModeRecords holds a mutex and can't be copied or moved. Returning it by value works because the
// object is built directly in the caller's variable, so keep this a single return expression.
ModeRecords records(std::optional<double> match = std::nullopt) {
    return ModeRecords({.seekWaitSeconds = 90, .seekMatchSeconds = match,
                        .champions = {"champion_a", "champion_b", "champion_c"}});
}

// Checks the order as well as the content: the status push is frame 0 and the reply is frame 1.
TEST(ModeRecords, AStartedRunHasSevenOpponentsPushedBeforeTheReply) {
    auto modes = records();
    const auto frames = modes.handle(backend({{"message", "StartSolo"}, {"showFreeTicket", true}}),
                                     kAccount, kNow);
    ASSERT_EQ(frames.size(), 2u);
    const json run = statusBody(frames[0])["userSoloProgression"];
    ASSERT_TRUE(run.is_object()) << frames[0];
    EXPECT_EQ(run["timeStarted"], kNow);
    EXPECT_EQ(run["idChampion"], "");
    EXPECT_EQ(run["finished"], false);
    ASSERT_EQ(run["opponents"].size(), 7u);
    for (std::size_t i = 0; i < 7; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(run["opponents"][i]["status"], "NOT_PLAYED");
        // Three champions for seven opponents wrap around: index 3 is champion_a again, and so is
        // the boss at index 6.
        EXPECT_EQ(run["opponents"][i]["idChampion"], std::vector<std::string>(
                                                         {"champion_a", "champion_b", "champion_c"})[i % 3]);
    }
    // The boss has 40 health against 30 for the opponent before it.
    EXPECT_GT(run["opponents"][6]["health"], run["opponents"][5]["health"]) << "the boss is last";
    EXPECT_EQ(json::parse(frames[1])["id"], 5);
    EXPECT_EQ(innerReply(frames[1])["message"], "StartSoloResult");
    // The pushed run and the stored one must be equal, so a client and a later reader see the same
    // state.
    EXPECT_EQ(modes.runOf(kAccount), run);
    EXPECT_TRUE(modes.runOf(kAccount + 1).is_null()) << "runs are per account";
}

TEST(ModeRecords, TheRunsChampionIsSetAndPushed) {
    auto modes = records();
    // Sent before any "StartSolo", so the one frame is the failure and no status is pushed.
    const auto refused =
        modes.handle(backend({{"message", "SelectSoloChampion"}, {"idChampion", "c1"}}), kAccount, kNow);
    ASSERT_EQ(refused.size(), 1u);
    EXPECT_EQ(json::parse(refused[0])["result"], "NoRun");
    modes.handle(backend({{"message", "StartSolo"}}), kAccount, kNow);
    const auto frames =
        modes.handle(backend({{"message", "SelectSoloChampion"}, {"idChampion", "c1"}}), kAccount, kNow);
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(statusBody(frames[0])["userSoloProgression"]["idChampion"], "c1");
    EXPECT_EQ(innerReply(frames[1])["message"], "SelectSoloChampionResult");
}

TEST(ModeRecords, ASearchIsToldItsWaitAndCancelsOnlyWhileItRuns) {
    auto modes = records();
    // Returns the result code, or -99 if there is not exactly one frame. The real codes are 0 and
    // 1, so -99 fails every check below.
    const auto cancelled = [&](int id) {
        const auto frames = modes.handle(request({{"message", "cancelSeek"}, {"id", id}}), kAccount, kNow);
        return frames.size() == 1 ? json::parse(frames[0])["resultCode"].get<int>() : -99;
    };
    EXPECT_EQ(cancelled(1), 1) << "no search";
    const auto frames = modes.handle(
        request({{"message", "seekGame"}, {"id", 2}, {"seekData", {{"deckId", "d1"}}}}), kAccount, kNow);
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(json::parse(frames[0])["message"], "seekGameResult");
    EXPECT_EQ(json::parse(frames[1]), (json{{"message", "postSeekResult"}, {"secondsWait", 90}}));
    EXPECT_TRUE(modes.isSeeking(kAccount));
    // Looks an hour ahead. A search without a due time stays open, which the successful cancel
    // below relies on.
    EXPECT_TRUE(modes.takeDueMatches(kNow + 3'600'000).empty()) << "never matched without a delay";
    EXPECT_EQ(cancelled(3), 0);
    EXPECT_FALSE(modes.isSeeking(kAccount));
    // The cancel before this one removed the search, so a repeat finds nothing and gets 1 again.
    EXPECT_EQ(cancelled(4), 1);
}

TEST(ModeRecords, AMatchedSearchIsDueAfterItsDelay) {
    auto modes = records(2.0);
    modes.handle(request({{"message", "seekGame"}, {"id", 2}}), kAccount, kNow);
    // One millisecond before the two seconds are up nothing is due; at exactly 2000 the search is,
    // since the limit is inclusive.
    EXPECT_TRUE(modes.takeDueMatches(kNow + 1999).empty());
    EXPECT_EQ(modes.takeDueMatches(kNow + 2000),
              (std::vector<ModeRecords::DueMatch>{{.account = kAccount, .deckId = ""}}));
    EXPECT_FALSE(modes.isSeeking(kAccount)) << "the game ends the search";
    // Taking the match removed the search, so a later call can't start a second game from it.
    EXPECT_TRUE(modes.takeDueMatches(kNow + 9000).empty());

    // A new search after a finished one works as usual, and cancelling it drops its due time too.
    modes.handle(request({{"message", "seekGame"}, {"id", 3}}), kAccount, kNow);
    modes.handle(request({{"message", "cancelSeek"}, {"id", 4}}), kAccount, kNow);
    EXPECT_TRUE(modes.takeDueMatches(kNow + 9000).empty()) << "a cancelled search is not matched";
}

// The bot game is played with the deck the search was made with; a search that names none, or
// names it wrongly, leaves the choice to the game.
TEST(ModeRecords, AMatchKeepsTheDeckItsSearchNamed) {
    // The deckId here is the one expected in the match, empty where the search names no usable
    // deck.
    struct Case {
        const char* name;
        json seekData;
        std::string deckId;
    };
    const Case cases[] = {
        {.name = "the search's deck", .seekData = {{"deckId", "deck_oren"}}, .deckId = "deck_oren"},
        {.name = "a config beside it", .seekData = {{"deckId", "d2"}, {"configId", "7"}}, .deckId = "d2"},
        {.name = "no seek data", .seekData = nullptr, .deckId = ""},
        {.name = "a numeric deck id", .seekData = {{"deckId", 12}}, .deckId = ""},
        {.name = "seek data as text", .seekData = "deck_oren", .deckId = ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A delay of zero makes the search due at once, so it can be taken at the same kNow.
        auto modes = records(0.0);
        json frame{{"message", "seekGame"}, {"id", 2}};
        // A null in the table means the member is left out of the frame, not sent as null.
        if (!c.seekData.is_null())
            frame["seekData"] = c.seekData;
        modes.handle(request(frame), kAccount, kNow);
        EXPECT_EQ(modes.takeDueMatches(kNow),
                  (std::vector<ModeRecords::DueMatch>{{.account = kAccount, .deckId = c.deckId}}));
    }
}

// An object arrives as its dumped text and a string unchanged, without added quotes. The third
// request has no "frame" and must queue nothing, so two entries come out, in the order sent.
TEST(ModeRecords, ATestPushIsHandedToTheMainThreadAsItCame) {
    auto modes = records();
    const json frame{{"message", "friendNotification"}, {"type", "ONLINE"}};
    EXPECT_TRUE(modes.handle(request({{"message", "testPush"}, {"frame", frame}}), kAccount, kNow).empty());
    EXPECT_TRUE(modes.handle(request({{"message", "testPush"}, {"frame", "raw text"}}), kAccount, kNow).empty());
    EXPECT_TRUE(modes.handle(request({{"message", "testPush"}}), kAccount, kNow).empty());
    EXPECT_EQ(modes.takePushes(), (std::vector<std::string>{frame.dump(), "raw text"}));
    // The first call emptied the queue, so no frame is pushed twice.
    EXPECT_TRUE(modes.takePushes().empty());
}

// Covers both ways through: an unknown message inside a "backendMessage" and an unknown top-level
// one.
TEST(ModeRecords, OtherRequestsAreLeftToTheDefaults) {
    auto modes = records();
    EXPECT_TRUE(modes.handle(backend({{"message", "claim"}}), kAccount, kNow).empty());
    EXPECT_TRUE(modes.handle(request({{"message", "ping"}}), kAccount, kNow).empty());
}

// Plays each list of matches on a fresh run and checks only what the last one returned, so a case
// that expects a reward must finish with the boss win.
TEST(ModeRecords, SoloMatchesMarkTheRunAndEndItAfterTheBossOrAThirdLoss) {
    struct Match {
        int pos;
        bool won;
    };
    struct Case {
        const char* name;
        std::vector<Match> matches;
        // Four entries, compared with opponents 0, 1, 2 and 6.
        std::vector<std::string> states;  // of the first three opponents and the boss
        int loses;
        bool finished;
        int reward;  // CraftingEssence; 0: no reward
    };
    // Positions count from 0, so 6 is the boss. In the third case opponent 0 is lost to twice and
    // opponent 2 once: two are marked LOST, yet the count is 3 and the run ends.
    const Case cases[] = {
        {"a win marks the opponent", {{0, true}}, {"WON", "NOT_PLAYED", "NOT_PLAYED", "NOT_PLAYED"}, 0,
         false, 0},
        {"a loss costs a skull", {{1, false}}, {"NOT_PLAYED", "LOST", "NOT_PLAYED", "NOT_PLAYED"}, 1,
         false, 0},
        {"the third loss ends the run without a reward",
         {{0, false}, {0, false}, {2, false}}, {"LOST", "NOT_PLAYED", "LOST", "NOT_PLAYED"}, 3, true, 0},
        {"a boss win ends the run with its reward", {{0, true}, {1, true}, {6, true}},
         {"WON", "WON", "NOT_PLAYED", "WON"}, 0, true, 100},
        {"the reward does not count the wins", {{6, true}}, {"NOT_PLAYED", "NOT_PLAYED", "NOT_PLAYED", "WON"},
         0, true, 100},
        {"a boss loss ends the run too", {{6, false}}, {"NOT_PLAYED", "NOT_PLAYED", "NOT_PLAYED", "LOST"},
         1, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto modes = records();
        modes.handle(backend({{"message", "StartSolo"}}), kAccount, kNow);
        std::optional<ModeRecords::SoloEnd> end;
        for (const Match& m : c.matches)
            end = modes.endSoloMatch(kAccount, m.pos, m.won);
        // Stops here if the match was refused, since the next line reads through the optional.
        ASSERT_TRUE(end);
        const json& run = end->run;
        const std::vector<std::string> states = {run["opponents"][0]["status"], run["opponents"][1]["status"],
                                                 run["opponents"][2]["status"], run["opponents"][6]["status"]};
        EXPECT_EQ(states, c.states);
        EXPECT_EQ(run["loses"], c.loses);
        EXPECT_EQ(run["finished"], c.finished);
        // Zero stands for no reward; the other branch then checks that the run has no "reward"
        // member at all.
        if (c.reward) {
            EXPECT_EQ(end->reward["resources"], json({{"CraftingEssence", c.reward}}));
            EXPECT_EQ(end->reward["cardRewards"], json::parse(R"([{"card": {"id": "ally_griffon"}}])"))
                << "a card as the client reads one";
            // The returned run still holds the reward while the stored run has already dropped it.
            EXPECT_EQ(run["reward"], end->reward);
            EXPECT_FALSE(modes.runOf(kAccount).contains("reward")) << "the reward travels once";
        } else {
            EXPECT_TRUE(end->reward.is_null());
            EXPECT_FALSE(run.contains("reward"));
        }
    }
}

// Tries each refusal: no run yet, a position just past the end (7, where 6 is the last) and a
// negative one.
TEST(ModeRecords, SoloMatchesNeedARunAndAnOpponent) {
    auto modes = records();
    EXPECT_FALSE(modes.endSoloMatch(kAccount, 0, true));
    EXPECT_FALSE(modes.soloOpponent(kAccount, 0));
    modes.handle(backend({{"message", "StartSolo"}}), kAccount, kNow);
    EXPECT_FALSE(modes.endSoloMatch(kAccount, 7, true));
    EXPECT_FALSE(modes.soloOpponent(kAccount, -1));
    // Asserted first because the next line dereferences the result.
    ASSERT_TRUE(modes.soloOpponent(kAccount, 0));
    EXPECT_EQ((*modes.soloOpponent(kAccount, 0))["health"], 1) << "the first opponent is weak";
}

}  // namespace
}  // namespace qm::testing
