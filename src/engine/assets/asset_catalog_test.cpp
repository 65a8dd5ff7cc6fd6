/*
 * Drives an asset catalogue against bundles and an index written to disk for each test, and checks
 * what its handles, callbacks, request log and unload events report. A test first sets up the
 * fixture's files and engine registrations, then builds the catalogue from the fixture's options,
 * since the index is read while the catalogue is constructed. Requests return handles that stay
 * pending until the engine is stepped, so the tests step frames until the handles are done and
 * only then read results. The fixture is declared before the catalogue and so outlives it, because
 * locals are destroyed in reverse order. The last test needs neither and calls the sprite builder
 * directly on a decoded image.
 */
#include "engine/assets/asset_catalog.h"

#include <gtest/gtest.h>

#include "engine/assets/testing/catalog_fixture.h"
#include "engine/log_capture.h"
#include "engine/recorder.h"
#include "engine/ui/text_sprite_sheet.h"

namespace qm::engine {
namespace {

using nlohmann::json;
using testing::CatalogFixture;
using testing::pngBytes;
using testing::wavBytes;

// A bundle "main" with a sheet, a sprite, a clip, a text and a video; two templates.
struct SampleCatalog : CatalogFixture {
    // Runs before a test body, so the bundle, the index and the templates are in place when the
    // test constructs its catalogue. Tests rely on the exact sizes, lengths, labels and entry
    // order set here; changing one means changing the expected values below.
    SampleCatalog() {
        // The returned JSON is the bundle's own record, which has to go into the index as well.
        // Entries refer to it by the name "main" and to the files by their paths inside it.
        const json main = bundle("main", {{"sheets/skeleton.png", pngBytes(64, 32)},
                                          {"sprites/gem.png", pngBytes(16, 16)},
                                          {"audio/click.wav", wavBytes(0.5)},
                                          {"text/hello.txt", "hello"},
                                          {"text/bonjour.txt", "bonjour"},
                                          {"video/logo.video", R"({"length": 3})"}});
        // Entry order matters: a query for the label "battle" returns the sheet, then the popup,
        // then the hud. The gem has no "sprites" list and so covers the case of a sprite without a
        // rect. Templates and the scene name no bundle or file.
        writeIndex(json::array({main}),
                   json::array({
                       {{"address", "ally_risen_skeleton"},
                        {"kind", "spritesheet"},
                        {"labels", {"battle"}},
                        {"bundle", "main"},
                        {"file", "sheets/skeleton.png"},
                        {"sprites",
                         {{{"name", "main"}, {"rect", {0, 0, 64, 32}}, {"pixelsPerUnit", 100}},
                          {{"name", "frame"}, {"rect", {0, 0, 32, 32}}, {"pivot", {0, 1}}}}}},
                       {{"address", "gem"}, {"kind", "sprite"}, {"bundle", "main"},
                        {"file", "sprites/gem.png"}},
                       {{"address", "audio_click"}, {"kind", "audio"}, {"labels", {"audio"}},
                        {"bundle", "main"}, {"file", "audio/click.wav"}},
                       {{"address", "hello"}, {"kind", "text"}, {"bundle", "main"},
                        {"file", "text/hello.txt"}},
                       {{"address", "logo"}, {"kind", "video"}, {"bundle", "main"},
                        {"file", "video/logo.video"}},
                       {{"address", "Battle Popup"}, {"kind", "template"}, {"labels", {"battle"}}},
                       {{"address", "Battle Hud"}, {"kind", "template"}, {"labels", {"battle"}}},
                       {{"address", "Main"}, {"kind", "scene"}},
                   }));
        // The index holds only the address and kind of a template; what it builds comes from the
        // engine registration under the same name. An empty builder is enough to get a named
        // object.
        world.engine.registerTemplate("Battle Popup", [](GameObject&) {});
        world.engine.registerTemplate("Battle Hud", [](GameObject&) {});
    }
};

// Checks the frame arithmetic with numbers. All three requests are made after frame 1, so with
// delay 0 they are due in frame 1 + 1 + 0 = 2, and with delay 3 in frame 1 + 1 + 3 = 5.
TEST(AssetCatalog, NoLoadCompletesInsideItsCallAndDelaysCountFrames) {
    SampleCatalog f;
    AssetCatalog catalog(f.options());
    std::vector<std::string> order;
    // Builds a completion callback that records its label and the frame it ran in. The label is
    // captured by value because the parameter is gone once this returns; the list is captured by
    // reference and has to outlive the pending loads.
    auto note = [&](std::string what) {
        return [&order, what](AssetHandle) {
            order.push_back(what + "@" + std::to_string(Time::frameCount()));
        };
    };
    f.world.engine.step(1.0 / 60);  // frame 1
    catalog.loadAsset("gem", AssetKind::Sprite, note("gem"));
    catalog.loadAsset("hello", AssetKind::Text, note("hello"));
    // The delay is taken when an operation starts, so the two loads already queued keep delay 0,
    // and setting it back to 0 two lines on does not bring the video forward.
    catalog.setFrameDelay(3);
    catalog.loadAsset("logo", AssetKind::Video, note("logo"));
    catalog.setFrameDelay(0);
    EXPECT_TRUE(order.empty()) << "nothing completes inside its call";
    // Moves the clock from frame 1 to frame 6, one past the last completion expected.
    f.world.engine.runFrames(5, 1.0 / 60);
    // Delay 0: the next frame's task step, in request order; delay 3: three frames after that.
    EXPECT_EQ(order, (std::vector<std::string>{"gem@2", "hello@2", "logo@5"}));
}

TEST(AssetCatalog, InjectedFailureFailsTheLoadWithItsMessage) {
    SampleCatalog f;
    AssetCatalog catalog(f.options());
    // The failure has to be set before the load is asked for. The entry itself is good, so the
    // error text can only come from the injection.
    catalog.injectFailure("gem", "disk on fire");
    auto handle = catalog.loadAsset("gem", AssetKind::Sprite);
    f.stepUntil([&] { return handle.isDone(); });
    EXPECT_EQ(handle.status(), OperationStatus::Failed);
    EXPECT_EQ(handle.error(), "disk on fire");
    EXPECT_EQ(handle.asset(), nullptr);
}

// An injected failure goes by the key that was asked for, not by the bundle behind it. "battle"
// and "audio" both reach entries in the bundle "main", yet only requests for "battle" fail.
TEST(AssetCatalog, InjectedFailuresAlsoFailQueriesAndDownloadsOfTheKey) {
    SampleCatalog f;
    AssetCatalog catalog(f.options());
    catalog.injectFailure("battle", "no network");
    auto size = catalog.downloadSize("battle");
    auto download = catalog.downloadDependencies("battle");
    auto locations = catalog.loadLocations("battle");
    auto other = catalog.downloadSize("audio");
    f.stepUntil([&] {
        return size.isDone() && download.isDone() && locations.isDone() && other.isDone();
    });
    EXPECT_EQ(locations.status(), OperationStatus::Failed);
    // A failed query and a key without entries both give an empty list, so the status is what
    // tells them apart.
    EXPECT_TRUE(locations.locations().empty());
    EXPECT_EQ(size.status(), OperationStatus::Failed);
    EXPECT_EQ(size.error(), "no network");
    EXPECT_EQ(download.status(), OperationStatus::Failed);
    EXPECT_EQ(download.error(), "no network");
    EXPECT_EQ(other.status(), OperationStatus::Succeeded) << "other keys are untouched";
}

// Covers giving back one asset out of a list load. The hold on that asset ends at once, while the
// handle goes on holding the others until it is released itself.
TEST(AssetCatalog, OneAssetOfAListLoadGoesBackAloneAndTheRestStayHeld) {
    SampleCatalog f;
    AssetCatalog catalog(f.options());
    auto locations = catalog.loadLocations("battle");
    f.stepUntil([&] { return locations.isDone(); });
    // One location per key: the sheet is also listed as a texture.
    std::vector<ResourceLocation> wanted;
    // Comparing with just the last kept key is enough because the locations of one entry are
    // adjacent. The four locations of "battle" become three, and the sheet's first location, the
    // one of kind sheet, is the one kept.
    for (const auto& l : locations.locations())
        if (wanted.empty() || wanted.back().primaryKey != l.primaryKey)
            wanted.push_back(l);
    auto list = catalog.loadAssets(wanted);
    f.stepUntil([&] { return list.isDone(); });
    // This copy keeps the objects alive for the comparisons below. It does not delay unloading,
    // which follows the count of loads and not the shared pointers still around.
    const auto assets = list.assets();
    ASSERT_EQ(assets.size(), 3u);
    const Asset* sheet = assets[0].get();
    EXPECT_TRUE(list.releaseAsset(sheet));
    EXPECT_FALSE(list.releaseAsset(sheet)) << "held once, given back once";
    EXPECT_EQ(Recorder::current().count("asset unloaded"), 1u);
    EXPECT_EQ(list.assets()[0], nullptr) << "the list keeps its order";
    EXPECT_EQ(list.assets()[1], assets[1]);
    // Releases only what the list still holds: two more unloads on top of the sheet's one make
    // three, so the sheet is not counted a second time.
    EXPECT_TRUE(list.release());
    EXPECT_EQ(Recorder::current().count("asset unloaded"), 3u);
    EXPECT_EQ(catalog.loadedCount(), 0u);
}

// Lines are logged when an operation is asked for, not when it completes, so the last four
// requests are checked without another frame. Requests that name nothing in the index, such as
// "download", are logged too.
TEST(AssetCatalog, TheRequestLogListsEveryOperationInOrder) {
    SampleCatalog f;
    AssetCatalog catalog(f.options());
    catalog.loadAsset("gem", AssetKind::Sprite);
    catalog.loadLocations("battle");
    catalog.loadLocations("battle", AssetKind::Template);
    auto locations = catalog.loadLocations("audio");
    // The wait is needed because the next call passes on the locations found. "audio" has one
    // entry with one location, which gives the line "list 1 audio_click".
    f.stepUntil([&] { return locations.isDone(); });
    catalog.loadAssets(locations.locations());
    catalog.downloadSize("download");
    catalog.downloadDependencies("download");
    catalog.loadResourceAsync("a/b.txt");
    EXPECT_EQ(catalog.requestLog(),
              (std::vector<std::string>{"load sprite gem", "locations battle",
                                        "locations battle of template", "locations audio",
                                        "list 1 audio_click", "size download",
                                        "download download", "resource a/b.txt"}));
    catalog.clearRequestLog();
    EXPECT_TRUE(catalog.requestLog().empty());
}

TEST(AssetCatalog, ASheetServesLabelsAsTheirTextSpriteSheet) {
    SampleCatalog f;
    AssetCatalog catalog(f.options());
    auto sheet = catalog.loadAsset("ally_risen_skeleton", AssetKind::SpriteSheet);
    f.stepUntil([&] { return sheet.isDone(); });
    auto all = sheet.result<SpriteSheetAsset>();
    // Stops the test here when the load failed, since the lines below dereference the result.
    ASSERT_NE(all, nullptr) << sheet.error();
    const auto text = makeTextSpriteSheet(*all);
    EXPECT_EQ(text->name(), "ally_risen_skeleton");
    EXPECT_EQ(text->size(), 2u);
    // By the sprites' own names, not their addresses; the very sprites of the sheet.
    EXPECT_EQ(text->find("frame"), all->sprite("frame")->sprite().get());
    // Compares pointers, so a copy of the sprite with equal fields would not pass.
    EXPECT_EQ(text->find("main"), all->sprite("main")->sprite().get());
    EXPECT_FALSE(text->contains("ally_risen_skeleton[main]"));
}

// Loads one sheet entry in three ways: one sprite by its bracketed name, the whole sheet, and its
// plain texture.
TEST(AssetCatalog, SheetSpritesLoadByNameAndMeasureInUnits) {
    SampleCatalog f;
    AssetCatalog catalog(f.options());
    auto one = catalog.loadAsset("ally_risen_skeleton[main]", AssetKind::Sprite);
    auto sheet = catalog.loadAsset("ally_risen_skeleton", AssetKind::SpriteSheet);
    auto texture = catalog.loadAsset("ally_risen_skeleton", AssetKind::Texture);
    f.stepUntil([&] { return one.isDone() && sheet.isDone() && texture.isDone(); });
    auto sprite = one.result<SpriteAsset>();
    ASSERT_NE(sprite, nullptr) << one.error();
    EXPECT_EQ(sprite->name(), "main");
    EXPECT_EQ(sprite->address(), "ally_risen_skeleton[main]");
    // 64 x 32 pixels at 100 pixels per unit.
    EXPECT_FLOAT_EQ(sprite->sizeInUnits().x, 0.64f);
    EXPECT_FLOAT_EQ(sprite->sizeInUnits().y, 0.32f);
    auto all = sheet.result<SpriteSheetAsset>();
    ASSERT_NE(all, nullptr) << sheet.error();
    ASSERT_EQ(all->sprites().size(), 2u);
    EXPECT_NE(all->sprite("main"), nullptr);
    ASSERT_NE(all->sprite("frame"), nullptr);
    const Sprite& frame = *all->sprite("frame")->sprite();
    // The pivot arrives as the index gives it, [0, 1]. Unlike the rect it is not turned over for
    // the engine's bottom-up axis.
    EXPECT_EQ(frame.pivot, (Vector2{0.f, 1.f}));
    EXPECT_EQ(frame.texture, all->sprite("main")->sprite()->texture) << "one texture per sheet";
    EXPECT_EQ(frame.texture->width, 64);
    // The texture is named after the sheet's address and not after its file, sheets/skeleton.png.
    EXPECT_EQ(frame.texture->name, "ally_risen_skeleton");
    EXPECT_EQ(all->sprite("missing"), nullptr);
    ASSERT_NE(texture.result<TextureAsset>(), nullptr);
    EXPECT_EQ(texture.result<TextureAsset>()->width(), 64);
    EXPECT_EQ(texture.result<TextureAsset>()->height(), 32);
}

// Checks each decoded kind by a value that is only right if the content was really read: the
// clip's half second, the text itself, and the 3 seconds written in the video's JSON.
TEST(AssetCatalog, KindsDecodeToTheirAssets) {
    SampleCatalog f;
    AssetCatalog catalog(f.options());
    auto clip = catalog.loadAsset("audio_click", AssetKind::AudioClip);
    auto text = catalog.loadAsset("hello", AssetKind::Text);
    auto video = catalog.loadAsset("logo", AssetKind::Video);
    auto popup = catalog.loadAsset("Battle Popup", AssetKind::Template);
    auto gem = catalog.loadAsset("gem", AssetKind::Sprite);
    f.stepUntil([&] { return clip.isDone() && text.isDone() && video.isDone() && popup.isDone() && gem.isDone(); });
    ASSERT_NE(clip.result<AudioClipAsset>(), nullptr) << clip.error();
    EXPECT_NEAR(clip.result<AudioClipAsset>()->clip()->length(), 0.5, 1e-9);
    ASSERT_NE(text.result<TextAsset>(), nullptr);
    EXPECT_EQ(text.result<TextAsset>()->text(), "hello");
    ASSERT_NE(video.result<VideoClipAsset>(), nullptr) << video.error();
    EXPECT_DOUBLE_EQ(video.result<VideoClipAsset>()->clip()->length(), 3.0);
    ASSERT_NE(popup.result<TemplateAsset>(), nullptr) << popup.error();
    // The copy's name is the template's address with "(Clone)" added, so code that looks up
    // instances by name has to expect the suffix.
    GameObject* copy = popup.result<TemplateAsset>()->instantiate();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name(), "Battle Popup(Clone)");
    ASSERT_NE(gem.result<SpriteAsset>(), nullptr) << gem.error();
    // The entry gives no pixels per unit, so the default of 100 applies: 16 pixels / 100 = 0.16
    // units.
    EXPECT_FLOAT_EQ(gem.result<SpriteAsset>()->sizeInUnits().x, 0.16f) << "a sprite without rects spans its image";
}

TEST(AssetCatalog, LabelLocationsComeInIndexOrderWithTheirKinds) {
    SampleCatalog f;
    AssetCatalog catalog(f.options());
    auto query = catalog.loadLocations("battle");
    f.stepUntil([&] { return query.isDone(); });
    std::vector<std::pair<std::string, AssetKind>> got;
    for (const auto& l : query.locations())
        got.emplace_back(l.primaryKey, l.kind);
    // The sheet is listed as a sheet and as a texture under one primary key.
    EXPECT_EQ(got, (std::vector<std::pair<std::string, AssetKind>>{
                       {"ally_risen_skeleton", AssetKind::SpriteSheet},
                       {"ally_risen_skeleton", AssetKind::Texture},
                       {"Battle Popup", AssetKind::Template},
                       {"Battle Hud", AssetKind::Template}}));

    // The kind filter drops both locations of the sheet and leaves the two templates out of four.
    auto templates = catalog.loadLocations("battle", AssetKind::Template);
    auto none = catalog.loadLocations("no such label");
    f.stepUntil([&] { return templates.isDone() && none.isDone(); });
    EXPECT_EQ(templates.locations().size(), 2u);
    EXPECT_TRUE(none.locations().empty());
    // A label nobody carries is a valid question with an empty answer, not an error. Loading an
    // unknown address, by contrast, fails.
    EXPECT_EQ(none.status(), OperationStatus::Succeeded);
}

TEST(AssetCatalog, OneLoadOfAListGivesEveryAssetInOrder) {
    SampleCatalog f;
    AssetCatalog catalog(f.options());
    auto query = catalog.loadLocations("battle", AssetKind::Template);
    f.stepUntil([&] { return query.isDone(); });
    auto batch = catalog.loadAssets(query.locations());
    f.stepUntil([&] { return batch.isDone(); });
    ASSERT_EQ(batch.status(), OperationStatus::Succeeded) << batch.error();
    auto assets = batch.assets();
    ASSERT_EQ(assets.size(), 2u);
    EXPECT_EQ(assets[0]->address(), "Battle Popup");
    EXPECT_EQ(assets[1]->address(), "Battle Hud");

    // Two good locations followed by one that no entry backs. The first two can be loaded, so this
    // shows that a failing list gives back the assets it could get and hands out none of them.
    auto broken = query.locations();
    broken.push_back({.primaryKey = "nowhere", .kind = AssetKind::Texture});
    auto failed = catalog.loadAssets(broken);
    f.stepUntil([&] { return failed.isDone(); });
    EXPECT_EQ(failed.status(), OperationStatus::Failed);
    EXPECT_NE(failed.error().find("nowhere"), std::string::npos);
    EXPECT_TRUE(failed.assets().empty());
    // After this only the failed list could still be holding the two templates, so a count of 0
    // proves that it kept no hold on them.
    batch.release();
    EXPECT_EQ(catalog.loadedCount(), 0u) << "a failed list holds nothing";
}

// Follows one asset through its whole life: two loads share it, the first release leaves it
// loaded, the second unloads it, further releases are refused with a warning, and a new load
// starts afresh.
TEST(AssetCatalog, LoadsAreCountedAndTheLastReleaseUnloads) {
    SampleCatalog f;
    LogCapture log;
    AssetCatalog catalog(f.options());
    auto first = catalog.loadAsset("gem", AssetKind::Sprite);
    auto second = catalog.loadAsset("gem", AssetKind::Sprite);
    f.stepUntil([&] { return first.isDone() && second.isDone(); });
    EXPECT_EQ(catalog.fileReads(), 1u) << "two loads of one address read the file once";
    ASSERT_NE(first.asset(), nullptr);
    EXPECT_EQ(first.asset(), second.asset());
    const Asset* object = first.asset().get();

    EXPECT_TRUE(first.release());
    EXPECT_EQ(Recorder::current().count("asset unloaded"), 0u);
    EXPECT_FALSE(first.isValid());
    EXPECT_EQ(first.asset(), nullptr) << "a released handle reads as released";
    EXPECT_NE(second.asset(), nullptr);
    // The first load is already released, so the oldest live one is the second. Its handle then
    // reads null although nobody called release on that handle.
    EXPECT_TRUE(catalog.release(object)) << "releasing the object releases the load holding it";
    EXPECT_EQ(Recorder::current().count("asset unloaded"), 1u);
    EXPECT_EQ(Recorder::current().last("asset unloaded")->payload, "gem");
    EXPECT_EQ(second.asset(), nullptr);

    // Clears earlier entries so that the count of three below covers just the refused releases: a
    // handle released before, an object no longer held, and an object the catalogue never loaded.
    log.clear();
    EXPECT_FALSE(first.release()) << "a third release";
    EXPECT_FALSE(catalog.release(object)) << "an object no load holds";
    TextAsset stranger("x", "y");
    EXPECT_FALSE(catalog.release(&stranger));
    EXPECT_EQ(log.size(), 3u);
    for (const auto& e : log.entries())
        EXPECT_EQ(e.severity, LogSeverity::Warning);
    EXPECT_EQ(Recorder::current().count("asset unloaded"), 1u) << "nothing else changed";

    auto again = catalog.loadAsset("gem", AssetKind::Sprite);
    f.stepUntil([&] { return again.isDone(); });
    EXPECT_EQ(catalog.fileReads(), 2u) << "after unloading, a load reads the file again";
}

TEST(AssetCatalog, AddressTransformRunsOncePerResolvedLocationInOrder) {
    SampleCatalog f;
    AssetCatalog catalog(f.options());
    std::vector<std::string> seen;
    // The transform is asked about the bundle as well as the file in it, so it has to return the
    // id unchanged for whatever it does not redirect. A location with a bundle location set is a
    // bundle here, and one without is the asset.
    catalog.setAddressTransform([&](const ResourceLocation& l) {
        seen.push_back((l.bundleLocation ? "bundle " : "asset ") + l.internalId);
        return l.internalId == "text/hello.txt" ? std::string("text/bonjour.txt") : l.internalId;
    });
    auto hello = catalog.loadAsset("hello", AssetKind::Text);
    f.stepUntil([&] { return hello.isDone(); });
    // The bundle is resolved before the file in it; the file used is the transform's.
    EXPECT_EQ(seen, (std::vector<std::string>{"bundle main.zip", "asset text/hello.txt"}));
    ASSERT_NE(hello.result<TextAsset>(), nullptr) << hello.error();
    EXPECT_EQ(hello.result<TextAsset>()->text(), "bonjour");
    EXPECT_EQ(hello.asset()->address(), "hello") << "the address stays the key";
}

// A scene takes longer than an asset load. Asked for before the first step, it is still pending
// after frame 1, and its callback runs in frame 2 or later.
TEST(AssetCatalog, ScenesLoadByAddressOnALaterFrame) {
    SampleCatalog f;
    f.world.engine.registerScene("Main", [](Scene& s) { s.createObject("MainRoot"); });
    AssetCatalog catalog(f.options());
    std::uint64_t doneAt = 0;
    auto main = catalog.loadScene("Main", LoadSceneMode::Single, true, 100,
                                  [&](AssetHandle) { doneAt = Time::frameCount(); });
    f.world.engine.step(1.0 / 60);
    EXPECT_FALSE(main.isDone());
    f.stepUntil([&] { return main.isDone(); });
    EXPECT_EQ(main.status(), OperationStatus::Succeeded) << main.error();
    EXPECT_TRUE(main.sceneActivated());
    EXPECT_GE(doneAt, 2u);
    EXPECT_NE(SceneManager::getSceneByName("Main"), nullptr);

    // Takes the scene's handle by reference and uses it up: once the unload is done, the handle is
    // no longer valid.
    auto unload = catalog.unloadScene(main);
    f.world.engine.registerScene("Other", [](Scene&) {});
    // Additive loading leaves other scenes in place, so the disappearance of "Main" is the
    // unload's doing and not a replacement by "Other".
    f.world.engine.loadScene("Other", LoadSceneMode::Additive);
    f.stepUntil([&] { return unload.isDone(); });
    EXPECT_EQ(unload.status(), OperationStatus::Succeeded) << unload.error();
    EXPECT_EQ(SceneManager::getSceneByName("Main"), nullptr);
    EXPECT_FALSE(main.isValid());
}

TEST(AssetCatalog, ASceneWithoutActivationWaitsUntilAllowed) {
    SampleCatalog f;
    f.world.engine.registerScene("Main", [](Scene& s) { s.createObject("MainRoot"); });
    AssetCatalog catalog(f.options());
    auto main = catalog.loadScene("Main", LoadSceneMode::Additive, false);
    // Ten frames are far more than an undelayed load is due in, so the handle is held back by the
    // missing permission and not by time. Until then the scene cannot be found by name either.
    f.world.engine.runFrames(10, 1.0 / 60);
    EXPECT_FALSE(main.isDone());
    EXPECT_EQ(SceneManager::getSceneByName("Main"), nullptr);
    main.allowSceneActivation();
    f.stepUntil([&] { return main.isDone(); });
    EXPECT_TRUE(main.sceneActivated());

    // An unknown address does not throw or return an empty handle; the failure arrives through the
    // handle in a later frame and names the address.
    auto unknown = catalog.loadScene("Nowhere");
    f.stepUntil([&] { return unknown.isDone(); });
    EXPECT_EQ(unknown.status(), OperationStatus::Failed);
    EXPECT_NE(unknown.error().find("Nowhere"), std::string::npos);
}

// Among scenes due in the same frame, priority overrides request order: "Low" is asked for first
// with 10, but "High" with 100 is built first.
TEST(AssetCatalog, ScenesDueTogetherLoadByPriority) {
    CatalogFixture f;
    f.writeIndex(json::array(), json::array({{{"address", "Low"}, {"kind", "scene"}},
                                             {{"address", "High"}, {"kind", "scene"}}}));
    std::vector<std::string> built;
    // The engine builders are registered under the same names as the addresses in the index. Each
    // lambda copies the name pointer, since the loop variable changes, and the string literals it
    // points to last for the whole program.
    for (const char* name : {"Low", "High"})
        f.world.engine.registerScene(name, [&built, name](Scene&) { built.push_back(name); });
    AssetCatalog catalog(f.options());
    auto low = catalog.loadScene("Low", LoadSceneMode::Additive, true, 10);
    auto high = catalog.loadScene("High", LoadSceneMode::Additive, true, 100);
    f.stepUntil([&] { return low.isDone() && high.isDone(); });
    EXPECT_EQ(built, (std::vector<std::string>{"High", "Low"}));
}

TEST(AssetCatalog, BuiltInResourcesLoadBySyncAndAsyncPath) {
    SampleCatalog f;
    // Resource paths are relative to the "resources" folder, so this file is asked for as
    // "ui/dot.png" below, with its extension, which decides the kind.
    f.writeFile("resources/ui/dot.png", pngBytes(2, 3));
    f.writeFile("resources/texts/a.txt", "abc");
    LogCapture log;
    AssetCatalog catalog(f.options());
    auto dot = std::dynamic_pointer_cast<TextureAsset>(catalog.loadResource("ui/dot.png"));
    ASSERT_NE(dot, nullptr);
    EXPECT_EQ(dot->height(), 3);
    EXPECT_EQ(catalog.loadResource("ui/dot.png"), dot) << "the same object twice";
    EXPECT_EQ(catalog.loadResource("ui/none.png"), nullptr);
    // The index file lies one level above the resource folder, so the null comes from refusing the
    // path and not from a missing file.
    EXPECT_EQ(catalog.loadResource("../catalog.json"), nullptr) << "no path leaves the folder";
    auto text = catalog.loadResourceAsync("texts/a.txt");
    // Unlike the direct call, which returns the object at once, the async form waits for a later
    // frame even for a small local file.
    EXPECT_FALSE(text.isDone());
    f.stepUntil([&] { return text.isDone(); });
    ASSERT_NE(text.result<TextAsset>(), nullptr);
    EXPECT_EQ(text.result<TextAsset>()->text(), "abc");
}

TEST(AssetCatalog, AnIndexThatDoesNotParseIsOneErrorAndAnEmptyCatalogue) {
    CatalogFixture f;
    f.writeFile("catalog.json", "{ not json");
    // The capture has to exist before the catalogue, because the parse error is logged during
    // construction.
    LogCapture log;
    AssetCatalog catalog(f.options());
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log.entries()[0].severity, LogSeverity::Error);
    EXPECT_NE(log.lines()[0].find("catalog.json"), std::string::npos);
    EXPECT_TRUE(catalog.index().entries.empty());
    // The empty catalogue still accepts requests; a load fails through its handle like one of any
    // other unknown address.
    auto any = catalog.loadAsset("gem", AssetKind::Sprite);
    f.stepUntil([&] { return any.isDone(); });
    EXPECT_EQ(any.status(), OperationStatus::Failed);
    EXPECT_NE(any.error().find("unknown address"), std::string::npos);
}

