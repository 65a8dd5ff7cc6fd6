/*
 * Runs the preloader against a small catalogue of test templates, stepping engine frames until its
 * finish callback fires, then checks the item list, the counters, the log lines and the recorded
 * progress. The fixture also sets up a shared cache, which the tests fill by hand with marked
 * objects to steer how many copies are pulled and how many are made. The last two tests leave the
 * preloader aside and check the shared cache and the component pools directly.
 */
#include "shell/preload_templates.h"

#include <gtest/gtest.h>

#include "engine/engine.h"
#include "shell/asset_test_fixture.h"
#include "shell/shared_cache.h"
#include "ui/battle_effect.h"

namespace qm {
namespace {

// Each test gets a fresh cache and preloader from SetUp(), but cases looped inside one test share
// them and have to call reset() between runs.
class PreloadTest : public testing::AssetTest {
  protected:
    void SetUp() override {
        AssetTest::SetUp();
        // The names must equal what getPathForBundles() yields, so "Effects/Hit" finds
        // "battlevfx_hit". The last name is in the catalogue but gets no registered template
        // below, which makes its load fail.
        useCatalogueWithTemplates({"battlevfx_hit", "battlevfx_sparks", "battlevfx_no_builder"});
        // The test's effects: "hit" names "sparks" as its child; "no_builder" has none.
        world.engine.registerTemplate("battlevfx_hit", [](engine::GameObject& o) {
            o.addComponent<BattleEffect>()->childEffects = {"Effects/Sparks"};
        });
        // Has an effect component with no children listed, so the chain from "hit" ends here.
        world.engine.registerTemplate("battlevfx_sparks",
                                      [](engine::GameObject& o) { o.addComponent<BattleEffect>(); });
        cacheObject = engine::GameObject::create("SharedCache");
        cache = cacheObject->addComponent<SharedCache>();
        preloader = engine::GameObject::create("Preloader")->addComponent<PreloadTemplates>();
    }
    // Runs the preload to its end, noting the progress each frame.
    void run() {
        // Cleared so that a second run() in the same test waits for its own callback.
        finished = 0;
        preloader->beginPreloading([this] { ++finished; });
        progress.push_back(preloader->getProgress());
        // A fatal assertion in a helper leaves only the helper; the calling test carries on after
        // a timeout.
        ASSERT_TRUE(stepUntil([&] {
            progress.push_back(preloader->getProgress());
            return finished > 0;
        }));
    }
    // Points into the preloader's own list, so the result is good only until that list changes.
    // Null when the path is not listed.
    const PreloadTemplateItem* item(const std::string& path) const {
        for (const auto& i : preloader->templatesToLoad())
            if (i.path == path)
                return &i;
        return nullptr;
    }
    // Makes a marked object by hand but does not put it in the cache; the test calls putInCache().
    // It has no BattleEffect, so a search of a pulled copy finds no children.
    SharedCacheItem* cachedCopy(const std::string& key) {
        auto* item = engine::GameObject::create("cached", cacheObject)->addComponent<SharedCacheItem>();
        item->type = SharedCacheType::BATTLE_VFX;
        item->key = key;
        return item;
    }

