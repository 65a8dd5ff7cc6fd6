/*
 * Checks which enumeration values a record copy accepts. The first test compares namedValue with
 * enumDefined value by value, the second runs deepCopy on a whole record and expects either equal
 * fields or a JsonMappingError. Both use the same three enumerations.
 */
#include "core/content/record_copy.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/content/record_json.h"

namespace qm {
namespace {

// Gapped stays within 0..63 but has holes at 2..6 and 8..62; Wide has a member at 64, one past
// that range, and Signed one at -1, one below it.
QM_ENUM(Gapped, FIRST, SECOND, LATE = 7, LAST = 63)
QM_ENUM(Wide, LOW, HIGH = 64)
QM_ENUM(Signed, BELOW = -1, ZERO)

struct Stage {
    Gapped phase = Gapped::FIRST;
    Wide reach = Wide::LOW;
    Signed sign = Signed::ZERO;
    template <class V>
    void fields(V& v) {
        v("phase", phase);
        v("reach", reach);
        v("sign", sign);
    }
};

// A copy tells an enumeration value without a name as the member table does, whether the
// members fit the quick test's 0..63 or not.
TEST(RecordCopy, AValueWithoutANameIsToldAsTheMemberTableTellsIt) {
    // The range covers 64 and 128, which share their low six bits with 0, a named value of all
    // three enumerations.
    for (long long value = -3; value <= 130; ++value) {
        SCOPED_TRACE(value);
        EXPECT_EQ(copydetail::namedValue<Gapped>(value), enumDefined<Gapped>(value));
        EXPECT_EQ(copydetail::namedValue<Wide>(value), enumDefined<Wide>(value));
        EXPECT_EQ(copydetail::namedValue<Signed>(value), enumDefined<Signed>(value));
    }
}

TEST(RecordCopy, ACopyRefusesAValueWithoutANameAsTheRoundTripDoes) {
    struct Case {
        std::string name;
        Stage stage;
        bool copies;
    };
    // Each refused case sets one member and leaves the others at named defaults, so only that
    // member can cause the throw.
    const std::vector<Case> cases = {
        {.name = "named values", .stage = {Gapped::LAST, Wide::HIGH, Signed::BELOW}, .copies = true},
        {.name = "a gap", .stage = {static_cast<Gapped>(5)}, .copies = false},
        {.name = "past the last", .stage = {static_cast<Gapped>(64)}, .copies = false},
        {.name = "below the first", .stage = {static_cast<Gapped>(-1)}, .copies = false},
        {.name = "a gap of a wide one", .stage = {.reach = static_cast<Wide>(63)}, .copies = false},
        {.name = "a gap below zero", .stage = {.sign = static_cast<Signed>(-2)}, .copies = false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.copies) {
            const Stage copy = deepCopy(c.stage);
            EXPECT_EQ(copy.phase, c.stage.phase);
            EXPECT_EQ(copy.reach, c.stage.reach);
            EXPECT_EQ(copy.sign, c.stage.sign);
        } else {
            EXPECT_THROW(deepCopy(c.stage), JsonMappingError);
        }
    }
}

}  // namespace
}  // namespace qm
