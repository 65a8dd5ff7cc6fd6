/*
 * Checks the level curve, the numeric ranges, the rarity lookup and the crafting prices. The curve
 * and range tests run tables of cases on objects built by hand, and the price test parses JSON
 * text. The rarity tests go through the content fixture, because the lookup depends on which list
 * is in place.
 */
#include "core/content/rarity.h"

#include <gtest/gtest.h>

#include "core/content/card_test_support.h"
#include "core/content/json_tools.h"
#include "core/content/record_json.h"

namespace qm {
namespace {

TEST(PropertyGraph, ValueAtLevelFollowsTheCurve) {
    struct Case {
        std::vector<PointCoordinate> points;
        int level;
        int expected;
    };
    // Slope (30 - 10) / (5 - 1) = 5, so level 2 gives 10 + 5 = 15.
    const std::vector<PointCoordinate> rising = {{1, 10}, {5, 30}};
    // Besides points on and between the controls, the cases cover levels outside the curve, which
    // take the nearest end's y, a single point, which gives 7 at any level, an empty curve, and a
    // flat stretch.
    const Case cases[] = {
        {rising, 1, 10},
        {rising, 2, 15},
        {rising, 3, 20},
        {rising, 5, 30},
        {rising, 0, 10},
        {rising, 9, 30},
        {{{1, 10}, {4, 20}}, 2, 14},  // 10 + ceiling(3.33)
        {{{0, 10}, {3, 0}}, 1, 7},    // descending: 10 + ceiling(-3.33)
        {{{3, 7}}, -5, 7},
        {{{3, 7}}, 3, 7},
        {{{3, 7}}, 100, 7},
        {{}, 4, 0},
        {{{1, 10}, {5, 30}, {9, 30}}, 7, 30},
    };
    for (const auto& c : cases) {
        PropertyGraph graph;
        graph.controlPoints = c.points;
        EXPECT_EQ(graph.GetValueAtLevel(c.level), c.expected) << "level " << c.level;
    }
}

// A y missing from the JSON stays 0 and is written out explicitly.
TEST(PropertyGraph, ReadsAndWritesItsControlPoints) {
    const auto graph = fromJsonText<PropertyGraph>(R"({"controlPoints":[{"x":1,"y":10},{"x":5}]})");
    ASSERT_EQ(graph.getControlPoints().size(), 2u);
    EXPECT_EQ(graph.getControlPoints()[1].y, 0);
    EXPECT_EQ(toJson(graph), Json::parse(R"({"controlPoints":[{"x":1,"y":10},{"x":5,"y":0}]})"));
}

TEST(ValueRange, ComparesByItsMethod) {
    using M = ValueRange::ValueRangeCompareMethod;
    struct Case {
        M method;
        float value;
        bool valid;
    };
    const Case cases[] = {
        {M::ValueInsideRange, -45.0f, true}, {M::ValueInsideRange, 45.0f, true},
        {M::ValueInsideRange, 45.5f, false}, {M::ValueOutsideRange, 45.5f, true},
        {M::ValueOutsideRange, 0.0f, false}, {M::ValueOutsideRange, -45.0f, false},
        {M::ExactValue, 45.0f, true},        {M::ExactValue, 44.0f, false},
    };
    for (const auto& c : cases) {
        // Only the method changes; the bounds keep their defaults of -45 and 45, and the exact
        // value its default of 45. Hence -45 is valid for the inside method and not for the
        // outside one.
        ValueRange range;
        range.CompareMethod = c.method;
        EXPECT_EQ(range.IsValid(c.value), c.valid) << enumName(c.method) << " " << c.value;
    }
}

class RarityTest : public testing::ContentTest {};

TEST_F(RarityTest, FindsARarityByItsExactName) {
    setList("Rarity", R"([{"idString":"r1","order":1,"starsAmount":2,"rarity":"RARE"},
                         {"idString":"r2","order":2,"starsAmount":5,"rarity":"LEGEND_RARE"}])");
    const auto legend = Rarity::getRarity("LEGEND_RARE");
    ASSERT_TRUE(legend);
    EXPECT_EQ(legend->idString, "r2");
    EXPECT_EQ(legend->starsAmount, 5);
    // The comparison is case-sensitive, so the lower-case name finds nothing although LEGEND_RARE
    // is in the list.
    EXPECT_EQ(Rarity::getRarity("legend_rare"), nullptr);
    EXPECT_EQ(Rarity::getRarity("SOUL_RARITY"), nullptr);
}

// Sets no list, so the lookup has to return null rather than fail.
TEST_F(RarityTest, WithoutAListNothingIsFound) {
    EXPECT_EQ(Rarity::getRarity("RARE"), nullptr);
}

TEST_F(RarityTest, ParsedAmongTheHeavyLists) {
    setList("Rarity", R"([{"idString":"r1","rarity":"RARE"}])");
    // Importers are registered before loading, and the store is read only after the wait. The
    // typed list is there only if Rarity took part in the heavy load.
    JsonTools::RegisterJsonImporters();
    JsonTools::loadHeavyJsons(true);
    JsonTools::waitForHeavyJsons();
    EXPECT_TRUE(DataStore::session().GetData<JsonList<Rarity>>());
}

TEST(FusionCost, CarriesBothPrices) {
    const auto cost = fromJsonText<FusionCost>(
        R"({"rarity":"EPIC_RARE","cost":{"price":400,"type":"CraftingEssence"},"breakReward":{"price":100,"type":"CraftingEssence"}})");
    // Both prices are optional, so their presence is asserted before they are dereferenced.
    ASSERT_TRUE(cost.cost && cost.breakReward);
    EXPECT_EQ(cost.cost->getPrice(), 400);
    EXPECT_EQ(cost.breakReward->getType(), MonetizationType::CraftingEssence);
}

}  // namespace
}  // namespace qm
