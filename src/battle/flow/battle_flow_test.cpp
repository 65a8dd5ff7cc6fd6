/*
 * Tests the turn state machine by putting the controller into a state, evaluating the flow and
 * checking the state, the queue and the recorded moves afterwards. Wrapped flows note each state
 * they are asked about, which makes evaluations nested in one call visible. A setup command that
 * is not yet released stands in for a running animation and keeps the queue busy. One longer test
 * lets two sides play whole turns against each other, and the last one checks the command order
 * after an attack.
 */
#include "battle/flow/battle_flow.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "battle/flow/actions/action_remove_summoning_sickness.h"
#include "battle/flow/commands/autoplay_command.h"
#include "battle/flow/commands/run_card_slot_abilities_command.h"
#include "battle/flow/controller_fixture.h"
#include "battle/flow/tutorial_hooks.h"

namespace qm::flowtest {
namespace {

// Notes the state of every evaluation, nested ones included.
template <class Flow>
class JournalFlow : public Flow {
  public:
    // Keeps only a pointer: the list belongs to the fixture, which can clear and read it while the
    // controller owns the flow.
    explicit JournalFlow(std::vector<BattleState>& states) : states_(&states) {}
    // The state is noted before the real flow changes it. The flow's nested calls are virtual and
    // come back here, so a finished turn that begins the next one leaves two entries,
    // STATE_TURN_FINISHED and then STATE_BEGIN_TURN.
    void UpdateBattleState(GameInstance& gameInstance, BattleController& controller) override {
        states_->push_back(controller.GetBattleState());
        Flow::UpdateBattleState(gameInstance, controller);
    }

  private:
    std::vector<BattleState>* states_;
};

// Shared ground of the tests: a battle, a flow whose evaluations land in states, and a way to keep
// the queue busy.
class BattleFlowTest : public ControllerFixture {
  protected:
    std::vector<BattleState> states;

