/*
 * Checks the preload queue, the section stamps, the low-memory path and the releases of the static
 * MemoryManager against a test catalogue. A test starts a preload, steps frames until a callback
 * has run or isLoading turns false, then compares the labels asked of the catalogue, the state and
 * the assets still found. The manager's state outlives a test, so the fixture resets it before and
 * after each one, and the table tests reset it again for each row.
 */
#include "shell/memory_manager.h"

#include <gtest/gtest.h>

#include "engine/recorder.h"
#include "shell/asset_manager.h"
#include "shell/asset_test_fixture.h"
#include "shell/features_activator.h"
#include "shell/game_platform.h"

namespace qm {
namespace {

using Feature = FeaturesActivator::Feature;
using State = MemoryManager::State;
using Entry = AssetManager::Entry;

class MemoryManagerTest : public testing::AssetTest {
  protected:
    // The base fixture is set up before the manager's reset and torn down after it, so both resets
    // run while the fixture is in place.
    void SetUp() override {
        AssetTest::SetUp();
        MemoryManager::reset();
    }
    void TearDown() override {
        MemoryManager::reset();
        // A test installs a lambda here that holds a reference to one of its locals; left in
        // place, a later release would call into a dead stack frame.
        MemoryManager::clearCacheDialogs = nullptr;
        AssetTest::TearDown();
    }
    // The labels asked of the catalogue, in order.
    std::vector<std::string> labelsAsked() const {
        std::vector<std::string> out;
        // The search from position 0 accepts the prefix only at the start of a line. "locations "
        // is ten characters long, so "locations battle" gives "battle"; lines of other kinds are
        // skipped.
        for (const auto& line : catalog->requestLog())
            if (line.rfind("locations ", 0) == 0)
                out.push_back(line.substr(10));
        return out;
    }
    void setMemory(int megabytes) {
        // The whole device record is read and written back with one field changed, so the other
        // fields keep their values.
        platform::DeviceInfo info = platform::Device::info();
        info.memoryMB = megabytes;
        platform::Device::set(info);
    }
};

TEST_F(MemoryManagerTest, AMenuPreloadQueuesItsGroupsByTheFlagsAndLoadsThemOneAfterTheOther) {
    struct Case {
        const char* name;
        bool preloadAssets;
        bool menuBattleSprites;
        bool smallScreen;
        std::vector<std::string> labels;
    };
    // Labels are listed in loading order, since the final comparison checks order and repeats as
    // well as presence. An empty list marks the row that must end without asking the catalogue for
    // anything.
    const Case cases[] = {
        {.name = "preloading off ends at once",
         .preloadAssets = false,
         .menuBattleSprites = true,
         .smallScreen = false,
         .labels = {}},
        {.name = "a small screen, with the shared sprites",
         .preloadAssets = true,
         .menuBattleSprites = true,
         .smallScreen = true,
         .labels = {"menusDialog", "menusDialogSmallScreen", "menusAndBattleTemplate",
                    "menusAndBattle"}},
        {.name = "a big screen, without the shared sprites",
         .preloadAssets = true,
         .menuBattleSprites = false,
         .smallScreen = false,
         .labels = {"menusDialog", "menusDialogBigScreen", "menusAndBattleTemplate"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row starts as a new process would. Without these resets and the cleared log, labels
        // loaded or requested by one row would count for the next, and the shared sprites could
        // pass as already queued.
        MemoryManager::reset();
        AssetManager::reset();
        catalog->clearRequestLog();
        FeaturesActivator::enableFeature(Feature::PreloadAssets, c.preloadAssets);
        FeaturesActivator::enableFeature(Feature::PreloadMenuBattleAssets, c.menuBattleSprites);
        // This flag picks the dialog set: true expects "menusDialogSmallScreen" and false expects
        // "menusDialogBigScreen".
        GamePlatform::setForceMobile(c.smallScreen);
        int finished = 0;
        MemoryManager::loadOnMenus([&] { ++finished; });
        // The section is checked ahead of the branch because it is stamped even when preloading is
        // off.
        EXPECT_EQ(AssetManager::gameGlobalTag(), "loadOnMenus");
        if (c.labels.empty()) {
            EXPECT_EQ(finished, 1) << "called back inside the call";
            EXPECT_EQ(MemoryManager::state(), State::Idle);
            EXPECT_TRUE(catalog->requestLog().empty());
            continue;
        }
        EXPECT_TRUE(MemoryManager::isLoadingMenus());
        // No frame has been stepped yet, so only the head of the queue has been requested: one
        // label of four in the small-screen row.
        EXPECT_EQ(labelsAsked().size(), 1u) << "the next group waits for this one";
        EXPECT_EQ(MemoryManager::loadingName(), c.labels.front());
        ASSERT_TRUE(stepUntil([&] { return finished > 0; }));
        EXPECT_EQ(finished, 1);
        EXPECT_EQ(labelsAsked(), c.labels);
        EXPECT_EQ(MemoryManager::state(), State::Idle);
        EXPECT_EQ(MemoryManager::loadingName(), "");
        for (const auto& label : c.labels)
            EXPECT_TRUE(AssetManager::isLabelLoaded(label)) << label;
    }
}

TEST_F(MemoryManagerTest, TheSharedSpritesAreQueuedOnlyByTheFirstMenuPreload) {
    FeaturesActivator::enableFeature(Feature::PreloadAssets, true);
    FeaturesActivator::enableFeature(Feature::PreloadMenuBattleAssets, true);
    bool done = false;
    MemoryManager::loadOnMenus([&] { done = true; });
    ASSERT_TRUE(stepUntil([&] { return done; }));
    EXPECT_NE(AssetManager::find("card_frame_common"), nullptr);
    // Releasing everything does not bring back the first-time state; only reset does. The second
    // preload therefore asks for three labels where the first asked for four, with the same flags.
    MemoryManager::releaseAllMemory();
    catalog->clearRequestLog();
    done = false;
    MemoryManager::loadOnMenus([&] { done = true; });
    ASSERT_TRUE(stepUntil([&] { return done; }));
    EXPECT_EQ(labelsAsked(), (std::vector<std::string>{"menusDialog", "menusDialogBigScreen",
                                                       "menusAndBattleTemplate"}));
    // This sprite stands for the whole "menusAndBattle" group: found after the first preload,
    // dropped by the release and not brought back by the second.
    EXPECT_EQ(AssetManager::find("card_frame_common"), nullptr);
}

TEST_F(MemoryManagerTest, AMenuPreloadAskedDuringOneKeepsItsCallbackForItsEnd) {
    FeaturesActivator::enableFeature(Feature::PreloadAssets, true);
    std::vector<std::string> calls;
    MemoryManager::loadOnMenus([&] { calls.push_back("first"); });
    MemoryManager::loadOnMenus([&] { calls.push_back("second"); });
    ASSERT_TRUE(stepUntil([&] { return calls.size() == 2; }));
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
    // Three is one full menu queue without the shared sprites: "menusDialog", one dialog set and
    // the template group. A second queue would have raised the count.
    EXPECT_EQ(labelsAsked().size(), 3u) << "the second queued nothing";
    // The extra frames give a callback that is wrongly kept the time to run again; the count must
    // stay at two.
    for (int i = 0; i < 5; ++i)
        frame();
    EXPECT_EQ(calls.size(), 2u);
}

TEST_F(MemoryManagerTest, ABattlePreloadDuringAMenuPreloadSharesItsQueueAndEndsBoth) {
    FeaturesActivator::enableFeature(Feature::PreloadAssets, true);
    std::vector<std::string> calls;
    MemoryManager::loadOnMenus([&] { calls.push_back("menus"); });
    // The state holds a single value, so this call replaces LoadingMenus with LoadingBattle while
    // the first menu callback goes on waiting. The empty function shows that a callback is
    // optional.
    MemoryManager::loadOnBattle({});
    EXPECT_EQ(MemoryManager::state(), State::LoadingBattle);
    // The menus are no longer loading: a new menu preload starts, and both ends are kept.
    MemoryManager::loadOnMenus([&] { calls.push_back("menus again"); });
    ASSERT_TRUE(stepUntil([] { return !MemoryManager::isLoading(); }));
    for (int i = 0; i < 5; ++i)
        frame();
    // Both menu callbacks run once and in the order given, although the battle groups were queued
    // between the two requests.
    EXPECT_EQ(calls, (std::vector<std::string>{"menus", "menus again"}));
    for (const char* label : {"menusDialog", "battle", "battleDialog", "menusAndBattleTemplate"})
        EXPECT_TRUE(AssetManager::isLabelLoaded(label)) << label;
}

TEST_F(MemoryManagerTest, ABattlePreloadLoadsItsGroupsUnderTheBattleSection) {
    bool called = false;
    MemoryManager::loadOnBattle([&] { called = true; });
    EXPECT_EQ(MemoryManager::state(), State::LoadingBattle);
    EXPECT_EQ(AssetManager::gameGlobalTag(), "battle");
    ASSERT_TRUE(stepUntil([] { return !MemoryManager::isLoading(); }));
    EXPECT_EQ(labelsAsked(), (std::vector<std::string>{"battle", "battleDialog"}));
    // The preload has ended by now, so a callback that had been kept would already have run.
    EXPECT_FALSE(called) << "the battle start does not wait for it";
    // The sprite's entry carries the section that was current when the battle preload began, which
    // is what ties it to the battle for a later release.
    Entry sprite = AssetManager::find("ally_angel_of_hope[main]");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->globalTag, "battle");
}

TEST_F(MemoryManagerTest, LowMemoryFollowsTheFlagsAndTheDevicesMemory) {
    struct Case {
        const char* name;
        bool check;
        bool force;
        int megabytes;
        bool low;
    };
    // The first row shows that the check flag outranks the forcing flag: 512 megabytes and forced
    // is still not low. The last two fix the limit as exclusive, with 1099 low and 1100 not.
    const Case cases[] = {
        {.name = "the check off", .check = false, .force = true, .megabytes = 512, .low = false},
        {.name = "forced", .check = true, .force = true, .megabytes = 4096, .low = true},
        {.name = "below the line", .check = true, .force = false, .megabytes = 1099, .low = true},
        {.name = "on the line", .check = true, .force = false, .megabytes = 1100, .low = false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The reset comes before the new memory and flags are set, so an answer kept from the
        // previous row could not decide this one.
        MemoryManager::reset();
        setMemory(c.megabytes);
        FeaturesActivator::enableFeature(Feature::LowMemoryCheck, c.check);
        FeaturesActivator::enableFeature(Feature::ForceLowMemory, c.force);
        EXPECT_EQ(MemoryManager::isLowMemoryDevice(), c.low);
    }
}

// Entering a view makes its name the current section, the art loaded meanwhile is stamped with it,
// and closing the view releases what carries that stamp. The middle part repeats both calls during
// a preload, where they must do nothing.
TEST_F(MemoryManagerTest, OnALowMemoryDeviceAViewTakesItsAssetsAwayWhenItCloses) {
    setMemory(512);
    FeaturesActivator::enableFeature(Feature::LowMemoryCheck, true);
    AssetManager::setGameGlobalTag("loadOnMenus");
    MemoryManager::onEnterDialog("COLLECTION");
    EXPECT_EQ(AssetManager::gameGlobalTag(), "COLLECTION");
    Entry art = AssetManager::loadAssetAsync<engine::TextureAsset>("background_menu", {}, "dialog");
    ASSERT_TRUE(stepUntil([&] { return art->loaded; }));
    EXPECT_EQ(art->globalTag, "COLLECTION");

    // During a preload nothing changes.
    FeaturesActivator::enableFeature(Feature::PreloadAssets, true);
    MemoryManager::loadOnMenus({});
    MemoryManager::onExitDialog("COLLECTION");
    EXPECT_EQ(AssetManager::find("background_menu"), art);
    MemoryManager::onEnterDialog("MARKET");
    // The preload set the section to "loadOnMenus"; had entering "MARKET" changed it, the groups
    // still to load would be stamped with the view's name.
    EXPECT_EQ(AssetManager::gameGlobalTag(), "loadOnMenus");
    ASSERT_TRUE(stepUntil([] { return !MemoryManager::isLoading(); }));

    // The same call that was ignored during the preload now takes effect, so the preload alone was
    // holding it back.
    MemoryManager::onExitDialog("COLLECTION");
    EXPECT_EQ(AssetManager::find("background_menu"), nullptr);
    // A count of one also proves that the ignored exit above did not unload anything.
    EXPECT_EQ(engine::Recorder::current().count("unload unused assets"), 1u);
}

TEST_F(MemoryManagerTest, LeavingASectionKeepsTheSharedGroupsAndDropsTheCachedViews) {
    FeaturesActivator::enableFeature(Feature::PreloadAssets, true);
    FeaturesActivator::enableFeature(Feature::PreloadMenuBattleAssets, true);
    int cleared = 0;
    // Takes the place of the view manager's hook and counts its calls.
    MemoryManager::clearCacheDialogs = [&] { ++cleared; };
    MemoryManager::loadOnMenus({});
    ASSERT_TRUE(stepUntil([] { return !MemoryManager::isLoading(); }));
    // The battle groups are loaded on top of the menu groups, so the release has both kinds in
    // memory to choose between.
    MemoryManager::loadOnBattle({});
    ASSERT_TRUE(stepUntil([] { return !MemoryManager::isLoading(); }));
    // Without this check, the null expected after the release would also pass if the sprite had
    // never loaded.
    ASSERT_NE(AssetManager::find("ally_angel_of_hope[main]"), nullptr);

    MemoryManager::releaseBattleMemory();
    EXPECT_EQ(cleared, 1);
    EXPECT_NE(AssetManager::find("card_frame_common"), nullptr);
    EXPECT_TRUE(AssetManager::isLabelLoaded("menusAndBattle"));
    EXPECT_EQ(AssetManager::find("ally_angel_of_hope[main]"), nullptr);
    EXPECT_FALSE(AssetManager::isLabelLoaded("battle"));
    EXPECT_EQ(engine::Recorder::current().count("unload unused assets"), 1u);
}

}  // namespace
}  // namespace qm
