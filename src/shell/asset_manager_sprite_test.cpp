/*
 * Covers how AssetManager puts sprites on images, from the catalogue or from a web address, and
 * how it queries and downloads remote bundles. An image is hidden through its colour while its
 * sprite loads, so many checks read the colour once before any frame runs and again after the
 * answer. The download tests follow one failure through the single retry that size query and
 * download share, and read the outcome from the error listener. Requests to the catalogue are
 * counted through its log to tell a joined or retried request from a new one.
 */
#include <gtest/gtest.h>

#include "engine/assets/testing/catalog_fixture.h"
#include "engine/assets/testing/loopback_http_server.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_factory.h"
#include "shell/asset_manager.h"
#include "shell/asset_test_fixture.h"

namespace qm {
namespace {

using engine::Color;
using Entry = AssetManager::Entry;

class AssetSpriteTest : public testing::AssetTest {
  protected:
    engine::Image* image() { return engine::UiFactory::image("Picture", world.canvas); }
};

TEST_F(AssetSpriteTest, RemoveExtensionCutsOnlyAThreeLetterExtension) {
    struct Case {
        const char* name;
        const char* expected;
    };
    // The cut depends on the last dot standing exactly four places from the end. "x.y.png" has 7
    // characters and its last dot at index 3, so "x.y" remains. "a.b.c" has a dot at index 1, also
    // four from the end, but its last dot is at index 3, so it stays whole. Names shorter than
    // four characters, the empty one included, come back unchanged.
    const Case cases[] = {
        {.name = "BG_forest.jpg", .expected = "BG_forest"},
        {.name = "a.png", .expected = "a"},
        {.name = ".png", .expected = ""},
        {.name = "card", .expected = "card"},
        {.name = "sheet.a[main]", .expected = "sheet.a[main]"},
        {.name = "clip.jpeg", .expected = "clip.jpeg"},
        {.name = "a.b", .expected = "a.b"},
        {.name = "a.b.c", .expected = "a.b.c"},
        {.name = "x.y.png", .expected = "x.y"},
        {.name = "", .expected = ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(AssetManager::removeExtension(c.name), c.expected);
    }
}

TEST_F(AssetSpriteTest, SetSpriteIsTransparentWhileLoadingAndWhiteOnlyWhenAsked) {
    struct Case {
        const char* name;
        bool overrideColor;
        Color after;
    };
    // Without the override the image stays at the loading colour, all zeros, and does not return
    // to the colour it had before the call. Such a caller has to set a visible colour itself.
    const Case cases[] = {
        {.name = "override", .overrideColor = true, .after = Color::white()},
        {.name = "the caller's colour", .overrideColor = false, .after = {0.f, 0.f, 0.f, 0.f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Empties the registry so that the second case really loads again. A name already loaded
        // is answered inside the call, and the check for the transparent colour would then come
        // too late.
        AssetManager::reset();
        engine::Image* img = image();
        img->setColor({0.2f, 0.3f, 0.4f, 1.f});
        int calls = 0;
        AssetManager::setSprite("card_frame_common.png", img, [&](engine::Image* i) {
            EXPECT_EQ(i, img);
            ++calls;
        }, c.overrideColor);
        // Read before any frame runs, so this is the colour set by the call itself.
        EXPECT_EQ(img->color(), (Color{0.f, 0.f, 0.f, 0.f}));
        ASSERT_TRUE(stepUntil([&] { return calls > 0; }));
        EXPECT_EQ(calls, 1);
        ASSERT_NE(img->sprite(), nullptr);
        EXPECT_EQ(img->sprite()->name, "card_frame_common");
        EXPECT_EQ(img->color(), c.after);
    }
    // The request log is not cleared by the reset above, so both cases add up here: one load each.
    EXPECT_EQ(asked("load sprite card_frame_common"), 2u);
}

// A sprite the set lacks shows the set's stand-in icon, never a blank box, and the log tells of
// it once however often a screen asks.
TEST_F(AssetSpriteTest, AMissingSpriteShowsTheStandInAndIsToldOnce) {
    struct Case {
        const char* name;
        bool overrideColor;
    };
    const Case cases[] = {{.name = "override", .overrideColor = true}, {.name = "the caller's colour", .overrideColor = false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Image* img = image();
        int calls = 0;
        AssetManager::setSprite("no_such_sprite_in_the_set.png", img, [&](engine::Image*) { ++calls; }, c.overrideColor);
        // Waits for the callback and the sprite together, so the test does not depend on which of
        // them comes first.
        ASSERT_TRUE(stepUntil([&] { return calls > 0 && img->sprite() != nullptr; }));
        EXPECT_EQ(img->sprite()->name, "missing_sprite");
        EXPECT_EQ(img->color(), Color::white()) << "the stand-in shows in its own colours";
    }
    // The registry is not reset between the cases, so this one line covers two requests for the
    // same missing name.
    EXPECT_EQ(linesContaining("Sprite no_such_sprite_in_the_set is not in the asset set; showing missing_sprite"), 1u);
}

// A screen whose picture has no sprite at all (no icon handed to a popup) asks for the stand-in
// itself: the same icon, told once per what it lacks.
TEST_F(AssetSpriteTest, APictureWithoutASpriteShowsTheStandInToldOncePerWhatItLacks) {
    engine::Image* first = image();
    engine::Image* second = image();
    AssetManager::showStandIn("popup icon", first);
    AssetManager::showStandIn("popup icon", second);
    // A null image is accepted and adds no line to the log, as the count below shows.
    AssetManager::showStandIn("popup icon", nullptr);
    ASSERT_TRUE(stepUntil([&] { return first->sprite() != nullptr && second->sprite() != nullptr; }));
    for (engine::Image* img : {first, second}) {
        EXPECT_EQ(img->sprite()->name, "missing_sprite");
        EXPECT_EQ(img->color(), Color::white());
    }
    EXPECT_EQ(linesContaining("Sprite popup icon is not in the asset set; showing missing_sprite"), 1u);
}

TEST_F(AssetSpriteTest, SetSpriteOfAnEmptyNameWarnsAndDoesNothing) {
    engine::Image* img = image();
    img->setColor({0.2f, 0.3f, 0.4f, 1.f});
    bool called = false;
    AssetManager::setSprite("", img, [&](engine::Image*) { called = true; }, true);
    // Gives a late callback a frame to run in before the test claims that none came.
    frame();
    EXPECT_EQ(linesContaining("setSprite - Sprite Name can't be empty"), 1u);
    EXPECT_FALSE(called);
    EXPECT_EQ(img->color(), (Color{0.2f, 0.3f, 0.4f, 1.f}));
    // The empty name is turned away before the catalogue is asked, and the image keeps its colour
    // because nothing was started for it.
    EXPECT_TRUE(catalog->requestLog().empty());
}

TEST_F(AssetSpriteTest, SetSpriteLoadsTheNameWithoutItsExtensionAndSurvivesAGoneImage) {
    engine::Image* img = image();
    int calls = 0;
    // Starts out as the real image, so that finding null at the end proves the callback was handed
    // null and not merely that the variable was never written.
    engine::Image* given = img;
    catalog->setFrameDelay(2);  // the image goes before the sprite arrives
    AssetManager::setSprite("BG_forest.jpg", img, [&](engine::Image* i) {
        given = i;
        ++calls;
    });
    engine::Object::destroy(&img->gameObject());
    ASSERT_TRUE(stepUntil([&] { return calls > 0; }));
    EXPECT_EQ(asked("load sprite BG_forest"), 1u);
    EXPECT_EQ(given, nullptr) << "the callback runs, with the image gone";
}

TEST_F(AssetSpriteTest, AWebSpriteSpansItsTextureAndTurnsOpaqueWhite) {
    engine::testing::LoopbackHttpServer server;
    server.serve("/banner.png", {.body = engine::testing::pngBytes(8, 4)});
    const std::string url = server.url("/banner.png");
    engine::Image* img = image();
    AssetManager::setSpriteFromURI(url, img, "dialog");
    // A web sprite hides its image with white at alpha 0, not with the all-zero colour setSprite
    // uses.
    EXPECT_EQ(img->color(), (Color{1.f, 1.f, 1.f, 0.f}));
    Entry joined;
    AssetManager::loadSpriteFromURI(url, {}, [&](const Entry& e) { joined = e; });
    // The answer comes from a real server over the loopback connection, so the wait uses the
    // variant for real time instead of plain frame steps.
    ASSERT_TRUE(stepUntilReal([&] { return joined != nullptr; }));
    EXPECT_EQ(server.requestCount(), 1u) << "the second request joined the first";
    EXPECT_EQ(img->color(), Color::white());
    ASSERT_NE(img->sprite(), nullptr);
    const engine::Sprite& sprite = *img->sprite();
    // The sprite covers the whole decoded picture: the 8 by 4 PNG served above gives a rect from
    // 0,0 with width 8 and height 4.
    EXPECT_EQ(sprite.rect, (engine::Rect{0.f, 0.f, 8.f, 4.f}));
    EXPECT_EQ(sprite.pivot, (engine::Vector2{0.5f, 0.5f}));
    EXPECT_EQ(sprite.pixelsPerUnit, 100.f);
    // The entry belongs to the first request, so the joined one sees the tag given to
    // setSpriteFromURI.
    EXPECT_EQ(joined->tag, "dialog");
    EXPECT_FALSE(joined->isAssetSystemItem);
}

TEST_F(AssetSpriteTest, AWebAddressThatFailsLeavesTheImageAsSet) {
    engine::testing::LoopbackHttpServer server;
    server.serve("/not-an-image.png", {.body = "hello"});
    struct Case {
        const char* name;
        std::string uri;
    };
    // Each case stops at a different stage: the scheme is refused, the server has no such path, or
    // the body arrives but is not an image.
    const Case cases[] = {
        {.name = "another scheme", .uri = "ftp://127.0.0.1/a.png"},
        {.name = "a failed request", .uri = server.url("/missing.png")},
        {.name = "a body that does not decode", .uri = server.url("/not-an-image.png")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Image* img = image();
        bool called = false;
        AssetManager::setSpriteFromURI(c.uri, img);
        AssetManager::loadSpriteFromURI(c.uri, {}, [&](const Entry&) { called = true; });
        Entry entry = AssetManager::find(c.uri);
        // There may be no entry to wait for, for example when the address was refused at once, so
        // a null entry ends the wait as well.
        stepUntilReal([&] { return !entry || entry->loaded; });
        for (int i = 0; i < 3; ++i)
            frame();
        // At least one line, not exactly one, because each case makes two requests for the same
        // address.
        EXPECT_GE(linesContaining("Can't load " + c.uri), 1u);
        // A failed web load does not run the completion, whereas a failed catalogue load answers
        // with an empty entry. Code waiting on a web sprite cannot count on being called.
        EXPECT_FALSE(called);
        EXPECT_EQ(img->sprite(), nullptr);
        EXPECT_EQ(img->color(), (Color{1.f, 1.f, 1.f, 0.f}));
    }
}

// Adds the address transform, through which the remote bundle folder becomes known, and a listener
// that stores each report as error, a bar, then details. A report with an empty error part
// therefore begins with the bar.
class AssetDownloadTest : public testing::AssetTest {
  protected:
    void SetUp() override {
        AssetTest::SetUp();
        AssetManager::SetInternalIdTransform();
        AssetManager::addErrorListener([this](const std::string& error, const std::string& details) {
            reports.push_back(error + "|" + details);
        });
    }
    // The catalogue's own answer for "download".
    std::int64_t expectedSize() {
        // Asks the catalogue directly, past AssetManager, so it neither uses up the retry nor
        // changes sizeOfNewContent().
        auto h = catalog->downloadSize("download");
        stepUntil([&] { return h.isDone(); });
        return h.downloadSize();
    }
    std::vector<std::string> reports;
};

TEST_F(AssetDownloadTest, TheAddressTransformKeepsAddressesAndRecordsTheRemoteFolderOnce) {
    struct Case {
        const char* name;
        engine::ResourceLocation location;
        std::string pathAfter;
        std::size_t logLines;
    };
    // The cases run in order on the same state, so path and line count carry over. Only a location
    // that is itself a bundle and has a remote id sets the path, which is the id up to its last
    // slash: ".../b/extra.zip" gives ".../b". The last case repeats the third and must not log
    // again, so the count stays at 1.
    const Case cases[] = {
        {.name = "a local bundle",
         .location = {.primaryKey = "ui", .internalId = "ui.zip", .bundle = "ui", .bundleLocation = true},
         .pathAfter = "",
         .logLines = 0},
        {.name = "a file in a bundle",
         .location = {.primaryKey = "x", .internalId = "https://cdn.example/b/x.png", .bundle = "ui"},
         .pathAfter = "",
         .logLines = 0},
        {.name = "a remote bundle",
         .location = {.primaryKey = "extra", .internalId = "https://cdn.example/b/extra.zip",
                      .bundle = "extra", .bundleLocation = true},
         .pathAfter = "https://cdn.example/b",
         .logLines = 1},
        {.name = "the same again: listed already",
         .location = {.primaryKey = "extra", .internalId = "https://cdn.example/b/extra.zip",
                      .bundle = "extra", .bundleLocation = true},
         .pathAfter = "https://cdn.example/b",
         .logLines = 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The transform only takes note of the folder; the id it returns is the one it was given.
        EXPECT_EQ(AssetManager::addressTransform(c.location), c.location.internalId);
        EXPECT_EQ(AssetManager::pathCatalog(), c.pathAfter);
        EXPECT_EQ(linesContaining("Bundles catalog path "), c.logLines);
    }
}

TEST_F(AssetDownloadTest, ASizeQueryFailingOnceIsAskedAgainAndLeavesNoRetryForTheDownload) {
    const std::int64_t size = expectedSize();
    ASSERT_GT(size, 0);
    // Drops the query made by expectedSize(), so that the count of 2 below holds only the
    // manager's own attempts.
    catalog->clearRequestLog();
    catalog->injectFailure("download", "offline");
    std::vector<std::int64_t> sizes;
    AssetManager::getDownloadSizeAsync([&](std::int64_t bytes) { sizes.push_back(bytes); });
    frame();  // the first query fails
    // The value is -1 as long as no size query has succeeded, which keeps "unknown" apart from 0,
    // "nothing to download".
    EXPECT_EQ(AssetManager::sizeOfNewContent(), -1);
    // An injected failure lasts until it is cleared. Clearing it after exactly one frame lets the
    // first query fail and the second succeed.
    catalog->clearInjectedFailures();
    ASSERT_TRUE(stepUntil([&] { return !sizes.empty(); }));
    EXPECT_EQ(sizes, (std::vector<std::int64_t>{size}));
    EXPECT_EQ(asked("size download"), 2u);
    EXPECT_EQ(AssetManager::sizeOfNewContent(), size);
    EXPECT_TRUE(reports.empty());

    // The size query has already spent the one retry, so this download is reported at its first
    // failure. A download started without an earlier failure gets a second attempt, as a later
    // test shows.
    catalog->injectFailure("download", "disk full");
    auto download = AssetManager::startDownloadAssets();
    ASSERT_TRUE(stepUntil([&] { return !reports.empty(); }));
    EXPECT_EQ(asked("download download"), 1u) << "no retry is left";
    EXPECT_EQ(AssetManager::sizeOfNewContent(), 0);
    EXPECT_EQ(reports, (std::vector<std::string>{
                           "|Assets Manager Cant download asset bundles path " +
                           AssetManager::pathCatalog() + " disk full"}));
}

TEST_F(AssetDownloadTest, ASizeQueryFailingTwiceReportsAndNeverCallsBack) {
    catalog->injectFailure("download", "offline");
    bool called = false;
    AssetManager::getDownloadSizeAsync([&](std::int64_t) { called = true; });
    ASSERT_TRUE(stepUntil([&] { return !reports.empty(); }));
    // Extra frames after the report, so that a late callback or a third query would show up in the
    // checks below.
    for (int i = 0; i < 3; ++i)
        frame();
    EXPECT_FALSE(called);
    // The first attempt and its one retry; after that the manager gives up and reports.
    EXPECT_EQ(asked("size download"), 2u);
    EXPECT_EQ(AssetManager::sizeOfNewContent(), -1);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0], "|Assets Manager Cant download asset bundles path " +
                              AssetManager::pathCatalog() + " offline");
}

TEST_F(AssetDownloadTest, ADownloadFailingOnceStartsAgainIntoTheSameRecord) {
    catalog->injectFailure("download", "flaky");
    // The returned record outlives the failed attempt: the restart reports into the same object,
    // so a caller can keep polling it and never sees the first failure as the final status.
    auto download = AssetManager::startDownloadAssets();
    ASSERT_TRUE(download->IsValid());
    frame();
    catalog->clearInjectedFailures();
    ASSERT_TRUE(stepUntilReal([&] { return download->IsDone(); }));
    EXPECT_EQ(download->Status(), engine::OperationStatus::Succeeded) << download->OperationException();
    EXPECT_EQ(download->PercentComplete(), 1.f);
    EXPECT_EQ(asked("download download"), 2u);
    EXPECT_TRUE(reports.empty());
    // Nobody calls the transform by hand here; the path was recorded while the download resolved
    // its locations.
    EXPECT_EQ(AssetManager::pathCatalog(), "remote") << "the remote bundles' folder";
    EXPECT_EQ(linesContaining("Bundles catalog path remote"), 1u);
    EXPECT_EQ(expectedSize(), 0) << "everything is in the cache now";
}

}  // namespace
}  // namespace qm
