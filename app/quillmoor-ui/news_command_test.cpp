// The news popup drawn through the tool.
#include <gtest/gtest.h>

#include "news_command.h"
#include "platform/image_codec.h"
#include "platform/test_data_folder.h"
#include "tool_test_support.h"

namespace qm::tools {
namespace {

using testing::readFile;

// runNewsCommand returns none unless the first argument is "news", so the word is put in front
// here and the tests pass options only. The list is taken by value, which leaves the caller's own
// untouched.
UiToolResult run(std::vector<std::string> args) {
    args.insert(args.begin(), "news");
    auto r = runNewsCommand(args);
    EXPECT_TRUE(r.has_value());
    return r ? *r : UiToolResult{};
}

// No --status is given, so the ids and titles below are those of the default example and change
// with it.
TEST(NewsCommand, ListsTheEntriesMarksTheShownOnesViewedAndDrawsThePopup) {
    platform::TempFolder folder("qm-news");
    const auto r = run({"--select", "1", "--out", folder.path.string()});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // The social group once (its first entry), then the others by priority; the first and the
    // selected one were reported viewed, each once.
    EXPECT_NE(r.out.find("item 0=news_discord viewed=1 selected=0 title=Join the community"),
              std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("item 1=news_season viewed=1 selected=1 title=The Ember Season"),
              std::string::npos);
    EXPECT_NE(r.out.find("item 2=news_gift viewed=0 selected=0 title=A gift"), std::string::npos);
    EXPECT_EQ(r.out.find("item 3="), std::string::npos) << "a group is listed once";
    // Counts occurrences in the whole output, not lines; going on from at + 1 keeps the search
    // from finding the same one again.
    std::size_t marks = 0;
    for (auto at = r.out.find("markNewsViewed"); at != std::string::npos;
         at = r.out.find("markNewsViewed", at + 1))
        ++marks;
    EXPECT_EQ(marks, 2u);
    // The optional image has to be asserted before its width is read.
    const auto image = platform::decodeImage(readFile(folder.path / "news.png"));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, 1920);
    const std::string dump = readFile(folder.path / "news.txt");
    EXPECT_NE(dump.find("The Ember Season"), std::string::npos);
}

// The missing file ends the run before an engine is made. The 9 passes the option's own check,
// being non-negative, and is refused only once the popup's list is known, which is why the message
// can name its 3 entries.
TEST(NewsCommand, BadInputIsAnErrorNotACrash) {
    platform::TempFolder folder("qm-news");
    const auto missing = run({"--status", (folder.path / "none.json").string(), "--out",
                              folder.path.string()});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_NE(missing.err.find("cannot read"), std::string::npos);
    const auto beyond = run({"--select", "9", "--out", folder.path.string()});
    EXPECT_EQ(beyond.exitCode, 2);
    EXPECT_NE(beyond.err.find("the list has 3 entries"), std::string::npos) << beyond.err;
}

}  // namespace
}  // namespace qm::tools
