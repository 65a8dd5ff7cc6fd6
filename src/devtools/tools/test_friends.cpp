/*
 * Fills the lists of SocialFriendsManager with made-up people. Confirmed friends go through the
 * manager's addFriend, while requests and recently played users are pushed straight into the list
 * that getFriends gives out. Friends and recent users come from createFriend and so have a random
 * id; requests are constructed directly and have none. Nothing is cleared first, so a second call
 * appends the requests and recent users again.
 */
#include "devtools/tools/test_friends.h"

#include <cstdio>
#include <random>

#include "modes/social/social_friends_manager.h"

namespace qm {
namespace {

// A version-4 GUID in its text form.
std::string newGuid() {
    // Static, so it is seeded once and later ids continue the same sequence.
    static std::mt19937_64 random{std::random_device{}()};
    const std::uint64_t a = random(), b = random();
    // 32 hex digits, four hyphens and the terminating zero.
    char text[37];
    // The third group is the version digit 4 and 12 random bits. The fourth puts 14 random bits
    // under 0x8000, which fixes the variant bits to 10, so it starts with 8, 9, a or b.
    std::snprintf(text, sizeof text, "%08x-%04x-4%03x-%04x-%012llx",
                  static_cast<unsigned>(a >> 32), static_cast<unsigned>((a >> 16) & 0xFFFF),
                  static_cast<unsigned>(a & 0xFFF),
                  static_cast<unsigned>(0x8000 | ((b >> 48) & 0x3FFF)),
                  static_cast<unsigned long long>(b & 0xFFFFFFFFFFFFull));
    return text;
}

}  // namespace

std::shared_ptr<FriendData> TestFriends::createFriend(const std::string& name,
                                                      FriendData::OnlineStatus status) {
    auto made = std::make_shared<FriendData>(FriendData::Type::FRIEND, name, status);
    made->userId = newGuid();
    return made;
}

void TestFriends::addFriend(const std::string& name, FriendData::OnlineStatus status) {
    SocialFriendsManager::addFriend(createFriend(name, status), FriendData::Type::FRIEND);
}

void TestFriends::setTestData() {
    using Status = FriendData::OnlineStatus;
    using Type = FriendData::Type;
    for (int i = 0; i < 10; ++i)
        addFriend("Bob " + std::to_string(i), Status::ONLINE);
    for (int i = 0; i < 10; ++i)
        addFriend("Will " + std::to_string(i), Status::OFFLINE);
    for (int i = 0; i < 5; ++i)
        SocialFriendsManager::getFriends(Type::RECEIVED)
            .push_back(std::make_shared<FriendData>(Type::RECEIVED, "Mark " + std::to_string(i),
                                                    Status::ONLINE));
    for (int i = 0; i < 5; ++i)
        SocialFriendsManager::getFriends(Type::SENT)
            .push_back(std::make_shared<FriendData>(Type::SENT, "Tom " + std::to_string(i),
                                                    Status::ONLINE));
    for (int i = 1; i <= 4; ++i)
        SocialFriendsManager::getFriends(Type::RECENT_PLAYED)
            .push_back(createFriend("JPlayed " + std::to_string(i), Status::ONLINE));
}

}  // namespace qm
