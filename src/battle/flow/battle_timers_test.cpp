// The turn and conjure timers: the tick timer, the controller's durations, the count-down
// component and the server battle's timer duties.
#include <gtest/gtest.h>

#include "battle/flow/actions/action_select_revealed_card.h"
#include "battle/flow/actions/action_show_revealed_cards.h"
#include "battle/flow/controller_fixture.h"
#include "battle/flow/game_timer.h"
#include "battle/flow/messages/game_message.h"
#include "battle/flow/moves/battle_moves_controller.h"
#include "battle/flow/recording_server_link.h"
#include "battle/flow/server_battle_duties.h"
#include "battle/flow/server_battle_timers.h"
#include "battle/flow/tick_timer.h"
#include "battle/flow/timer_reset_notification.h"
#include "battle/rules/state/game_instance.h"
#include "core/services/date_utils.h"
#include "core/services/notification_manager.h"

namespace qm {
namespace {

constexpr std::int64_t kStart = 1767225600000;  // 2026-01-01 00:00:00 UTC

// DateUtils' clock on a hand-moved time, and the TICK_TIMER_UPDATED posts counted.
class ManualUtc {
  public:
    // The clock and the counter both refer to this object, so it must stay in place until the
    // destructor has taken them out again.
    ManualUtc() {
        DateUtils::setClock([this] { return now; });
        NotificationManager::Instance()->addObserver(TickTimer::TICK_TIMER_UPDATED, counter_);
    }
    ~ManualUtc() {
        NotificationManager::Instance()->removeObserver(TickTimer::TICK_TIMER_UPDATED, counter_);
        DateUtils::setClock(nullptr);
    }
    // Works in whole milliseconds and cuts off any smaller part.
    void advance(double seconds) { now += static_cast<std::int64_t>(seconds * 1000); }
    // A negative number gives a date that has already passed, which tests use to make a timer
    // expire at its next tick.
    DateTime in(double seconds) const {
        return DateUtils::fromUnixMilliseconds(now + static_cast<std::int64_t>(seconds * 1000));
    }

    std::int64_t now = kStart;
    int updates = 0;

