/*
 * Turns the stored status and type texts of a friend entry into enum values with fallbacks, and
 * shortens long display names without splitting a UTF-8 character.
 */
#include "core/content/friend_data.h"

namespace qm {
namespace {

bool utf8Continuation(unsigned char c) {
    // Continuation bytes have the bit pattern 10xxxxxx; any other byte starts a character.
    return (c & 0xC0) == 0x80;
}

}  // namespace

FriendData::FriendData(Type t, std::string name, OnlineStatus s)
    : username(std::move(name)), type(enumName(t)), status(enumName(s)) {}

FriendData::OnlineStatus FriendData::getStatus() const {
    return enumFromName<OnlineStatus>(status).value_or(OnlineStatus::NONE);
}

void FriendData::setStatus(OnlineStatus s) {
    status = std::string(enumName(s));
}

bool FriendData::isOnline() const {
    const auto s = getStatus();
    return s == OnlineStatus::ONLINE || s == OnlineStatus::PLAYING;
}

FriendData::Type FriendData::getType() const {
    return enumFromName<Type>(type).value_or(Type::FRIEND);
}

bool FriendData::showFriendState() const {
    return getStatus() != OnlineStatus::NONE && getType() == Type::FRIEND;
}

std::string FriendData::getNameTruncated() const {
    std::size_t characters = 0;
    std::size_t cut = username.size();
    for (std::size_t i = 0; i < username.size(); ++i) {
        if (utf8Continuation(static_cast<unsigned char>(username[i])))
            continue;
        // At the start of the 16th character 15 have been counted, so the cut falls right after
        // the 15th.
        if (characters == TRUNCATED_LENGTH)
            cut = i;
        ++characters;
    }
    // 17 characters stay whole, while 18 become 15 plus three dots.
    if (characters < MAX_NAME_LENGTH)
        return username;
    return username.substr(0, cut) + "...";
}

}  // namespace qm
