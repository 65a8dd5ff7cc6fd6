/*
 * Tests the wait before a server battle, the reading of the server's state answer, and the duties
 * that run beside a server battle. The tests play the server's part by setting link.flags and
 * posting notifications, then step the engine world by hand or call the duties' update. They judge
 * the outcome by the messages the link recorded, the calls ServerBattleHooks recorded, and whether
 * the checker component still exists. The hooks and the session store are shared by all tests, so
 * the fixture resets them before and after each one.
 */
#include "battle/flow/battle_start_checker.h"

#include <gtest/gtest.h>

#include "battle/flow/battle_controller.h"
#include "battle/flow/battle_info.h"
#include "battle/flow/battle_state_notification.h"
#include "battle/flow/battle_view.h"
#include "battle/flow/messages/game_message.h"
#include "battle/flow/moves/battle_moves_controller.h"
#include "battle/flow/recording_server_link.h"
#include "battle/flow/server_battle_duties.h"
#include "battle/flow/server_battle_hooks.h"
#include "battle/flow/view/headless_battle_screen.h"
#include "core/services/data_store.h"
#include "engine/log_capture.h"
#include "engine/test_support.h"

namespace qm {
namespace {

using Flags = BattleServerLink::RemoteGameFlags;

// The game-server messages the link was asked for, with the game time each went out at.
class TimedLink : public RecordingServerLink {
  public:
    std::vector<std::pair<std::string, double>> timed;
    void sendGameJoined() override {
        // The base call keeps the link's own record going, which other tests read through
        // sentNamed.
        RecordingServerLink::sendGameJoined();
        timed.emplace_back("gameJoined", engine::Time::time());
    }
    void requestBattleState() override {
        RecordingServerLink::requestBattleState();
        timed.emplace_back("getBattleState", engine::Time::time());
    }
};

class BattleStartCheckerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ServerBattleHooks::restoreDefaults();
        // A battle info left in the session by an earlier test could turn a cancelled challenge
        // into a versus battle.
        DataStore::session().clear();
    }
    void TearDown() override {
        ServerBattleHooks::restoreDefaults();
        DataStore::session().clear();
    }
    // Frames of 0.1 s for `seconds`.
    void run(double seconds) {
        // The added 0.5 rounds to the nearest frame, so a product that lands just under a whole
        // number does not lose one; 6 s gives 60 steps.
        for (int i = 0; i < static_cast<int>(seconds * 10 + 0.5); ++i)
            world.engine.step(0.1);
    }
    void begin() {
        BattleStartChecker::beginWaitForBattleStart(screen, link, [this] { ++starts; });
    }
    // Null once the component is destroyed, which is how the tests see that the wait is over.
    BattleStartChecker* checker() const {
        return host->gameObject().getComponent<BattleStartChecker>();
    }
    // Counts calls whose recorded text matches exactly, arguments included.
    int count(const std::string& call) const {
        int n = 0;
        for (const auto& c : ServerBattleHooks::calls)
            n += c == call;
        return n;
    }

    engine::LogCapture log;
    engine::testing::TestWorld world;
    // Members are built in the order they are declared, so the world must stand above the host it
    // creates, and the host above the screen that takes it.
    FlowTaskHost* host = world.engine.createObject("Battle")->addComponent<FlowTaskHost>();
    HeadlessBattleScreen screen{host};
    TimedLink link;
    int starts = 0;
};

