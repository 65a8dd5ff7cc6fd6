// Ability values over small boards: each case an ability, its source and target, the value of the
// first and the second request, and the real-valued draws they cost.
#include <gtest/gtest.h>

#include "battle/flow/rules_fixture.h"
#include "battle/rules/abilities/ability_values.h"
#include "engine/log_capture.h"

namespace qm {
namespace {

// Each case asks for the value twice. "change" is applied to the target's card between the
// requests, "values" gives both exact results, "range" only bounds the first, and "draws" is the
// total over both. The cost multiplies the property: missing health is (5 - 2) * 2 = 6. Rounding
// takes 2.5 to the even 2, but lifts 0.5 to 1 instead of letting it become 0.
const char* kCases = R"([
 {"name": "fixed cost, no property: no draw, then cached",
  "ability": {"costFrom": 2, "costTo": 2, "property": "NONE"}, "values": [2, 2], "draws": 0},
 {"name": "a positive value never rounds to 0",
  "ability": {"costFrom": 0.5, "costTo": 0.5, "property": "FIXED"}, "values": [1, 1], "draws": 0},
 {"name": "a cost range below 0 is a fixed cost; halves go to even",
  "ability": {"costFrom": 2.5, "costTo": -1, "property": "NONE"}, "values": [2, 2], "draws": 0},
 {"name": "target health, cached even after the health changes",
  "board": {"b": {"field": {"1": {"set": {"healthCurrent": 7}}}}}, "change": {"healthCurrent": 2},
  "ability": {"costFrom": 1, "costTo": 1, "property": "HEALTH", "dependsOn": "TARGET"}, "values": [7, 7], "draws": 0},
 {"name": "calculated every time follows the change",
  "board": {"b": {"field": {"1": {"set": {"healthCurrent": 7}}}}}, "change": {"healthCurrent": 2},
  "ability": {"costFrom": 1, "costTo": 1, "property": "HEALTH", "dependsOn": "TARGET", "calculatedEveryTime": true},
  "values": [7, 2], "draws": 0},
 {"name": "a cost range draws once, then the cache holds",
  "ability": {"costFrom": 1, "costTo": 3}, "range": [1, 3], "draws": 1},
 {"name": "a cost range calculated every time draws each time",
  "ability": {"costFrom": 1, "costTo": 3, "calculatedEveryTime": true}, "range": [1, 3], "draws": 2},
 {"name": "missing health of the source",
  "board": {"a": {"field": {"1": {"set": {"healthCurrent": 2, "maxHealth": 5}}}}},
  "ability": {"costFrom": 2, "costTo": 2, "property": "MISSING_HEALTH", "dependsOn": "SOURCE"}, "values": [6, 6]},
 {"name": "strength and shield of the owner",
  "board": {"a": {"field": {"1": {"set": {"strengthCurrent": 3, "absorbCurrent": 2}}}}},
  "ability": {"costFrom": 1, "costTo": 1, "property": "STRENGTH_SHIELD", "dependsOn": "OWNER"}, "values": [5, 5]},
 {"name": "blood of a champion target",
  "board": {"b": {"champion": {"set": {"skillCurrent": 4}}}}, "target": "bF0",
  "ability": {"costFrom": 1, "costTo": 1, "property": "BLOOD", "dependsOn": "TARGET"}, "values": [4, 4]}
])";

// The source aF2 faces healths 4 and 5 on bF1 and bF2, with the other enemy field slots left
// empty. The formulas need at least one such empty slot within reach.
const char* kCalculatedBoard = R"({"a": {"field": {"2": {}}},
  "b": {"field": {"1": {"set": {"healthCurrent": 4}}, "2": {"set": {"healthCurrent": 5}}}}})";

// The cost is fixed at 1, so the result is the plain outcome of the formula over the healths. SLOT
// among the objects is what lets empty slots into the calculated target beside the cards.
Json calculated(const char* formula) {
    return {
        {"costFrom", 1},
        {"costTo", 1},
        {"property", "HEALTH"},
        {"dependsOn", "CALCULATED_TARGET"},
        {"formula", formula},
        {"secondaryCondition",
         {{"objects", {"ALLY", "SLOT"}}, {"affiliation", "FRIENDLY"}, {"targetArea", "BLAST"}}}};
}

