// The friends screens drawn through the tool, over the example status.
#include <gtest/gtest.h>

#include "friends_command.h"
#include "platform/image_codec.h"
#include "platform/test_data_folder.h"
#include "tool_test_support.h"

namespace qm::tools {
namespace {

using testing::readFile;

UiToolResult run(std::vector<std::string> args) {
    args.insert(args.begin(), "friends");
    auto r = runFriendsCommand(args);
    // EXPECT and not ASSERT, since gtest's fatal checks cannot be used in a function that returns
    // a value; the empty result below then keeps a missing one from being dereferenced.
    EXPECT_TRUE(r.has_value());
    return r ? *r : UiToolResult{};
}

TEST(FriendsCommand, EachScreenReportsItsStateAndIsDrawn) {
    struct Case {
        const char* screen;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        // Two ONLINE friends and one PLAYING: 3; a request waits: the mark.
        {"panel", {"header: count=3 mark=1", "box Online count=3 entries=Aelis,Brannoc,Tamsin",
                   "box Offline count=1 entries=Kellan", "box Received count=1 entries=Sefa",
                   "box Sent count=1 entries=Orrin"}},
        {"challenge", {"popup: Challenge Popup Variant", "sent: createChallenge"}},
        {"profile", {"popup: Profile Popup", "sent: backendMessage/setFavoriteBadge"}},
        {"recruit", {"popup: Recruit Friend Popup"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.screen);
        platform::TempFolder folder("qm-friends");
        const auto r = run({c.screen, "--out", folder.path.string()});
        ASSERT_EQ(r.exitCode, 0) << r.err;
        // The newline ties each expected text to the end of its line: "count=1" alone would also
        // match "count=10", and a list of entries would match with one name too many.
        for (const auto& line : c.lines)
            EXPECT_NE(r.out.find(line + "\n"), std::string::npos) << line << "\n" << r.out;
        // Decoding shows that the file is a whole picture and not merely there; of its size only
        // the width is checked.
        const auto image = platform::decodeImage(readFile(folder.path / (std::string("friends-") + c.screen + ".png")));
        ASSERT_TRUE(image);
        EXPECT_EQ(image->width, 1920);
    }
}

TEST(FriendsCommand, AFriendsProfileShowsItsRankIconAndAscension) {
    platform::TempFolder folder("qm-friends");
    // Tamsin's best is 320 rank points (Gold) and ascension 3.
    const auto r = run({"profile", "--friend", "2001", "--out", folder.path.string()});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.out.find("popup: Profile Popup Variant Friend\n"), std::string::npos) << r.out;
    // The player's own profile does send this, as the case in the first test expects, so its
    // absence tells the two kinds of profile apart.
    EXPECT_EQ(r.out.find("setFavoriteBadge"), std::string::npos)
        << "a friend's grid chooses nothing";
    const std::string dump = readFile(folder.path / "friends-profile.txt");
    EXPECT_NE(dump.find("Rank/RankIcon/icon_rank_gold(Clone)"), std::string::npos) << dump;
    EXPECT_NE(dump.find("ascension_icon_3"), std::string::npos) << "the level's art";
    // An ID that no friend has counts as a bad argument, 2, not as a file error, 1.
    EXPECT_EQ(run({"profile", "--friend", "9999", "--out", folder.path.string()}).exitCode, 2);
}

TEST(FriendsCommand, BadArgumentsAndFilesAreErrorsNotCrashes) {
    platform::TempFolder folder("qm-friends");
    EXPECT_EQ(run({"nowhere", "--out", folder.path.string()}).exitCode, 2);
    // The folder is new and empty, so the status file is sure to be missing: the arguments are
    // well formed and the code is 1.
    EXPECT_EQ(run({"panel", "--status", (folder.path / "none.json").string(), "--out",
                   folder.path.string()})
                  .exitCode,
              1);
}

}  // namespace
}  // namespace qm::tools
