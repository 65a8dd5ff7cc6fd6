// The tips tester drawn through the tool over the sample content's tips.
#include <gtest/gtest.h>

#include "platform/image_codec.h"
#include "platform/test_data_folder.h"
#include "tips_tester_command.h"
#include "tool_test_support.h"

namespace qm::tools {
namespace {

using testing::drawn;
using testing::lines;
using testing::readFile;

TEST(TipsTesterCommand, ListsEverySampleTipWithItsIdAndDrawsThePopup) {
    platform::TempFolder folder("qm-tips");
    // Dereferencing without a check relies on the first word matching: the command then always
    // returns a result, even for a refusal.
    const auto r = *runTipsTesterCommand({"tips-tester", "--out", folder.path.string()});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const auto said = lines(r.out);
    const std::string sep = "---------------------------";
    // At least 13 lines: the opening separator, then an id line, a text line and a separator for
    // each of the four tips. Further tips may follow.
    ASSERT_GE(said.size(), 1u + 4 * 3);
    EXPECT_EQ(said[0], sep);
    // Every category: three general tips and a battle tip, in list order.
    const char* ids[] = {"gametip_essence", "gametip_trades", "gametip_quests", "gametip_realms"};
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(ids[i]);
        EXPECT_EQ(said[1 + 3 * i], std::string("\"") + ids[i] + "\":");
        EXPECT_FALSE(said[2 + 3 * i].empty());
        EXPECT_EQ(said[3 + 3 * i], sep);
    }
    EXPECT_NE(said[2].find("<sprite name="), std::string::npos)
        << "Essence shows its icon: " << said[2];
    const auto image = platform::decodeImage(readFile(folder.path / "tips-tester.png"));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, 1920);
    EXPECT_EQ(image->height, 1080);
    EXPECT_TRUE(drawn(*image));
    EXPECT_NE(readFile(folder.path / "tips-tester.txt").find("gametip_realms"), std::string::npos);
}

TEST(TipsTesterCommand, AMissingOutputFolderIsABadArgument) {
    // --out is a required option, so leaving it out is refused while parsing, before any engine is
    // made.
    const auto r = *runTipsTesterCommand({"tips-tester"});
    EXPECT_EQ(r.exitCode, 2) << r.out << r.err;
    EXPECT_FALSE(runTipsTesterCommand({"tips"}).has_value());
}

}  // namespace
}  // namespace qm::tools
