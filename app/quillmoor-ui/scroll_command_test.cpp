// quillmoor-ui scroll: the frame lines of each view, its pictures and its refusals.
#include "scroll_command.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "tool_test_support.h"

namespace qm::tools {
namespace {

using testing::lines;

UiToolResult run(const std::vector<std::string>& args) {
    auto result = runScrollCommand(args);
    EXPECT_TRUE(result.has_value());
    return result ? *result : UiToolResult{};
}

bool has(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

TEST(ScrollCommand, OtherCommandsAreLeftToTheMainTool) {
    // Both calls must give an empty optional, the second for a list with no first word to look at.
    EXPECT_FALSE(runScrollCommand({"cards", "--out", "x"}).has_value());
    EXPECT_FALSE(runScrollCommand({}).has_value());
}

TEST(ScrollCommand, ACarouselReleaseGlidesFrameByFrameAndSnaps) {
    // Five items sit at 0, 0.25, 0.5, 0.75 and 1. From 0.37 the nearest is 0.25, at a distance of
    // 0.12 against 0.13 for 0.5. The checked positions fit a glide that halves the remaining
    // distance each frame: 0.12 leaves 0.06 (0.31) after one frame and 0.015 (0.265) after three.
    // The fourth frame lands on 0.25 exactly instead of halving again to 0.2575.
    const auto r = run({"scroll", "carousel", "--items", "5", "--release", "0.37", "--frames", "5"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const auto l = lines(r.out);
    // The output has one line more than --frames, so l[0] is the state before the first frame and
    // l[n] the state after frame n.
    ASSERT_EQ(l.size(), 6u) << r.out;
    EXPECT_TRUE(has(l[1], "position=0.3100 target=0.2500 gliding=yes")) << l[1];
    EXPECT_TRUE(has(l[3], "position=0.2650")) << l[3];
    EXPECT_TRUE(has(l[4], "position=0.2500 target=0.2500 gliding=no centred=Item 1 event: snap Item 1"))
        << l[4];
    EXPECT_FALSE(has(l[5], "event:")) << "announced once";
}

TEST(ScrollCommand, AFlickToTheLeftGoesToTheNextItem) {
    // The release point is exactly on the third of five items, so nearness alone would keep the
    // target at 0.5. Only the velocity can move it on to 0.75, and its negative sign means towards
    // the next item.
    const auto r = run({"scroll", "carousel", "--items", "5", "--release", "0.5", "--velocity",
                        "-900", "--frames", "1"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_TRUE(has(lines(r.out)[0], "target=0.7500")) << r.out;
}

TEST(ScrollCommand, ArrowsPageToTheEndAndHideTheForwardArrow) {
    // Ten columns with four in view leave six to scroll through, so a page click moves 4/6 =
    // 0.6667. A second full page would reach 8/6, which is held at 1.
    const auto r = run({"scroll", "arrows", "--columns", "10", "--per-page", "4", "--clicks", "2",
                        "--frames", "12"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const auto l = lines(r.out);
    ASSERT_EQ(l.size(), 13u);
    EXPECT_TRUE(has(l[0], "back=off forward=off")) << "not checked yet";
    EXPECT_TRUE(has(r.out, "target=0.6667 scrolling=yes"));
    EXPECT_TRUE(has(r.out, "position=0.6667"));
    EXPECT_TRUE(has(l.back(), "position=1.0000 target=1.0000 scrolling=no back=on forward=off"))
        << l.back();
    EXPECT_FALSE(has(r.out, "scroll-finished")) << "the market hint was not viewed";
    const auto viewed = run({"scroll", "arrows", "--columns", "10", "--per-page", "4",
                             "--frames", "12", "--market-viewed"});
    EXPECT_TRUE(has(viewed.out, "event: scroll-finished"));
}

TEST(ScrollCommand, ColumnsThatFitOnePageShowNoArrows) {
    const auto r = run({"scroll", "arrows", "--columns", "4", "--per-page", "4", "--frames", "8"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // Searching the whole output for "=on" covers both arrows in every frame. With four columns
    // and four per page there is nothing to scroll, so a step counted as a fraction of the hidden
    // columns has no range to divide by.
    EXPECT_FALSE(has(r.out, "=on"));
    EXPECT_FALSE(has(r.out, "scrolling=yes"));
}

TEST(ScrollCommand, TheMapZoomsByDoubleTapAndWheel) {
    const auto tap = run({"scroll", "map", "--zoom", "1.45", "--double-tap", "--frames", "25"});
    ASSERT_EQ(tap.exitCode, 0) << tap.err;
    // The printed zoom is the goal and jumps to 0.662 in the frame of the tap, while scale is the
    // drawn value and still reads 1.45. The last of the 25 frames must show the two equal again.
    EXPECT_TRUE(has(lines(tap.out)[1], "zoom=0.6620 scale=1.4500 animating=yes event: double-tap"));
    EXPECT_TRUE(has(lines(tap.out).back(), "zoom=0.6620 scale=0.6620 animating=no"))
        << lines(tap.out).back();
    // The wheel amount acts as a relative change: 0.662 * (1 + 0.6616314) = 1.1. After one frame
    // the scale has covered half the way, 0.662 + 0.438 / 2 = 0.881.
    const auto wheel = run({"scroll", "map", "--zoom", "0.662", "--wheel", "0.6616314", "--frames", "1"});
    EXPECT_TRUE(has(lines(wheel.out)[1], "zoom=1.1000 scale=0.8810")) << wheel.out;
}

TEST(ScrollCommand, ASwipeUpIsReportedOnce) {
    // The vertical part is twice the horizontal one, so the direction reported is up although the
    // finger also moved sideways. The remaining frames are there to show a repeated event if there
    // were one.
    const auto r = run({"scroll", "swipe", "--dx", "50", "--dy", "100", "--frames", "10"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    std::size_t swipes = 0;
    for (std::size_t at = r.out.find("event: swipe"); at != std::string::npos;
         at = r.out.find("event: swipe", at + 1))
        ++swipes;
    EXPECT_EQ(swipes, 1u);
    EXPECT_TRUE(has(r.out, "event: swipe up"));
    // A purely horizontal move of 60 stays below the length that counts as a swipe, so no frame
    // may carry an event.
    const auto short_ = run({"scroll", "swipe", "--dx", "60", "--dy", "0", "--frames", "10"});
    EXPECT_FALSE(has(short_.out, "event:"));
}

TEST(ScrollCommand, BadArgumentsAreRefused) {
    // In order: a map with no gesture, with two gestures, a carousel without items, a velocity
    // without a release, an unknown --by word, a swipe lacking --dy, a zoom that is not a number,
    // and no view at all. The nan case matters because number parsers can accept that word and
    // every ordered comparison with NaN is false, so a plain "below or above the range" test lets
    // it through.
    for (const std::vector<std::string>& args : {
             std::vector<std::string>{"scroll", "map", "--zoom", "1"},
             std::vector<std::string>{"scroll", "map", "--double-tap", "--wheel", "0.1"},
             std::vector<std::string>{"scroll", "carousel", "--items", "0"},
             std::vector<std::string>{"scroll", "carousel", "--velocity", "3"},
             std::vector<std::string>{"scroll", "arrows", "--by", "row"},
             std::vector<std::string>{"scroll", "swipe", "--dx", "4"},
             std::vector<std::string>{"scroll", "map", "--zoom", "nan", "--double-tap"},
             std::vector<std::string>{"scroll"},
         }) {
        SCOPED_TRACE(args.back());
        const auto r = run(args);
        EXPECT_EQ(r.exitCode, 2) << r.out << r.err;
    }
}

TEST(ScrollCommand, PicturesOfEachView) {
    // mkdtemp replaces the X's in place, so the pattern has to be a writable string and not a
    // literal.
    std::string pattern = (std::filesystem::temp_directory_path() / "qm-scroll-XXXXXX").string();
    const std::filesystem::path dir = ::mkdtemp(pattern.data());
    const std::string out = dir.string();
    EXPECT_EQ(run({"scroll", "carousel", "--items", "5", "--frames", "30", "--out", out}).exitCode, 0);
    EXPECT_EQ(run({"scroll", "arrows", "--columns", "10", "--per-page", "4", "--clicks", "2",
                   "--frames", "14", "--out", out})
                  .exitCode,
              0);
    // The map's pictures are taken at two fixed zooms, so their names do not depend on the --zoom
    // and --wheel given here.
    EXPECT_EQ(run({"scroll", "map", "--zoom", "1", "--wheel", "0.1", "--frames", "2", "--out", out})
                  .exitCode,
              0);
    for (const char* name : {"carousel", "arrows-start", "arrows-middle", "arrows-end", "map-0.662",
                             "map-1.5"}) {
        SCOPED_TRACE(name);
        const auto png = dir / (std::string(name) + ".png");
        // This stops the test before file_size, which throws for a file that does not exist.
        ASSERT_TRUE(std::filesystem::exists(png));
        EXPECT_GT(std::filesystem::file_size(png), 1000u);
    }
    // With an error code remove_all reports a failed clean-up there instead of throwing, so
    // leftovers do not fail the test.
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}

}  // namespace
}  // namespace qm::tools
