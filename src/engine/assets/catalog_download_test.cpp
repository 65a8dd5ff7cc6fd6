/*
 * Runs the catalogue's remote bundle downloads against a loopback HTTP server, from the size query
 * through the transfer to the cached file. RemoteCatalog writes an index whose URLs point at its
 * own server, and each test builds an AssetCatalog on its options and steps frames until a handle
 * is done. The tests share the cache folder as their evidence: a good bundle must appear there and
 * need no second request, a bad one must stay out and still count as bytes to download.
 */
#include <gtest/gtest.h>

#include "engine/assets/asset_catalog.h"
#include "engine/assets/testing/catalog_fixture.h"
#include "engine/assets/testing/loopback_http_server.h"
#include "engine/log_capture.h"
#include "platform/data_folder.h"

namespace qm::engine {
namespace {

using nlohmann::json;
using testing::CatalogFixture;
using testing::LoopbackHttpServer;
using testing::zipOfSize;

// Two remote bundles of 3,000 and 7,000 bytes under the label "download", one local texture.
struct RemoteCatalog : CatalogFixture {
    LoopbackHttpServer server;
    std::string small = zipOfSize(3000);
    std::string large = zipOfSize(7000);

    explicit RemoteCatalog(LoopbackHttpServer::Route largeRoute = {}) {
        server.serve("/b/small.zip", {.body = small});
        // An empty body means the normal large bundle, so a caller can set only the route's
        // behaviour, such as holdAfter, and keep valid content.
        if (largeRoute.body.empty())
            largeRoute.body = large;
        server.serve("/b/large.zip", largeRoute);
        // The sizes here are fixed numbers, not taken from the bodies served, which lets a test
        // serve a body that disagrees with its entry. No route is served for gone.zip, so a
        // request for it fails.
        writeIndex(
            json::array({{{"name", "small"}, {"file", "small.zip"}, {"size", 3000},
                          {"url", server.url("/b/small.zip")}},
                         {{"name", "large"}, {"file", "large.zip"}, {"size", 7000},
                          {"url", server.url("/b/large.zip")}},
                         {{"name", "gone"}, {"file", "gone.zip"}, {"size", 10},
                          {"url", server.url("/b/gone.zip")}}}),
            json::array({{{"address", "pad_small"}, {"kind", "text"}, {"labels", {"download"}},
                          {"bundle", "small"}, {"file", "pad.bin"}},
                         {{"address", "pad_large"}, {"kind", "text"}, {"labels", {"download"}},
                          {"bundle", "large"}, {"file", "pad.bin"}},
                         {{"address", "lost"}, {"kind", "text"}, {"labels", {"lost"}},
                          {"bundle", "gone"}, {"file", "pad.bin"}}}));
    }