// One bad entry or bundle must not spoil its neighbours: all cases run in one catalogue, and the
// good entry has to load alongside five that fail in different ways.
TEST(AssetCatalog, ABadEntryFailsNamingItsFileAndTheRestWork) {
    CatalogFixture f;
    // The bundle itself is valid. Two of its files have the right extension but content that does
    // not decode, and the index below also names odd.bin and gone.png, which are not in it.
    const json good = f.bundle("good", {{"ok.png", pngBytes(4, 4)},
                                        {"broken.png", "not a png"},
                                        {"broken.wav", "RIFF....WAVEjunkjunk"}});
    // Starts with the signature of a zip entry and then breaks off, so the file exists but cannot
    // be opened as an archive. Its index record is written by hand in the next line.
    f.writeFile("torn.zip", "PK\x03\x04 torn");
    const json torn = {{"name", "torn"}, {"file", "torn.zip"}, {"size", 10}};
    f.writeIndex(json::array({good, torn}),
                 json::array({
                     {{"address", "ok"}, {"kind", "texture"}, {"bundle", "good"}, {"file", "ok.png"}},
                     {{"address", "odd"}, {"kind", "hologram"}, {"bundle", "good"}, {"file", "odd.bin"}},
                     {{"address", "gone"}, {"kind", "texture"}, {"bundle", "good"}, {"file", "gone.png"}},
                     {{"address", "badpng"}, {"kind", "texture"}, {"bundle", "good"}, {"file", "broken.png"}},
                     {{"address", "badwav"}, {"kind", "audio"}, {"bundle", "good"}, {"file", "broken.wav"}},
                     {{"address", "inzip"}, {"kind", "text"}, {"bundle", "torn"}, {"file", "a.txt"}},
                 }));
    LogCapture log;
    AssetCatalog catalog(f.options());
    const struct Case {
        const char* name;
        std::string address;
        AssetKind kind;
        std::string named;  // what the failure names; empty: succeeds
    } cases[] = {
        {.name = "a good entry loads", .address = "ok", .kind = AssetKind::Texture, .named = ""},
        {.name = "an unknown kind", .address = "odd", .kind = AssetKind::Texture, .named = "odd.bin"},
        {.name = "a missing file", .address = "gone", .kind = AssetKind::Texture, .named = "gone.png"},
        {.name = "a PNG that does not decode", .address = "badpng", .kind = AssetKind::Texture, .named = "broken.png"},
        {.name = "a WAV that does not decode", .address = "badwav", .kind = AssetKind::AudioClip, .named = "broken.wav"},
        {.name = "a zip that does not open", .address = "inzip", .kind = AssetKind::Text, .named = "torn.zip"},
    };
    // Handles are kept in the order of the cases, so one index serves both in the checking loop.
    std::vector<AssetHandle> handles;
    for (const auto& c : cases)
        handles.push_back(catalog.loadAsset(c.address, c.kind));
    f.stepUntil([&] {
        return std::all_of(handles.begin(), handles.end(), [](auto& h) { return h.isDone(); });
    });
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].name);
        // The empty name needs its own branch: searching any message for an empty string always
        // succeeds and would prove nothing.
        if (cases[i].named.empty()) {
            EXPECT_EQ(handles[i].status(), OperationStatus::Succeeded) << handles[i].error();
        } else {
            EXPECT_EQ(handles[i].status(), OperationStatus::Failed);
            EXPECT_NE(handles[i].error().find(cases[i].named), std::string::npos) << handles[i].error();
        }
    }
}

}  // namespace
}  // namespace qm::engine

