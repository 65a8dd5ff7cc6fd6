/*
 * Exercises the battle controller on a fixture that supplies a board, a recording screen and a
 * controller shared by the steps of a test. Most tests build a battle with makeBattle, then either
 * attach it to set the controller up or call init to run the flow's first step as well. Queued
 * work advances only as frames are pumped, so tests that need its outcome pump until the queue is
 * idle. The server start test uses its own controllers instead: it records the draws of a local
 * run and feeds them to a remote one through a link.
 */
#include "battle/flow/battle_controller.h"

#include <gtest/gtest.h>

#include <type_traits>

#include "battle/flow/controller_fixture.h"
#include "battle/flow/recording_server_link.h"
#include "battle/flow/tutorial_hooks.h"

namespace qm::flowtest {
namespace {

using BattleControllerTest = ControllerFixture;

TEST_F(BattleControllerTest, SequenceNumbersOnlyGrow) {
    struct Case {
        std::int32_t current, received, expected;
        bool warned;
    };
    // An equal or lower number is refused and logged: 5 after 5 stays 5, and 5 after 6 stays 6. A
    // higher one is taken silently even when it skips some, as 3 to 5 does.
    const Case cases[] = {{5, 5, 5, true}, {3, 5, 5, false}, {6, 5, 6, true}, {0, 1, 1, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.current << " <- " << c.received);
        // A new capture for each case, so a warning from an earlier row cannot satisfy a later
        // one.
        engine::LogCapture log;
        controller.currentSequenceNumber = c.current;
        controller.updateSequenceNumber(c.received);
        EXPECT_EQ(controller.getCurrentMessageSequenceNumber(), c.expected);
        const std::string warning = "Sequence number not updated. Received " +
                                    std::to_string(c.received) + " but current was " +
                                    std::to_string(c.current);
        EXPECT_EQ(log.contains(warning), c.warned);
    }
    // The next number is raised first and then returned, so a battle at 0 hands out 1 as its first
    // number.
    controller.currentSequenceNumber = 0;
    EXPECT_EQ(controller.getNextMessageSequenceNumber(), 1);
    EXPECT_EQ(controller.getNextMessageSequenceNumber(), 2);
}

TEST_F(BattleControllerTest, ComputerPlayersForLocalBattlesAndTheLocalSide) {
    makeBattle();
    std::vector<BattleController*> madeFor;
    // The factory is static and this lambda refers to locals of the test, so it has to be replaced
    // before the test returns. Each call leaves one entry, which lets the size of madeFor count
    // the computer players.
    Opponent::computerPlayerFactory = [&](BattleController& c) -> OpponentPtr {
        madeFor.push_back(&c);
        return std::make_unique<RecordingOpponent>(c, moves);
    };
    struct Case {
        bool localEngine;
        bool challengerRemote, challengedRemote;
    };
    // The challenger is the local player.
    for (const Case c : {Case{true, false, false}, Case{false, false, true}}) {
        SCOPED_TRACE(c.localEngine ? "local engine" : "server battle");
        madeFor.clear();
        attach(c.localEngine);
        auto isRemote = [](const OpponentPtr& o) {
            return dynamic_cast<MultiplayerOpponent*>(o.get()) != nullptr;
        };
        EXPECT_EQ(isRemote(controller.challengerOpponent), c.challengerRemote);
        EXPECT_EQ(isRemote(controller.challengedOpponent), c.challengedRemote);
        // A local battle asks for a computer player on both sides, a server battle only for the
        // local player's side.
        EXPECT_EQ(madeFor.size(), c.localEngine ? 2u : 1u);
        EXPECT_EQ(controller.getUserOpponent(board.a), controller.challengerOpponent.get());
        EXPECT_EQ(controller.getUserOpponent(board.b), controller.challengedOpponent.get());
        EXPECT_EQ(controller.getCurrentOpponent(), controller.challengedOpponent.get());
        EXPECT_EQ(controller.getCurrentUserOpponent(), controller.challengerOpponent.get());
        // Both operands are booleans, so this holds exactly when the one-player flow goes with the
        // local engine: for a local battle it compares true with false.
        EXPECT_NE(dynamic_cast<OnePlayerFlow*>(controller.getBattleFlow()) != nullptr,
                  !c.localEngine);
    }
    // Without the computer player installed, the computer side only ends its turns.
    Opponent::computerPlayerFactory = nullptr;
    attach(true);
    EXPECT_NE(dynamic_cast<EndTurnOpponent*>(controller.challengerOpponent.get()), nullptr);
}

TEST_F(BattleControllerTest, OnlyLocalEngineBattlesAnnounceTheirStart) {
    makeBattle();
    board.battle->id = "game-7";
    board.battle->battleId = 4211;
    RecordingServerLink link;
    controller.setServerLink(&link);
    // One link collects the frames of both rounds, so a single frame at the end shows that the
    // server battle sent nothing.
    for (bool localEngine : {false, true}) {
        attach(localEngine);
        controller.sendBattleStarted();
    }
    ASSERT_EQ(link.sent.size(), 1u);
    EXPECT_EQ(
        link.sent[0],
        nlohmann::json::parse(R"({"message":"battleStarted","gameId":"game-7","battleId":4211})"));
    EXPECT_TRUE(link.sent[0]["gameId"].is_string());
    // The JSON library compares numbers by value, so 4211.0 would also pass the comparison above;
    // this pins the integer type.
    EXPECT_TRUE(link.sent[0]["battleId"].is_number_integer());
}

TEST_F(BattleControllerTest, InitRegistersTheBattleAndRunsTheFirstStepAtOnce) {
    makeBattle();
    recordMoves();
    // Cleared first, so the check below proves that init itself registers the running battle.
    GameEngine::battleController = nullptr;
    controller.init(&screen, board.battle, true);
    EXPECT_EQ(GameEngine::battleController, &controller);
    EXPECT_EQ(controller.serviceHandler.battleController, &controller);
    ASSERT_NE(controller.rng, nullptr);
    // The first evaluation ran inside init: the starting hands are being drawn, the setup command
    // was released and the view was refreshed.
    EXPECT_EQ(controller.GetBattleState(), BattleState::STATE_DRAW_CARDS);
    // Exactly one refresh: init synchronises once, not once per set-up step.
    EXPECT_EQ(screen.availableActionsRefreshes, 1);
    EXPECT_TRUE(screen.mana.count(true));
    // The first turn's work plays over some frames; then the queue waits for the player.
    for (int i = 0; i < 200 && !controller.serviceHandler.IsIdle(); ++i)
        frames(1);
    EXPECT_TRUE(controller.serviceHandler.IsIdle());
}

// The server sends the random values its own start of the battle drew; a battle played through
// it draws its start from them, so its piles and hands come out as the server's.
class StartDrawsLink : public RecordingServerLink {
  public:
    RngLists draws;
    RngLists remoteStartDraws() const override {
        // The lists are held by shared pointers, so each is copied in full; whoever uses up the
        // returned values leaves the recorded ones intact for later. A list that was not recorded
        // stays null.
        const auto copy = [](const auto& list) {
            using List = typename std::decay_t<decltype(list)>::element_type;
            return list ? std::make_shared<List>(*list) : nullptr;
        };
        return {copy(draws.rngInt), copy(draws.rngDouble), copy(draws.uuids)};
    }
};

TEST_F(BattleControllerTest, ABattleThroughTheServerStartsOnTheValuesItsStartDrewThere) {
    // Piles of twelve different cards each, so that their shuffles show in the hands.
    Json spec = Json::object();
    // Card names repeat every three places, so the ids tell the cards apart: side a starts with
    // ap0 an imp, ap1 an ogre, ap2 a bolt, and ap3 is an imp again.
    for (const char* side : {"a", "b"})
        for (int i = 0; i < 12; ++i)
            spec[side]["pile"].push_back(
                {{"card", i % 3 == 0 ? "ally_imp" : i % 3 == 1 ? "ally_ogre" : "spell_bolt"},
                 {"id", std::string(side) + "p" + std::to_string(i)}});
    // What the start draws, as the server's local run of it records it; and the hands it deals.
    const auto handOf = [](const GameInstance& battle) {
        // An empty slot adds an empty text, so two hands match only when the same cards lie in the
        // same slots.
        std::vector<std::string> ids;
        for (const auto& slot : battle.challenger->cardsInHand)
            ids.push_back(slot && slot->card ? slot->card->id : "");
        return ids;
    };
    RngLists serverDraws;
    std::vector<std::string> serverHand;
    {
        recordMoves();
        makeBattle(spec);
        // Lives only in this block, so the recording controller is gone before the remote ones are
        // set up.
        BattleController local;
        local.init(&screen, board.battle, true);
        for (int i = 0; i < 200 && !local.serviceHandler.IsIdle(); ++i)
            frames(1);
        // Read after the queue has gone idle, so the draws and the hand both belong to the
        // finished start.
        local.rng->loadRngAndUUIDsTo(serverDraws);
        serverHand = handOf(*board.battle);
    }
    ASSERT_TRUE(serverDraws.rngInt);
    ASSERT_FALSE(serverDraws.rngInt->empty()) << "the start shuffles: the case needs its draws";

    struct Case {
        const char* name;
        bool valuesSent;
        bool shortage;
    };
    const Case cases[] = {
        {.name = "the start's values came with it", .valuesSent = true, .shortage = false},
        {.name = "without them the start draws its own", .valuesSent = false, .shortage = true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::LogCapture log;
        // Each case needs a new battle from the same spec, because a start changes the piles;
        // equal draws give equal hands only from the same pile order.
        makeBattle(spec);
        // Declared before the controller that points to it, so it is destroyed after it.
        StartDrawsLink link;
        if (c.valuesSent)
            link.draws = serverDraws;
        BattleController remote;
        // Has to come before init, which already runs the flow's first step.
        remote.setServerLink(&link);
        remote.init(&screen, board.battle, false);
        for (int i = 0; i < 200 && !remote.serviceHandler.IsIdle(); ++i)
            frames(1);
        // With the values sent, nothing is missing and no integer is generated; without them both
        // signs of a shortage appear. In either case no received integer is left over.
        EXPECT_EQ(log.contains("Didn't have enough ints values"), c.shortage);
        EXPECT_EQ(remote.rng->getGeneratedIntsCount() > 0, c.shortage);
        EXPECT_EQ(remote.rng->getIntsCount(), 0) << "every value of the start was taken";
        // Without the values the start shuffles by its own draws, so its hand is not compared.
        if (c.valuesSent) {
            EXPECT_EQ(handOf(*board.battle), serverHand);
        }
    }
}

TEST_F(BattleControllerTest, SyncWaitsWhileACommandWorks) {
    makeBattle();
    attach();
    controller.SetBattleState(BattleState::STATE_GAME_OVER);
    // This command stays current until onSetupComplete is called, which keeps the queue busy for
    // as long as the test needs.
    auto holding = std::make_shared<TutorialSetupCommand>(controller);
    controller.serviceHandler.EnqueueCommand(holding);
    ASSERT_EQ(controller.serviceHandler.currentCommand(), holding.get());
    // Passing true shows that the argument does not override a busy queue; the later call passes
    // false and still refreshes the mana.
    controller.syncBattle(true);
    EXPECT_TRUE(screen.mana.empty());
    holding->onSetupComplete();
    // Gives the queue a frame to let go of the completed command before the next synchronisation.
    frames(1);
    controller.syncBattle(false);
    EXPECT_FALSE(screen.mana.empty());
}

TEST_F(BattleControllerTest, StopForSurrenderDropsPendingWorkUnlessFinished) {
    makeBattle();
    attach();
    // The finished round goes first and leaves its action and command in place, so the second
    // round starts with leftovers, adds one of each and must drop them all.
    for (bool finished : {true, false}) {
        controller.battleFinished = finished;
        board.battle->actions.push_back(std::make_shared<BattleAction>());
        controller.serviceHandler.AddCommand(std::make_shared<TutorialSetupCommand>(controller),
                                             board.battle.get());
        controller.stopActionsAndCommandsToFinishGame();
        EXPECT_EQ(board.battle->actions.empty(), !finished);
        EXPECT_EQ(controller.serviceHandler.IsQueueEmpty(), !finished);
    }
}

}  // namespace
}  // namespace qm::flowtest
