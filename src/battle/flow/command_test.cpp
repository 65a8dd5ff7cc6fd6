#include "battle/flow/command.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qm {
namespace {

// Lists of every size around the two kept in place, so each rule holds on both sides of the
// move into the vector.
class CallbackListSizes : public ::testing::TestWithParam<int> {};

TEST_P(CallbackListSizes, RaisesInOrderAndRemovesByIdWhateverTheSize) {
    const int count = GetParam();
    for (int gone = 0; gone < count; ++gone) {
        CallbackList<int> list;
        std::vector<std::string> heard;
        std::vector<std::uint64_t> ids;
        for (int i = 0; i < count; ++i)
            ids.push_back(list.add(
                [&heard, i](int value) { heard.push_back(std::to_string(i) + ":" + std::to_string(value)); }));
        list.remove(ids[gone]);
        list.remove(ids[gone]);  // twice: the second finds nothing
        list.remove(0);          // an id never given

        list.raise(7);
        std::vector<std::string> expected;
        for (int i = 0; i < count; ++i)
            if (i != gone)
                expected.push_back(std::to_string(i) + ":7");
        EXPECT_EQ(heard, expected) << count << " callbacks, #" << gone << " removed";
        EXPECT_EQ(list.size(), static_cast<std::size_t>(count - 1));
        EXPECT_EQ(list.empty(), count == 1);

        // One added after the removal comes last, with an id not given before.
        const auto late = list.add([&heard](int) { heard.push_back("late"); });
        for (const auto id : ids)
            EXPECT_NE(late, id);
        heard.clear();
        list.raise(1);
        ASSERT_FALSE(heard.empty());
        EXPECT_EQ(heard.back(), "late");
        EXPECT_EQ(heard.size(), static_cast<std::size_t>(count));
    }
}

TEST_P(CallbackListSizes, ACallbackThatRemovesEveryOneStillLetsThisRaiseReachThemAll) {
    const int count = GetParam();
    CallbackList<> list;
    std::vector<std::uint64_t> ids;
    int calls = 0;
    for (int i = 0; i < count; ++i)
        ids.push_back(list.add([&] {
            ++calls;
            for (const auto id : ids)
                list.remove(id);
        }));
    list.raise();
    EXPECT_EQ(calls, count);
    EXPECT_TRUE(list.empty());
    list.raise();
    EXPECT_EQ(calls, count);
}

INSTANTIATE_TEST_SUITE_P(Command, CallbackListSizes, ::testing::Values(1, 2, 3, 4, 5, 6));

}  // namespace
}  // namespace qm
