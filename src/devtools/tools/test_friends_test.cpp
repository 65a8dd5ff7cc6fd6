// The fake friend lists: who is in which list, with which status.
#include "devtools/tools/test_friends.h"

#include <gtest/gtest.h>

#include <set>

#include "modes/social/social_friends_manager.h"

namespace qm {
namespace {

TEST(TestFriends, FillsEachListWithItsNamesAndStatuses) {
    using Type = FriendData::Type;
    using Status = FriendData::OnlineStatus;
    // The lists are global and setTestData() appends, so leftovers would break the exact
    // comparison of names below.
    for (Type type : {Type::FRIEND, Type::SENT, Type::RECEIVED, Type::RECENT_PLAYED})
        SocialFriendsManager::getFriends(type).clear();
    TestFriends::setTestData();

    struct Case {
        Type type;
        std::vector<std::string> names;
        Status status;
    };
    // Both ends are included: from 0 to 9 gives ten names.
    const auto named = [](const char* stem, int from, int to) {
        std::vector<std::string> out;
        for (int i = from; i <= to; ++i)
            out.push_back(stem + std::to_string(i));
        return out;
    };
    std::vector<std::string> friends = named("Bob ", 0, 9);
    for (const auto& will : named("Will ", 0, 9))
        friends.push_back(will);
    // ONLINE in the FRIEND case applies to the Bobs; the loop below expects OFFLINE for names that
    // start with "Will ".
    const Case cases[] = {{Type::FRIEND, friends, Status::ONLINE},
                          {Type::RECEIVED, named("Mark ", 0, 4), Status::ONLINE},
                          {Type::SENT, named("Tom ", 0, 4), Status::ONLINE},
                          {Type::RECENT_PLAYED, named("JPlayed ", 1, 4), Status::ONLINE}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        std::vector<std::string> names;
        for (const auto& f : SocialFriendsManager::getFriends(c.type)) {
            names.push_back(f->username);
            const bool will = f->username.rfind("Will ", 0) == 0;
            EXPECT_EQ(f->getStatus(), will ? Status::OFFLINE : c.status) << f->username;
        }
        // Comparing vectors checks the order too: Bob 0 to Bob 9 must come before Will 0 to Will
        // 9.
        EXPECT_EQ(names, c.names);
    }
    // A set drops duplicates, so two friends with the same id, or with an empty one, would leave
    // fewer than 20 entries.
    std::set<std::string> ids;
    for (const auto& f : SocialFriendsManager::getFriends(Type::FRIEND))
        ids.insert(f->userId);
    EXPECT_EQ(ids.size(), 20u) << "every friend has its own id";
    EXPECT_EQ(SocialFriendsManager::getFriends(Type::SENT).front()->userId, "")
        << "requests carry no user id";
    // Emptied again so that later tests in the same process do not start with these entries.
    for (Type type : {Type::FRIEND, Type::SENT, Type::RECEIVED, Type::RECENT_PLAYED})
        SocialFriendsManager::getFriends(type).clear();
}

}  // namespace
}  // namespace qm
