#pragma once
// A battle flow context on a fresh engine with a headless screen, for the queue and playback
// tests: scripted commands and actions that write what they do into one journal.
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include <gtest/gtest.h>

#include "battle/flow/battle_flow_context.h"
#include "battle/flow/battle_service_handler.h"
#include "battle/flow/execute_battle_actions_command.h"
#include "battle/flow/playable_action.h"
#include "battle/flow/view/headless_battle_screen.h"
#include "battle/rules/state/game_instance.h"
#include "engine/test_support.h"

namespace qm::flowtest {

using Journal = std::vector<std::string>;

// Writes its name into the journal when it runs, then may run a hook, throw, and finish (a
// command) or complete (an action) at once.
template <class Base>
class Scripted : public Base {
  public:
    Scripted(std::string name, Journal& journal, bool doneAtOnce = true)
        : name(std::move(name)), journal(&journal), doneAtOnce(doneAtOnce) {}
    void Execute() override {
        journal->push_back(name);
        if (during)
            during();
        if (throws)
            throw std::runtime_error("broken " + name);
        if (doneAtOnce)
            done();
    }
    std::string ToString() const override { return name; }

    std::string name;
    Journal* journal;
    bool doneAtOnce;
    bool throws = false;
    std::function<void()> during;

  private:
    void done() {
        if constexpr (std::is_base_of_v<Command, Base>)
            this->Finish();
        else
            this->ActionFinished();
    }
};

struct ActionBase : BattleAction, PlayableAction {};
using ScriptCommand = Scripted<Command>;
using ScriptAction = Scripted<ActionBase>;

class FlowFixture : public ::testing::Test, public BattleFlowContext {
  protected:
    engine::testing::TestWorld world;
    FlowTaskHost* host = world.engine.createObject("Battle")->addComponent<FlowTaskHost>();
    HeadlessBattleScreen screen{host};
    std::shared_ptr<GameInstance> instance = std::make_shared<GameInstance>();
    BattleServiceHandler queue{this};
    Journal journal;
    // Whether the queue counted as idle at each of the flow's next-step decisions.
    std::vector<bool> idleAtFlowStep;

    GameInstance* flowGameInstance() override { return instance.get(); }
    BattleView* flowView() override { return &screen; }
    BattleServiceHandler& commandQueue() override { return queue; }
    void UpdateBattleState(GameInstance*) override {
        journal.push_back("sync");
        idleAtFlowStep.push_back(queue.IsIdle());
    }

    std::shared_ptr<ScriptCommand> command(const std::string& name, bool finishAtOnce = true) {
        return std::make_shared<ScriptCommand>(name, journal, finishAtOnce);
    }
    std::shared_ptr<ScriptAction> action(const std::string& name, bool completeAtOnce = true) {
        return std::make_shared<ScriptAction>(name, journal, completeAtOnce);
    }
    // The waiting commands, a playback step written "E".
    std::vector<std::string> queued() const {
        std::vector<std::string> out;
        for (const auto& c : queue.queue())
            out.push_back(dynamic_cast<ExecuteBattleActionsCommand*>(c.get()) ? "E"
                                                                              : c->ToString());
        return out;
    }
    void frame() { world.engine.step(1.0 / 60); }
};

}  // namespace qm::flowtest
