#pragma once
// A battle controller on a fresh engine with a headless screen over a small JSON board, for the
// controller, flow and rules-entry tests. Opponent objects may be replaced by recording ones
// that note each move they are asked for.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "battle/flow/battle_controller.h"
#include "battle/flow/game_engine.h"
#include "battle/flow/opponent.h"
#include "battle/flow/rules_fixture.h"
#include "battle/flow/view/headless_battle_screen.h"
#include "core/user/user.h"
#include "engine/log_capture.h"
#include "engine/test_support.h"

namespace qm::flowtest {

// Notes "<user id>" into `moves` each time it is asked to play; makes no move.
class RecordingOpponent : public Opponent {
  public:
    RecordingOpponent(BattleController& controller, std::vector<std::string>& moves)
        : Opponent(controller), moves_(&moves) {}
    engine::Task PlayTurn() override {
        InitializePerMove();
        moves_->push_back(playerOfTurn ? std::to_string(playerOfTurn->userId()) : "none");
        clearTurnTask();
        co_return;
    }
    GameMessagePtr getNextMove() override {
        InitializePerMove();
        moves_->push_back("next:" + (playerOfTurn ? std::to_string(playerOfTurn->userId()) : ""));
        return nullptr;
    }

  private:
    std::vector<std::string>* moves_;
};

class ControllerFixture : public ::testing::Test {
  public:
    engine::testing::TestWorld world;
    FlowTaskHost* host = world.engine.createObject("Battle")->addComponent<FlowTaskHost>();
    HeadlessBattleScreen screen{host};
    fixture::Board board;
    BattleController controller;
    std::vector<std::string> moves;

    void TearDown() override {
        Opponent::computerPlayerFactory = nullptr;
        User::currentUserId = -1;
    }

    // A board whose challenger ("a") is the local player and whose turn it is.
    void makeBattle(const Json& spec = Json::object()) {
        board = fixture::makeBoard(spec);
        User::currentUserId = board.a->userId();
    }
    // The controller set up without its first synchronisation, so a test can put the battle in
    // any state first.
    void attach(bool localEngine = true) { controller.prepare(&screen, board.battle, localEngine); }
    // Opponent objects that only note their moves.
    void recordMoves() {
        Opponent::computerPlayerFactory = [this](BattleController& c) -> OpponentPtr {
            return std::make_unique<RecordingOpponent>(c, moves);
        };
    }
    std::string idOf(const GameUser* side) const { return std::to_string(side->userId()); }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            world.engine.step(1.0 / 60);
    }
};

}  // namespace qm::flowtest