  private:
    // Kept as a member so that the constructor and the destructor hand the bus the same callback.
    NotificationCallback counter_{[this] { ++updates; }};
};

TEST(TickTimer, ReportsItsDeadlineOnceUntilARearm) {
    ManualUtc clock;
    TickTimer timer;
    EXPECT_FALSE(timer.tick()) << "never armed";
    timer.reset(10, 7, false);
    clock.advance(9.9);
    EXPECT_FALSE(timer.tick());
    // 9.9 s and 0.1 s bring the clock to the 10 s deadline exactly, so the deadline itself counts
    // as expired and not just the time after it.
    clock.advance(0.1);
    EXPECT_TRUE(timer.tick()) << "at the deadline";
    EXPECT_FALSE(timer.tick());
    clock.advance(30);
    EXPECT_FALSE(timer.tick()) << "reported already";
    // The remaining time goes on below zero and does not stop there.
    EXPECT_LT(timer.timeRemaining(), 0);

    timer.restart(clock.in(-5), 8);
    EXPECT_TRUE(timer.tick()) << "a past deadline fires at the next tick";
    EXPECT_FALSE(timer.tick());
    // Arming by activate also clears the report of the earlier deadline, so tick can return true
    // once more.
    timer.activate(clock.in(1), 9);
    EXPECT_FALSE(timer.tick());
    clock.advance(1);
    EXPECT_TRUE(timer.tick());
    EXPECT_EQ(timer.userId, 9);
}

TEST(TickTimer, EveryChangePostsTheUpdate) {
    ManualUtc clock;
    TickTimer timer(15);
    timer.reset(60, 1, false);
    timer.restart(clock.in(30), 2);
    // Follows another restart directly. The forms that name a user are not refused for that, or
    // the count below would be 3.
    timer.restart(20.0, 3);
    timer.activate(clock.in(5), 4);
    // A tick that finds nothing expired posts no update, so the count stays at the four changes.
    EXPECT_FALSE(timer.tick());
    EXPECT_EQ(clock.updates, 4);
    // The last change decides the deadline: activate set it 5 s after the start.
    EXPECT_EQ(DateUtils::toUnixMilliseconds(timer.endDate()), kStart + 5000);
}

TEST(TickTimer, RestartIsRefusedTwiceAndNearTheEndOfAFullDuration) {
    struct Case {
        const char* name;
        bool reduced;
        double elapsed;  // of a 30 s reset, threshold 15 s
        bool accepted;
    };
    // The time left is 30 minus the elapsed seconds. 10 s is under the threshold of 15 and is
    // refused, exactly 15 is still accepted, and a reduced duration is accepted with 10 s left.
    const Case cases[] = {
        {.name = "10 s left of a full duration", .reduced = false, .elapsed = 20, .accepted = false},
        {.name = "exactly the threshold left", .reduced = false, .elapsed = 15, .accepted = true},
        {.name = "20 s left", .reduced = false, .elapsed = 10, .accepted = true},
        {.name = "10 s left of a reduced duration", .reduced = true, .elapsed = 20, .accepted = true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ManualUtc clock;
        TickTimer timer(15);
        timer.reset(30, 5, c.reduced);
        clock.advance(c.elapsed);
        EXPECT_EQ(timer.canRestart(), c.accepted);
        EXPECT_EQ(timer.restart(), c.accepted);
        if (!c.accepted) {
            // A refused restart leaves the deadline where it was.
            EXPECT_NEAR(timer.timeRemaining(), 30 - c.elapsed, 1e-9);
            continue;
        }
        // The last reset's duration from now, and only once.
        EXPECT_NEAR(timer.timeRemaining(), 30, 1e-9);
        EXPECT_TRUE(timer.restarted());
        // The timer counts as restarted now, so both the plain form and the one with a duration
        // are refused until the next reset.
        EXPECT_FALSE(timer.restart());
        EXPECT_FALSE(timer.restart(40));
        timer.reset(30, 5, c.reduced);
        EXPECT_TRUE(timer.restart(40)) << "a reset allows the next restart";
        EXPECT_NEAR(timer.timeRemaining(), 40, 1e-9);
    }
}

class BattleTimersTest : public flowtest::ControllerFixture {
  protected:
    void SetUp() override {
        // Gives each side one card in its pile; the revealed choice test takes that card.
        makeBattle({{"a", {{"pile", {{{"id", "ap"}}}}}}, {"b", {{"pile", {{{"id", "bp"}}}}}}});
    }
    engine::LogCapture log;
    // Installed for the whole test, so the controller's timers run on the hand-moved time.
    ManualUtc clock;
};

TEST_F(BattleTimersTest, TheTurnDurationFollowsTheAwayCountOfTheUserOfTurn) {
    struct Case {
        const char* name;
        int actualTurn;
        int afkOfTurn;     // the user of turn, side a
        int afkOfOther;    // side b, whom the reset names
        double duration;
        bool reduced;
        const char* line;  // the info line, empty for none
    };
    // With one idle turn the full 60 s shrink to 45, with three to 25. Turn 0 also has 25 s, but
    // as its normal length, so it is not marked as reduced.
    const Case cases[] = {
        {.name = "turn 0 ignores the away count", .actualTurn = 0, .afkOfTurn = 3, .afkOfOther = 0,
         .duration = 25, .reduced = false, .line = ""},
        {.name = "present", .actualTurn = 1, .afkOfTurn = 0, .afkOfOther = 2, .duration = 60,
         .reduced = false, .line = ""},
        {.name = "one idle turn", .actualTurn = 1, .afkOfTurn = 1, .afkOfOther = 0,
         .duration = 45, .reduced = true, .line = "for 1 turns. Reducing turn duration to 45"},
        {.name = "three idle turns", .actualTurn = 5, .afkOfTurn = 3, .afkOfOther = 0,
         .duration = 25, .reduced = true, .line = "for 3 turns. Reducing turn duration to 25"},
        {.name = "a negative count counts as present", .actualTurn = 2, .afkOfTurn = -1,
         .afkOfOther = 1, .duration = 60, .reduced = false, .line = ""},
    };
    attach(false);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        board.battle->actualTurn = c.actualTurn;
        board.battle->turn = Turn::CHALLENGER;
        board.a->afkTurns = c.afkOfTurn;
        board.b->afkTurns = c.afkOfOther;
        // Without this, a line logged by an earlier case could answer the checks on the log below.
        log.clear();
        // Names side b although it is side a's turn. This shows that the duration comes from the
        // away count of the user of turn, while the timer's userId is the one passed in.
        controller.resetTurnTimer(board.b->userId());
        const TickTimer& timer = controller.turnTimer();
        EXPECT_NEAR(timer.timeRemaining(), c.duration, 1e-9);
        EXPECT_EQ(timer.isReducedTime(), c.reduced);
        EXPECT_EQ(timer.userId, board.b->userId());
        EXPECT_FALSE(timer.restarted());
        if (*c.line)
            EXPECT_TRUE(log.contains("User " + idOf(board.a) + " has been afk " + c.line))
               ;
        else
            EXPECT_FALSE(log.contains("has been afk"));
    }
}

TEST_F(BattleTimersTest, InitGivesTheStartingUserTheStartingHandsTime) {
    recordMoves();
    // The challenged side begins, so the timer must belong to side b.
    board.battle->initialTurn = Turn::CHALLENGED;
    controller.init(&screen, board.battle, false);
    EXPECT_EQ(controller.turnTimer().userId, board.b->userId());
    EXPECT_NEAR(controller.tickTimeRemaining(), 25, 1e-9);
    // The date is written as digits down to the millisecond: midnight of the start date plus 25 s.
    EXPECT_EQ(controller.getTurnEndDate(), "20260101000025000");
    EXPECT_GE(clock.updates, 1);
}

TEST_F(BattleTimersTest, AServerDeadlineInAResultMovesTheTurnTimer) {
    recordMoves();
    controller.init(&screen, board.battle, false);
    // The call goes to the moves controller, which must hand the deadline on to the battle
    // controller's turn timer.
    controller.getMovesController()->restartTurnTimer(clock.in(42), board.b->userId());
    EXPECT_NEAR(controller.turnTimer().timeRemaining(), 42, 1e-9);
    EXPECT_EQ(controller.turnTimer().userId, board.b->userId());
    // A deadline given from outside also uses up the restart, so a plain restart would be refused
    // until the next reset.
    EXPECT_TRUE(controller.turnTimer().restarted());
}

TEST_F(BattleTimersTest, TheConjureTimerIsCurrentWhileItExists) {
    attach(false);
    EXPECT_FALSE(controller.restartConjureTimer()) << "none yet";
    // A deadline for a conjure timer that does not exist is dropped and creates none.
    controller.restartConjureTimer(clock.in(3), 9);
    EXPECT_FALSE(controller.usingConjureTimer());

    controller.resetTurnTimer(board.a->userId());
    for (const bool playing : {true, false}) {
        SCOPED_TRACE(playing ? "in the playing phase" : "outside it");
        controller.SetBattleState(playing ? BattleState::STATE_PLAY_TURN
                                          : BattleState::STATE_BEGIN_TURN);
        controller.startConjureTimer(board.b->userId());
        ASSERT_TRUE(controller.usingConjureTimer());
        // Compares addresses, since two timers with equal values would not prove which one is
        // current.
        EXPECT_EQ(&controller.currentTimer(), controller._conjureTimer.get());
        // The duration depends on the phase in which the choice begins: 20 s while playing a turn,
        // 30 s otherwise.
        EXPECT_NEAR(controller.tickTimeRemaining(), playing ? 20 : 30, 1e-9);
        EXPECT_EQ(controller.currentTimer().restartThreshold(), 5);

        // A server deadline moves the turn timer only.
        controller.restartTurnTimer(clock.in(50), board.a->userId());
        EXPECT_NEAR(controller.turnTimer().timeRemaining(), 50, 1e-9);
        // The current timer is still the conjure timer, so the time shown does not follow the turn
        // timer's new deadline.
        EXPECT_NEAR(controller.tickTimeRemaining(), playing ? 20 : 30, 1e-9);

        controller.restartConjureTimer(clock.in(12), board.b->userId());
        EXPECT_NEAR(controller.tickTimeRemaining(), 12, 1e-9);
        controller.stopConjureTimer();
        EXPECT_FALSE(controller.usingConjureTimer());
        // The turn timer kept its own deadline meanwhile and becomes current again.
        EXPECT_EQ(&controller.currentTimer(), &controller.turnTimer());
    }
    // One start for each round of the loop; the restarts and stops did not change the count.
    EXPECT_EQ(controller.conjureTimersStarted(), 2u);
}

TEST_F(BattleTimersTest, TheConjureRestartUsesTheConjureDurationOnce) {
    attach(false);
    controller.SetBattleState(BattleState::STATE_PLAY_TURN);
    controller.startConjureTimer(board.a->userId());
    // Leaves 12 s of 20, above the threshold of 5, so the restart is accepted and gives the full
    // 20 s back.
    clock.advance(8);
    EXPECT_TRUE(controller.restartConjureTimer());
    EXPECT_NEAR(controller.tickTimeRemaining(), 20, 1e-9);
    EXPECT_FALSE(controller.restartConjureTimer());
}

TEST_F(BattleTimersTest, AReturningIdleUserGetsFifteenSecondsMoreOnAFullTimer) {
    attach(false);
    board.battle->actualTurn = 3;
    // Two idle turns make the coming turn a reduced one.
    board.a->afkTurns = 2;
    controller.resetTurnTimer(board.a->userId());
    clock.advance(5);
    // Taken after the reset, so the check below counts the extension alone.
    const int before = clock.updates;
    log.clear();
    controller.addTurnTimeAfterUserReturns(board.a->userId());
    // The reduced turn began with 25 s: 5 are used and 15 added, which gives 35.
    EXPECT_NEAR(controller.turnTimer().timeRemaining(), 35, 1e-9);
    // The extended timer counts as a full one again, so the restart threshold applies to it.
    EXPECT_FALSE(controller.turnTimer().isReducedTime());
    EXPECT_EQ(clock.updates, before + 1);
    EXPECT_TRUE(log.contains("Turn timer extended to 35 after user action while being afk"))
       ;
}

TEST_F(BattleTimersTest, ARevealedChoiceOfTheSideNotOfTurnRunsTheConjureTimerUntilTheChoice) {
    attach(false);
    controller.SetBattleState(BattleState::STATE_PLAY_TURN);
    board.battle->turn = Turn::CHALLENGER;
    // Side a has the turn, so its choice runs on the turn timer, while the choice of side b needs
    // a timer of its own.
    for (GameUser* chooser : {board.a, board.b}) {
        SCOPED_TRACE(chooser == board.a ? "the user of turn" : "the other side");
        auto card = chooser->pileCards.front();
        // The card has to be revealed before the show action runs, because that action presents
        // the cards the user has revealed.
        chooser->revealCard(card);
        auto show = std::make_shared<ActionShowRevealedCards>(&controller);
        show->Init(chooser);
        show->Execute();
        EXPECT_EQ(controller.usingConjureTimer(), chooser == board.b);
        auto select = std::make_shared<ActionSelectRevealedCard>(&controller, chooser, card, "");
        select->Execute();
        // Holds for both sides: the selection ends side b's conjure timer, and side a never had
        // one.
        EXPECT_FALSE(controller.usingConjureTimer());
    }
}

TEST(GameTimer, CallsBackOnceWhenItsTimeIsUsedUp) {
    engine::testing::TestWorld world;
    auto* object = world.engine.createObject("Bubble");
    std::vector<float> calls;
    GameTimer* timer = GameTimer::start(
        object, 0.5f, [&calls](GameTimer& t) { calls.push_back(t.timeRemaining); }, false);
    ASSERT_NE(timer, nullptr);
    EXPECT_TRUE(timer->running);
    // Four frames use 0.4 s of the 0.5 s, so no callback may have come yet. The five frames
    // further down go well past the end and would also reveal a second call.
    for (int i = 0; i < 4; ++i)
        world.engine.step(0.1);
    EXPECT_TRUE(calls.empty());
    for (int i = 0; i < 5; ++i)
        world.engine.step(0.1);
    ASSERT_EQ(calls.size(), 1u);
    // The callback runs after the time was counted down, so it sees a remaining time of zero or
    // less.
    EXPECT_LE(calls[0], 0.0f);
    EXPECT_FALSE(timer->running);
    EXPECT_EQ(object->getComponent<GameTimer>(), timer) << "kept without destroyOnFinish";

    // Again on the same component, then stopped before its end: no callback.
    timer->start(0.3f, [&calls](GameTimer&) { calls.push_back(-1); }, false);
    world.engine.step(0.1);
    // Stopped after one frame of its 0.3 s. The five frames that follow would have ended it, so a
    // callback could not go unnoticed.
    timer->stop();
    for (int i = 0; i < 5; ++i)
        world.engine.step(0.1);
    EXPECT_EQ(calls.size(), 1u);
    EXPECT_FALSE(timer->running);
}

TEST(GameTimer, IsDestroyedWhenAskedAndRefusesBadStarts) {
    engine::LogCapture log;
    engine::testing::TestWorld world;
    auto* object = world.engine.createObject("Fade");
    int calls = 0;
    // Zero is a valid time: the timer is created and calls back once the world is stepped.
    ASSERT_NE(GameTimer::start(object, 0.f, [&calls](GameTimer&) { ++calls; }, true), nullptr);
    world.engine.step(0.1);
    // A second frame gives the component time to be destroyed, and would show a repeated callback.
    world.engine.step(0.1);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(object->getComponent<GameTimer>(), nullptr);

    // With no object to carry the component the start fails with a null result and a log line, and
    // does not crash.
    EXPECT_EQ(GameTimer::start(nullptr, 1.f, nullptr, false), nullptr);
    EXPECT_TRUE(log.contains("Timer could not start"));
    log.clear();
    EXPECT_EQ(GameTimer::start(object, -1.f, nullptr, false), nullptr);
    EXPECT_TRUE(log.contains("Timer could not start. time is < 0 (-1)"));
    // The refused start must not leave an idle component behind on the object.
    EXPECT_EQ(object->getComponent<GameTimer>(), nullptr);

    // A date already past counts down from 0.
    GameTimer* late = GameTimer::start(object, DateTime{2000, 1, 1, 0, 0, 0, 0},
                                       [&calls](GameTimer&) { ++calls; }, false);
    ASSERT_NE(late, nullptr);
    // Held at zero, since a negative time would be refused as in the case above.
    EXPECT_EQ(late->time, 0.f);
}

class ServerBattleTimersTest : public BattleTimersTest {
  protected:
    void SetUp() override {
        // The base setup makes the battle that the lines below attach and use, so it has to run
        // first.
        BattleTimersTest::SetUp();
        link.remoteGame = true;
        link.remoteGameFinished = false;
        controller.setServerLink(&link);
        attach(false);
        controller.getMovesController()->startComponents(controller);
        // Puts the battle in the playing phase, where a conjure timer lasts 20 s.
        controller.SetBattleState(BattleState::STATE_PLAY_TURN);
    }
    // Adds a pending move that notes its answer, so a cancelled move shows up as one false in
    // answers.
    void pend() {
        controller.getMovesController()->pendingMoves.Add(std::make_shared<BattleMove>(
            std::make_shared<GameMessage>(), [this](bool ok) { answers.push_back(ok); }));
    }
    // A null type sends a notice without one, which the timers take as meant for the turn timer.
    static void notice(std::int64_t user, const DateTime& end, const char* type) {
        NotificationManager::post(
            NotificationManager::REMOTE_TIMER_RESET_EVENT,
            TimerResetNotification(user, end, 0,
                                   type ? std::optional<std::string>(type) : std::nullopt));
    }
    RecordingServerLink link;
    std::vector<bool> answers;
};

TEST_F(ServerBattleTimersTest, AnExpiredTimerCancelsThePendingMovesAndPollsOnce) {
    ServerBattleTimers timers(controller);
    controller.resetTurnTimer(board.a->userId());
    pend();
    // Time has not moved since the reset, so nothing may be cancelled yet.
    timers.update();
    EXPECT_TRUE(answers.empty());
    clock.advance(25);
    timers.update();
    // The timer reports its deadline once, so this second update must neither cancel nor poll
    // again.
    timers.update();
    EXPECT_EQ(answers, std::vector<bool>{false});
    EXPECT_EQ(link.remotePolls, 1);
    EXPECT_EQ(timers.expiries(), 1);
}

TEST_F(ServerBattleTimersTest, NothingExpiresOnceTheBattleOrTheRemoteGameIsOver) {
    struct Case {
        const char* name;
        bool localEngine = false, battleFinished = false, gameOver = false,
             remoteFinished = false;
    };
    const Case cases[] = {
        {.name = "local engine", .localEngine = true},
        {.name = "battle finished", .battleFinished = true},
        {.name = "game over", .gameOver = true},
        {.name = "remote game finished", .remoteFinished = true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // All four conditions are written in each round, so none is left over from the case
        // before.
        controller.useLocalEngine = c.localEngine;
        controller.battleFinished = c.battleFinished;
        board.battle->gameOver = c.gameOver;
        link.remoteGameFinished = c.remoteFinished;
        // A new object for each case, so its count of expiries starts at zero.
        ServerBattleTimers timers(controller);
        // The deadline is already past, so without the condition under test the first update would
        // count an expiry and poll.
        controller.restartTurnTimer(clock.in(-1), board.a->userId());
        timers.update();
        EXPECT_EQ(timers.expiries(), 0);
        EXPECT_EQ(link.remotePolls, 0);
    }
}

TEST_F(ServerBattleTimersTest, TimerNoticesMoveTheTimerTheyName) {
    ServerBattleTimers timers(controller);
    board.battle->actualTurn = 4;
    // Set behind actualTurn, so that the notice visibly brings startedTurn up from 2 to 4.
    board.battle->startedTurn = 2;
    notice(board.b->userId(), clock.in(33), nullptr);
    EXPECT_EQ(board.battle->startedTurn, 4);
    EXPECT_NEAR(controller.turnTimer().timeRemaining(), 33, 1e-9);
    EXPECT_EQ(controller.turnTimer().userId, board.b->userId());

    // A conjure notice without a conjure timer moves nothing.
    board.battle->actualTurn = 5;
    notice(board.a->userId(), clock.in(7), "TIMER_TYPE_CONJURE");
    // Still 4 although actualTurn is 5 by now: the conjure notice did not count as the start of a
    // turn.
    EXPECT_EQ(board.battle->startedTurn, 4);
    EXPECT_NEAR(controller.turnTimer().timeRemaining(), 33, 1e-9);

    controller.startConjureTimer(board.a->userId());
    notice(board.a->userId(), clock.in(7), "TIMER_TYPE_CONJURE");
    EXPECT_NEAR(controller.tickTimeRemaining(), 7, 1e-9);
    EXPECT_NEAR(controller.turnTimer().timeRemaining(), 33, 1e-9);
    notice(board.b->userId(), clock.in(50), "TIMER_TYPE_TURN");
    EXPECT_NEAR(controller.tickTimeRemaining(), 7, 1e-9) << "the conjure timer stays current";
    EXPECT_NEAR(controller.turnTimer().timeRemaining(), 50, 1e-9);

    // The conjure timer expires first.
    clock.advance(7);
    timers.update();
    // After 7 s the conjure timer is at zero while the turn timer still has 43 of its 50 s, so
    // there is one expiry.
    EXPECT_EQ(timers.expiries(), 1);
}

TEST_F(ServerBattleTimersTest, TheLocalPlayersChoiceOutsideItsTurnIsAnnouncedOncePerChoice) {
    // update is not called in this test, so the announcements have to come from the changes of the
    // timers themselves.
    ServerBattleTimers timers(controller);
    controller.startConjureTimer(board.b->userId());
    EXPECT_TRUE(link.sentNamed("selectionAppeared").empty()) << "the opponent's choice";
    controller.stopConjureTimer();
    controller.startConjureTimer(board.a->userId());
    // This and the next line change timers while the same choice is open, and neither may announce
    // it again.
    controller.restartConjureTimer(clock.in(9), board.a->userId());
    controller.restartTurnTimer(clock.in(40), board.b->userId());
    EXPECT_EQ(link.sentNamed("selectionAppeared").size(), 1u);
    controller.stopConjureTimer();
    // A new conjure timer stands for a new choice, even for the same user, and is announced again.
    controller.startConjureTimer(board.a->userId());
    EXPECT_EQ(link.sentNamed("selectionAppeared").size(), 2u);
}

TEST_F(ServerBattleTimersTest, TheDutiesRunTheTimersOnlyWhileTheRemoteGameRuns) {
    ServerBattleDuties duties(screen, controller);
    // Joined and started but not finished, so the duties take the remote game as running and
    // update the timers.
    link.flags = BattleServerLink::RemoteGameFlags{.joined = true, .started = true};
    controller.restartTurnTimer(clock.in(-1), board.a->userId());
    pend();
    duties.update(0.1);
    // One update of the duties was enough to notice the past deadline and cancel the move.
    EXPECT_EQ(answers, std::vector<bool>{false});
    EXPECT_EQ(duties.timers().expiries(), 1);
}

}  // namespace
}  // namespace qm