TEST(AbilityValueCases, Cases) {
    for (const Json& c : Json::parse(kCases)) {
        SCOPED_TRACE(c["name"].get<std::string>());
        // A case without its own board gets one card on each side at position 1, which suits the
        // default target bF1.
        fixture::Board board = fixture::makeBoard(c.value(
            "board", Json::parse(R"({"a": {"field": {"1": {}}}, "b": {"field": {"1": {}}}})")));
        auto ability = fixture::makeAbility(board, c["ability"], "aF1");
        const CardSlotPtr source = board.slot("aF1");
        const CardSlotPtr target = board.slot(c.value("target", std::string("bF1")));
        const int first =
            AbilityValues::CalculateAbilityCurrentValue(*ability, *board.ctx, source, target);
        // The change must fall between the two requests. Health going from 7 to 2 then tells a
        // cached value (7, 7) from one calculated every time (7, 2).
        if (c.contains("change"))
            fixture::setFields(*target->card, c["change"]);
        const int second =
            AbilityValues::CalculateAbilityCurrentValue(*ability, *board.ctx, source, target);
        if (c.contains("values")) {
            EXPECT_EQ(first, c["values"][0].get<int>());
            EXPECT_EQ(second, c["values"][1].get<int>());
        } else {
            EXPECT_GE(first, c["range"][0].get<int>());
            EXPECT_LE(first, c["range"][1].get<int>());
            // Equality is demanded only where the first draw is cached. With a fresh draw the
            // second value may differ or happen to be the same, so nothing can be said about it
            // here.
            if (!c["ability"].value("calculatedEveryTime", false)) {
                EXPECT_EQ(second, first);
            }
        }
        // The ability itself keeps the latest result, whether it was cached or calculated anew.
        EXPECT_EQ(ability->value.integer(), second);
        // Cost ranges draw from the real-valued numbers and leave the integers alone, which are
        // the ones that chance rolls use. Mixing the two would shift the sequence of the other.
        EXPECT_EQ(board.ctx->rng->getGeneratedDoublesCount(), c.value("draws", 0));
        EXPECT_EQ(board.ctx->rng->getGeneratedIntsCount(), 0);
    }
}

// The empty slot counts as a health of 0 and is not left out: (4 + 5 + 0) / 3 gives AVERAGE 3, and
// MIN is 0. If it were skipped, MIN would be 4. SUM and MAX come out the same either way.
TEST(AbilityValueCases, FormulasOverACalculatedTargetWithAnEmptySlot) {
    const struct {
        const char* formula;
        int value;
    } cases[] = {{"AVERAGE", 3}, {"MIN", 0}, {"MAX", 5}, {"SUM", 9}};
    for (const auto& c : cases) {
        // A new board and ability for every formula, so no value cached under one formula can
        // answer for the next.
        fixture::Board board = fixture::makeBoard(Json::parse(kCalculatedBoard));
        auto ability = fixture::makeAbility(board, calculated(c.formula), "aF2");
        engine::LogCapture log;
        EXPECT_EQ(AbilityValues::CalculateAbilityCurrentValue(*ability, *board.ctx,
                                                              board.slot("aF2"), board.slot("bF1")),
                  c.value)
            << c.formula;
        // Counting an empty slot as 0 is not silent; the property that could not be read is
        // logged.
        EXPECT_TRUE(log.contains("Slots don't have a property value (HEALTH)")) << c.formula;
    }
}

// Covers the text value of a calculated target and the lookup of a key on the target card, with
// the key missing, present and not given at all.
TEST(AbilityValueCases, TextValuesAndLookups) {
    fixture::Board board = fixture::makeBoard(Json::parse(kCalculatedBoard));
    // The first slot of the calculated target is empty: the next card's definition id is taken.
    Json byId = calculated("SUM");
    byId["secondaryCondition"]["objects"] = {"SLOT", "ALLY"};
    byId["secondaryCondition"]["targetArea"] = "ALL";
    byId["lookupFilter"] = {{"source", "CARD_ID"}};
    auto ability = fixture::makeAbility(board, byId, "aF2");
    // The text is the id of the card's definition, not the id of the instance on the board, which
    // would look like bF1c.
    EXPECT_EQ(AbilityValues::CalculateAbilityStringValue(*ability, *board.ctx, board.slot("aF2"),
                                                         board.slot("bF1")),
              std::optional<std::string>("ally_imp"));

    auto lookup = fixture::makeAbility(board,
                                       Json{{"property", "LOOKUP"},
                                            {"lookupKey", "mark"},
                                            {"dependsOn", "TARGET"},
                                            {"costFrom", 1},
                                            {"costTo", 1}},
                                       "aF2");
    engine::LogCapture log;
    // A missing key can be asked about in advance. Asking for the value anyway gives 0 and a log
    // entry, and the cost of 1 does not raise that 0.
    EXPECT_FALSE(AbilityValues::LookupValueExists(*lookup, *board.ctx, board.slot("aF2"),
                                                  board.slot("bF1")));
    EXPECT_EQ(AbilityValues::CalculateAbilityCurrentValue(*lookup, *board.ctx, board.slot("aF2"),
                                                          board.slot("bF1")),
              0);
    EXPECT_TRUE(log.contains("Couldn't find lookup value for key mark in"));
    board.card("bF2").AddLookupValue("mark", LookupValue{Json(6)});
    // Clears the stored result by hand. This ability is not calculated every time, so without the
    // reset the earlier request could answer for bF2 as well and hide the new 6.
    lookup->value = {};
    EXPECT_TRUE(AbilityValues::LookupValueExists(*lookup, *board.ctx, board.slot("aF2"),
                                                 board.slot("bF2")));
    EXPECT_EQ(AbilityValues::CalculateAbilityCurrentValue(*lookup, *board.ctx, board.slot("aF2"),
                                                          board.slot("bF2")),
              6);

    // Without a lookupKey there is nothing to search for, so the answer is false even though the
    // calculated target is a different way to find cards.
    auto noKey = fixture::makeAbility(
        board, Json{{"property", "LOOKUP"}, {"dependsOn", "CALCULATED_TARGET"}}, "aF2");
    EXPECT_FALSE(
        AbilityValues::LookupValueExists(*noKey, *board.ctx, board.slot("aF2"), board.slot("bF1")));
}

}  // namespace
}  // namespace qm
