/*
 * Runs the open-pack and packs commands in process and checks what they print, write and return.
 * Each test puts small JSON or text files in its own temporary folder, calls run() with the
 * arguments a shell would give, and searches the printed lines for fragments. With one line per
 * frame and a step of 0.1 s, got[i] is frame i + 1 at (i + 1) * 0.1 s, so an index stands for a
 * moment of the animation. Two of the tests also give bad input and check the exit code.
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
    TempDir() : TempFolder("qm-open-pack") {}
};

// A missing result is recorded as a failure and replaced by an empty one, so callers can read
// exitCode without a check. It is EXPECT_TRUE because a fatal ASSERT_ macro returns without a
// value, which a function with a return type cannot do.
UiToolResult run(std::vector<std::string> args) {
    auto r = runWidgetCommand(args);
    EXPECT_TRUE(r.has_value());
    return r ? *r : UiToolResult{};
}

TEST(OpenPackCommand, TheRevealTurnsBreaksFliesAndCloses) {
    TempDir out;
    const auto data = out.path / "open.json";
    // The stream is a temporary, so it is flushed and closed at the end of this statement and the
    // command reads a complete file.
    std::ofstream(data)
        << R"({"cards":[{"id":"ally_whispering_imp","amount":2},{"id":"ally_void_mage","amount":1},
        {"id":"ally_shadow_magister","amount":1},{"id":"ally_tartarus","amount":1}],
        "cardsAutoBreak":["ally_void_mage"]})";
    const auto r = run({"open-pack", "--pack", "4fe333af17ff31fea7cf6b88", "--data", data.string(),
                        "--at", "1.5:background", "--at", "3:background", "--dt", "0.1", "--frames",
                        "45", "--out", out.path.string()});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const auto got = lines(r.out);
    // A wrong count ends the test here, before the fixed indexes below could reach past the end.
    ASSERT_EQ(got.size(), 45u);
    // The amount of 2 gives the imp two backs. The card named in cardsAutoBreak is already flying
    // in frame 1 while they wait.
    EXPECT_NE(got[0].find("backs=waiting(ally_whispering_imp),waiting(ally_whispering_imp),"
                          "flying(ally_void_mage)"),
              std::string::npos)
        << got[0];
    EXPECT_NE(got[9].find("turned(ally_whispering_imp),turned(ally_whispering_imp),"
                          "presented(ally_void_mage)"),
              std::string::npos)
        << "the commons turned themselves: " << got[9];
    // got[14] is frame 15, at 15 * 0.1 = 1.5 s, the time of the first background click.
    EXPECT_NE(got[14].find("heard=sfx ui_packOpener_legendary_click:UI_GAME"), std::string::npos)
        << "one sound, the rarest's: " << got[14];
    EXPECT_NE(got[26].find("turned(ally_void_mage)[+100 Essence]"), std::string::npos) << got[26];
    // Frame 30 is at 3.0 s, the second background click. The 100 Essence that frame 27 shows
    // beside the broken card is credited here.
    EXPECT_NE(got[29].find("heard=reward flight 100 CraftingEssence"), std::string::npos)
        << got[29];
    EXPECT_NE(got[29].find("essence=100"), std::string::npos);
    EXPECT_NE(got.back().find("popup=closed essence=100"), std::string::npos) << got.back();
    EXPECT_TRUE(std::filesystem::exists(out.path / "open-pack-045.png"));
}

TEST(OpenPackCommand, UnknownPacksAndBadStepsAreRefused) {
    TempDir out;
    const auto data = out.path / "open.json";
    std::ofstream(data) << R"({"cards":[]})";
    EXPECT_EQ(run({"open-pack", "--pack", "nope", "--data", data.string(), "--dt", "0.1",
                   "--frames", "1", "--out", out.path.string()})
                  .exitCode,
              1);
    // A step that cannot be read gives exit code 2, while the unknown pack above gives 1.
    EXPECT_EQ(run({"open-pack", "--pack", "pack_single", "--data", data.string(), "--at", "soon",
                   "--dt", "0.1", "--frames", "1", "--out", out.path.string()})
                  .exitCode,
              2);
}

TEST(PacksCommand, ADroppedPackPlaysBothPartsAroundTheReplyAndHandsOverToTheReveal) {
    TempDir out;
    const auto status = out.path / "status.json";
    // The pack with a count of 0 must not be listed: the text expected of frame 1 goes straight
    // from the first pack to opening=.
    std::ofstream(status)
        << R"({"inventory": {"packs": {"4fe333af17ff31fea7cf6b88": 2, "spent": 0}}})";
    const auto r =
        run({"packs", "--status", status.string(), "--at", "0.5:drag:0", "--at", "1:drop:0", "--at",
             "1.4:reply", "--dt", "0.1", "--frames", "30", "--out", out.path.string()});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const auto got = lines(r.out);
    ASSERT_EQ(got.size(), 30u);
    EXPECT_NE(got[0].find("packs=4fe333af17ff31fea7cf6b88x2 opening=idle input=1 buy=hidden"),
              std::string::npos)
        << got[0];
    EXPECT_NE(got[4].find("opening=idle"), std::string::npos) << "let go outside: " << got[4];
    EXPECT_NE(got[10].find("opening=part1 input=0"), std::string::npos) << got[10];
    // The drop falls in frame 10, at 1.0 s. The reply comes at 1.4 s, inside part 1, and does not
    // cut it short: frame 19 is still part 1 and frame 20, at 2.0 s, is part 2.
    EXPECT_NE(got[18].find("opening=part1"), std::string::npos) << "part 1 lasts 1 s: " << got[18];
    EXPECT_NE(got[19].find("opening=part2"), std::string::npos) << got[19];
    EXPECT_NE(got[25].find("opening=idle input=1"), std::string::npos) << got[25];
    EXPECT_NE(got[25].find("heard=open 34;tutorial onPackOpened"), std::string::npos) << got[25];
    EXPECT_TRUE(std::filesystem::exists(out.path / "packs-030.png"));
}

TEST(PacksCommand, InputEventsClickAPackAsThePointerWould) {
    TempDir out;
    const auto status = out.path / "status.json";
    std::ofstream(status) << R"({"inventory": {"packs": {"4fe333af17ff31fea7cf6b88": 2}}})";
    const std::string entry = "Canvas/Packs View(Clone)/Packs/Content/PackEntry(Clone)";
    const auto input = out.path / "input.txt";
    std::ofstream(input) << "# a click on the first pack\n"
                         << "{\"frame\": 3, \"pointer\": \"down\", \"target\": \"" << entry << "\"}\n"
                         << "{\"frame\": 4, \"pointer\": \"up\", \"target\": \"" << entry << "\"}\n";
    const auto r = run({"packs", "--status", status.string(), "--input", input.string(), "--dt",
                        "0.1", "--frames", "8", "--out", out.path.string()});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const auto got = lines(r.out);
    ASSERT_EQ(got.size(), 8u);
    EXPECT_NE(got[1].find("opening=idle"), std::string::npos) << got[1];
    // No reply is scheduled and the run ends at 0.8 s, so the opening is still in part 1 with
    // input off.
    EXPECT_NE(got.back().find("opening=part1 input=0"), std::string::npos)
        << "the click starts the opening: " << got.back();

    std::ofstream(out.path / "bad.txt") << "{\"frame\": \"soon\"}\n";
    EXPECT_EQ(run({"packs", "--status", status.string(), "--input", (out.path / "bad.txt").string(),
                   "--dt", "0.1", "--frames", "1", "--out", out.path.string()})
                  .exitCode,
              2)
        << "an unreadable line is refused";
}

}  // namespace
}  // namespace qm::tools
