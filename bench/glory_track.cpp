// The glory track of a 30-step season (60 nodes): a frame at rest, with every node's visibility
// watcher and the endless background running, must allocate nothing and take at most 0.2 ms; a
// frame that makes a node at most 2 ms. Reports heap allocations per frame next to the time.
#include <benchmark/benchmark.h>

#include <memory>
#include <nlohmann/json.hpp>

#include "core/content/json_table_source.h"
#include "core/content/json_tools.h"
#include "core/content/user_progress.h"
#include "core/services/data_store.h"
#include "core/user/user_resources.h"
#include "core/user/user_services.h"
#include "engine/allocation_counter.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/ui/ui_factory.h"
#include "progression/glory_path_manager.h"
#include "progression/progression_services.h"
#include "progression/view/glory/glory_progress_bar_ui.h"
#include "progression/view/glory/glory_view_templates.h"
#include "progression/view/reward_view_templates.h"

namespace {
using namespace qm;
using qm::engine::allocation_counter::allocations;

constexpr double kDt = 1.0 / 60.0;

// Puts in place the content, services and user data that the track reads, for as long as it lives.
// Both benchmarks declare it before their engine, so the engine and its track are gone by the time
// the destructor uninstalls the services.
struct Season {
    Season() {
        auto entries = std::make_shared<JsonTableSource>();
        nlohmann::json steps = nlohmann::json::array();
        // Step i asks for i * 100 glory, so the 30 steps run from 100 to 3,000. Each carries a
        // free and a premium reward, which makes the 60 nodes.
        for (int i = 1; i <= 30; ++i)
            steps.push_back({{"glory", i * 100},
                             {"order", i},
                             {"reward", {{"resources", {{"Gold", 10}}}}},
                             {"premiumReward", {{"resources", {{"Emeralds", 1}}}}}});
        entries->texts["GloryPath"] =
            nlohmann::json::array({{{"idString", "S1"}, {"rewards", steps}}}).dump();
        JsonTools::setEntrySource(entries);
        auto catalogue = std::make_shared<SimpleItemCatalogue>();
        for (const char* name : {"Gold", "Emeralds"}) {
            auto item = std::make_shared<Item>();
            item->idString = std::string("res_") + name;
            item->name = name;
            item->itemType = ItemType::Resource;
            catalogue->add(item);
        }
        UserServices::setItems(catalogue);
        installProgression();
        auto user = std::make_shared<UserGloryPath>();
        user->pathId = "S1";
        user->prologueCompleted = true;
        DataStore::session().UpdateOrAddData(user);
        auto resources = std::make_shared<UserResources>();
        // Reaches steps 1 to 12 of the 30 (12 * 100 = 1,200), so the track shows both reached and
        // unreached steps.
        resources->resources["Glory"] = 1200;
        DataStore::session().UpdateOrAddData(resources);
    }
    ~Season() {
        uninstallProgression();
        GloryPathManager::reset();
        JsonTools::resetForTests();
    }
};

// The canvas factory takes no engine, so the unnamed parameter only makes the caller have one
// alive first.
GloryProgressBarUI* openTrack(engine::Engine&) {
    registerRewardViewTemplates();
    registerGloryViewTemplates();
    engine::GameObject* canvas = engine::UiFactory::canvas("Canvas");
    GloryProgressBarUI* bar = gloryTrack(canvas, {1500.f, kTrackHeight});
    bar->init({});
    return bar;
}

void BM_GloryTrackAtRest(benchmark::State& state) {
    Season season;
    engine::Engine world;
    world.useManualClock();
    GloryProgressBarUI* bar = openTrack(world);
    // Nodes are made over many frames. The limit of 600 steps, ten seconds on the manual clock,
    // keeps a track that never finishes from hanging the run.
    for (int i = 0; i < 600 && !bar->finishedCreating(); ++i)
        world.step(kDt);
    // Every node's first fill is done: a frame now only watches.
    for (int i = 0; i < 10; ++i)
        world.step(kDt);
    // Allocations are summed around the step alone, so those of the benchmark loop itself don't
    // count.
    long allocated = 0, frames = 0;
    for (auto _ : state) {
        const long before = allocations.load();
        world.step(kDt);
        allocated += allocations.load() - before;
        ++frames;
    }
    state.counters["nodes"] = static_cast<double>(bar->_rewardsUI.size());
    state.counters["allocations"] = frames ? static_cast<double>(allocated) / frames : 0.0;
}
BENCHMARK(BM_GloryTrackAtRest)->Unit(benchmark::kMicrosecond);

void BM_GloryTrackCreationFrame(benchmark::State& state) {
    Season season;
    // A track is created only once, so each pass needs a fresh engine. Just the single step
    // between resume and pause is timed.
    for (auto _ : state) {
        state.PauseTiming();
        auto world = std::make_unique<engine::Engine>();
        world->useManualClock();
        // The wait that follows takes at most 7 steps, 7/60 = 0.117 s, and stops earlier if a node
        // is already there.
        GloryProgressBarUI* bar = openTrack(*world);
        // Past the bar's 0.1 s start: the next frame makes a node.
        for (int i = 0; i < 7 && bar->_rewardsUI.empty(); ++i)
            world->step(kDt);
        state.ResumeTiming();
        world->step(kDt);
        state.PauseTiming();
        // Destroys the engine off the clock, while the season's services are still installed. The
        // bar pointer is dead from here on.
        world.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_GloryTrackCreationFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
