// The move controller on the sample board with the real battle controller: numbering, pending
// moves, results, cancellations and time-outs of server battles, and local moves that wait for
// an idle command queue.
#include <gtest/gtest.h>

#include "battle/flow/recording_server_link.h"
#include "engine/log_capture.h"

#include <algorithm>

#include "battle/flow/battle_controller.h"
#include "battle/flow/battle_start_checker.h"
#include "battle/flow/battle_server_link.h"
#include "battle/flow/commands/controller_battle_fixture.h"
#include "battle/flow/moves/battle_errors.h"
#include "battle/flow/moves/battle_moves_controller.h"
#include "battle/flow/tutorial_hooks.h"
#include "battle/flow/view/headless_battle_screen.h"
#include "battle/rules/state/card_instance.h"
#include "battle/rules/state/game_instance.h"
#include "battle/rules/state/game_user.h"
#include "core/content/castable_card.h"
#include "core/services/date_utils.h"
#include "core/services/notification_manager.h"

namespace qm {
namespace {

using Type = GameMessageType;
using Code = GameMessageCode;

// Puts the board's battle in its play-turn state with the move controller ready to be driven
// directly. With `remote` true, moves go to the recording link and wait there until the test
// delivers a result; with false no link is attached and moves go to the executor. Callers never
// state which side is local, since the helpers below work that out.
struct MoveBattle : fixture::ControllerBattle {
    RecordingServerLink link;
    // Bound while the members are initialized, before the constructor body runs. This works
    // because the base class, which owns `controller`, is constructed first.
    BattleMovesController& moves = *controller.getMovesController();
    std::vector<std::string> answers;

    explicit MoveBattle(bool remote, const Json& spec = Json::object()) : ControllerBattle(spec) {
        controller.SetBattleState(BattleState::STATE_PLAY_TURN);
        // Every expected number in these tests counts from here: the first numbered move gets 7 +
        // 1 = 8.
        controller.currentSequenceNumber = 7;
        if (remote) {
            // The link is marked as a remote game before it is handed over, because the move
            // controller registers for results only when the link has one.
            link.remoteGame = true;
            controller.useLocalEngine = false;
            controller.setServerLink(&link);
        }
    }

