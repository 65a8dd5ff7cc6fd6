// The menu badges' per-frame rules: twenty badges (ten hint badges, ten market badges with a
// timer) over 200 market offers that expire but are bought out, so every market badge looks up
// and tests every offer of the list,
// with the user's tutorial record listing eight hints. One engine frame runs every badge's
// update; reports heap allocations per frame next to the time.
#include <benchmark/benchmark.h>

#include <memory>

#include "core/content/user_progress.h"
#include "core/services/data_store.h"
#include "core/user/user_login_status.h"
#include "core/user/user_resources.h"
#include "core/user/user_services.h"
#include "engine/allocation_counter.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "shell/menus/button_notification.h"

namespace {
using namespace qm;
using qm::engine::allocation_counter::allocations;

// The limit of 3 must match the purchased count given to each record below: that is what makes the
// offers bought out.
struct Terms : OfferTerms {
    int maxPurchases() const override { return 3; }
    const Reward* reward() const override { return nullptr; }
    bool hasMonetization() const override { return true; }
};

// Runs with 200 offers and with none. The badges and hints are the same in both, so the difference
// between the two times is the cost of going through the offers.
void BM_MenuBadgesFrame(benchmark::State& state) {
    engine::Engine world;
    engine::ManualClock& clock = world.useManualClock();
    auto catalogue = std::make_shared<SimpleItemCatalogue>();
    auto status = std::make_shared<UserLoginStatus>();
    status->monetizationPacks = std::make_shared<JsonList<UserMonetizationPack>>();
    const int offers = static_cast<int>(state.range(0));
    for (int i = 0; i < offers; ++i) {
        const std::string id = "offer" + std::to_string(i);
        catalogue->addOffer(id, std::make_shared<Terms>());
        auto record = std::make_shared<UserMonetizationPack>();
        record->monetizationPackId = id;
        record->expiresOn = 1;
        // Equal to Terms::maxPurchases(), so no purchase is left on the offer.
        record->purchased = 3;
        status->monetizationPacks->push_back(record);
    }
    UserServices::setItems(catalogue);
    DataStore::session().UpdateOrAddData(status);
    auto progression = std::make_shared<UserTutorialProgression>();
    // All five ids the hint badges use are in this list, at different depths: "quest" is first and
    // "collection" last.
    progression->hints = std::vector<std::string>{"quest", "arena",     "market", "campaign",
                                                  "deck",  "gloryPath", "void",   "collection"};
    DataStore::session().UpdateOrAddData(progression);

    engine::GameObject* root = world.createObject("Menu");
    // The root stays inactive while the badges are put together, so that ids, containers and
    // timers are all set before it is switched on below.
    root->setActive(false);
    const char* hints[] = {"quest", "arena", "campaign", "collection", "deck"};
    for (int i = 0; i < 10; ++i) {
        auto* button = world.createObject("Hint" + std::to_string(i), root);
        auto* badge = button->addComponent<ButtonNotification>();
        // Ten badges share five ids: badges 0 and 5 both take "quest".
        badge->idHint = hints[i % 5];
        badge->container = world.createObject("Badge", button);
        auto* shopButton = world.createObject("Shop" + std::to_string(i), root);
        auto* shop = shopButton->addComponent<ButtonShopNotification>();
        shop->container = world.createObject("Badge", shopButton);
        shop->notificationTimer = world.createObject("Timer", shopButton);
    }
    root->setActive(true);
    // A few frames run ahead of the count, so that one-off work after activation isn't taken for a
    // per-frame cost.
    for (int i = 0; i < 5; ++i)
        world.step(1.0 / 60.0);

    const long before = allocations.load();
    for (auto _ : state) {
        // The manual clock is moved by hand before each frame, so the badges' timers see time pass
        // at 60 frames a second however fast the loop runs.
        clock.tick(1.0 / 60.0);
        world.frame();
    }
    const long allocated = allocations.load() - before;
    state.counters["allocs_per_frame"] = benchmark::Counter(
        static_cast<double>(allocated) / static_cast<double>(state.iterations()));
    state.counters["badges"] = 20;
    // The session and the item services outlive this function, which the library may call several
    // times per argument, so both are put back for the next run.
    DataStore::session().clear();
    UserServices::restoreDefaults();
}
BENCHMARK(BM_MenuBadgesFrame)->Arg(200)->Arg(0)->Unit(benchmark::kMicrosecond);

}  // namespace
