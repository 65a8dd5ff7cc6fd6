/*
 * Runs the market, cosmetics and bundle-info commands in-process and judges them by exit code,
 * printed text and written pictures. Tests use a temporary folder both as --out and as the place
 * for the input scripts they write, then pass an argument list to run(). A market or cosmetics run
 * prints one line per frame, counted from 1, so frame N is found at index N-1. Refused arguments
 * and scripts are expected to end with 2, an offer id that names nothing with 1.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/test_data_folder.h"
#include "tool_test_support.h"
#include "widget_commands.h"

namespace qm::tools {
namespace {

using testing::lines;

struct TempDir : platform::TempFolder {
    TempDir() : TempFolder("qm-market") {}
};

// EXPECT rather than ASSERT, because gtest's ASSERT macros return void and cannot stand in a
// function with a result. An empty optional is recorded as a failure and replaced by a default
// result, so it is not dereferenced.
UiToolResult run(std::vector<std::string> args) {
    auto r = runWidgetCommand(args);
    EXPECT_TRUE(r.has_value());
    return r ? *r : UiToolResult{};
}

const std::string kOffers = std::string(QM_SOURCE_FIXTURES) + "/market_offers.json";

// The first case gives no --screen and expects the wide layout; 2048x1536 is 4:3 and expects the
// normal one. With 120 needed, the tile of 100 is expected to carry suggested=1 and the tile of
// 250 suggested=0.
TEST(MarketCommand, TheLayoutTabsAndTilesFollowTheScreenAndTheMissingEmeralds) {
    struct Case {
        const char* name;
        std::vector<std::string> extra;
        std::vector<std::string> expected;  // pieces of the last frame's line
    } cases[] = {
        {.name = "packs on a wide screen",
         .extra = {"--tab", "MarketPack"},
         .expected = {"layout=Wide", "page=MarketPack",
                      "MarketPackItem2{icon=packs_store_4 amount=x4",
                      "MarketPackItem3{icon=packs_store_20 amount=x20",
                      "MarketPackItem4{icon=packs_store_80 amount=x80"}},
        {.name = "emeralds on a 4:3 screen, 120 missing",
         .extra = {"--tab", "MarketCurrency", "--screen", "2048x1536", "--needed", "120"},
         .expected = {"layout=Normal", "page=MarketCurrency",
                      "amount=100 left=- bonus=- new=0 timer=- suggested=1",
                      "amount=250 left=- bonus=- new=0 timer=- suggested=0"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir out;
        // Four frames of 0.25 s make one second of stage time before the last line, the one whose
        // pieces are compared.
        std::vector<std::string> args = {"market", "--status", kOffers, "--dt", "0.25",
                                         "--frames", "4", "--out", out.path.string()};
        args.insert(args.end(), c.extra.begin(), c.extra.end());
        const auto r = run(args);
        ASSERT_EQ(r.exitCode, 0) << r.err;
        const auto got = lines(r.out);
        // ASSERT, since got.back() below needs a non-empty list. A failure here ends the whole
        // test, so the cases after it do not run.
        ASSERT_EQ(got.size(), 4u);
        for (const auto& piece : c.expected)
            EXPECT_NE(got.back().find(piece), std::string::npos) << piece << "\n" << got.back();
        // The frame number in the file name has three digits and starts at 1, so 004 is the last
        // of four.
        EXPECT_TRUE(std::filesystem::exists(out.path / "market-004.png"));
    }
}

// The press in frame 2 and the release in frame 3 name the same target, which makes them one
// click. The line of frame 1 must still show the pack page and that of frame 5 the currency page,
// so the change can only come from the script.
TEST(MarketCommand, InputEventsClickTheScreenAsThePointerWould) {
    TempDir out;
    // The file is written in a scope of its own, so the stream is closed and its text flushed
    // before the command opens it.
    const auto input = out.path / "input.txt";
    {
        // A click on the wide layout's currency tab button, by its tree-dump path.
        std::ofstream file(input);
        // The line starting with # is part of the check too: the run has to end with 0 although
        // that line is no JSON.
        file << "# the currency tab\n"
                "{\"frame\": 2, \"pointer\": \"down\", \"target\": \"Canvas/Market View(Clone)/Wide/Tabs/MarketCurrency\"}\n"
                "{\"frame\": 3, \"pointer\": \"up\", \"target\": \"Canvas/Market View(Clone)/Wide/Tabs/MarketCurrency\"}\n";
    }
    // No --screen is given, and the target path runs through "Wide", so the click depends on the
    // default screen getting the wide layout.
    const auto r = run({"market", "--status", kOffers, "--tab", "MarketPack", "--input", input.string(),
                        "--dt", "0.25", "--frames", "5", "--out", out.path.string()});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const auto got = lines(r.out);
    ASSERT_EQ(got.size(), 5u);
    EXPECT_NE(got.front().find("page=MarketPack"), std::string::npos) << got.front();
    EXPECT_NE(got.back().find("page=MarketCurrency"), std::string::npos) << got.back();

    // The temporary stream closes at the end of the statement, before run() reads the file. The
    // line is valid JSON, but has a word where the frame number belongs.
    std::ofstream(out.path / "bad.txt") << "{\"frame\": \"soon\"}\n";
    EXPECT_EQ(run({"market", "--status", kOffers, "--input", (out.path / "bad.txt").string(), "--dt",
                   "0.1", "--frames", "1", "--out", out.path.string()})
                  .exitCode,
              2)
        << "an unreadable line is refused";
}

// The same type button is clicked in two places, the stand-alone collection and the market's
// cosmetic tab; only the --market switch and the tree path differ.
TEST(CosmeticsCommand, InputEventsClickTheBooksAndTheMarketTab) {
    const std::string guest = std::string(QM_SOURCE_FIXTURES) + "/guest_full_status.json";
    struct Case {
        const char* name;
        std::vector<std::string> extra;
        const char* target;  // the skins' type button, by its tree-dump path
    } cases[] = {
        {"the collection's books", {}, "Canvas/CosmeticBooks(Clone)/Types/Skin"},
        {"the market's cosmetic tab", {"--market"},
         "Canvas/Market View(Clone)/Wide/Content/Panels/MarketCosmetic/Types/Skin"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir out;
        const auto input = out.path / "input.txt";
        std::ofstream(input) << "{\"frame\": 4, \"pointer\": \"down\", \"target\": \"" << c.target
                             << "\"}\n{\"frame\": 5, \"pointer\": \"up\", \"target\": \"" << c.target
                             << "\"}\n";
        std::vector<std::string> args = {"cosmetics", "--status", guest, "--input", input.string(),
                                         "--dt", "0.1", "--frames", "8", "--out", out.path.string()};
        args.insert(args.end(), c.extra.begin(), c.extra.end());
        const auto r = run(args);
        ASSERT_EQ(r.exitCode, 0) << r.err;
        const auto got = lines(r.out);
        ASSERT_EQ(got.size(), 8u);
        // Index 2 is frame 3, the last one before the press in frame 4. Checking it shows that
        // Skin in the last line comes from the click and was not the starting selection.
        EXPECT_NE(got[2].find("selected=CardBack"), std::string::npos) << got[2];
        EXPECT_NE(got.back().find("selected=Skin"), std::string::npos) << got.back();
    }
    TempDir out;
    // This line has an unknown pointer word and no frame either, so the test does not tell which
    // of the two gets it refused.
    std::ofstream(out.path / "bad.txt") << "{\"pointer\": \"sideways\"}\n";
    EXPECT_EQ(run({"cosmetics", "--status", guest, "--input", (out.path / "bad.txt").string(),
                   "--dt", "0.1", "--frames", "1", "--out", out.path.string()})
                  .exitCode,
              2)
        << "an unreadable line is refused";
}

// A tab or screen value that cannot be understood counts as a bad argument and gives 2. A
// well-formed offer id that matches nothing gives 1.
TEST(MarketCommand, BadArgumentsAreRefused) {
    TempDir out;
    EXPECT_EQ(run({"market", "--status", kOffers, "--tab", "Nowhere", "--dt", "0.1", "--frames",
                   "1", "--out", out.path.string()})
                  .exitCode,
              2);
    EXPECT_EQ(run({"market", "--status", kOffers, "--screen", "wide", "--dt", "0.1", "--frames", "1",
                   "--out", out.path.string()})
                  .exitCode,
              2);
    EXPECT_EQ(run({"bundle-info", "--offer", "no_such_offer", "--out", out.path.string()}).exitCode, 1);
}

// This command takes no --dt or --frames here, and its single picture is numbered 001.
TEST(BundleInfoCommand, TheOfferPopupShowsItsSkinsMoreInfo) {
    TempDir out;
    const auto r = run({"bundle-info", "--offer", "offer_ember_bundle", "--out", out.path.string()});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.out.find("more-info=1 timer=0"), std::string::npos) << r.out;
    EXPECT_TRUE(std::filesystem::exists(out.path / "bundle-info-001.png"));
}

}  // namespace
}  // namespace qm::tools