    // Side `a` of the board is the challenger, so the local user is found by comparing GetPlayer()
    // with `board.a`. Tests therefore hold whichever side is local.
    std::shared_ptr<GameUser> player() const {
        return board.battle->GetPlayer() == board.a ? board.battle->challenger
                                                    : board.battle->challenged;
    }
    std::shared_ptr<GameUser> opponent() const {
        return board.battle->GetPlayer() == board.a ? board.battle->challenged
                                                    : board.battle->challenger;
    }
    // A slot id of the local player's side ("F2", "H0").
    std::string mine(const std::string& slot) const {
        // With side `a` local, "F2" becomes "aF2"; otherwise it becomes "bF2".
        return (board.battle->GetPlayer() == board.a ? "a" : "b") + slot;
    }
    // Answers land in one shared list, so a test can check the order of the calls as well as their
    // outcome: "b:fail" before "c:fail". The handler captures `this`, so it must not be called
    // after the fixture is gone.
    BattleMove::ResultHandler answerAs(const std::string& name) {
        return [this, name](bool ok) { answers.push_back(name + (ok ? ":ok" : ":fail")); };
    }
    // Returns the same message object that the controller received. The controller writes the
    // sequence number into it, so a test can read the number back or attach the message to a
    // result.
    std::shared_ptr<GameMessage> make(const std::string& name, Type type = Type::END_TURN) {
        auto gm = std::make_shared<GameMessage>(player(), type);
        moves.ExecuteGameMessage(gm, answerAs(name));
        return gm;
    }
    std::vector<std::int32_t> pendingNumbers() const {
        std::vector<std::int32_t> out;
        for (const auto& move : moves.pendingMoves.moves)
            out.push_back(move->sequenceNumber());
        return out;
    }
    // A frame that has no number reads as -1, the same value that unnumbered moves carry.
    std::vector<std::int32_t> sentNumbers() const {
        std::vector<std::int32_t> out;
        for (const auto& frame : link.sent)
            out.push_back(frame.value("sequenceNumber", -1));
        return out;
    }
    // Keeps the command queue busy until cleared.
    void blockQueue() {
        // The setup command occupies the queue until onSetupComplete() is called on it or the
        // queue is cleared, so moves handed to the executor stay there and can be inspected.
        controller.serviceHandler.AddCommand(std::make_shared<TutorialSetupCommand>(controller),
                                             board.battle.get());
    }
};

// `number` is the result's own sequence number, separate from the one inside `gm`; the two may
// differ. `gm` may be null for a result that carries only a code or timer data.
std::shared_ptr<GameMessageResult> resultFor(Code code, std::int32_t number,
                                             std::shared_ptr<GameMessage> gm) {
    auto gmr = std::make_shared<GameMessageResult>();
    gmr->code = code;
    gmr->sequenceNumber = number;
    gmr->gameMessage = std::move(gm);
    return gmr;
}

// Checks the order in which a new number is derived: pending moves first, then moves waiting in
// the executor, then the battle's current number. Making a move must also send it at once and
// leave its handler uncalled.
TEST(BattleMovesController, ServerMovesAreNumberedAfterTheLastMoveInFlight) {
    struct Case {
        const char* name;
        bool executorHoldsTwelve;
        std::vector<Type> types;
        std::vector<std::int32_t> numbers;
    };
    // Three quick moves count on from each other: 7 gives 8, pending 8 gives 9, pending 9 gives
    // 10. A waiting 12 gives 13 although the battle is still at 7. In the last case the attack
    // gets 8, not 0, so a pending -1 must not be taken as the last number.
    const Case cases[] = {
        {"three quick moves", false, {Type::END_TURN, Type::ATTACK, Type::END_TURN}, {8, 9, 10}},
        {"after a move waiting in the executor", true, {Type::ATTACK}, {13}},
        {"resign and starting cards keep -1",
         false,
         {Type::RESIGN, Type::SELECT_STARTING_CARDS, Type::ATTACK},
         {-1, -1, 8}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MoveBattle s(true);
        if (c.executorHoldsTwelve) {
            // The queue has to be busy before the move is added; an idle queue would let the
            // executor run it, and there would be no 12 left to count from.
            s.blockQueue();
            s.moves.executor.Add(std::make_shared<BattleMove>(resultFor(
                Code::OK, 12, std::make_shared<GameMessage>(s.opponent(), Type::ATTACK))));
            ASSERT_EQ(s.moves.executor.moves.size(), 1u);
        }
        for (const auto type : c.types)
            s.make("m", type);
        EXPECT_EQ(s.pendingNumbers(), c.numbers);
        EXPECT_EQ(s.sentNumbers(), c.numbers);
        EXPECT_TRUE(s.answers.empty());
    }
}

// A rejected move takes every later pending move with it, since their numbers build on its own,
// while earlier ones keep waiting. The failed move's handler is called first, then the later ones
// from newest to oldest: failing `a` of a, b, c gives a, c, b.
TEST(BattleMovesController, FailedResultCancelsFromItsNumber) {
    struct Case {
        const char* name;
        int failed;  // index of the failed move
        Code code;
        std::vector<std::int32_t> stillPending;
        std::vector<std::string> answers;
        // True only for a code that has an error text for the player.
        bool toast;
        // True for codes after which the client asks the server again for results, as its view of
        // the sequence may be out of step.
        bool polls;
    };
    const Case cases[] = {
        {"second of three", 1, Code::INVALID_TARGET, {8}, {"b:fail", "c:fail"}, false, false},
        {"first, with a toast",
         0,
         Code::INSUFFICIENT_MANA,
         {},
         {"a:fail", "c:fail", "b:fail"},
         true,
         false},
        {"first, code without a text",
         0,
         Code::NOT_YOUR_TURN,
         {},
         {"a:fail", "c:fail", "b:fail"},
         false,
         false},
        {"sequence error polls",
         1,
         Code::INCORRECT_SEQUENCE_NUMBER,
         {8},
         {"b:fail", "c:fail"},
         false,
         true},
        {"decode error polls", 2, Code::DECODE_ERROR, {8, 9}, {"c:fail"}, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MoveBattle s(true);
        const std::vector<std::shared_ptr<GameMessage>> sent = {s.make("a"), s.make("b"),
                                                                s.make("c")};
        // The result's own number is 0 and the three moves share type and user, so only the
        // attached message tells which of them failed.
        s.link.deliverResult(resultFor(c.code, 0, sent[c.failed]));
        EXPECT_EQ(s.pendingNumbers(), c.stillPending);
        EXPECT_EQ(s.answers, c.answers);
        EXPECT_EQ(s.screen.toasts.size(), c.toast ? 1u : 0u);
        // The toast is read only in the case that expects one; elsewhere the list is empty, and a
        // code without a text has no value to compare with.
        if (c.toast) {
            EXPECT_EQ(s.screen.toasts[0], BattleErrors::GetErrorText(c.code).value());
        }
        // The poll starts from 7, the battle's current number, and not from the number of the
        // failed or the last pending move.
        EXPECT_EQ(s.link.polls,
                  c.polls ? std::vector<std::int32_t>{7} : std::vector<std::int32_t>{});
    }
}

// The wait is measured from the oldest move. When it runs out, later moves are cancelled too,
// newest first, even though `b` and `c` have waited only half as long as `a`.
TEST(BattleMovesController, OldestUnansweredMoveTimesOutWithEveryLaterOneInOneFrame) {
    MoveBattle s(true);
    s.make("a");
    s.world.clock.tick(1.5);
    s.make("b");
    s.make("c");
    s.world.clock.tick(1.25);
    s.moves.update();
    // `a` has now waited 1.5 + 1.25 = 2.75 seconds, which is still within the limit.
    EXPECT_EQ(s.pendingNumbers(), (std::vector<std::int32_t>{8, 9, 10}));
    // This brings `a` to exactly 3 seconds, while `b` and `c` stand at 1.5. The three steps have
    // exact binary values, so the sum reaches 3 without a rounding error.
    s.world.clock.tick(0.25);
    s.moves.update();
    EXPECT_TRUE(s.pendingNumbers().empty());
    EXPECT_EQ(s.answers, (std::vector<std::string>{"c:fail", "b:fail", "a:fail"}));
}

// The resign carries -1, so no move counts as later than it and its time-out must not sweep the
// numbered attack along. Both have waited 3 seconds, yet one update() times out only the resign;
// the attack follows in the next.
TEST(BattleMovesController, UnansweredMoveWithoutNumberTimesOutAlone) {
    MoveBattle s(true);
    s.make("resign", Type::RESIGN);
    s.make("attack", Type::ATTACK);
    s.world.clock.tick(3);
    s.moves.update();
    EXPECT_EQ(s.answers, (std::vector<std::string>{"resign:fail"}));
    s.moves.update();
    EXPECT_EQ(s.answers, (std::vector<std::string>{"resign:fail", "attack:fail"}));
}

// Each type fails its handler on time-out, but only the surrender also posts the notification that
// ends the battle abruptly. Otherwise a player who gave up would be held in a battle whose server
// does not answer.
TEST(BattleMovesController, OnlyAnUnansweredSurrenderLeavesTheBattle) {
    struct Case {
        const char* name;
        Type type;
        bool leaves;
    };
    for (const Case c : {Case{.name = "a surrender leaves", .type = Type::RESIGN, .leaves = true},
                         Case{.name = "starting cards stay", .type = Type::SELECT_STARTING_CARDS,
                              .leaves = false},
                         Case{.name = "an end of turn stays", .type = Type::END_TURN, .leaves = false}}) {
        SCOPED_TRACE(c.name);
        MoveBattle s(true);
        int left = 0;
        // Holds a reference to `left`, a local of this loop pass, so the observer has to be
        // removed before the pass ends.
        NotificationCallback leave([&left](const std::any&) { ++left; });
        NotificationManager* bus = NotificationManager::Instance();
        ASSERT_NE(bus, nullptr);
        bus->addObserver(BattleStartChecker::BATTLE_FINISHED_ABRUPTLY, leave);
        s.make("move", c.type);
        // Stops just short of the 3 second limit; the 0.1 below completes it, which pins the
        // notification to the time-out and not to the making of the move.
        s.world.clock.tick(2.9);
        s.moves.update();
        EXPECT_EQ(left, 0) << "not before the move's wait is over";
        s.world.clock.tick(0.1);
        s.moves.update();
        EXPECT_EQ(s.answers, (std::vector<std::string>{"move:fail"}));
        EXPECT_EQ(left, c.leaves ? 1 : 0);
        // The notification manager is shared by the whole process and would otherwise keep an
        // observer that points at a dead local.
        bus->removeObserver(BattleStartChecker::BATTLE_FINISHED_ABRUPTLY, leave);
    }
}

// Follows two results through the controller: one that matches nothing pending and runs at once,
// and one that answers a pending move but has to wait for the command queue. The second builds on
// the first, which raises the battle's number from 7 to 8.
TEST(BattleMovesController, ResultsExecuteOwnAndOpponentMovesInOrder) {
    MoveBattle s(true);
    // The turn goes to the opponent, so that an end of turn from that side fits the state of the
    // battle.
    s.board.battle->turn =
        s.board.battle->GetPlayer() == s.board.a ? Turn::CHALLENGED : Turn::CHALLENGER;
    // The opponent's end of turn: nothing pending matches, so it runs as a move of its own.
    auto theirs = std::make_shared<GameMessage>(s.opponent(), Type::END_TURN);
    // Set by hand, because this message does not pass through ExecuteGameMessage(), which numbers
    // the client's own moves.
    theirs->sequenceNumber = 8;
    s.link.deliverResult(resultFor(Code::OK, 8, theirs));
    EXPECT_EQ(s.controller.currentSequenceNumber, 8);
    EXPECT_TRUE(s.moves.executor.moves.empty());
    EXPECT_EQ(std::count(s.screen.moveCalls.begin(), s.screen.moveCalls.end(),
                         "onEndTurnReceivedFromGameServer()"),
              1);

    // Its result arrives while the queue is busy: it waits in the executor, one per idle call.
    s.blockQueue();
    auto mine = s.make("mine", Type::ATTACK);
    EXPECT_EQ(mine->sequenceNumber, 9);
    // A copy stands in for a message decoded from the server, so the pending move cannot be found
    // by comparing pointers.
    s.link.deliverResult(resultFor(Code::OK, 9, std::make_shared<GameMessage>(*mine)));
    // The handler is told when the server accepts the move, not when it executes: the move has
    // left the pending list but is still held by the executor.
    EXPECT_EQ(s.answers, (std::vector<std::string>{"mine:ok"}));
    EXPECT_TRUE(s.moves.pendingMoves.moves.empty());
    ASSERT_EQ(s.moves.executor.moves.size(), 1u);
    // The move keeps the message it was made with; the copy in the result does not replace it.
    EXPECT_EQ(s.moves.executor.moves[0]->gameMessage, mine);
    s.moves.update();
    EXPECT_EQ(s.moves.executor.moves.size(), 1u);
    s.controller.serviceHandler.clearQueue();
    s.moves.update();
    EXPECT_TRUE(s.moves.executor.moves.empty());
}

// An unnumbered move cannot be found by number: it is pending as -1 while its result carries 8.
// Type and user must both agree, so the opponent's resign leaves the player's own one pending and
// unanswered.
TEST(BattleMovesController, UnnumberedMoveIsAnsweredByTheResultOfItsTypeAndUser) {
    struct Case {
        const char* name;
        bool ownResign;
        std::int32_t number;
        std::vector<std::string> answers;
        std::size_t stillPending;
    };
    // A resign result that skips numbers still runs: the surrender moves the count up to it.
    const Case cases[] = {{"own resign", true, 8, {"resign:ok"}, 0},
                          {"the opponent's resign, numbers skipped", false, 12, {}, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MoveBattle s(true);
        s.make("resign", Type::RESIGN);
        // A fresh message, sharing only type and user with the pending one.
        auto echoed =
            std::make_shared<GameMessage>(c.ownResign ? s.player() : s.opponent(), Type::RESIGN);
        s.link.deliverResult(resultFor(Code::OK, c.number, echoed));
        EXPECT_EQ(s.answers, c.answers);
        EXPECT_EQ(s.moves.pendingMoves.moves.size(), c.stillPending);
        EXPECT_EQ(std::count(s.screen.moveCalls.begin(), s.screen.moveCalls.end(),
                             "interruptGameOnSurrender(" + std::to_string(c.number) + ")"),
                  1);
        EXPECT_EQ(s.controller.currentSequenceNumber, c.number);
    }
}

// For 0 and -1 the pending move 8 stays and its handler is not called, although 8 is the greater
// number. Only the executor's special move is cleared, so these values must not be treated as
// ordinary sequence numbers.
TEST(BattleMovesController, CancelAllAfterDropsTheSpecialMoveOnly) {
    for (const std::int32_t n : {0, -1}) {
        SCOPED_TRACE(n);
        MoveBattle s(true);
        s.make("a");
        s.moves.executor.specialMove = std::make_shared<BattleMove>(
            std::make_shared<GameMessage>(s.player(), Type::SUMMON_MINION_SELECT_TARGET), nullptr);
        s.moves.pendingMoves.CancelAllAfter(n);
        EXPECT_EQ(s.pendingNumbers(), std::vector<std::int32_t>{8});
        EXPECT_TRUE(s.answers.empty());
        EXPECT_EQ(s.moves.executor.specialMove, nullptr);
    }
}

// Both events empty the pending list and fail the handlers from the newest move to the oldest,
// without waiting for the 3 second limit.
TEST(BattleMovesController, DisconnectAndTimerExpiryCancelEveryPendingMove) {
    for (const bool disconnect : {true, false}) {
        MoveBattle s(true);
        s.make("a");
        s.make("b");
        disconnect ? s.moves.OnDisconnected() : s.moves.OnTimerExpired();
        EXPECT_TRUE(s.pendingNumbers().empty());
        EXPECT_EQ(s.answers, (std::vector<std::string>{"b:fail", "a:fail"}));
    }
}

// The screen is declared outside the inner block, so it outlives the controller. Once the
// controller is destroyed the screen has to report none.
TEST(BattleMovesController, ScreenReachesTheMoveControllerOnlyWhileItsBattleLives) {
    fixture::ControllerBattle s(Json::object());
    HeadlessBattleScreen screen;
    {
        fixture::QuietController controller;
        controller.init(&screen, s.board.battle, true);
        EXPECT_EQ(screen.moveController(), controller.getMovesController());
        EXPECT_TRUE(controller.getMovesController()->isBattleStarted());
    }
    EXPECT_EQ(screen.moveController(), nullptr);
    // With no controller behind the screen this call must simply return, and the query after it
    // must answer false.
    screen.RefreshAvailableActions();
    EXPECT_FALSE(screen.hasPendingOrWaitingMoves());
}

// `early` has a link, a screen and a battle but never gets startComponents(), so the start of the
// battle is the one thing it lacks. The refusal has to reach the handler at once and leave nothing
// pending or sent.
TEST(BattleMovesController, MoveBeforeTheBattleStartedIsRefused) {
    MoveBattle s(true);
    BattleMovesController early;
    early.attachServerLink(&s.link);
    early.initComponents(&s.screen, s.board.battle.get());
    int refused = 0;
    early.ExecuteGameMessage(std::make_shared<GameMessage>(s.player(), Type::END_TURN),
                             [&](bool ok) { refused += ok ? 100 : 1; });
    EXPECT_EQ(refused, 1);
    EXPECT_FALSE(early.hasPendingOrWaitingMoves());
    EXPECT_TRUE(s.link.sent.empty());
}

// No update() is called by hand here: the engine steps drive the screen's frame loop, which in
// turn runs the move controller. The move must stay unanswered while a command holds the queue and
// succeed after its release.
TEST(BattleMovesController, LocalMoveRunsOnTheScreensFrameLoopOnceTheQueueIsIdle) {
    MoveBattle s(false);
    // Set before init(), so that the screen already has a host for its frame loop when the battle
    // starts.
    s.screen.setTaskHost(s.host);
    s.controller.init(&s.screen, s.board.battle, true);
    s.controller.SetBattleState(BattleState::STATE_PLAY_TURN);
    // The local player has to be on turn for the end of turn made below.
    s.board.battle->turn =
        s.board.battle->GetPlayer() == s.board.a ? Turn::CHALLENGER : Turn::CHALLENGED;
    auto holding = std::make_shared<TutorialSetupCommand>(s.controller);
    s.controller.serviceHandler.AddCommand(holding, s.board.battle.get());
    s.controller.serviceHandler.HandleExecuteActionResponse(s.board.battle.get());
    s.world.engine.step(1.0 / 60);
    // Guards the premise: with an idle queue the move could run at once and the waiting would go
    // untested.
    ASSERT_FALSE(s.controller.serviceHandler.IsIdle());
    s.make("end", Type::END_TURN);
    s.world.engine.step(1.0 / 60);
    EXPECT_TRUE(s.answers.empty());
    EXPECT_TRUE(s.moves.hasPendingOrWaitingMoves());
    holding->onSetupComplete();
    // Leaves at the first answer and gives up after 200 frames, about 3.3 seconds of engine time,
    // so a move that never runs fails the test instead of hanging it.
    for (int i = 0; i < 200 && s.answers.empty(); ++i)
        s.world.engine.step(1.0 / 60);
    EXPECT_EQ(s.answers, (std::vector<std::string>{"end:ok"}));
    EXPECT_EQ(s.controller.currentSequenceNumber, 8);
    EXPECT_TRUE(s.link.sent.empty());
}

// The computer side attacks first only when the battle separates the attack from the end of turn
// and this side has not yet attacked this turn; otherwise it ends its turn. Its choice goes
// through the same move controller as the player's.
TEST(BattleMovesController, PlaceholderComputerSideEndsItsTurnThroughTheMoveController) {
    struct Case {
        bool separateAttack;
        bool attacked;
        Type move;
    };
    const Case cases[] = {
        {false, false, Type::END_TURN}, {true, false, Type::ATTACK}, {true, true, Type::END_TURN}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.separateAttack << c.attacked);
        MoveBattle s(false);
        s.screen.setTaskHost(s.host);
        // The settings are changed on a copy, which then replaces the battle's pointer, so other
        // holders of the same config are not affected. A battle without a config gets the
        // defaults.
        auto config = s.board.battle->config
                          ? std::make_shared<BattleConfig>(*s.board.battle->config)
                          : std::make_shared<BattleConfig>();
        config->separateAttack = c.separateAttack;
        s.board.battle->config = config;
        // Equal to the actual turn means already attacked; -1 matches no turn.
        s.board.battle->GetUserOfTurn()->lastTurnAttacked =
            c.attacked ? s.board.battle->actualTurn : -1;
        // Keeps the chosen move in the executor, where its type and user can be read before it
        // runs.
        s.blockQueue();
        Opponent* side = s.controller.getCurrentUserOpponent();
        // The cast gives null for a null pointer as well as for another opponent type, so this
        // check also covers the call below.
        ASSERT_NE(dynamic_cast<EndTurnOpponent*>(side), nullptr);
        side->PlayNextMove();
        ASSERT_EQ(s.moves.executor.moves.size(), 1u);
        EXPECT_EQ(s.moves.executor.moves[0]->messageType(), c.move);
        EXPECT_EQ(s.moves.executor.moves[0]->gameMessage->gameUser.get(),
                  s.board.battle->GetUserOfTurn());
    }
}

// Calls the interactions directly, so what is recorded is the immediate feedback and not the
// effect of a result. A plain summon slides into its slot, one that still needs a target is placed
// with a drop animation, an auto-target cast is parked, and a card without a view shows nothing.
TEST(BattleMovesController, MadeMoveIsShownAtOnce) {
    struct Case {
        const char* name;
        const char* card;
        Type type;
        bool selectTarget;
        bool hasView;
        std::vector<std::string> moveCalls;
        bool dropAnimation;
    };
    const Case cases[] = {
        {"summon",
         "ally_imp",
         Type::SUMMON_MINION,
         false,
         true,
         {"SlideMinionToSlot(c, #)"},
         false},
        {"select-target summon",
         "ally_imp",
         Type::SUMMON_MINION,
         true,
         true,
         {"placeCardViewAtDropZone(c, #)"},
         true},
        {"auto-target cast",
         "spell_bolt",
         Type::CAST_SORCERY_SPELL,
         false,
         true,
         {"parkCardView(c)"},
         false},
        {"card without a view", "ally_imp", Type::SUMMON_MINION, false, false, {}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both sides hold the same card under the same id, so the local hand has card `c`
        // whichever side is local.
        MoveBattle s(true, Json{{"a", {{"hand", {{"0", {{"card", c.card}, {"id", "c"}}}}}}},
                                {"b", {{"hand", {{"0", {{"card", c.card}, {"id", "c"}}}}}}}});
        const auto card = s.board.slot(s.mine("H0"))->card;
        const auto slot = s.board.slot(s.mine("F2"));
        // Forces auto-targeting on the spell; for the ally card the cast gives null and nothing
        // changes.
        if (auto* castable = dynamic_cast<CastableCard*>(card->card.get()))
            castable->autoTarget = true;
        if (!c.hasView)
            s.screen.missingCardViews.insert(card->id);
        auto gm = std::make_shared<GameMessage>(s.player(), c.type, card, slot);
        if (c.selectTarget)
            gm->SetupSelectTarget(Type::SUMMON_MINION_SELECT_TARGET, nullptr);
        s.moves.interactions.OnPlayerMakesMove(BattleMove(gm, nullptr));
        std::vector<std::string> expected;
        for (std::string call : c.moveCalls) {
            const auto at = call.find('#');
            // The slot's user id is known only at run time, so `#` stands for it in the table. For
            // user 5, "SlideMinionToSlot(c, #)" becomes "SlideMinionToSlot(c, 5:2)", where 2 comes
            // from slot F2. "parkCardView(c)" has no `#` and stays as it is.
            if (at != std::string::npos)
                call.replace(at, 1, std::to_string(slot->userId) + ":2");
            expected.push_back(call);
        }
        EXPECT_EQ(s.screen.moveCalls, expected);
        EXPECT_EQ(std::count_if(s.screen.calls.begin(), s.screen.calls.end(),
                                [](const std::string& call) {
                                    // rfind() with position 0 can match only at the start of the
                                    // string, which makes this a prefix test.
                                    return call.rfind("PlayDropMinionAnimation(", 0) == 0;
                                }),
                  c.dropAnimation ? 1 : 0);
    }
}

// A positive duration counts from now and wins over the end date: 30 gives now + 30 s although the
// date says now + 10 s. A duration of 0 falls back to the date.
TEST(BattleMovesController, TurnTimerFollowsTheResultsTimerEnd) {
    struct Case {
        double duration;
        std::int64_t expectedEndMs;
    };
    const std::int64_t now = 1767225600000;
    const Case cases[] = {{10, now + 10000}, {30, now + 30000}, {0, now + 10000}};
    // A fixed clock makes the expected ends exact to the millisecond. It is global to the process,
    // hence the reset after the loop.
    DateUtils::setClock([now] { return now; });
    for (const auto& c : cases) {
        SCOPED_TRACE(c.duration);
        MoveBattle s(true);
        std::vector<std::pair<std::int64_t, std::int64_t>> restarts;
        s.moves.restartTurnTimer = [&](const DateTime& end, std::int64_t userId) {
            restarts.emplace_back(DateUtils::toUnixMilliseconds(end), userId);
        };
        // A failed result without a message still has to move the timer, so the restart cannot
        // depend on the move being resolved.
        auto gmr = resultFor(Code::NOT_YOUR_TURN, 0, nullptr);
        gmr->timerEnd = DateUtils::dateTimeToString(DateUtils::fromUnixMilliseconds(now + 10000));
        gmr->timerDuration = c.duration;
        // Too large for 32 bits, so a narrowing anywhere on the way to the callback would show.
        gmr->timerUserId = 4000000000LL;
        s.link.deliverResult(gmr);
        ASSERT_EQ(restarts.size(), 1u);
        EXPECT_EQ(restarts[0].first, c.expectedEndMs);
        EXPECT_EQ(restarts[0].second, 4000000000LL);
    }
    DateUtils::setClock(nullptr);
}

// An unreadable end date leaves the timer alone and is logged, even with a usable duration of 30.
// An unusable duration, such as text or -5, is ignored, and the readable date gives now + 10 s.
TEST(BattleMovesController, AResultsTimerThatDoesNotReadMovesNoTimer) {
    struct Case {
        const char* name;
        const char* timerEnd;
        nlohmann::json duration;
        int restarts;
    };
    const std::int64_t now = 1767225600000;
    const Case cases[] = {
        {.name = "not a date", .timerEnd = "soon", .duration = 30, .restarts = 0},
        {.name = "no such day", .timerEnd = "20260231000000000", .duration = 30, .restarts = 0},
        {.name = "a duration that is text", .timerEnd = "20260101000010000", .duration = "long",
         .restarts = 1},
        {.name = "a negative duration", .timerEnd = "20260101000010000", .duration = -5,
         .restarts = 1},
    };
    DateUtils::setClock([now] { return now; });
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::LogCapture log;
        MoveBattle s(true);
        std::vector<std::int64_t> ends;
        s.moves.restartTurnTimer = [&](const DateTime& end, std::int64_t) {
            ends.push_back(DateUtils::toUnixMilliseconds(end));
        };
        // Built as raw JSON so that the bad values pass through the result's own decoding, which
        // must not fail on a text where a number belongs.
        const nlohmann::json frame = {{"code", 0},
                                      {"sequenceNumber", 8},
                                      {"timerEnd", c.timerEnd},
                                      {"timerDuration", c.duration},
                                      {"timerUserId", 9},
                                      {"gameMessage", {{"type", 4}, {"userId", 9}}}};
        s.link.deliverResult(std::make_shared<GameMessageResult>(frame));
        // Stops here on a wrong count, before `ends[0]` is read.
        ASSERT_EQ(ends.size(), static_cast<std::size_t>(c.restarts));
        if (c.restarts)
            EXPECT_EQ(ends[0], now + 10000) << "the end date alone counts";
        else
            EXPECT_TRUE(log.contains("is not a date"));
    }
    DateUtils::setClock(nullptr);
}

// Follows a card from the callback to the executed move: the call marks the card as waiting and
// leaves one pending move, and the result clears the mark, tells the handler and shows the card
// once. The same ally card serves for each type, since the type comes from the callback and not
// from the card.
TEST(BattleMovesController, CardCallbacksMakeTheirMoves) {
    struct Case {
        const char* name;
        Type type;
        bool withSlot;
    };
    const Case cases[] = {{"ally drop", Type::SUMMON_MINION, true},
                          {"spell drop", Type::CAST_SORCERY_SPELL, true},
                          {"spell auto-cast", Type::CAST_SORCERY_SPELL, false},
                          {"relic drop", Type::ACTIVATE_RELIC, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MoveBattle s(true, Json::parse(R"({"a": {"hand": {"0": {"card": "ally_imp"}}},
                                           "b": {"hand": {"0": {"card": "ally_imp"}}}})"));
        const auto card = s.board.slot(s.mine("H0"))->card;
        const auto slot = s.board.slot(s.mine("F2"));
        const DropZone zone{slot, ZoneType::PlayerSlot};
        bool answered = false;
        const auto onResult = [&](bool) { answered = true; };
        if (c.type == Type::SUMMON_MINION)
            s.moves.AllyDropAction(card)(zone, onResult);
        else if (!c.withSlot)
            s.moves.SpellAutoCastAction(card)(onResult);
        else
            s.moves.GenericDropAction(card, c.type)(zone, onResult);
        ASSERT_EQ(s.moves.pendingMoves.moves.size(), 1u);
        const auto move = s.moves.pendingMoves.moves[0];
        EXPECT_EQ(move->gameMessage->messageType, c.type);
        // An auto-cast has no drop zone, so its message must carry no slot.
        EXPECT_EQ(move->gameMessage->slot, c.withSlot ? slot : nullptr);
        EXPECT_EQ(move->gameMessage->gameUser, s.player());
        EXPECT_TRUE(card->waitingToExecute);
        // The target highlights are reset before anything else is shown for the move.
        EXPECT_EQ(s.screen.moveCalls.front(), "resetAvailableTargets()");
        // Only a summon slides its card to the slot; the key is the slot owner's id and the 2 of
        // F2.
        EXPECT_EQ(std::count(s.screen.moveCalls.begin(), s.screen.moveCalls.end(),
                             "SlideMinionToSlot(" + card->id + ", " + std::to_string(slot->userId) +
                                 ":2)"),
                  c.type == Type::SUMMON_MINION ? 1 : 0);
        EXPECT_FALSE(answered);

        // Its result: the handler is told, and the card executes as played by this client.
        s.link.deliverResult(
            resultFor(GameMessageCode::OK, 8, std::make_shared<GameMessage>(*move->gameMessage)));
        EXPECT_TRUE(answered);
        EXPECT_FALSE(card->waitingToExecute);
        EXPECT_TRUE(card->executesFromUserAction);
        EXPECT_EQ(std::count(s.screen.moveCalls.begin(), s.screen.moveCalls.end(),
                             "showCardPlayed(" + card->id + ")"),
                  1);

        // The result has already cleared the mark, so it is set again to give the failure callback
        // something to undo. CardFailedToPlay() only returns the callback; the second pair of
        // parentheses runs it.
        card->waitingToExecute = true;
        s.moves.CardFailedToPlay(card)();
        EXPECT_FALSE(card->waitingToExecute);
        EXPECT_EQ(s.screen.moveCalls.back(), "showPlayCardFailed(" + card->id + ")");
    }
}

}  // namespace
}  // namespace qm
