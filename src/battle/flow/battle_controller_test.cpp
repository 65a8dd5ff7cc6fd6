#include "battle/flow/battle_controller.h"

#include <gtest/gtest.h>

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
    const Case cases[] = {{5, 5, 5, true}, {3, 5, 5, false}, {6, 5, 6, true}, {0, 1, 1, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.current << " <- " << c.received);
        engine::LogCapture log;
        controller.currentSequenceNumber = c.current;
        controller.updateSequenceNumber(c.received);
        EXPECT_EQ(controller.getCurrentMessageSequenceNumber(), c.expected);
        const std::string warning = "Sequence number not updated. Received " +
                                    std::to_string(c.received) + " but current was " +
                                    std::to_string(c.current);
        EXPECT_EQ(log.contains(warning), c.warned);
    }
    controller.currentSequenceNumber = 0;
    EXPECT_EQ(controller.getNextMessageSequenceNumber(), 1);
    EXPECT_EQ(controller.getNextMessageSequenceNumber(), 2);
}

TEST_F(BattleControllerTest, ComputerPlayersForLocalBattlesAndTheLocalSide) {
    makeBattle();
    std::vector<BattleController*> madeFor;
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
        EXPECT_EQ(madeFor.size(), c.localEngine ? 2u : 1u);
        EXPECT_EQ(controller.getUserOpponent(board.a), controller.challengerOpponent.get());
        EXPECT_EQ(controller.getUserOpponent(board.b), controller.challengedOpponent.get());
        EXPECT_EQ(controller.getCurrentOpponent(), controller.challengedOpponent.get());
        EXPECT_EQ(controller.getCurrentUserOpponent(), controller.challengerOpponent.get());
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
    for (bool localEngine : {false, true}) {
        attach(localEngine);
        controller.sendBattleStarted();
    }
    ASSERT_EQ(link.sent.size(), 1u);
    EXPECT_EQ(
        link.sent[0],
        nlohmann::json::parse(R"({"message":"battleStarted","gameId":"game-7","battleId":4211})"));
    EXPECT_TRUE(link.sent[0]["gameId"].is_string());
    EXPECT_TRUE(link.sent[0]["battleId"].is_number_integer());
}

TEST_F(BattleControllerTest, InitRegistersTheBattleAndRunsTheFirstStepAtOnce) {
    makeBattle();
    recordMoves();
    GameEngine::battleController = nullptr;
    controller.init(&screen, board.battle, true);
    EXPECT_EQ(GameEngine::battleController, &controller);
    EXPECT_EQ(controller.serviceHandler.battleController, &controller);
    ASSERT_NE(controller.rng, nullptr);
    // The first evaluation ran inside init: the starting hands are being drawn, the setup command
    // was released and the view was refreshed.
    EXPECT_EQ(controller.GetBattleState(), BattleState::STATE_DRAW_CARDS);
    EXPECT_EQ(screen.availableActionsRefreshes, 1);
    EXPECT_TRUE(screen.mana.count(true));
    // The first turn's work plays over some frames; then the queue waits for the player.
    for (int i = 0; i < 200 && !controller.serviceHandler.IsIdle(); ++i)
        frames(1);
    EXPECT_TRUE(controller.serviceHandler.IsIdle());
}

TEST_F(BattleControllerTest, SyncWaitsWhileACommandWorks) {
    makeBattle();
    attach();
    controller.SetBattleState(BattleState::STATE_GAME_OVER);
    auto holding = std::make_shared<TutorialSetupCommand>(controller);
    controller.serviceHandler.EnqueueCommand(holding);
    ASSERT_EQ(controller.serviceHandler.currentCommand(), holding.get());
    controller.syncBattle(true);
    EXPECT_TRUE(screen.mana.empty());
    holding->onSetupComplete();
    frames(1);
    controller.syncBattle(false);
    EXPECT_FALSE(screen.mana.empty());
}

TEST_F(BattleControllerTest, StopForSurrenderDropsPendingWorkUnlessFinished) {
    makeBattle();
    attach();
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
