#pragma once
// Test fixture for the state and effect actions: a JSON board (rules_fixture.h) behind a context
// that is both the rules' and the flow's, so the rules build the playing actions, on a test engine
// with a headless screen, the real command queue and the real playback.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "battle/flow/actions/ability_action_factory.h"
#include "battle/flow/battle_flow_context.h"
#include "battle/flow/battle_service_handler.h"
#include "battle/flow/playable_action.h"
#include "battle/flow/rules_fixture.h"
#include "battle/flow/view/headless_battle_screen.h"
#include "engine/test_support.h"

namespace qm::statetest {

class RulesFlowContext : public TestBattleContext, public BattleFlowContext {
  public:
    RulesFlowContext(std::shared_ptr<GameInstance> instance, HeadlessBattleScreen* screen)
        : TestBattleContext(std::move(instance)), screen_(screen), queue_(this) {
        battleView = screen;
    }
    GameInstance* flowGameInstance() override { return gameInstance.get(); }
    BattleView* flowView() override { return screen_; }
    BattleServiceHandler& commandQueue() override { return queue_; }
    std::shared_ptr<AbilityAction> createAction(BattleActionKind kind) override {
        return makeAbilityAction(kind, *this);
    }

  private:
    HeadlessBattleScreen* screen_;
    BattleServiceHandler queue_;
};

class StateActionTest : public ::testing::Test {
  protected:
    engine::testing::TestWorld world;
    FlowTaskHost* host = world.engine.createObject("Battle")->addComponent<FlowTaskHost>();
    HeadlessBattleScreen screen{host};
    fixture::Board board;
    std::unique_ptr<RulesFlowContext> ctx;

    void build(const Json& spec) {
        board = fixture::makeBoard(spec);
        ctx = std::make_unique<RulesFlowContext>(board.battle, &screen);
    }
    GameInstance& battle() { return *board.battle; }
    template <class T = CardInstanceAttack>
    T& card(const std::string& slotId) {
        return board.card<T>(slotId);
    }
    // Starts the action and tells whether it completed (exactly once) before returning.
    bool runs(PlayableAction& action) {
        int completions = 0;
        action.OnActionCompleted.add([&](PlayableAction*) { ++completions; });
        action.StartAction();
        EXPECT_LE(completions, 1);
        return completions == 1;
    }
    // Plays the battle's pending actions through the queue until it is idle or `frames` ran.
    void playAll(int frames = 600) {
        ctx->commandQueue().HandleExecuteActionResponse(board.battle.get());
        for (int i = 0; i < frames && !ctx->commandQueue().IsIdle(); ++i)
            frame();
    }
    void frame(double dt = 1.0 / 60) { world.engine.step(dt); }
};

}  // namespace qm::statetest
