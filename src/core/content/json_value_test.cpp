/*
 * Checks that JsonValue behaves like the tree it holds, first alone through copies, moves and
 * comparisons, then as a field of a user record that is read, written, deep-copied and hashed.
 */
#include "core/content/json_value.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/content/record_copy.h"
#include "core/content/record_json.h"
#include "core/user/user.h"

namespace qm {
namespace {

TEST(JsonValue, CopiesAreDeepAndMovesLeaveNull) {
    // The inner pair of strings becomes an array, since its elements are not key and value pairs.
    JsonValue source(Json{{"tier", 3}, {"tags", {"a", "b"}}});
    JsonValue copy = source;
    copy.tree()["tier"] = 4;
    // The change to the copy must not show in the source, which a shared tree would fail.
    EXPECT_EQ(source.tree()["tier"], 3);
    EXPECT_FALSE(copy == source);

    JsonValue moved = std::move(source);
    EXPECT_EQ(moved.tree()["tags"], Json({"a", "b"}));
    // A moved-from value stays usable: records are moved around in lists.
    EXPECT_TRUE(source.tree().is_null());

    JsonValue assigned;
    assigned = copy;
    EXPECT_TRUE(assigned == copy);
    assigned = std::move(copy);
    EXPECT_EQ(assigned.tree()["tier"], 4);
    EXPECT_TRUE(copy.tree().is_null());

    const Json& read = assigned;
    EXPECT_EQ(read["tier"], 4);
    EXPECT_TRUE(assigned == Json({{"tier", 4}, {"tags", {"a", "b"}}}));
    // Comparing an object with a number is simply unequal, not an error.
    EXPECT_FALSE(assigned == Json(4));
}

// A record that keeps a tree as it came writes back exactly that tree, copies it and hashes it
// as the tree it holds.
TEST(JsonValue, RecordsKeepTheTreeAsItCame) {
    struct Case {
        const char* name;
        Json restrictions;
    };
    const Case cases[] = {
        {.name = "an object with nested lists",
         .restrictions = Json::parse(R"({"chat":false,"modes":["arena",{"solo":[1,2.5]}]})")},
        {.name = "a bare number", .restrictions = 7},
        {.name = "null", .restrictions = nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Json body = {{"level", 12}, {"restrictions", c.restrictions}};
        const UserLevel level = fromJson<UserLevel>(body);
        EXPECT_EQ(level.restrictions.tree(), c.restrictions);
        // The at call throws if the key is absent, so the null case also proves that a null tree
        // is written out rather than left off.
        EXPECT_EQ(toJson(level).at("restrictions"), c.restrictions);

        const UserLevel copy = deepCopy(level);
        EXPECT_EQ(copy.restrictions.tree(), c.restrictions);

        RecordHash ofLevel, ofTree;
        hashRecord(level.restrictions, ofLevel);
        ofTree.json(c.restrictions);
        // Hashing the wrapper must add nothing to the hash of the bare tree.
        EXPECT_EQ(ofLevel.value(), ofTree.value());
    }
}

}  // namespace
}  // namespace qm
