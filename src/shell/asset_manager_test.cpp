/*
 * Checks the registry at the heart of AssetManager, which maps a name to one shared entry. The
 * first request for a name starts a catalogue load, requests made meanwhile queue on the same
 * entry, and once the load has ended, well or badly, further requests are answered inside the
 * call. Labels go through two catalogue steps, a location query and then a batch, and register
 * their contents as entries of their own. The tests tell these paths apart by counting catalogue
 * requests and log lines, and by whether an answer comes before any frame has run.
 */
#include "shell/asset_manager.h"

#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/recorder.h"
#include "engine/ui/image.h"
#include "shell/asset_test_fixture.h"

namespace qm {
namespace {

using engine::AssetKind;
using Entry = AssetManager::Entry;

class AssetManagerTest : public testing::AssetTest {};

// A sprite of the sample set with no label of its own among the ones these tests load.
constexpr const char* kSprite = "card_frame_common";

TEST_F(AssetManagerTest, RequestsForOneNameShareOneLoadAndAnswerInRequestOrder) {
    std::vector<std::string> order;
    std::vector<Entry> seen;
    // Builds a callback that records its name and the entry it gets. The name is captured by value
    // because it is a parameter of this outer lambda and is gone by the time the callback runs;
    // the two vectors live as long as the test.
    auto note = [&](std::string who) {
        return [&, who](const Entry& e) {
            order.push_back(who);
            seen.push_back(e);
        };
    };
    Entry first = AssetManager::loadAssetAsync<engine::SpriteAsset>(kSprite, note("first"), "dialog");
    // Joins the load in progress. Its callback is queued, but its tag "battle" is dropped, since
    // the entry keeps the tag of the request that created it.
    Entry second = AssetManager::loadAssetAsync<engine::SpriteAsset>(kSprite, note("second"), "battle");
    EXPECT_EQ(first, second) << "the joined request gets the registered entry";
    EXPECT_TRUE(order.empty()) << "nothing answers before the load ends";
    ASSERT_TRUE(stepUntil([&] { return first->loaded; }));
    EXPECT_EQ(asked(std::string("load sprite ") + kSprite), 1u);
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second"}));
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0], first);
    EXPECT_EQ(seen[1], first);
    EXPECT_EQ(first->tag, "dialog") << "the first request's tag";
    EXPECT_NE(first->as<engine::SpriteAsset>(), nullptr);
    EXPECT_TRUE(first->complete.empty()) << "the chain is cleared after success";

    // No frame is stepped between this call and the check, which proves the callback ran before
    // the call returned.
    AssetManager::loadAssetAsync<engine::SpriteAsset>(kSprite, note("third"));
    EXPECT_EQ(order.back(), "third") << "a loaded name is answered inside the call";
    EXPECT_EQ(asked(std::string("load sprite ") + kSprite), 1u);
    EXPECT_EQ(AssetManager::getLoadedAsset<engine::SpriteAsset>(kSprite), first->asset);
}

TEST_F(AssetManagerTest, NamesThatAreEmptyOrRegisteredTwiceAreLogged) {
    // The empty name is logged but not refused: the caller still gets an entry, and it ends up
    // loaded with no asset.
    Entry empty = AssetManager::loadAssetAsync<engine::SpriteAsset>("");
    EXPECT_EQ(linesContaining("loadAssetAsync - Asset name to  load is empty"), 1u);
    ASSERT_TRUE(stepUntil([&] { return empty->loaded; }));
    EXPECT_EQ(empty->asset, nullptr) << "an empty name fails like an unknown address";

    Entry a = AssetManager::addAssetLoad("key", "dialog", true, {});
    // A second registration under the same key returns a new entry that the registry does not
    // hold. Whoever keeps it has an entry that find() will not return.
    Entry b = AssetManager::addAssetLoad("key", "battle", false, {});
    EXPECT_EQ(linesContaining("Already loaded asset:key"), 1u);
    EXPECT_EQ(AssetManager::find("key"), a) << "the registry keeps the first entry";
    EXPECT_NE(a, b);
}

