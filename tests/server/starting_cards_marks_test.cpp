/*
 * Runs a table of frames through the check against one fixed list of starting ids and compares the
 * refusal texts.
 */
#include "server/starting_cards_marks.h"

#include <gtest/gtest.h>

#include <string>

namespace qm::testing {
namespace {

TEST(StartingCardsMarks, ListsOfStartingCardsInOrderPassAndOthersAreRefused) {
    // The second id holds a quote, so a passing lookup shows that ids are compared as decoded
    // text, not in their escaped form.
    const std::vector<std::string> starting = {"c1", "c\"2", "c3"};
    struct Case {
        const char* frame;
        const char* refusal;  // empty: accepted
    };
    const Case cases[] = {
        {R"({"message": "startingCardsSelected", "cardIds": []})", ""},
        {R"({"cardIds": ["c1", "c3"]})", ""},
        {R"({"cardIds": ["c\"2"]})", ""},
        {R"({"cardIds": ["c3", "c1"]})", "out of order or repeated: c1"},
        {R"({"cardIds": ["c1", "c1"]})", "out of order or repeated: c1"},
        {R"({"cardIds": ["c4"]})", "not a starting card: c4"},
        {R"({"cardIds": "[\"c1\"]"})", "cardIds is not a list"},
        {R"({"cardIds": [1]})", "an id is not a text"},
        {R"({"message": "startingCardsSelected"})", "no cardIds"},
    };
    for (const Case& c : cases) {
        const auto refusal = checkStartingCardsSelected(nlohmann::json::parse(c.frame), starting);
        // An accepted frame yields no value, which becomes the empty text used in the table.
        EXPECT_EQ(refusal.value_or(""), c.refusal) << c.frame;
    }
}

}  // namespace
}  // namespace qm::testing
