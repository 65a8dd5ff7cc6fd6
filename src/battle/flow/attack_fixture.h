#pragma once
// A battle controller on a small JSON board with the headless screen, for the attack tests: the
// real queue and playback, with each slot trigger recorded as "TIME slot" when it runs.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "battle/flow/battle_controller.h"
#include "battle/flow/commands/add_slot_attack_commands_command.h"
#include "battle/flow/rules_fixture.h"
#include "battle/flow/view/headless_battle_screen.h"
#include "battle/rules/state/field_table.h"
#include "engine/test_support.h"

namespace qm::attacktest {

class TriggerCommand : public Command {
  public:
    TriggerCommand(std::string text, std::vector<std::string>& journal)
        : text_(std::move(text)), journal_(&journal) {}
    void Execute() override {
        journal_->push_back(text_);
        Finish();
    }
    std::string ToString() const override { return text_; }

  private:
    std::string text_;
    std::vector<std::string>* journal_;
};

class AttackController : public BattleController {
  public:
    std::vector<std::string> triggers;
    CommandPtr RunCardSlotAbilitiesCommand(ExecutionTime time, GameInstance*,
                                           CardSlotPtr slot) override {
        return std::make_shared<TriggerCommand>(
            std::string(enumName(time)) + " " + (slot ? slot->id.value_or("?") : "none"), triggers);
    }
};

class AttackFixture : public ::testing::Test {
  protected:
    engine::testing::TestWorld world;
    FlowTaskHost* host = world.engine.createObject("Battle")->addComponent<FlowTaskHost>();
    HeadlessBattleScreen screen{host};
    fixture::Board board;
    AttackController controller;

    void SetUp() override { load(Json::object()); }

    // The board as the battle of a controller without a flow, on the local engine.
    void load(const Json& spec, bool retaliate = false) {
        board = fixture::makeBoard(spec);
        auto config = std::make_shared<BattleConfig>(board.battle->config ? *board.battle->config
                                                                          : BattleConfig{});
        config->retaliate = retaliate;
        board.battle->config = config;
        controller.init(&screen, nullptr, true);
        controller.battleFlow.reset();
        controller.gameInstance = board.battle;
        controller.rng = std::make_unique<RNGGenerator>(*board.battle, true);
        controller.triggers.clear();
        // Card ids repeat from one board to the next; the views of dead cards were removed.
        screen.missingCardViews.clear();
    }
    GameInstance* battle() { return board.battle.get(); }
    CardInstanceAttack& fighter(const std::string& slotId) {
        return board.card<CardInstanceAttack>(slotId);
    }
    std::int64_t intField(const std::string& slotId, const std::string& field) {
        std::int64_t value = -999;
        EXPECT_TRUE(readIntField(fighter(slotId).fieldRef(field), value)) << field;
        return value;
    }
    // Queues the attack of the card in that slot, the rules choosing its defender.
    void queueAttackFrom(const std::string& slotId) {
        controller.serviceHandler.AddCommand(
            std::make_shared<AddSlotAttackCommandsCommand>(controller, battle(), board.slot(slotId),
                                                           nullptr, false),
            battle());
    }
    // Kicks the queue and lets frames pass until it is idle.
    void runQueue() {
        controller.serviceHandler.HandleExecuteActionResponse(battle());
        for (int i = 0; i < 200 && !controller.serviceHandler.IsIdle(); ++i)
            world.engine.step(1.0 / 60);
        ASSERT_TRUE(controller.serviceHandler.IsIdle());
    }
    std::vector<std::string> triggersOf(const std::string& time) const {
        std::vector<std::string> out;
        for (const auto& t : controller.triggers)
            if (t.rfind(time + " ", 0) == 0)
                out.push_back(t);
        return out;
    }
};

}  // namespace qm::attacktest
