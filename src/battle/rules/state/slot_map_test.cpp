#include "battle/rules/state/slot_map.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace qm {
namespace {

// The ids in the order given, each with its own slot; std::map with try_emplace is the rule.
TEST(SlotMapTest, KeepsTheFirstSlotOfEachIdInTheOrderOfAStdMap) {
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"aF0"},
        {"aF0", "aF1", "aH0"},                          // given in order
        {"bX1", "aF3", "aF10", "aF1", "b", "", "aF3"},  // shuffled, a prefix, empty, one twice
        {"\xc3\xa9", "z", "Z", "a\x01", "a"},            // bytes above 127 sort last, as unsigned
    };
    for (const auto& ids : cases) {
        SCOPED_TRACE(::testing::PrintToString(ids));
        SlotMap map;
        std::map<std::string, CardSlotPtr> expected;
        for (const auto& id : ids) {
            auto slot = std::make_shared<CardSlot>();
            EXPECT_EQ(map.try_emplace(id, slot).second, expected.try_emplace(id, slot).second);
        }
        ASSERT_EQ(map.size(), expected.size());
        auto it = map.begin();
        for (const auto& [id, slot] : expected) {
            EXPECT_EQ(it->first, id);
            EXPECT_EQ(it->second, slot);
            EXPECT_EQ(map.find(id), it);
            ++it;
        }
        EXPECT_EQ(map.find("missing"), map.end());
    }
}

TEST(SlotMapTest, ReadingReplacesAnIdGivenAgain) {
    SlotMap map;
    const auto first = std::make_shared<CardSlot>();
    const auto second = std::make_shared<CardSlot>();
    map.insert_or_assign("aH1", first);
    map.insert_or_assign("aF0", first);
    map.insert_or_assign("aH1", second);
    ASSERT_EQ(map.size(), 2u);
    EXPECT_EQ(map.begin()->first, "aF0");
    EXPECT_EQ(map.find("aH1")->second, second);
}

}  // namespace
}  // namespace qm
