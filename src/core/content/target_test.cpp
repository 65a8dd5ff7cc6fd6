/*
 * These tests check how a condition judges specification texts and how a target judges board
 * slots. The first group builds conditions directly or reads them from JSON and passes them plain
 * strings. The second reads targets from JSON and gives them slot facts made by the helpers below.
 * Kind matching and condition matching are separate questions on a target, so each has its own
 * test.
 */
#include "core/content/target.h"

#include <gtest/gtest.h>

#include "core/content/record_json.h"

namespace qm {
namespace {

SlotFacts empty() {
    return {};
}
// Sets the ally flag but not the champion flag, so kind checks can tell it from `champion()`. The
// specification matters only to the condition tests.
SlotFacts ally(std::string spec = "") {
    SlotFacts s;
    s.card = s.ally = s.fighting = true;
    s.specification = std::move(spec);
    return s;
}
SlotFacts champion() {
    SlotFacts s;
    s.card = s.champion = s.fighting = true;
    return s;
}

TEST(SpecificationCondition, ComparisonsIgnoreCaseAndTreatEmptyTexts) {
    struct Case {
        ConditionType type;
        std::vector<std::string> words;
        const char* specification;
        bool passes;
    };
    // Several listed words must all hold: "Vast" cannot equal both "Vast" and "Sentry", so that
    // row fails. With no words CONTAINS has nothing to miss and passes even on an empty text.
    const Case cases[] = {
        {ConditionType::DOES_NOT_CONTAIN, {"Flight"}, "", true},
        {ConditionType::DOES_NOT_CONTAIN, {"Flight"}, "Big FLIGHT", false},
        {ConditionType::DOES_NOT_CONTAIN, {"Flight"}, "Sentry", true},
        {ConditionType::EQUALS, {"Vast"}, "", false},
        {ConditionType::EQUALS, {"Vast"}, "vAST", true},
        {ConditionType::EQUALS, {"Vast", "Sentry"}, "Vast", false},
        {ConditionType::CONTAINS, {}, "", true},
        {ConditionType::CONTAINS, {"ent"}, "Sentry", true},
        {ConditionType::CONTAINS, {"Flight"}, "", false},
    };
    for (const auto& c : cases) {
        const SpecificationCondition condition(c.words, c.type);
        EXPECT_EQ(condition.IsValidSpecification(c.specification), c.passes)
            << enumName(c.type) << " '" << c.specification << "'";
    }
    EXPECT_TRUE(SpecificationCondition(std::vector<std::string>{"x"}, ConditionType::EQUALS)
                    .validateSingleSpecification("x", ""));
    // Two different numbers pass under DOES_NOT_CONTAIN and fail under CONTAINS, even though
    // neither condition lists a word.
    EXPECT_TRUE(SpecificationCondition({}, ConditionType::DOES_NOT_CONTAIN)
                    .validateSingleSpecification(1, 2));
    EXPECT_FALSE(
        SpecificationCondition({}, ConditionType::CONTAINS).validateSingleSpecification(1, 2));
}

TEST(SpecificationCondition, SharedConditionsGuardFlyingAndStealthyAttackers) {
    const auto& flight = SpecificationCondition::flightCondition();
    EXPECT_FALSE(flight.IsValidSpecification("Vast"));
    EXPECT_FALSE(flight.IsValidSpecification("flight"));
    EXPECT_TRUE(flight.IsValidSpecification("Sentry"));
    // One forbidden word is enough to fail: "Flight" beside "Sentry" does not help.
    EXPECT_FALSE(SpecificationCondition::stealthCondition().IsValidSpecification("Sentry Flight"));
    EXPECT_TRUE(SpecificationCondition::stealthCondition().IsValidSpecification(""));
}

TEST(SpecificationCondition, TravelsWithItsConditionAsAName) {
    // Without a "conditionVerifier" key the condition stays EQUALS, which an empty specification
    // cannot meet.
    auto c = fromJsonText<SpecificationCondition>(R"({"specification":["Flight"]})");
    EXPECT_EQ(c.condition, ConditionType::EQUALS);
    EXPECT_FALSE(c.IsValidSpecification(""));

    // Names are read in any case but written back in upper case; a name qualified with its type is
    // rejected with an exception.
    c = fromJsonText<SpecificationCondition>(
        R"({"conditionVerifier":"does_not_contain","specification":["Flight"]})");
    ASSERT_TRUE(c.conditionVerifier);
    EXPECT_EQ(c.conditionVerifier->validationMethod, ConditionType::DOES_NOT_CONTAIN);
    EXPECT_TRUE(c.IsValidSpecification(""));
    EXPECT_EQ(toJson(c)["conditionVerifier"], "DOES_NOT_CONTAIN");
    EXPECT_THROW(
        fromJsonText<SpecificationCondition>(R"({"conditionVerifier":"ConditionType.EQUALS"})"),
        JsonMappingError);
}

TEST(Target, SlotsMatchTheirObjectKinds) {
    const auto slotOnly = fromJsonText<Target>(R"({"objects":["SLOT"]})");
    EXPECT_TRUE(slotOnly.isSlotValid(empty()));
    EXPECT_FALSE(slotOnly.isSlotValid(ally()));
    EXPECT_FALSE(slotOnly.isSlotValid(champion()));

    // Listed kinds are alternatives: an ally passes although SORCERY is listed too.
    const auto allies = fromJsonText<Target>(R"({"objects":["ALLY","SORCERY"]})");
    EXPECT_FALSE(allies.isSlotValid(empty()));
    EXPECT_FALSE(allies.isSlotValid(champion()));
    EXPECT_TRUE(allies.isSlotValid(ally()));
    // With no kinds listed, not even an empty slot matches.
    EXPECT_FALSE(Target{}.isSlotValid(empty()));
    EXPECT_EQ(Target{}.targetArea, TargetAreaType::SINGLE);
}

TEST(Target, EveryConditionMustHoldForAFilledSlot) {
    const auto t = fromJsonText<Target>(R"({"conditions":[
        {"specification":["Flight"],"condition":"DOES_NOT_CONTAIN"},
        {"specification":["Sentry"],"condition":"CONTAINS"}]})");
    // The CONTAINS condition would fail on an empty text, so this passes only because an empty
    // slot skips the conditions.
    EXPECT_TRUE(t.isConditionValid(empty()));
    EXPECT_TRUE(t.isConditionValid(ally("Sentry")));
    EXPECT_FALSE(t.isConditionValid(ally("Sentry Flight")));
    EXPECT_FALSE(t.isConditionValid(ally("")));

    const auto filter = fromJsonText<CardFilterTarget>(
        R"({"manaFrom":1,"manaTo":3,"lookupKey":"k","objects":["ALLY"]})");
    EXPECT_EQ(filter.manaTo, 3);
    EXPECT_TRUE(filter.isSlotValid(ally()));
}

}  // namespace
}  // namespace qm