TEST_F(BattleStartCheckerTest, RepeatsItsMessagesOnTheManualClockUntilTheGameMovesOn) {
    struct Case {
        const char* name;
        Flags flags;
        double seconds;
        std::vector<std::pair<std::string, double>> expected;
    };
    const Case cases[] = {
        // Sent at once, then each time the wait passes 2.7 s: 2.8 s and 5.6 s on 0.1 s frames.
        {.name = "an unjoined game says it joined three times in 6 s",
         .flags = {},
         .seconds = 6,
         .expected = {{"gameJoined", 0.0}, {"gameJoined", 2.8}, {"gameJoined", 5.6}}},
        // Nothing at once (already joined), then each time the wait passes 5 s.
        {.name = "a joined game asks for the battle state twice in 11 s",
         .flags = {.joined = true},
         .seconds = 11,
         .expected = {{"getBattleState", 5.1}, {"getBattleState", 10.2}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        link.timed.clear();
        // Must be set before begin, which leaves the battle at once when the link has no flags.
        link.flags = c.flags;
        // The engine clock runs on from case to case, so the send times are compared with this
        // start and not with zero.
        const double start = engine::Time::time();
        begin();
        run(c.seconds);
        ASSERT_EQ(link.timed.size(), c.expected.size());
        for (std::size_t i = 0; i < c.expected.size(); ++i) {
            EXPECT_EQ(link.timed[i].first, c.expected[i].first);
            // The tolerance is a tenth of a frame: it absorbs rounding in the summed time but
            // still catches a message sent one frame early or late.
            EXPECT_NEAR(link.timed[i].second - start, c.expected[i].second, 0.01);
        }
        ASSERT_NE(checker(), nullptr);
        // No event ends these waits, so the case stops its checker by hand. The step that follows
        // lets the destroy take effect before the next case adds a new component.
        checker()->stop("next case");
        world.engine.step(0.1);
    }
}

TEST_F(BattleStartCheckerTest, AStartedOrFinishedGameStartsAtOnceWithoutAPopup) {
    for (const Flags flags : {Flags{.joined = true, .started = true}, Flags{.finished = true}}) {
        SCOPED_TRACE(flags.started ? "started" : "finished");
        ServerBattleHooks::calls.clear();
        starts = 0;
        link.flags = flags;
        begin();
        // No frame has run yet, so the callback must have been called inside begin.
        EXPECT_EQ(starts, 1);
        EXPECT_EQ(checker(), nullptr);
        EXPECT_EQ(count("showLoadingPopup(battle_waiting_for_opponent)"), 0);
    }
}

TEST_F(BattleStartCheckerTest, WithoutARemoteGameTheBattleIsLeft) {
    // The test sets no flags, so the link reports no remote game.
    begin();
    EXPECT_EQ(starts, 0);
    EXPECT_EQ(checker(), nullptr);
    EXPECT_TRUE(log.contains("Couldn't start checker because WSGame is null"));
    EXPECT_EQ(count("exitBattleAbruptly()"), 1);
}

TEST_F(BattleStartCheckerTest, TheStartEventStartsTheBattleOnceAndEndsTheWait) {
    link.flags = Flags{.joined = true};
    begin();
    EXPECT_EQ(count("showLoadingPopup(battle_waiting_for_opponent)"), 1);
    link.declareBattleStarted();
    // A second start event after the declaration. The callback was taken and the observers were
    // removed at the first one, so the count stays at 1.
    NotificationManager::post(NotificationManager::REMOTE_BATTLE_STARTED_EVENT);
    world.engine.step(0.1);
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(count("hideLoadingPopup()"), 1);
    EXPECT_EQ(checker(), nullptr);
}

TEST_F(BattleStartCheckerTest, AGameThatFinishedBeforeItStartedIsDeclaredStarted) {
    link.flags = Flags{};
    begin();
    // Set after begin so that update meets the finished flag, and not the early exit of
    // beginWaitForBattleStart.
    link.flags->finished = true;
    world.engine.step(0.1);
    EXPECT_TRUE(link.flags->started);
    EXPECT_EQ(starts, 1);
    // The component asked for its own destruction during the last frame; one more step makes sure
    // it is gone.
    world.engine.step(0.1);
    EXPECT_EQ(checker(), nullptr);
}

TEST_F(BattleStartCheckerTest, ALoginSaysAgainThatTheClientJoined) {
    link.flags = Flags{};
    begin();
    ASSERT_EQ(link.sentNamed("gameJoined").size(), 1u);
    NotificationManager::post(BattleStartChecker::LOGIN_SUCCESS);
    EXPECT_EQ(link.sentNamed("gameJoined").size(), 2u);
    // Once the flag says joined, sendGameJoined returns before it sends, so the next login adds
    // nothing.
    link.flags->joined = true;
    NotificationManager::post(BattleStartChecker::LOGIN_SUCCESS);
    EXPECT_EQ(link.sentNamed("gameJoined").size(), 2u);
}

TEST_F(BattleStartCheckerTest, ACancelledGameIsLeftOrOffersToSeekAgainInVersus) {
    struct Case {
        const char* name;
        std::string leaderboard;
        const char* expectedCall;
    };
    const Case cases[] = {
        {.name = "a versus battle offers the yes/no choice",
         .leaderboard = "versus",
         .expectedCall = "showYesNoPopup(battle_cancelled_title, battle_cancelled_body, "
                         "battle_cancelled_cancel_button, battle_cancelled_seek_again_button)"},
        {.name = "a challenge is left with the cancellation text",
         .leaderboard = "",
         .expectedCall = "exitBattleAbruptly(battle_cancelled_body)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ServerBattleHooks::calls.clear();
        auto info = std::make_shared<BattleInfo>();
        info->leaderboardId = c.leaderboard;
        // Makes this info the active battle, whose leaderboardId decides between the yes/no popup
        // and leaving.
        DataStore::session().UpdateOrAddData(info);
        link.flags = Flags{};
        begin();
        // update sees the flag on the next frame, calls onBattleCancelled and then stop, so the
        // message and the hidden loading popup both belong to that one frame.
        link.flags->cancelled = true;
        world.engine.step(0.1);
        EXPECT_EQ(count(c.expectedCall), 1);
        EXPECT_EQ(count("hideLoadingPopup()"), 1);
        EXPECT_EQ(starts, 0);
        world.engine.step(0.1);
        EXPECT_EQ(checker(), nullptr);
    }
}

TEST(BattleStateNotification, ReadsEachFlagAndTakesAMissingOrOddKeyAsFalse) {
    const BattleStateNotification full(nlohmann::json{
        {"battleStarted", true}, {"challengerJoined", false}, {"challengedJoined", true}});
    EXPECT_TRUE(full.battleStarted);
    EXPECT_FALSE(full.challengerJoined);
    EXPECT_TRUE(full.challengedJoined);
    // A text value is no boolean, so it reads as false instead of throwing.
    const BattleStateNotification odd(nlohmann::json{{"battleStarted", "yes"}});
    EXPECT_FALSE(odd.battleStarted);
    EXPECT_FALSE(odd.challengedJoined);
    // A bare number is not an object, so no key is looked up at all.
    EXPECT_FALSE(BattleStateNotification(nlohmann::json(3)).challengerJoined);
}

// Adds a controller set up for a server battle to the checker's fixture; tests that want the local
// engine set useLocalEngine themselves.
class ServerBattleDutiesTest : public BattleStartCheckerTest {
  protected:
    void SetUp() override {
        BattleStartCheckerTest::SetUp();
        controller.useLocalEngine = false;
        controller.setServerLink(&link);
    }
    BattleController controller;
};

TEST_F(ServerBattleDutiesTest, AFinishedRemoteGameIsLeftFiveSecondsLaterOnce) {
    ServerBattleDuties duties(screen, controller);
    link.flags = Flags{.joined = true, .started = true};
    for (int i = 0; i < 20; ++i)
        duties.update(0.1);
    // Negative as long as the remote game has not finished, here after 2 s of a running game.
    EXPECT_LT(duties.finishedFor(), 0);
    link.flags->finished = true;
    duties.update(0.1);
    // The update above noticed the finish. These 49 add 4.9 s, still short of five, and the two
    // that follow pass the limit however the sum of the steps is rounded.
    for (int i = 0; i < 49; ++i)
        duties.update(0.1);
    EXPECT_FALSE(duties.hasLeft());
    duties.update(0.1);
    duties.update(0.1);
    EXPECT_TRUE(duties.hasLeft());
    // One more second must not leave the battle a second time.
    for (int i = 0; i < 10; ++i)
        duties.update(0.1);
    EXPECT_EQ(count("leaveBattle()"), 1);
}

TEST_F(ServerBattleDutiesTest, DutiesThatOutliveTheirBusLeaveItAlone) {
    NotificationManager first, second;
    NotificationManager* current = &first;
    // The source returns whatever current points to, so the test can take the bus away or swap it
    // while duties exist.
    NotificationManager::setInstanceSource([&current] { return current; });
    {
        ServerBattleDuties duties(screen, controller);
        EXPECT_EQ(first.observerCount(ServerBattleDuties::WS_ON_CLOSE), 1u);
        current = nullptr;  // the session's bus is gone, as at quit
    }
    // The destructor found that its bus was no longer the current one and removed nothing, so the
    // observer is still counted.
    EXPECT_EQ(first.observerCount(ServerBattleDuties::WS_ON_CLOSE), 1u) << "the gone bus is not touched";
    EXPECT_EQ(first.observerCount(NotificationManager::REMOTE_TIMER_RESET_EVENT), 1u) << "nor by the timers";
    current = &second;
    {
        ServerBattleDuties duties(screen, controller);
        EXPECT_EQ(second.observerCount(ServerBattleDuties::WS_ON_CLOSE), 1u);
    }
    EXPECT_EQ(second.observerCount(ServerBattleDuties::WS_ON_CLOSE), 0u) << "the live bus is told";
    EXPECT_EQ(second.observerCount(NotificationManager::REMOTE_TIMER_RESET_EVENT), 0u);
    // The source holds a reference to the local variable current, so it has to be taken out before
    // the test returns.
    NotificationManager::setInstanceSource({});
}

TEST_F(ServerBattleDutiesTest, ABattleOverHereOrOnTheLocalEngineIsNeverLeftByTheDuty) {
    for (const bool local : {true, false}) {
        SCOPED_TRACE(local ? "local engine" : "battle over");
        ServerBattleHooks::calls.clear();
        controller.useLocalEngine = local;
        // Set to the opposite of local, so each round has a single reason to stay: the local
        // engine, or a battle that is over here.
        controller.battleFinished = !local;
        ServerBattleDuties duties(screen, controller);
        link.flags = Flags{.started = true, .finished = true};
        // Ten seconds, twice the delay after which a server battle would be left.
        for (int i = 0; i < 100; ++i)
            duties.update(0.1);
        EXPECT_EQ(count("leaveBattle()"), 0);
    }
}

TEST_F(ServerBattleDutiesTest, AClosedConnectionCancelsThePendingMovesOfAServerBattleOnly) {
    for (const bool local : {false, true}) {
        SCOPED_TRACE(local ? "local engine" : "server battle");
        controller.useLocalEngine = local;
        std::vector<bool> answers;
        auto& pending = controller.getMovesController()->pendingMoves;
        // The move's callback notes how it was answered; a cancelled move is answered with false.
        pending.Add(std::make_shared<BattleMove>(std::make_shared<GameMessage>(),
                                                 [&answers](bool ok) { answers.push_back(ok); }));
        {
            // The inner block ends the duties before the second close is posted, which shows that
            // their destructor removed the observer.
            ServerBattleDuties duties(screen, controller);
            NotificationManager::post(ServerBattleDuties::WS_ON_CLOSE);
        }
        // Gone with the duties: a later close reaches nothing.
        NotificationManager::post(ServerBattleDuties::WS_ON_CLOSE);
        EXPECT_EQ(answers, local ? std::vector<bool>{} : std::vector<bool>{false});
        // On the local engine the move is still pending. Cancelling it here lets its callback run
        // while the answers it refers to still exist.
        pending.CancelAll();
    }
}

TEST_F(ServerBattleDutiesTest, OpeningWaitsForTheServerUnlessTheBattleIsLocal) {
    int opened = 0;
    link.flags = Flags{};
    {
        ServerBattleDuties duties(screen, controller);
        duties.open([&] { ++opened; });
        EXPECT_EQ(opened, 0);
        EXPECT_NE(checker(), nullptr);
        // Ends the first wait, so the local half below does not begin with a checker still
        // waiting.
        checker()->stop("done");
    }
    controller.useLocalEngine = true;
    ServerBattleDuties local(screen, controller);
    // On the local engine open runs the callback before it returns, with no frame in between.
    local.open([&] { ++opened; });
    EXPECT_EQ(opened, 1);
}

}  // namespace
}  // namespace qm