TEST_F(AssetManagerTest, AFailedLoadAnswersEveryRequestOnceAndStaysRegisteredEmpty) {
    struct Case {
        const char* name;
        bool starterHasErrorCallback;
        std::vector<std::string> expected;
    };
    // Only the request that started the load has its error callback used, and then in place of its
    // completion. A joined request gets its completion with an empty entry even though it passed
    // an error callback, so "joined error" appears in neither list.
    const Case cases[] = {
        {.name = "the starter's error callback instead of its completion",
         .starterHasErrorCallback = true,
         .expected = {"starter error: broken bundle", "joined empty"}},
        {.name = "without one, the starter's completion",
         .starterHasErrorCallback = false,
         .expected = {"starter empty", "joined empty"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A failed name stays registered, so without the reset the second case would be answered
        // at once from the first case's entry and would load nothing.
        AssetManager::reset();
        catalog->clearRequestLog();
        const std::string name = "ally_angel_of_hope[main]";
        catalog->injectFailure(name, "broken bundle");
        std::vector<std::string> calls;
        auto completion = [&](std::string who) {
            return [&, who](const Entry& e) { calls.push_back(who + (e->asset ? " full" : " empty")); };
        };
        AssetManager::OnError onError;
        if (c.starterHasErrorCallback)
            onError = [&](const std::string& m) { calls.push_back("starter error: " + m); };
        // Log lines pile up over the cases, so the count is compared with the one taken before the
        // load.
        const std::size_t before = linesContaining("Can't load " + name);
        Entry entry = AssetManager::loadAssetAsync<engine::SpriteAsset>(name, completion("starter"), {},
                                                                        onError);
        AssetManager::loadAssetAsync<engine::SpriteAsset>(
            name, completion("joined"), {}, [&](const std::string&) { calls.push_back("joined error"); });
        ASSERT_TRUE(stepUntil([&] { return entry->loaded; }));
        EXPECT_EQ(calls, c.expected);
        EXPECT_EQ(linesContaining("Can't load " + name) - before, 1u);
        EXPECT_EQ(AssetManager::find(name), entry);
        EXPECT_EQ(entry->asset, nullptr);

        // From here a fresh load would succeed. That "later" still gets an empty entry shows the
        // answer comes from the registry, not from the catalogue.
        catalog->clearInjectedFailures();
        calls.clear();
        AssetManager::loadAssetAsync<engine::SpriteAsset>(name, completion("later"));
        EXPECT_EQ(calls, (std::vector<std::string>{"later empty"})) << "answered at once";
        // Two frames in which a hidden reload would reach the request log; the count must stay at
        // 1.
        frame();
        frame();
        EXPECT_EQ(asked("load sprite " + name), 1u) << "a failed name never loads again";
    }
}

TEST_F(AssetManagerTest, AKeyAskedAsAnotherKindGivesAnErrorAndAnEmptyEntry) {
    Entry sprite = AssetManager::loadAssetAsync<engine::SpriteAsset>(kSprite);
    ASSERT_TRUE(stepUntil([&] { return sprite->loaded; }));
    Entry got;
    // The kinds are compared as soon as the name is found loaded, so the answer comes inside the
    // call. The entry handed over is marked loaded but has no asset: the flag means "finished",
    // and callers must test asset as well.
    AssetManager::loadAssetAsync<engine::TemplateAsset>(kSprite, [&](const Entry& e) { got = e; });
    ASSERT_NE(got, nullptr);
    EXPECT_EQ(got->asset, nullptr);
    EXPECT_TRUE(got->loaded);
    EXPECT_EQ(linesContaining(std::string("Asset ") + kSprite + " is a sprite, not a template"), 1u);
    EXPECT_EQ(AssetManager::getLoadedAsset<engine::TemplateAsset>(kSprite), nullptr);
    // The count includes the line logged by the request above, hence 2.
    EXPECT_EQ(linesContaining(std::string("Asset ") + kSprite + " is a sprite, not a template"), 2u)
        << "the getter names it too";

    // Asked while it loads: the same answer once the load ends.
    Entry clipWanted;
    // The sprite request comes first and fixes the kind that is loaded. The audio clip request
    // joins it, and the mismatch can only be told once the load ends.
    AssetManager::loadAssetAsync<engine::SpriteAsset>("panel_popup");
    AssetManager::loadAssetAsync<engine::AudioClipAsset>("panel_popup",
                                                         [&](const Entry& e) { clipWanted = e; });
    ASSERT_TRUE(stepUntil([&] { return clipWanted != nullptr; }));
    EXPECT_EQ(clipWanted->asset, nullptr);
}

TEST_F(AssetManagerTest, GetLoadedAssetNamesWhatIsMissing) {
    Entry loading = AssetManager::loadAssetAsync<engine::SpriteAsset>(kSprite);
    // No frame has run yet, so the entry exists but has no asset. The getter returns null both for
    // this and for an unknown name; only the log line tells them apart.
    EXPECT_EQ(AssetManager::getLoadedAsset(kSprite), nullptr);
    EXPECT_EQ(linesContaining(std::string("still loading: ") + kSprite), 1u);
    EXPECT_EQ(AssetManager::getLoadedAsset("nowhere"), nullptr);
    EXPECT_EQ(linesContaining("not loaded: nowhere"), 1u);
    ASSERT_TRUE(stepUntil([&] { return loading->loaded; }));
    EXPECT_NE(AssetManager::getLoadedAsset(kSprite), nullptr);
}

TEST_F(AssetManagerTest, ALabelRegistersEachSpriteOfASheetUnderItsOwnKey) {
    bool done = false;
    AssetManager::loadAssetsByLabel<engine::SpriteSheetAsset>("battle", [&] { done = true; });
    ASSERT_TRUE(stepUntil([&] { return done; }));
    EXPECT_TRUE(AssetManager::isLabelLoaded("battle"));
    EXPECT_EQ(AssetManager::find("ally_angel_of_hope"), nullptr) << "never the sheet alone";
    // A sheet has no entry under its bare name. Each of its sprites is registered as the sheet's
    // address with the sprite's name in brackets, and that full key is what find() needs.
    for (const char* key : {"ally_angel_of_hope[main]", "ally_angel_of_hope[frame]"}) {
        SCOPED_TRACE(key);
        Entry e = AssetManager::find(key);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->tag, "battle");
        EXPECT_TRUE(e->loaded);
        EXPECT_TRUE(e->loadedWithLabel);
        EXPECT_TRUE(e->isAssetSystemItem);
        EXPECT_NE(e->as<engine::SpriteAsset>(), nullptr);
    }
    // The kind passed to the label load does not filter the contents: the label was asked for as
    // sprite sheets, yet its texture is registered too.
    EXPECT_NE(AssetManager::find("background_battle"), nullptr) << "a texture of the label";
    EXPECT_EQ(asked("locations battle"), 1u);

    // A finished label answers at once with no query.
    bool again = false;
    AssetManager::loadAssetsByLabel<engine::SpriteSheetAsset>("battle", [&] { again = true; });
    EXPECT_TRUE(again);
    EXPECT_EQ(asked("locations battle"), 1u);
}

TEST_F(AssetManagerTest, ALabelSkipsKeysAlreadyRegistered) {
    Entry mine = AssetManager::loadAssetAsync<engine::SpriteAsset>("panel_popup", {}, "mine");
    ASSERT_TRUE(stepUntil([&] { return mine->loaded; }));
    bool done = false;
    AssetManager::loadAssetsByLabel<engine::SpriteSheetAsset>("dialog", [&] { done = true; });
    ASSERT_TRUE(stepUntil([&] { return done; }));
    EXPECT_EQ(AssetManager::find("panel_popup"), mine);
    EXPECT_EQ(mine->tag, "mine");
    // The batch names one key, because panel_popup was taken out before the request was made.
    EXPECT_EQ(asked("list 1 background_loading"), 1u) << "only the texture left to load";
    // The duplicate is skipped before registration. Had it gone through addAssetLoad, that would
    // have logged this line.
    EXPECT_EQ(linesContaining("Already loaded asset:"), 0u);
}

TEST_F(AssetManagerTest, AFailingLabelReportsCallsBackAndIsNotRecorded) {
    struct Case {
        const char* name;
        const char* failing;  // the key whose catalogue request fails
    };
    // A label load can fail at either of its two steps, and the outcome must be the same: one log
    // line, a callback and no record of the label.
    const Case cases[] = {
        {.name = "the location query", .failing = "dialog"},
        {.name = "the batch", .failing = "background_loading"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AssetManager::releaseAssetExcludingLabels({});  // the catalogue holds nothing of before
        catalog->clearRequestLog();
        const std::size_t before = linesContaining("Can't load label dialog");
        catalog->injectFailure(c.failing, "bundle gone");
        // Counts over both calls below. The callback runs after a failure as well, so it only says
        // that the label load has ended; isLabelLoaded() tells whether it worked.
        int done = 0;
        AssetManager::loadAssetsByLabel<engine::SpriteSheetAsset>("dialog", [&] { ++done; });
        ASSERT_TRUE(stepUntil([&] { return done == 1; }));
        EXPECT_EQ(linesContaining("Can't load label dialog") - before, 1u);
        EXPECT_FALSE(AssetManager::isLabelLoaded("dialog"));
        // A batch that fails on one key registers nothing, not even panel_popup, which belongs to
        // the same label and had no failure injected.
        EXPECT_EQ(AssetManager::registeredCount(), 0u);

        catalog->clearInjectedFailures();
        // Unlike a single name, whose failure stays in the registry, a failed label leaves nothing
        // behind, so this call makes a new location query and can succeed.
        AssetManager::loadAssetsByLabel<engine::SpriteSheetAsset>("dialog", [&] { ++done; });
        ASSERT_TRUE(stepUntil([&] { return done == 2; }));
        EXPECT_EQ(asked("locations dialog"), 2u) << "a later call tries again";
        EXPECT_TRUE(AssetManager::isLabelLoaded("dialog"));
    }
}

}  // namespace
}  // namespace qm