    void SetUp() override {
        makeBattle();
        recordMoves();
    }
    // Each call installs a new flow, so autoplay is off again afterwards, whatever an earlier case
    // switched on.
    void useFlow(bool onePlayer) {
        attach(onePlayer);
        if (onePlayer)
            controller.battleFlow = std::make_unique<JournalFlow<OnePlayerFlow>>(states);
        else
            controller.battleFlow = std::make_unique<JournalFlow<MultiPlayerFlow>>(states);
    }
    void evaluate() { controller.battleFlow->UpdateBattleState(*board.battle, controller); }
    // A command that holds the queue until released.
    std::shared_ptr<TutorialSetupCommand> holdQueue() {
        // After onSetupComplete the tests run one frame, so that the queue can drop the finished
        // command before idleness matters.
        auto holding = std::make_shared<TutorialSetupCommand>(controller);
        controller.serviceHandler.EnqueueCommand(holding);
        return holding;
    }
    // Replaces the battle's configuration with a copy before handing it out for changes, so other
    // holders of the shared one do not see them. A battle without a configuration gets a default
    // one.
    BattleConfig& config() {
        board.battle->config = board.battle->config
                                   ? std::make_shared<BattleConfig>(*board.battle->config)
                                   : std::make_shared<BattleConfig>();
        return *board.battle->config;
    }
};

TEST_F(BattleFlowTest, StartingHandsWaitForBothSides) {
    useFlow(true);
    controller.SetBattleState(BattleState::STATE_DRAW_CARDS);
    // With one hand drawn the evaluation must neither change the state nor leave a command queued
    // or running.
    board.a->cardsDrawn = true;
    evaluate();
    EXPECT_EQ(controller.GetBattleState(), BattleState::STATE_DRAW_CARDS);
    EXPECT_TRUE(controller.serviceHandler.IsQueueEmpty());
    EXPECT_EQ(controller.serviceHandler.currentCommand(), nullptr);

    board.b->cardsDrawn = true;
    // Cleared so that index 0 is the evaluation made below and index 1 the one InitBattle nests in
    // it.
    states.clear();
    evaluate();
    // At least two, not exactly two: later steps may evaluate again, and only the first two
    // entries are fixed.
    ASSERT_GE(states.size(), 2u);
    EXPECT_EQ(states[0], BattleState::STATE_DRAW_CARDS);
    EXPECT_EQ(states[1], BattleState::STATE_BEGIN_TURN);
    EXPECT_EQ(controller.GetBattleState(), BattleState::STATE_PLAY_TURN);
}

TEST_F(BattleFlowTest, FinishedTurnBeginsTheNextInTheSameCall) {
    useFlow(true);
    controller.SetBattleState(BattleState::STATE_TURN_FINISHED);
    auto holding = holdQueue();
    evaluate();
    // The busy queue stops the case before its first step: the state stays and no highlight is
    // hidden.
    EXPECT_EQ(controller.GetBattleState(), BattleState::STATE_TURN_FINISHED);
    EXPECT_EQ(screen.highlightStops, 0);
    holding->onSetupComplete();
    frames(1);
    ASSERT_TRUE(controller.serviceHandler.IsIdle());

    states.clear();
    // A gesture in progress keeps the move controller's refresh from hiding the highlights; the
    // player's input switched off hides them once, the finished turn once more.
    screen.movingObject = true;
    const int stopsBefore = screen.highlightStops;
    evaluate();
    ASSERT_GE(states.size(), 2u);
    EXPECT_EQ(states[0], BattleState::STATE_TURN_FINISHED);
    EXPECT_EQ(states[1], BattleState::STATE_BEGIN_TURN);
    EXPECT_EQ(controller.GetBattleState(), BattleState::STATE_PLAY_TURN);
    EXPECT_EQ(screen.highlightStops, stopsBefore + 2);
    EXPECT_GE(screen.availableActionsRefreshes, 1);
}

// It is the computer's turn, so a recorded move for b shows that the nested evaluation ran:
// returning to STATE_PLAY_TURN alone would record nothing.
TEST_F(BattleFlowTest, SeparateAttackReturnsToPlayAndHandsOutTheTurnAtOnce) {
    config().separateAttack = true;
    board.battle->turn = Turn::CHALLENGED;  // the computer's turn
    useFlow(true);
    controller.SetBattleState(BattleState::STATE_ATTACK_PHASE_END);
    auto holding = holdQueue();
    evaluate();
    EXPECT_EQ(controller.GetBattleState(), BattleState::STATE_ATTACK_PHASE_END);
    holding->onSetupComplete();
    frames(1);

    evaluate();
    EXPECT_EQ(controller.GetBattleState(), BattleState::STATE_PLAY_TURN);
    EXPECT_EQ(moves, std::vector<std::string>{idOf(board.b)});
}

// Each row sets the flow, the side of turn, autoplay, a pending move and a busy queue, and lists
// the moves a single evaluation must hand out. An empty list means that the turn waits.
TEST_F(BattleFlowTest, TurnHandOut) {
    struct Case {
        const char* name;
        bool onePlayer;
        bool playersTurn;
        bool autoplay;
        bool pendingMoves;
        bool busyQueue;
        // The letter is turned into the side's id below; the prefix "next:" stays in front of it
        // and tells the server battle's autoplay move from the local kind.
        std::vector<std::string> expectedMoves;  // "a", "b" or "next:a"
    };
    const std::vector<Case> cases = {
        {"local, player", true, true, false, false, false, {}},
        {"local, enemy", true, false, false, false, false, {"b"}},
        {"local, player under autoplay", true, true, true, false, false, {"a"}},
        {"local, enemy, queue busy", true, false, false, false, true, {}},
        {"server, player", false, true, false, false, false, {}},
        {"server, player under autoplay", false, true, true, false, false, {"next:a"}},
        {"server, autoplay with a pending move", false, true, true, true, false, {}},
        {"server, autoplay, queue busy", false, true, true, false, true, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        moves.clear();
        board.battle->turn = c.playersTurn ? Turn::CHALLENGER : Turn::CHALLENGED;
        useFlow(c.onePlayer);
        screen.pendingMoves = c.pendingMoves;
        // Autoplay is switched on outside a playing state, so the switch only flips its flag. Done
        // in STATE_PLAY_TURN it would play at once, and the autoplay rows would record a move
        // before the evaluation under test.
        controller.SetBattleState(BattleState::STATE_GAME_OVER);
        if (c.autoplay)
            controller.battleFlow->ChangeAutoplayMode();
        std::shared_ptr<TutorialSetupCommand> holding;
        if (c.busyQueue)
            holding = holdQueue();
        controller.SetBattleState(BattleState::STATE_PLAY_TURN);
        evaluate();
        std::vector<std::string> expected;
        for (const auto& who : c.expectedMoves)
            expected.push_back(who == "a"   ? idOf(board.a)
                               : who == "b" ? idOf(board.b)
                                            : "next:" + idOf(board.a));
        EXPECT_EQ(moves, expected);
        EXPECT_EQ(controller.GetBattleState(), BattleState::STATE_PLAY_TURN);
        // The rows share one controller, so the queue is released and given a frame before the
        // next row starts.
        if (holding)
            holding->onSetupComplete();
        frames(1);
    }
}

// PLAY_OPPONENT_TURN starts the remote side's task. Asking for another move while it runs must
// leave it running, and it ends only after the turn has passed to the player, with its handle
// empty.
TEST_F(BattleFlowTest, RemoteOpponentWaitsForThePlayersTurnWithOneTask) {
    board.battle->turn = Turn::CHALLENGED;
    useFlow(false);
    controller.SetBattleState(BattleState::STATE_PLAY_TURN);
    evaluate();
    Opponent* remote = controller.challengedOpponent.get();
    ASSERT_NE(dynamic_cast<MultiplayerOpponent*>(remote), nullptr);
    EXPECT_TRUE(remote->isTurnTaskRunning());
    remote->PlayNextMove();
    frames(3);
    EXPECT_TRUE(remote->isTurnTaskRunning());
    board.battle->turn = Turn::CHALLENGER;
    frames(2);
    EXPECT_FALSE(remote->isTurnTaskRunning());
    EXPECT_FALSE(static_cast<bool>(remote->turnTask));
}

// Runs the same toggle with an idle and with a held queue. The switch turns on in both, but only
// the idle battle plays at once: one move against none.
TEST_F(BattleFlowTest, AutoplaySwitchedOnPlaysAtOnceOnlyWhenIdle) {
    for (bool busy : {false, true}) {
        SCOPED_TRACE(busy ? "during an animation" : "idle");
        moves.clear();
        useFlow(true);
        controller.SetBattleState(BattleState::STATE_PLAY_TURN);
        std::shared_ptr<TutorialSetupCommand> holding;
        if (busy)
            holding = holdQueue();
        AutoplayCommand toggle(controller);
        toggle.Execute();
        EXPECT_TRUE(toggle.IsFinished());
        EXPECT_TRUE(controller.battleFlow->IsAutoPlayActive());
        EXPECT_EQ(moves.size(), busy ? 0u : 1u);
        if (holding) {
            holding->onSetupComplete();
            frames(1);
            // The next hand-out plays for the player.
            evaluate();
            // The move skipped while the queue was busy is not lost: the flag stayed on, and the
            // next evaluation plays for side a.
            EXPECT_EQ(moves, std::vector<std::string>{idOf(board.a)});
        }
        toggle.Execute();
        EXPECT_FALSE(controller.battleFlow->IsAutoPlayActive());
    }
}

}  // namespace
}  // namespace qm::flowtest

namespace qm::flowtest {
namespace {

// Ends the battle after a number of finished turns, so a battle that nobody can win stops.
class TurnLimitedFlow : public OnePlayerFlow {
  public:
    // The limit is the number of finished turns let through; the one after it ends the battle.
    TurnLimitedFlow(std::vector<BattleState>& states, int turns)
        : states_(&states), turns_(turns) {}
    void UpdateBattleState(GameInstance& gameInstance, BattleController& controller) override {
        const BattleState state = controller.GetBattleState();
        // Repeated evaluations of one state collapse into one entry, so waiting for the queue does
        // not break up the sequence searched for below.
        if (states_->empty() || states_->back() != state)
            states_->push_back(state);
        // STATE_BEGIN_TURN is left in the evaluation that meets it, so each turn adds one entry,
        // the side that has it.
        if (state == BattleState::STATE_BEGIN_TURN)
            turnsBegun.push_back(gameInstance.turn);
        // The count is last in the condition, so evaluations with a busy queue do not add to it.
        // With a limit of 4, finished turns 1 to 4 go on to the base flow and the fifth makes 5 >
        // 4 and ends the battle.
        if (state == BattleState::STATE_TURN_FINISHED && controller.serviceHandler.IsIdle() &&
            ++finished_ > turns_) {
            controller.SetBattleState(BattleState::STATE_GAME_OVER);
            return;
        }
        OnePlayerFlow::UpdateBattleState(gameInstance, controller);
    }

