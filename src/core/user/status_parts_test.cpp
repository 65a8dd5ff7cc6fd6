/*
 * Checks that raw JSON and CarriedRecord survive a round trip through the record mapping without
 * change, and that only objects are accepted as carried records.
 */
#include "core/user/status_parts.h"

#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "core/content/record_json.h"

namespace qm {
namespace {

TEST(CarriedRecord, StartsAsAnEmptyObject) {
    EXPECT_EQ(CarriedRecord().data.tree(), Json::object());
    EXPECT_EQ(toJson(CarriedRecord()), Json::object());
}

TEST(CarriedRecord, KeepsAnObjectAsItCameAndRefusesAnythingElse) {
    struct Case {
        std::string name;
        Json in;
        bool reads;
    };
    // An empty object is a valid record, while null is refused: a missing record and an empty one
    // are not the same.
    const Case cases[] = {
        {.name = "an object", .in = {{"season", 4}, {"tags", {"a", "b"}}}, .reads = true},
        {.name = "an empty object", .in = Json::object(), .reads = true},
        {.name = "an array", .in = Json::array({1, 2}), .reads = false},
        {.name = "a number", .in = 3, .reads = false},
        {.name = "null", .in = nullptr, .reads = false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.reads) {
            const auto record = fromJson<CarriedRecord>(c.in);
            // Compared both as held and as written back, so a loss on either path is told apart.
            EXPECT_EQ(record.data.tree(), c.in);
            EXPECT_EQ(toJson(record), c.in);
        } else {
            EXPECT_THROW(fromJson<CarriedRecord>(c.in), JsonMappingError);
        }
    }
}

// Unlike CarriedRecord, the plain codec has no type check; the nested null and the mixed array
// must come through as well.
TEST(JsonCodecOfJson, ReadsAndWritesATreeAsItIs) {
    const Json tree = {{"a", {1, 2.5, "x"}}, {"b", nullptr}};
    EXPECT_EQ(fromJson<Json>(tree), tree);
    EXPECT_EQ(toJson(tree), tree);
}

}  // namespace
}  // namespace qm