namespace qm::engine {
namespace {

// Checks the step from the index's rect, measured from the top left, to the engine's, measured
// from the bottom left, and that a rect which does not fit gives null.
TEST(MakeSprite, TurnsTheIndexsTopLeftRectIntoTheEnginesAndRefusesRectsOutside) {
    // The buffer holds 10 x 20 pixels at 4 bytes each, 800 bytes. Only the image's size matters
    // for these checks.
    auto image = std::make_shared<const platform::DecodedImage>(
        platform::DecodedImage{10, 20, std::vector<std::uint8_t>(10 * 20 * 4)});
    SpriteRect r{.name = "r", .rect = {1, 2, 3, 4}, .pivot = {0.f, 1.f}, .pixelsPerUnit = 50.f, .border = {1, 1, 1, 1}};
    auto sprite = makeSprite("sheet[r]", image, r);
    ASSERT_NE(sprite, nullptr);
    // 2 px from the top of a 20 px image, 4 high: 14 px from the bottom.
    EXPECT_EQ(sprite->sprite()->rect, (Rect{1, 14, 3, 4}));
    EXPECT_EQ(sprite->sprite()->border, (Border{1, 1, 1, 1}));
    // The width of 3 pixels at 50 pixels per unit gives 0.06 units.
    EXPECT_FLOAT_EQ(sprite->sizeInUnits().x, 0.06f);
    EXPECT_EQ(sprite->sprite()->texture->height, 20);
    // Starts at 8 and is 3 wide, so it would end at 11 in an image 10 pixels wide. It is refused
    // outright, not clipped.
    r.rect = {8, 0, 3, 4};
    EXPECT_EQ(makeSprite("sheet[r]", image, r), nullptr) << "leaves the image on the right";
    // Without a rect the sprite covers the full image, and its name is the address, as there is no
    // rect to take a name from.
    auto whole = makeSprite("gem", image);
    ASSERT_NE(whole, nullptr);
    EXPECT_EQ(whole->sprite()->rect, (Rect{0, 0, 10, 20}));
    EXPECT_EQ(whole->name(), "gem");
}

}  // namespace
}  // namespace qm::engine
