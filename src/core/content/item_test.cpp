/*
 * Checks the values an item takes from empty JSON, then how type, ownership limit and prices are
 * read from a filled one.
 */
#include "core/content/item.h"
#include "core/content/record_json.h"

#include <gtest/gtest.h>

namespace qm {
namespace {

TEST(Item, DefaultsAndPrices) {
    const Item plain = fromJsonText<Item>("{}");
    EXPECT_TRUE(plain.buyable);
    EXPECT_TRUE(plain.visible);
    EXPECT_EQ(plain.MaxOwn(), -1);
    EXPECT_EQ(plain.itemType, ItemType::ElixirXP);
    EXPECT_TRUE(plain.getMonetizations().empty());

    const Item item = fromJsonText<Item>(R"({"itemType":"ItemType.skin","maxOwn":3,
        "monetizations":[{"price":5,"type":"Gold"},{"price":1.5,"type":"Shards"}],
        "monetization":{"price":7,"type":"Emeralds"}})");
    EXPECT_TRUE(item.isCosmetic());
    EXPECT_EQ(item.MaxOwn(), 3);
    // The second pass proves that gathering the prices leaves the item unchanged; appending to the
    // member itself would give 4.
    for (int pass = 0; pass < 2; ++pass) {
        const auto prices = item.getMonetizations();
        ASSERT_EQ(prices.size(), 3u);
        EXPECT_EQ(prices[0].getResourceName(), "Gold");
        EXPECT_EQ(prices[1].price, 1.5);
        EXPECT_EQ(prices[2].getResourceName(), "Emeralds");
    }
    // The type was read from "ItemType.skin" but is written in its plain form.
    EXPECT_EQ(toJson(item)["itemType"], "Skin");
}

}  // namespace
}  // namespace qm
