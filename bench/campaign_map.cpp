// The world map's per-frame work: 200 map effects culled against the screen (half inside, half
// outside, a quarter tested by rectangle) and the campaign button's badge checked against the
// user's tutorial hints. One engine frame runs every effect's and the badge's update; reports
// heap allocations per frame next to the time.
#include <benchmark/benchmark.h>

#include <memory>

#include "core/content/user_progress.h"
#include "core/services/data_store.h"
#include "engine/allocation_counter.h"
#include "engine/anim/particle_renderer.h"
#include "engine/anim/particle_system.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/screen.h"
#include "modes/campaign/view/button_campaign.h"
#include "modes/campaign/view/map_ui.h"

namespace {
using namespace qm;
using qm::engine::allocation_counter::allocations;

void BM_CampaignMapFrame(benchmark::State& state) {
    engine::Engine world;
    engine::ManualClock& clock = world.useManualClock();
    engine::Screen::setSize(1920, 1080);
    auto progression = std::make_shared<UserTutorialProgression>();
    progression->hints = std::vector<std::string>{"quest", "arena", "market", "deck", "gloryPath"};
    DataStore::session().UpdateOrAddData(progression);

    engine::GameObject* root = world.createObject("Map");
    const int effects = static_cast<int>(state.range(0));
    for (int i = 0; i < effects; ++i) {
        engine::GameObject* effect = world.createObject("Effect" + std::to_string(i), root);
        // Every other effect outside the 16 x 10 visible rectangle.
        const float x = (i % 2 == 0) ? static_cast<float>(i % 7) : 20.f + static_cast<float>(i);
        effect->transform().setLocalPosition({x, static_cast<float>(i % 5) - 2.f, 0.f});
        effect->addComponent<engine::anim::ParticleSystem>()->play();
        effect->addComponent<engine::anim::ParticleRenderer>();
        auto* cull = effect->addComponent<MapParticle>();
        cull->_useRect = i % 4 == 0;
    }
    engine::GameObject* button = world.createObject("CampaignButton", root);
    auto* badge = button->addComponent<ButtonCampaignNotification>();
    badge->container = world.createObject("Badge", button);
    for (int i = 0; i < 5; ++i)
        world.step(1.0 / 60.0);

    const long before = allocations.load();
    for (auto _ : state) {
        clock.tick(1.0 / 60.0);
        world.frame();
    }
    const long allocated = allocations.load() - before;
    state.counters["allocs_per_frame"] = benchmark::Counter(
        static_cast<double>(allocated) / static_cast<double>(state.iterations()));
    state.counters["effects"] = effects;
    DataStore::session().clear();
}
BENCHMARK(BM_CampaignMapFrame)->Arg(200)->Arg(0)->Unit(benchmark::kMicrosecond);

}  // namespace
