#include "core/content/copied_cards.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <vector>

namespace qm {
namespace {

// Stand-ins for source cards: the table only compares their addresses.
struct FakeCards {
    std::vector<std::array<std::max_align_t, 4>> storage;
    explicit FakeCards(std::size_t count) : storage(count) {}
    const CardInstance* at(std::size_t i) const {
        return reinterpret_cast<const CardInstance*>(&storage[i]);
    }
};

// A copy owned by `owner`, so that a test sees when the table lets it go.
std::shared_ptr<CardInstance> copyHeldBy(const std::shared_ptr<int>& owner) {
    return std::shared_ptr<CardInstance>(owner, reinterpret_cast<CardInstance*>(owner.get()));
}

TEST(CopiedCardsTest, FindsEveryCopyAddedAsTheTableGrows) {
    // 300 cards: past the first block's half (128) and the doubled one's (256).
    const FakeCards sources(300);
    const auto owner = std::make_shared<int>(0);
    CopiedCards table;
    for (std::size_t i = 0; i < 300; ++i) {
        EXPECT_EQ(table.find(sources.at(i)), nullptr);
        table.add(sources.at(i), copyHeldBy(owner));
    }
    EXPECT_EQ(table.size(), 300u);
    for (std::size_t i = 0; i < 300; ++i) {
        const auto* found = table.find(sources.at(i));
        ASSERT_NE(found, nullptr) << i;
        EXPECT_EQ(found->get(), reinterpret_cast<CardInstance*>(owner.get()));
    }
    EXPECT_EQ(owner.use_count(), 301);
}

// A later table on the thread takes the block a former one gave back: it must start empty and
// hold no copy of the former's.
TEST(CopiedCardsTest, AReusedBlockStartsEmptyAndKeepsNoFormerCopy) {
    const FakeCards sources(100);
    const auto owner = std::make_shared<int>(0);
    {
        CopiedCards first;
        for (std::size_t i = 0; i < 100; ++i)
            first.add(sources.at(i), copyHeldBy(owner));
        EXPECT_EQ(owner.use_count(), 101);
    }
    EXPECT_EQ(owner.use_count(), 1);
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        CopiedCards later;
        EXPECT_EQ(later.find(sources.at(0)), nullptr);
        later.add(sources.at(50), copyHeldBy(owner));
        for (std::size_t i = 0; i < 100; ++i)
            EXPECT_EQ(later.find(sources.at(i)) != nullptr, i == 50) << i;
        EXPECT_EQ(later.size(), 1u);
    }
    EXPECT_EQ(owner.use_count(), 1);
}

}  // namespace
}  // namespace qm
