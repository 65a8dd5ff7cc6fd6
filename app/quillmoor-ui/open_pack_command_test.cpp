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

UiToolResult run(std::vector<std::string> args) {
    auto r = runWidgetCommand(args);
    EXPECT_TRUE(r.has_value());
    return r ? *r : UiToolResult{};
}

TEST(OpenPackCommand, TheRevealTurnsBreaksFliesAndCloses) {
    TempDir out;
    const auto data = out.path / "open.json";
    std::ofstream(data) << R"({"cards":[{"id":"ally_whispering_imp","amount":2},{"id":"ally_void_mage","amount":1},
        {"id":"ally_shadow_magister","amount":1},{"id":"ally_tartarus","amount":1}],
        "cardsAutoBreak":["ally_void_mage"]})";
    const auto r = run({"open-pack", "--pack", "4fe333af17ff31fea7cf6b88", "--data", data.string(),
                        "--at", "1.5:background", "--at", "3:background", "--dt", "0.1",
                        "--frames", "45", "--out", out.path.string()});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const auto got = lines(r.out);
    ASSERT_EQ(got.size(), 45u);
    EXPECT_NE(got[0].find("backs=waiting(ally_whispering_imp),waiting(ally_whispering_imp),"
                          "flying(ally_void_mage)"),
              std::string::npos)
        << got[0];
    EXPECT_NE(got[9].find("turned(ally_whispering_imp),turned(ally_whispering_imp),"
                          "presented(ally_void_mage)"),
              std::string::npos)
        << "the commons turned themselves: " << got[9];
    EXPECT_NE(got[14].find("heard=sfx ui_packOpener_legendary_click:UI_GAME"), std::string::npos)
        << "one sound, the rarest's: " << got[14];
    EXPECT_NE(got[26].find("turned(ally_void_mage)[+100 Essence]"), std::string::npos) << got[26];
    EXPECT_NE(got[29].find("heard=reward flight 100 CraftingEssence"), std::string::npos) << got[29];
    EXPECT_NE(got[29].find("essence=100"), std::string::npos);
    EXPECT_NE(got.back().find("popup=closed essence=100"), std::string::npos) << got.back();
    EXPECT_TRUE(std::filesystem::exists(out.path / "open-pack-045.png"));
}

TEST(OpenPackCommand, UnknownPacksAndBadStepsAreRefused) {
    TempDir out;
    const auto data = out.path / "open.json";
    std::ofstream(data) << R"({"cards":[]})";
    EXPECT_EQ(run({"open-pack", "--pack", "nope", "--data", data.string(), "--dt", "0.1", "--frames",
                   "1", "--out", out.path.string()})
                  .exitCode,
              1);
    EXPECT_EQ(run({"open-pack", "--pack", "pack_single", "--data", data.string(), "--at", "soon",
                   "--dt", "0.1", "--frames", "1", "--out", out.path.string()})
                  .exitCode,
              2);
}

}  // namespace
}  // namespace qm::tools
