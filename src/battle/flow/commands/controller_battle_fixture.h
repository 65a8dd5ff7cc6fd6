#pragma once
// Command tests' battle: the sample board driven by the real controller on the headless screen.
#include "battle/flow/battle_controller.h"
#include "battle/flow/rules_fixture.h"
#include "battle/flow/view/headless_battle_screen.h"
#include "engine/test_support.h"

namespace qm::fixture {

// The controller without its flow's next-step decisions.
class QuietController : public BattleController {
  public:
    void UpdateBattleState(GameInstance*) override {}
};

struct ControllerBattle {
    engine::testing::TestWorld world;
    FlowTaskHost* host = world.engine.createObject("Battle")->addComponent<FlowTaskHost>();
    HeadlessBattleScreen screen{nullptr};  // no host: the queue waits to be read
    Board board;
    QuietController controller;

    explicit ControllerBattle(const Json& spec) : board(makeBoard(spec)) {
        controller.init(&screen, board.battle, true);
    }

    // Hosts the flow's tasks and runs frames until the queue is idle; false when it never is.
    bool playQueue(int maxFrames = 2000) {
        screen.setTaskHost(host);
        controller.serviceHandler.HandleExecuteActionResponse(board.battle.get());
        for (int i = 0; i < maxFrames && !controller.serviceHandler.IsIdle(); ++i)
            world.engine.step(1.0 / 60);
        return controller.serviceHandler.IsIdle();
    }
};

}  // namespace qm::fixture