    // The query finishes in a later frame, so frames must be stepped before the answer is read.
    std::int64_t sizeOf(AssetCatalog& catalog, const std::string& key) {
        auto h = catalog.downloadSize(key);
        stepUntil([&] { return h.isDone(); });
        return h.downloadSize();
    }
    bool cached(const std::string& file) const {
        return platform::DataFolder::exists("asset_cache/" + file);
    }
};

TEST(CatalogDownload, DownloadsRemoteBundlesWithProgressIntoTheCache) {
    RemoteCatalog f({.holdAfter = 3500});
    ASSERT_EQ(f.small.size(), 3000u);
    ASSERT_EQ(f.large.size(), 7000u);
    {
        // The inner scope destroys this catalogue before the next one is built, so the second can
        // learn of the bundles only from what is on disk.
        AssetCatalog catalog(f.options());
        EXPECT_EQ(f.sizeOf(catalog, "download"), 10000);
        EXPECT_EQ(f.sizeOf(catalog, "pad_large"), 7000) << "an address is a key too";

        auto download = catalog.downloadDependencies("download");
        // Read before any frame runs, which makes the first sample 0.
        std::vector<double> percents{download.percentComplete()};
        f.stepUntilReal([&] {
            percents.push_back(download.percentComplete());
            // The server stops the large body at 3,500 bytes, so the total rests at 3,000 + 3,500
            // = 6,500 and an exact comparison can be met.
            return download.downloadStatus().downloadedBytes == 6500;
        });
        EXPECT_EQ(download.downloadStatus().totalBytes, 10000);
        EXPECT_DOUBLE_EQ(download.percentComplete(), 0.65) << "the small one and half the large";
        EXPECT_FALSE(download.isDone());
        // Must follow the checks of the halfway state, since the rest of the body flows from here.
        f.server.release();
        f.stepUntilReal([&] {
            percents.push_back(download.percentComplete());
            return download.isDone();
        });
        EXPECT_EQ(download.status(), OperationStatus::Succeeded) << download.error();
        EXPECT_EQ(percents.front(), 0.0);
        EXPECT_EQ(percents.back(), 1.0);
        EXPECT_TRUE(std::is_sorted(percents.begin(), percents.end())) << "never goes back";
        EXPECT_TRUE(f.cached("small.zip") && f.cached("large.zip"));
        EXPECT_EQ(f.sizeOf(catalog, "download"), 0);

        auto pad = catalog.loadAsset("pad_large", AssetKind::Text);
        f.stepUntil([&] { return pad.isDone(); });
        EXPECT_EQ(pad.status(), OperationStatus::Succeeded) << "read from the cache";
    }
    AssetCatalog restarted(f.options());
    EXPECT_EQ(f.sizeOf(restarted, "download"), 0) << "the cache outlives the program";
    // One request per bundle: the size queries, the load and the second catalogue added none.
    EXPECT_EQ(f.server.requestCount(), 2u);
}

TEST(CatalogDownload, ALoadOfAnUncachedRemoteAssetDownloadsItsBundleFirst) {
    RemoteCatalog f;
    AssetCatalog catalog(f.options());
    auto pad = catalog.loadAsset("pad_small", AssetKind::Text);
    f.stepUntilReal([&] { return pad.isDone(); });
    EXPECT_EQ(pad.status(), OperationStatus::Succeeded) << pad.error();
    EXPECT_TRUE(f.cached("small.zip"));
}

TEST(CatalogDownload, FailedDownloadsNameTheirUrlAndNeverEnterTheCache) {
    // Each case breaks a different check: no such URL, a body cut at 3,500 of 7,000 bytes, one
    // byte short of the index's size, and the right size with content that is not a zip.
    const struct Case {
        const char* name;
        LoopbackHttpServer::Route large;
        std::string key;
        std::string named;
    } cases[] = {
        {.name = "a missing URL", .large = {}, .key = "lost", .named = "/b/gone.zip"},
        {.name = "a torn bundle",
         .large = {.body = zipOfSize(7000), .holdAfter = 3500, .tearAtHold = true},
         .key = "download",
         .named = "/b/large.zip"},
        {.name = "a bundle of the wrong size",
         .large = {.body = zipOfSize(6999)},
         .key = "download",
         .named = "/b/large.zip"},
        {.name = "a bundle that is no archive",
         .large = {.body = std::string(7000, 'x')},
         .key = "download",
         .named = "/b/large.zip"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RemoteCatalog f(c.large);
        LogCapture log;
        AssetCatalog catalog(f.options());
        auto download = catalog.downloadDependencies(c.key);
        f.stepUntilReal([&] { return download.isDone(); });
        EXPECT_EQ(download.status(), OperationStatus::Failed);
        EXPECT_NE(download.error().find(c.named), std::string::npos) << download.error();
        EXPECT_FALSE(f.cached("large.zip"));
        EXPECT_FALSE(f.cached("gone.zip"));
        // Not an exact figure, because the small bundle is sound and may be cached already:
        // "download" then leaves 7,000 bytes, otherwise 10,000.
        EXPECT_GT(f.sizeOf(catalog, c.key), 0) << "still to download";
    }
}

}  // namespace
}  // namespace qm::engine