    engine::GameObject* cacheObject = nullptr;
    SharedCache* cache = nullptr;
    PreloadTemplates* preloader = nullptr;
    int finished = 0;
    // Grows over all runs of a test and is not cleared by run(), so checking it for order makes
    // sense only after a single run.
    std::vector<float> progress;
};

// Nothing is loaded here, as both names come from the item's own fields: type decides the prefix
// and the lower-casing, useSharedCache alone decides the tag.
TEST_F(PreloadTest, ItemsNameTheirCatalogueKeyAndMemoryTag) {
    struct Case {
        const char* name;
        PreloadTemplateItem item;
        const char* key;
        const char* tag;
    };
    const Case cases[] = {
        {.name = "an effect: battlevfx_ and the lower-case last segment",
         .item = {.path = "Effects/Hit_FX", .type = SharedCacheType::BATTLE_VFX},
         .key = "battlevfx_hit_fx",
         .tag = "battle"},
        {.name = "an effect without folders",
         .item = {.path = "Smoke", .type = SharedCacheType::BATTLE_VFX, .useSharedCache = true},
         .key = "battlevfx_smoke",
         .tag = "menusAndBattle"},
        {.name = "a battle object keeps its case",
         .item = {.path = "Battle/Views/TurnBanner", .type = SharedCacheType::BATTLE_TEMPLATE},
         .key = "TurnBanner",
         .tag = "battle"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.item.getPathForBundles(), c.key);
        EXPECT_EQ(c.item.getLabelForLoading(), c.tag);
    }
}

TEST_F(PreloadTest, NothingListedFinishesAtOnceWithFullProgress) {
    preloader->addTemplate(SharedCacheType::BATTLE_VFX, "Effects/Hit", 0, false, false);
    EXPECT_FALSE(preloader->itemExists("Effects/Hit")) << "an amount of 0 lists nothing";
    EXPECT_EQ(preloader->totalItemCount(), 0);
    bool done = false;
    // No frame is stepped before the check, which proves that the callback ran inside the call.
    preloader->beginPreloading([&] { done = true; });
    EXPECT_TRUE(done);
    EXPECT_EQ(preloader->getProgress(), 1.f);
    EXPECT_EQ(linesContaining("Preloading 0 items"), 1u);
}

// Of 3 wanted copies, b and a are pulled, the third pull finds nothing, and one copy is made from
// the template. Progress then ends at (3 - 2) / (3 - 2) = 1.
TEST_F(PreloadTest, CopiesComeFromTheSharedCacheFirstAndOnlyTheRestAreMade) {
    SharedCacheItem* a = cachedCopy("Effects/Hit");
    SharedCacheItem* b = cachedCopy("Effects/Hit");
    cache->putInCache(a);
    cache->putInCache(b);
    preloader->addTemplate(SharedCacheType::BATTLE_VFX, "Effects/Hit", 3, true, false);
    run();
    const PreloadTemplateItem* hit = item("Effects/Hit");
    ASSERT_NE(hit, nullptr);
    ASSERT_EQ(hit->instances.size(), 3u);
    EXPECT_EQ(hit->instances[0].get(), &b->gameObject()) << "the last one put comes first";
    EXPECT_EQ(hit->instances[1].get(), &a->gameObject());
    EXPECT_EQ(preloader->totalItemsPreloaded(), 2);
    EXPECT_FALSE(preloader->itemExists("Effects/Sparks"))
        << "the one made copy is number 2: no child search";
    for (const auto& copy : hit->instances) {
        EXPECT_EQ(copy->parent(), &preloader->gameObject());
        EXPECT_FALSE(copy->activeSelf());
        auto* marker = copy->getComponent<SharedCacheItem>();
        // The made copy had no marker of its own; addObject() added it because the item uses the
        // shared cache.
        ASSERT_NE(marker, nullptr);
        EXPECT_EQ(marker->key, "Effects/Hit");
    }
    // The entry exists because one copy still had to be made; two cached copies alone would not
    // have covered the amount.
    EXPECT_EQ(AssetManager::find("battlevfx_hit")->tag, "menusAndBattle");
    EXPECT_EQ(preloader->getProgress(), 1.f);
}

// In the first case "hit" with amount 2 adds "sparks" with amount 2, a total of 4. In the second,
// "sparks" is already listed with amount 1 and keeps it, a total of 3.
TEST_F(PreloadTest, ChildEffectsJoinTheRunningPreloadOnceWithTheParentsAmount) {
    struct Case {
        const char* name;
        bool childListedBefore;
        int childInstances;
    };
    const Case cases[] = {
        {.name = "added by the effect", .childListedBefore = false, .childInstances = 2},
        {.name = "already listed", .childListedBefore = true, .childInstances = 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Empties the list and zeroes the counters and the progress left by the case before.
        preloader->reset();
        if (c.childListedBefore)
            preloader->addTemplate(SharedCacheType::BATTLE_VFX, "Effects/Sparks", 1, false, false);
        preloader->addTemplate(SharedCacheType::BATTLE_VFX, "Effects/Hit", 2, false, false);
        run();
        const PreloadTemplateItem* sparks = item("Effects/Sparks");
        ASSERT_NE(sparks, nullptr);
        EXPECT_EQ(sparks->instances.size(), static_cast<std::size_t>(c.childInstances));
        // The flag shows who listed the item: addChildrenTemplates() passes true, this test passes
        // false.
        EXPECT_EQ(sparks->fromResources, !c.childListedBefore);
        EXPECT_EQ(preloader->templatesToLoad().size(), 2u);
        EXPECT_EQ(preloader->totalItemCount(), 2 + c.childInstances);
        EXPECT_EQ(preloader->getProgress(), 1.f);
    }
}

TEST_F(PreloadTest, AFailingTemplateWarnsCountsAndTheProgressNeverGoesDown) {
    preloader->addTemplate(SharedCacheType::BATTLE_VFX, "Effects/No_Builder", 2, false, false);
    // An empty path is counted as done without any load, so it leaves no warning.
    preloader->addTemplate(SharedCacheType::BATTLE_TEMPLATE, "", 1, false, false);
    preloader->addTemplate(SharedCacheType::BATTLE_VFX, "Effects/Sparks", 1, false, false);
    run();
    EXPECT_EQ(finished, 1);
    // One warning for the item, although two copies were wanted. It names the listed path, while
    // the load error names the catalogue key.
    EXPECT_EQ(linesContaining("Failed to preload item at path Effects/No_Builder."), 1u);
    EXPECT_EQ(linesContaining("Can't load battlevfx_no_builder"), 1u);
    EXPECT_EQ(item("Effects/Sparks")->instances.size(), 1u);
    // Holds even with failed items, since preload() sets the two counters equal before it
    // finishes.
    EXPECT_EQ(preloader->totalItemsLoaded(), preloader->totalItemCount());
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end())) << "never lower";
    EXPECT_EQ(progress.back(), 1.f);
    // While the last template loads, the failed item (2) and the empty path (1) count: 3 of 4.
    EXPECT_NE(std::find(progress.begin(), progress.end(), 0.75f), progress.end());
}

// "Sparks" is listed ahead of "hit", so the child search adds nothing and there are two items with
// one copy each.
TEST_F(PreloadTest, PullingTakesAKindOffTheListAndResetDestroysWhatIsLeft) {
    preloader->addTemplate(SharedCacheType::BATTLE_VFX, "Effects/Sparks", 1, false, false);
    preloader->addTemplate(SharedCacheType::BATTLE_VFX, "Effects/Hit", 1, false, false);
    run();
    auto effects = preloader->pullTemplates(SharedCacheType::BATTLE_VFX);
    ASSERT_EQ(effects.size(), 2u);
    EXPECT_EQ(effects[0].path, "Effects/Sparks");
    EXPECT_TRUE(preloader->templatesToLoad().empty());
    // Pulling took the items off the list but left both copies under the preloader, so reset()
    // still finds and destroys them.
    EXPECT_EQ(preloader->gameObject().childCount(), 2u) << "hit's sparks were listed already";
    preloader->reset();
    frame();
    EXPECT_EQ(preloader->gameObject().childCount(), 0u);
    EXPECT_EQ(preloader->getProgress(), 0.f);
    EXPECT_EQ(preloader->totalItemCount(), 0);
}

// Both objects share one key, so the order of the pulls shows that the cache works as a stack: a,
// then b go in; b, then a come out.
TEST_F(PreloadTest, TheSharedCacheGivesTheLastPutFirstAndKeepsItHidden) {
    SharedCacheItem* a = cachedCopy("k");
    SharedCacheItem* b = cachedCopy("k");
    EXPECT_EQ(cache->pullOne(SharedCacheType::BATTLE_VFX, "k"), nullptr) << "no handler yet";
    // A null item is accepted and adds nothing: the two pulls below return b and a, and the third
    // finds the cache empty.
    cache->putInCache(nullptr);
    cache->putInCache(a);
    cache->putInCache(b);
    SharedCacheHandler* handler = cache->getHandler(SharedCacheType::BATTLE_VFX, false);
    ASSERT_NE(handler, nullptr);
    EXPECT_EQ(handler->gameObject().name(), "BATTLE_VFX");
    EXPECT_EQ(handler->gameObject().parent(), cacheObject);
    EXPECT_EQ(cache->pullOne(SharedCacheType::BATTLE_VFX, "other"), nullptr);
    engine::GameObject* first = cache->pullOne(SharedCacheType::BATTLE_VFX, "k");
    EXPECT_EQ(first, &b->gameObject());
    EXPECT_FALSE(first->activeSelf());
    // A pulled object stays inactive and under the handler, which is why preload() gives it a new
    // parent itself.
    EXPECT_EQ(first->parent(), &handler->gameObject());
    EXPECT_EQ(cache->pullOne(SharedCacheType::BATTLE_VFX, "k"), &a->gameObject());
    EXPECT_EQ(cache->pullOne(SharedCacheType::BATTLE_VFX, "k"), nullptr);
}

// An empty component whose only use is to be a distinct type for the pools to tell apart.
class Bubble : public engine::Component {};

// A pool has to be added for a type before pull() can serve it. The first pull then makes a bubble
// from the named template, and after cache() the next pull returns that same object instead of a
// new one.
TEST_F(PreloadTest, PoolsByComponentTypeServeOnlyTheirType) {
    world.engine.registerTemplate("Bubble", [](engine::GameObject& o) { o.addComponent<Bubble>(); });
    auto* pools = engine::GameObject::create("Pools")->addComponent<SharedObjectCachePool>();
    EXPECT_EQ(SharedObjectCachePool::instance(), pools);
    engine::GameObject* parent = engine::GameObject::create("Parent");
    EXPECT_EQ(pools->pull<Bubble>(parent), nullptr) << "no pool for the type";
    // Must match the name registered above, as the pool makes its objects from that template.
    pools->chatBubbleUICache.templateName = "Bubble";
    pools->addObjectCache<Bubble>(pools->chatBubbleUICache);
    Bubble* bubble = pools->pull<Bubble>(parent);
    ASSERT_NE(bubble, nullptr);
    pools->cache(bubble);
    EXPECT_FALSE(bubble->gameObject().activeSelf());
    EXPECT_EQ(pools->pull<Bubble>(parent), bubble);
    // The pool added for Bubble does not answer for another component type.
    EXPECT_EQ(pools->pull<BattleEffect>(parent), nullptr);
}

}  // namespace
}  // namespace qm
