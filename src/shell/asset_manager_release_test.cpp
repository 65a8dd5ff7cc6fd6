/*
 * Exercises the ways AssetManager gives assets back: everything outside a list of labels or tags,
 * one section (the global tag in force when an entry was requested), or a single object by
 * pointer. It also covers the text dump of the registry. The release tests fill the shared static
 * registry, call a release and then compare separate records: find() for what is still registered,
 * the recorder's "asset unloaded" events for what was given back, and the catalogue's
 * loadedCount() for what it still holds. Loads finish only as frames run, so a test that wants an
 * entry caught mid-load makes its release before stepping.
 */
#include <gtest/gtest.h>

#include "engine/recorder.h"
#include "shell/asset_manager.h"
#include "shell/asset_test_fixture.h"

namespace qm {
namespace {

using engine::AssetKind;
using Entry = AssetManager::Entry;

class AssetReleaseTest : public testing::AssetTest {
  protected:
    // Waits until the entry is marked loaded, which a failed load also reaches. Callers that need
    // the object must check asset themselves, and the dump test uses this to register an empty
    // entry.
    Entry load(const std::string& name, AssetKind kind, const std::string& tag) {
        Entry e = AssetManager::loadAssetAsync(name, kind, {}, tag);
        EXPECT_TRUE(stepUntil([&] { return e->loaded; })) << name;
        return e;
    }
    void loadLabel(const std::string& label, AssetKind kind) {
        bool done = false;
        AssetManager::loadAssetsByLabel(label, kind, [&] { done = true; });
        EXPECT_TRUE(stepUntil([&] { return done; })) << label;
    }
    // Searches all recorded events, so it tells whether the address was unloaded at some time, not
    // how often or whether it has been loaded again since.
    bool unloaded(const std::string& address) const {
        for (const auto& e : engine::Recorder::current().eventsNamed("asset unloaded"))
            if (e.payload == address)
                return true;
        return false;
    }
};

TEST_F(AssetReleaseTest, ReleasingAllButSomeTagsKeepsThoseLabelsAndEntries) {
    loadLabel("menusAndBattle", AssetKind::SpriteSheet);
    loadLabel("battleDialog", AssetKind::SpriteSheet);
    load("background_menu", AssetKind::Texture, "dialog");
    world.engine.registerTemplate("CardFactory", [](engine::GameObject&) {});
    Entry factory = load("CardFactory", AssetKind::Template, "menusAndBattleTemplate");
    ASSERT_NE(factory->asset, nullptr);
    // These checks make the later absences meaningful: panel_battle must first be registered by
    // its label before its disappearance can be credited to the release.
    ASSERT_NE(AssetManager::find("card_frame_common"), nullptr);
    ASSERT_NE(AssetManager::find("panel_battle"), nullptr);

    // The list is matched against both kinds of mark: "menusAndBattle" is a loaded label, while
    // "menusAndBattleTemplate" is only the tag of one single load.
    AssetManager::releaseAssetExcludingLabels({"menusAndBattle", "menusAndBattleTemplate"});
    struct Case {
        const char* key;
        bool registered;
        bool givenBack;
    };
    const Case afterKeep[] = {
        {.key = "card_frame_common", .registered = true, .givenBack = false},
        {.key = "CardFactory", .registered = true, .givenBack = false},
        {.key = "panel_battle", .registered = false, .givenBack = true},
        {.key = "background_menu", .registered = false, .givenBack = true},
    };
    for (const auto& c : afterKeep) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(AssetManager::find(c.key) != nullptr, c.registered);
        EXPECT_EQ(unloaded(c.key), c.givenBack);
    }
    EXPECT_TRUE(AssetManager::isLabelLoaded("menusAndBattle"));
    EXPECT_FALSE(AssetManager::isLabelLoaded("battleDialog"));

