/*
 * Checks access to card fields by name on the ability handler base: writes that succeed change the
 * card and log nothing, while refused writes return false, log one warning and leave the card as
 * it was.
 */
#include "battle/rules/handlers/ability_handler.h"

#include <gtest/gtest.h>

#include <limits>

#include "battle/rules/state/fighting_cards.h"
#include "engine/log_capture.h"

namespace qm {
namespace {

TEST(HandlerBase, PropertiesByNameAreReadAndWritten) {
    CardInstanceAlly ally;
    ally.healthCurrent = 5;
    engine::LogCapture log;

    EXPECT_TRUE(AbilityHandler::SetPropertyValue(&ally, "healthCurrent", std::int64_t{9}));
    EXPECT_EQ(ally.healthCurrent, 9);
    std::int64_t read = 0;
    EXPECT_TRUE(readIntField(AbilityHandler::GetProperty(&ally, "healthCurrent"), read));
    EXPECT_EQ(read, 9);

    EXPECT_TRUE(AbilityHandler::SetPropertyValue(&ally, "frozen", true));
    EXPECT_TRUE(ally.frozen);
    // 32-bit card values are clamped, never wrapped.
    EXPECT_TRUE(AbilityHandler::SetPropertyValue(&ally, "strengthCurrent",
                                                 std::numeric_limits<std::int64_t>::max()));
    EXPECT_EQ(ally.strengthCurrent, std::numeric_limits<std::int32_t>::max());
    // Asserted before the refused cases, because their loop clears the log and a stray warning
    // from the writes above would be lost.
    EXPECT_EQ(log.size(), 0u);

    struct Case {
        CardInstance* card;
        const char* name;
        AbilityHandler::PropertyValue value;
        const char* warning;
    };
    // Only the last row names an existing field on a real card; it fails because a text does not
    // fit a flag.
    const Case cases[] = {
        {nullptr, "healthCurrent", std::int64_t{1},
         "The source object to obtain the property is null."},
        {&ally, "", std::int64_t{1}, "Trying to obtain a property with invalid info."},
        {&ally, "noSuchField", std::int64_t{1}, "The property 'noSuchField' was not found."},
        {&ally, "frozen", std::string("yes"), "The property 'frozen' cannot take that value."},
    };
    for (const auto& c : cases) {
        log.clear();
        EXPECT_FALSE(AbilityHandler::SetPropertyValue(c.card, c.name, c.value)) << c.name;
        // ASSERT rather than EXPECT, since the failure message below reads the first log line.
        ASSERT_EQ(log.size(), 1u) << c.name;
        EXPECT_TRUE(log.contains(std::string("AbilityHandler - ") + c.warning)) << log.lines()[0];
    }
    EXPECT_TRUE(ally.frozen);
    EXPECT_EQ(ally.healthCurrent, 9);
}

}  // namespace
}  // namespace qm