    std::vector<Turn> turnsBegun;

  private:
    std::vector<BattleState>* states_;
    int turns_;
    int finished_ = 0;
};

TEST_F(BattleFlowTest, TwoSidesThatOnlyEndTheirTurnsPlaySeveralTurns) {
    Opponent::computerPlayerFactory = nullptr;  // both sides end their turns at once
    // The first turn is the battle's user of turn; the flow does not choose it.
    const Turn firstTurn = board.battle->turn;
    controller.init(&screen, board.battle, true);
    auto flow = std::make_unique<TurnLimitedFlow>(states, 4);
    // Taken before the move: the controller owns the flow from then on, and this pointer stays
    // usable while that flow is installed.
    TurnLimitedFlow* limited = flow.get();
    controller.battleFlow = std::move(flow);
    // The local player's side plays by autoplay, so neither side waits for input.
    controller.battleFlow->ChangeAutoplayMode();
    // The bound keeps a stuck battle from looping forever; it then fails the check for
    // STATE_GAME_OVER right after the loop.
    for (int i = 0; i < 600 && controller.GetBattleState() != BattleState::STATE_GAME_OVER; ++i) {
        frames(1);
        controller.syncBattle(false);
    }
    ASSERT_EQ(controller.GetBattleState(), BattleState::STATE_GAME_OVER);
    ASSERT_FALSE(states.empty());
    // One turn's passage through the states, in order.
    const std::vector<BattleState> turn = {
        BattleState::STATE_BEGIN_TURN,         BattleState::STATE_PLAY_TURN,
        BattleState::STATE_ATTACK_PHASE_START, BattleState::STATE_ATTACK,
        BattleState::STATE_ATTACK_PHASE_END,   BattleState::STATE_TURN_FINISHED};
    // The six states must appear next to each other and in this order; the second search starts
    // one entry later and so needs another complete turn.
    auto first = std::search(states.begin(), states.end(), turn.begin(), turn.end());
    ASSERT_NE(first, states.end());
    EXPECT_NE(std::search(first + 1, states.end(), turn.begin(), turn.end()), states.end());
    EXPECT_EQ(states.front(), BattleState::STATE_DRAW_CARDS);
    // The turn passes from side to side.
    const std::vector<Turn>& turns = limited->turnsBegun;
    ASSERT_GE(turns.size(), 4u);
    EXPECT_EQ(turns.front(), firstTurn);
    // Comparing neighbours is enough with two sides: no turn may go to the side that had the one
    // before.
    for (std::size_t i = 1; i < turns.size(); ++i)
        EXPECT_NE(turns[i], turns[i - 1]);
    // Each begun turn counted, and both sides gained the turn's mana (shown as their income: the
    // mana left at a turn's end goes into the relic well).
    EXPECT_GE(board.battle->actualTurn, static_cast<int>(turns.size()));
    for (bool playerSide : {true, false})
        EXPECT_GT(screen.manaIncome[playerSide], 0);
}

}  // namespace
}  // namespace qm::flowtest

namespace qm::flowtest {
namespace {

// Gives the attacker one freshly summoned card, one older card and a champion also marked as
// fresh, against a single defending card.
class AttackPhaseEndTest : public BattleFlowTest {
  protected:
    // Replaces the base setup without calling it, so moves are not recorded here, and installs the
    // one-player flow straight away.
    void SetUp() override {
        makeBattle(Json::parse(R"({
          "a": {"field": {"1": {"id": "fresh", "set": {"recentlySummoned": true}}, "2": {"id": "old"}},
                "champion": {"set": {"recentlySummoned": true}}},
          "b": {"field": {"1": {"id": "guard"}}}})"));
        useFlow(true);
    }
};

TEST_F(AttackPhaseEndTest, DefendersCommandsComeFirstAndOnlyAlliesLoseTheirSickness) {
    controller.SetBattleState(BattleState::STATE_ATTACK);
    evaluate();
    EXPECT_EQ(controller.GetBattleState(), BattleState::STATE_ATTACK_PHASE_END);

    std::vector<std::string> slotsInOrder;
    // No frame has run since the evaluation, so the queue still holds the ability commands in the
    // order they will be taken.
    for (const auto& command : controller.serviceHandler.queue())
        if (auto* run = dynamic_cast<const RunCardSlotAbilitiesCommand*>(command.get()))
            slotsInOrder.push_back(run->cardSlot ? run->cardSlot->id.value_or("") : "");
    // One command per field slot of each side: every one of the enemy's ahead of the attacker's.
    auto firstOfA = std::find_if(slotsInOrder.begin(), slotsInOrder.end(),
                                 [](const std::string& id) { return id.starts_with("a"); });
    // Searching from the back finds the last of b's slots. The base() of such an iterator points
    // one past its element, which is why the comparison adds 1 on the other side: with b at 0 to 2
    // and a from 3 it reads 3 < 4, while a b slot at 3 behind an a slot at 2 would give 4 < 3 and
    // fail.
    auto lastOfB = std::find_if(slotsInOrder.rbegin(), slotsInOrder.rend(),
                                [](const std::string& id) { return id.starts_with("b"); });
    ASSERT_NE(firstOfA, slotsInOrder.end());
    ASSERT_NE(lastOfB, slotsInOrder.rend());
    EXPECT_LT(lastOfB.base() - slotsInOrder.begin(), firstOfA - slotsInOrder.begin() + 1);
    EXPECT_EQ(slotsInOrder.front(), "bF0");

    // One removal is expected, for "fresh": "old" was not recently summoned, and the champion gets
    // no such action although it carries the mark.
    std::vector<std::string> cured;
    for (const auto& action : board.battle->actions)
        if (auto* removal = dynamic_cast<const ActionRemoveSummoningSickness*>(action.get()))
            cured.push_back(removal->target);
    EXPECT_EQ(cured, std::vector<std::string>{"fresh"});
}

}  // namespace
}  // namespace qm::flowtest