    // An empty list spares nothing, so the entries kept by the first release go now, and the
    // label's record goes with them.
    AssetManager::releaseAssetExcludingLabels({});
    EXPECT_EQ(AssetManager::registeredCount(), 0u);
    EXPECT_FALSE(AssetManager::isLabelLoaded("menusAndBattle"));
    EXPECT_TRUE(unloaded("card_frame_common"));
    EXPECT_TRUE(unloaded("CardFactory"));
    EXPECT_EQ(catalog->loadedCount(), 0u) << "everything went back to the catalogue";
}

TEST_F(AssetReleaseTest, AnEntryReleasedWhileLoadingStillCallsBackAndGivesItsAssetBack) {
    Entry got;
    AssetManager::loadAssetAsync<engine::TextureAsset>("background_menu",
                                                      [&](const Entry& e) { got = e; }, "dialog");
    // No frame has run since the request, so the entry is still loading here. It leaves the
    // registry at once, yet its load runs on: the callback gets the asset, and only then can the
    // asset be given back.
    AssetManager::releaseAssetExcludingLabels({});
    EXPECT_EQ(AssetManager::registeredCount(), 0u) << "a loading entry leaves too";
    ASSERT_TRUE(stepUntil([&] { return got != nullptr; }));
    EXPECT_NE(got->asset, nullptr);
    EXPECT_EQ(AssetManager::find("background_menu"), nullptr);
    EXPECT_TRUE(unloaded("background_menu"));
    EXPECT_EQ(catalog->loadedCount(), 0u);
}

TEST_F(AssetReleaseTest, ASectionReleaseGivesBackOnlyThatSectionsLoadedEntries) {
    // The global tag is stamped on an entry when it is requested, so the order of these calls
    // decides the section: background_menu falls under "loadOnMenus", and what is requested after
    // the next change falls under "battle".
    AssetManager::setGameGlobalTag("loadOnMenus");
    Entry menus = load("background_menu", AssetKind::Texture, "dialog");
    AssetManager::setGameGlobalTag("battle");
    Entry battle = load("background_battle", AssetKind::Texture, "battle");
    loadLabel("battleDialog", AssetKind::SpriteSheet);
    loadLabel("battle", AssetKind::SpriteSheet);
    // Deliberately not waited for, so that the section holds one entry that is still loading when
    // it is released.
    Entry stillLoading = AssetManager::loadAssetAsync<engine::TextureAsset>("background_season");
    EXPECT_EQ(battle->globalTag, "battle");
    EXPECT_EQ(menus->globalTag, "loadOnMenus");

    AssetManager::releaseAssetSection("battle");
    EXPECT_EQ(AssetManager::find("background_menu"), menus);
    EXPECT_EQ(AssetManager::find("background_battle"), nullptr);
    EXPECT_TRUE(unloaded("background_battle"));
    EXPECT_FALSE(unloaded("background_menu"));
    EXPECT_EQ(AssetManager::find("background_season"), stillLoading)
        << "an entry of the section that still loads stays";
    EXPECT_EQ(AssetManager::find("panel_battle"), nullptr) << "label entries go one by one";
    EXPECT_TRUE(unloaded("panel_battle"));
    EXPECT_EQ(AssetManager::find("ally_angel_of_hope[frame]"), nullptr);
    EXPECT_TRUE(unloaded("ally_angel_of_hope")) << "a sheet goes back with its last sprite";
    EXPECT_TRUE(AssetManager::isLabelLoaded("battleDialog")) << "labels are not touched";
    AssetManager::releaseAssetExcludingLabels({});
    EXPECT_EQ(catalog->loadedCount(), 0u) << "the label's release gives back the rest, once";
}

TEST_F(AssetReleaseTest, ReleasingAnObjectGivesItBackOnlyWhenAnEntryHeldIt) {
    Entry held = load("background_menu", AssetKind::Texture, "dialog");
    // An object of the right type that no entry holds. Releasing it, or null, must leave the
    // registry count unchanged and record no unload.
    auto stranger = std::make_shared<engine::TextAsset>("stranger", "text");
    const std::size_t before = AssetManager::registeredCount();
    AssetManager::releaseAsset(stranger.get());
    AssetManager::releaseAsset(nullptr);
    EXPECT_EQ(AssetManager::registeredCount(), before);
    EXPECT_TRUE(engine::Recorder::current().eventsNamed("asset unloaded").empty());

    AssetManager::releaseAsset(held->asset.get());
    EXPECT_EQ(AssetManager::find("background_menu"), nullptr);
    EXPECT_TRUE(unloaded("background_menu"));
}

TEST_F(AssetReleaseTest, TheRegistryDumpShowsEveryEntrysState) {
    AssetManager::setGameGlobalTag("loadOnMenus");
    load("background_menu", AssetKind::Texture, "dialog");
    // The failed load leaves panel_popup registered without an asset, which the dump shows as
    // "empty" rather than "loaded".
    catalog->injectFailure("panel_popup", "gone");
    load("panel_popup", AssetKind::Sprite, "dialog");
    AssetManager::loadAssetAsync<engine::TextureAsset>("background_battle", [](const Entry&) {});
    // The lines come out sorted by name, not in request order: background_battle was asked for
    // last and is listed first. An absent tag prints as nothing after "tag=", and "waiting=1"
    // matches the one callback still queued on the loading entry.
    EXPECT_EQ(AssetManager::dumpRegistry(),
              "background_battle tag= global=loadOnMenus loading waiting=1\n"
              "background_menu tag=dialog global=loadOnMenus loaded texture\n"
              "panel_popup tag=dialog global=loadOnMenus empty\n");
}

}  // namespace
}  // namespace qm
