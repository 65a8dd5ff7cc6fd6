/*
 * Runs a battle through BattleController to its end with a headless screen and a recording server
 * link, and checks what is shown and what is sent. One test lets the local rules kill a champion,
 * the other ends a server battle by hand. In both, SetUp prepares the board and the replies,
 * init() starts the controller, and stepped frames drive the rest.
 */
#include <gtest/gtest.h>

#include "battle/flow/actions/action_game_over.h"
#include "battle/flow/battle_controller.h"
#include "battle/flow/recording_server_link.h"
#include "battle/flow/rules_fixture.h"
#include "battle/flow/view/headless_battle_screen.h"
#include "core/user/user.h"
#include "engine/test_support.h"

namespace qm {
namespace {

// Members are built in order and destroyed in reverse: the host needs the world and the screen
// needs the host, while the controller goes first, with the board, link and screen it was given
// still alive.
class LocalBattleEnd : public ::testing::Test {
  protected:
    void SetUp() override {
        // Side b's champion starts at 2 health, low enough for one begin-turn ability to finish
        // it.
        board = fixture::makeBoard({{"a", {{"field", {{"1", {{"card", "ally_imp"}}}}}}},
                                    {"b", {{"champion", {{"set", {{"healthCurrent", 2}}}}}}}});
        board.a->cardsDrawn = board.b->cardsDrawn = true;
        User::currentUserId = board.a->userId();
        link.replies["EndGame"] = {{"gameOverNotification", {{"winner", {{"id", 123}}}}}};
        link.replies["GetBattleResult"] = link.replies["EndGame"];
        controller.setServerLink(&link);
    }
    // The current user id is static, so it must be cleared for the tests that follow.
    void TearDown() override { User::currentUserId = -1; }

    // Steps the engine by 1/60 s until the battle is finished. The default of 600 frames allows 10
    // s of engine time, after which false is returned instead of looping forever.
    bool runUntilFinished(int frames = 600) {
        for (int i = 0; i < frames && !controller.battleFinished; ++i)
            world.engine.step(1.0 / 60);
        return controller.battleFinished;
    }
    bool called(const std::string& call) const {
        return std::find(screen.calls.begin(), screen.calls.end(), call) != screen.calls.end();
    }

    engine::testing::TestWorld world;
    FlowTaskHost* host = world.engine.createObject("Battle")->addComponent<FlowTaskHost>();
    HeadlessBattleScreen screen{host};
    fixture::Board board;
    RecordingServerLink link;
    BattleController controller;
};

TEST_F(LocalBattleEnd, BeginTurnDamageKillsTheEnemyChampionAndTheEndIsReportedOnce) {
    fixture::makeAbility(board, Json::parse(sample::ability("Zap", "DAMAGE", "BEGIN_TURN", "ALL")),
                         "aF1");
    controller.init(&screen, board.battle, true);
    ASSERT_TRUE(runUntilFinished());

    EXPECT_EQ(controller.GetBattleState(), BattleState::STATE_GAME_OVER);
    EXPECT_EQ(controller.winnerId, board.a->userId());
    EXPECT_LE(board.b->champion()->healthCurrent, 0);
    // One frame in total proves that the end was not reported twice.
    const auto frames = link.sentNamed("EndGame");
    ASSERT_EQ(frames.size(), 1u);
    const auto& frame = frames.front();
    EXPECT_EQ(frame["battleId"], 77);
    EXPECT_EQ(frame["gameId"], "game-1");
    EXPECT_EQ(frame["winner"], board.a->userId());
    EXPECT_EQ(frame["challengerHp"], board.a->champion()->healthCurrent);
    EXPECT_EQ(frame["challengedHp"], board.b->champion()->healthCurrent);
    EXPECT_EQ(frame["turn"], 1);
    EXPECT_EQ(frame["body"], R"({"allies":"", "spells":""})");
    // The winner sees the enemy's defeat, then the victory screen.
    EXPECT_TRUE(called("gameOver()"));
    EXPECT_TRUE(called("showDefeatAnimation(Minion)"));
    EXPECT_TRUE(called("destroyEnemyChampionForAnimation()"));
    EXPECT_TRUE(called("openResultView(VICTORY)"));
    ASSERT_TRUE(controller.gameOverInfo);
    // Compares the stored objects themselves: the screen must hold the same notification as the
    // controller.
    EXPECT_EQ(screen.gameOverNotification, controller.gameOverInfo);
    EXPECT_TRUE(controller.endBattleService.empty());

    // A later game over only completes; a second finish does nothing.
    const auto callsBefore = screen.calls.size();
    ActionGameOver again(&controller, board.b->user);
    int completions = 0;
    again.OnActionCompleted.add([&](PlayableAction*) { ++completions; });
    again.StartAction();
    // Names the other side on purpose; the first winner, the screen calls and the single report
    // must all stay unchanged.
    controller.finishBattle(board.b->userId());
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(screen.calls.size(), callsBefore);
    EXPECT_EQ(link.sentNamed("EndGame").size(), 1u);
    EXPECT_EQ(controller.winnerId, board.a->userId());
}

TEST_F(LocalBattleEnd, AServerBattleWaitsForTheRemoteGameThenAsksForItsResultAndLeaves) {
    board.battle->gameOver = true;  // nothing of the battle runs; only its end
    controller.init(&screen, board.battle, true);
    controller.useLocalEngine = false;
    link.remoteGameFinished = false;
    // Side b wins, so the local player a is the loser here.
    controller.finishBattle(board.b->userId());
    for (int i = 0; i < 5; ++i)
        world.engine.step(1.0 / 60);
    // Five frames pass while the remote game is still running, and the result must be neither
    // asked for nor the game left.
    EXPECT_TRUE(link.sentNamed("GetBattleResult").empty());
    EXPECT_EQ(link.gamesLeft, 0);
    // The loser sees the defeat screen at once.
    EXPECT_TRUE(called("openResultView(DEFEAT)"));
    EXPECT_FALSE(called("showDefeatAnimation(Minion)"));

    link.remoteGameFinished = true;
    // One frame after the remote game ends is enough for the request, the leaving and the stored
    // result.
    world.engine.step(1.0 / 60);
    const auto frames = link.sentNamed("GetBattleResult");
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames.front()["body"], "{}");
    EXPECT_EQ(link.gamesLeft, 1);
    EXPECT_TRUE(controller.gameOverInfo);
}

}  // namespace
}  // namespace qm
