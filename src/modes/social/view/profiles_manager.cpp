/*
 * Builds UserProfile objects from two sources, the session's data and champions or a friend's list
 * entry, and brings both to the same form. Arena points become a rank order on the way, so readers
 * of a profile never handle points. Both builders also store their result in one static pointer,
 * which lastProfile returns.
 */
#include "modes/social/view/profiles_manager.h"

#include <algorithm>
#include <charconv>

#include "core/content/friend_data.h"
#include "core/content/mode_records.h"
#include "core/services/data_store.h"
#include "core/user/user_champion.h"
#include "core/user/user_resources.h"
#include "market/champions_manager.h"

namespace qm {

namespace {

// Whole decimal text only: anything else (blank, sign-less garbage, overflow) is 0.
std::int64_t parseUserId(const std::string& text) {
    std::int64_t id = 0;
    const char* end = text.data() + text.size();
    // from_chars stops at the first character it can't use, so "12a" ends before the "a" and gives
    // 0, while "-5" is read whole.
    const auto [ptr, ec] = std::from_chars(text.data(), end, id);
    return ec == std::errc() && ptr == end ? id : 0;
}

// Turns points into the order of the rank that holds them; 0 when there is no such rank.
int rankOrder(int rankPoints) {
    const auto rank = ArenaRank::getChampionRank(rankPoints);
    return rank ? rank->order : 0;
}

}  // namespace

std::shared_ptr<UserProfile> ProfilesManager::getProfileUser() {
    auto profile = std::make_shared<UserProfile>();
    profile->stats = std::make_shared<UserStats>();
    if (const auto user = DataStore::session().GetData<User>()) {
        profile->userName = user->getNickNameTruncated();
        profile->userId = user->id;
    }
    if (const auto inventory = DataStore::session().GetData<UserInventory>())
        profile->favoriteBadge = inventory->favoriteBadge;
    for (const auto& champion : ChampionsManager::getUserChampions()) {
        if (!champion)
            continue;
        // Each maximum is taken separately, so ascension and rank may come from different
        // champions.
        profile->stats->maxAscension = std::max(profile->stats->maxAscension, champion->level);
        profile->stats->maxArenaRank =
            std::max(profile->stats->maxArenaRank, rankOrder(champion->rankPoints));
    }
    _userProfile = profile;
    return profile;
}

std::shared_ptr<UserProfile> ProfilesManager::getProfileFriend(const FriendData* friendData) {
    auto profile = std::make_shared<UserProfile>();
    profile->stats = std::make_shared<UserStats>();
    if (friendData) {
        profile->userName = friendData->getNameTruncated();
        profile->userId = parseUserId(friendData->userId);
        profile->favoriteBadge = friendData->favoriteBadge;
        if (friendData->stats) {
            // The same field name holds points in the friend's stats and a rank order in the
            // profile, hence the conversion; ascension is copied as it is.
            profile->stats->maxArenaRank = rankOrder(friendData->stats->maxArenaRank);
            profile->stats->maxAscension = friendData->stats->maxAscension;
        }
    }
    _userProfile = profile;
    return profile;
}

}  // namespace qm
