// One battle event against 500 tutorial steps, none of which matches: the check every battle
// event makes while a tutorial runs. The "allocations" counter must stay 0.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "core/content/json_tools.h"
#include "core/services/data_store.h"
#include "engine/allocation_counter.h"
#include "engine/engine.h"
#include "tutorial/tutorial_manager.h"

namespace {

// Steps of other checkpoints, screens, turns and cards, so that each fails a different rule.
std::string stepList() {
    std::string json = "[";
    for (int i = 0; i < 500; ++i) {
        if (i)
            json += ",";
        switch (i % 4) {
        case 0:  // another checkpoint
            json += R"({"checkpoint": 3, "tutorialEvent": "CARD_PLAYED", "eventTurn": -1})";
            break;
        case 1:  // another turn
            json += R"({"checkpoint": 2, "tutorialEvent": "CARD_PLAYED", "eventTurn": 9,
                        "eventReference": "Hoplite"})";
            break;
        case 2:  // another card
            json += R"({"checkpoint": 2, "tutorialEvent": "CARD_PLAYED", "eventTurn": -1,
                        "eventReference": "Bone Giant"})";
            break;
        default:  // another event
            json += R"({"checkpoint": 2, "tutorialEvent": "TURN_STARTED", "eventTurn": -1})";
        }
    }
    return json + "]";
}

void BM_BattleEventAgainst500Steps(benchmark::State& state) {
    qm::engine::Engine engine;
    qm::DataStore::session().clear();
    qm::JsonTools::JsonCheckAndGet<qm::TutorialStep>("TutorialStep", stepList());
    auto* manager = engine.createObject("Tutorial")->addComponent<qm::TutorialManager>();
    manager->currentCheckpoint = qm::CheckPoints::SecondBattle;
    manager->getTutorialSteps();
    long allocations = 0;
    for (auto _ : state) {
        const long before = qm::engine::allocation_counter::allocations.load();
        auto steps = manager->getStepsForEvent(qm::TutorialScreen::BATTLE,
                                               qm::TutorialEvent::CARD_PLAYED, 4, "Hoplite");
        allocations += qm::engine::allocation_counter::allocations.load() - before;
        benchmark::DoNotOptimize(steps);
    }
    state.counters["allocations"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
    qm::DataStore::session().clear();
}
BENCHMARK(BM_BattleEventAgainst500Steps);

}  // namespace
