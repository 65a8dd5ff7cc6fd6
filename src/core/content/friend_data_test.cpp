/*
 * Checks how friend records read their status and relation from JSON text, what they write back,
 * and how long names are shortened for display. Both tests are table driven: each row builds a
 * fresh record and compares its getters with the expected values, printing the input when a check
 * fails.
 */
#include "core/content/friend_data.h"
#include "core/content/record_json.h"

#include <gtest/gtest.h>

namespace qm {
namespace {

TEST(FriendData, StatusAndTypeFromTheirNames) {
    struct Case {
        const char* json;
        bool online;
        bool shown;
        FriendData::Type type;
    };
    // Unknown or missing names fall back instead of failing: "BEST" reads as FRIEND, and a missing
    // status counts as neither online nor shown. Lower-case "friend" is accepted. An OFFLINE
    // friend still shows its state, so shown does not follow from online.
    const Case cases[] = {
        {R"({"status": "PLAYING", "type": "FRIEND"})", true, true, FriendData::Type::FRIEND},
        {R"({"status": "ONLINE"})", true, true, FriendData::Type::FRIEND},
        {R"({"status": "IDLE", "type": "SENT"})", false, false, FriendData::Type::SENT},
        {R"({"status": "OFFLINE", "type": "friend"})", false, true, FriendData::Type::FRIEND},
        {R"({"status": "AWAY", "type": "RECENT_PLAYED"})", false, false,
         FriendData::Type::RECENT_PLAYED},
        {R"({"type": "BEST"})", false, false, FriendData::Type::FRIEND},
    };
    for (const auto& c : cases) {
        const auto entry = fromJsonText<FriendData>(c.json);
        EXPECT_EQ(entry.isOnline(), c.online) << c.json;
        EXPECT_EQ(entry.showFriendState(), c.shown) << c.json;
        EXPECT_EQ(entry.getType(), c.type) << c.json;
    }
    EXPECT_EQ(fromJsonText<FriendData>(R"({"status": "AWAY"})").getStatus(),
              FriendData::OnlineStatus::NONE);

    FriendData made(FriendData::Type::RECEIVED, "Ann", FriendData::OnlineStatus::IDLE);
    const Json written = toJson(made);
    EXPECT_EQ(written["status"], "IDLE");
    EXPECT_EQ(written["type"], "RECEIVED");
    EXPECT_EQ(written["username"], "Ann");
    made.setStatus(FriendData::OnlineStatus::PLAYING);
    EXPECT_TRUE(made.isOnline());

    // 9000000000 does not fit in 32 bits, so this fails if the field or its reading is narrowed.
    const auto withStats =
        fromJsonText<FriendData>(R"({"stats": {"user": 9000000000, "maxAscension": 4}})");
    ASSERT_TRUE(withStats.stats);
    EXPECT_EQ(withStats.stats->user, 9000000000);
    EXPECT_EQ(withStats.stats->maxAscension, 4);
}

TEST(FriendData, LongNamesAreCutByCharacters) {
    struct Case {
        std::string name;
        std::string shown;
    };
    // The limit counts characters, not bytes: 17 stay whole, while 18 become the first 15 plus
    // three dots. A byte count would wrongly cut the 17 two-byte characters, which take 34 bytes.
    const Case cases[] = {
        {"abcdefghijklmnopq", "abcdefghijklmnopq"},    // 17 characters
        {"abcdefghijklmnopqr", "abcdefghijklmno..."},  // 18
        {"", ""},
        {"ééééééééééééééééé", "ééééééééééééééééé"},  // 17 two-byte characters
        {"éééééééééééééééééé", "ééééééééééééééé..."},
    };
    for (const auto& c : cases) {
        FriendData entry;
        entry.username = c.name;
        EXPECT_EQ(entry.getNameTruncated(), c.shown) << c.name;
    }
}

}  // namespace
}  // namespace qm
