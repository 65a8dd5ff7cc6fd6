/*
 * Turns the session's flat list of news entries into the lists the popup and the header use.
 * Reading starts at getNews, which drops null entries, so the later steps use entries unchecked.
 * The sorted list and the unviewed check both build on the group filter and so agree on which
 * entries count. The returned vectors share their entries with the session, so a flag set on one
 * is seen by later calls.
 */
#include "modes/news/news_manager.h"

#include <algorithm>

#include "core/content/record_mapping.h"
#include "core/content/popup_definition.h"
#include "core/services/data_store.h"
#include "core/text/unicode_text.h"
#include "core/services/user_prefs.h"
#include "core/user/reward.h"
#include "net/requests/progression_requests.h"
#include "progression/rewards_manager.h"
#include "shell/asset_manager.h"

namespace qm {

namespace {
bool isWebAddress(const std::string& address) {
    const std::string lower = text::toLower(address);
    return lower.starts_with("http://") || lower.starts_with("https://");
}
}  // namespace

NewsManager::News NewsManager::getNews() {
    News news;
    if (const auto list = DataStore::session().GetData<JsonList<PopupDefinition>>())
        for (const auto& entry : *list)
            if (entry)
                news.push_back(entry);
    return news;
}

NewsManager::News NewsManager::getNewsFilterByGroup() {
    const News all = getNews();
    News grouped;
    News ungrouped;
    std::vector<std::string> seen;
    for (const auto& entry : all) {
        if (entry->group.empty()) {
            ungrouped.push_back(entry);
            continue;
        }
        if (std::ranges::find(seen, entry->group) != seen.end())
            continue;
        // Marked as seen before the group is judged, so a dropped group is not brought back by a
        // later member. With a1 and a2 both claimed and a1 expiring on collection, neither is
        // listed. Only the first member's expiresWhenCollected is read.
        seen.push_back(entry->group);
        // A group that expires on collection goes once all its members are claimed.
        const bool open = std::ranges::any_of(all, [&](const auto& member) {
            return member->group == entry->group && !member->claimed;
        });
        if (!entry->expiresWhenCollected || open)
            grouped.push_back(entry);
    }
    grouped.insert(grouped.end(), ungrouped.begin(), ungrouped.end());
    return grouped;
}

NewsManager::News NewsManager::getNewsSortedAndFilterByGroup() {
    News news = getNewsFilterByGroup();
    // Unviewed entries dated 100 and 500 and a viewed one dated 900 come out as 500, 100, 900. The
    // sort is stable, so equal entries keep the filter's order, grouped before ungrouped.
    std::ranges::stable_sort(news, [](const auto& a, const auto& b) {
        if (a->viewed != b->viewed)
            return !a->viewed;
        return a->fromDate > b->fromDate;
    });
    return news;
}

NewsManager::News NewsManager::getNewsOfGroup(const std::string& group) {
    News members;
    // An empty name marks an ungrouped entry; without this check it would return all the ungrouped
    // ones as if they were a group.
    if (group.empty())
        return members;
    for (const auto& entry : getNews())
        if (entry->group == group)
            members.push_back(entry);
    return members;
}

bool NewsManager::hasNotViewedNews() {
    return std::ranges::any_of(getNewsFilterByGroup(), [](const auto& e) { return !e->viewed; });
}

void NewsManager::viewNews(const std::shared_ptr<PopupDefinition>& entry) {
    NewsService::sendMarkNewsViewedMessage(entry);
}

std::vector<std::string> NewsManager::bannersToPreload() {
    std::vector<std::string> addresses;
    for (const auto& entry : getNews()) {
        std::string address = entry->getImage();
        if (isWebAddress(address))
            addresses.push_back(std::move(address));
    }
    return addresses;
}

void NewsManager::preloadImageBanners() {
    for (const auto& address : bannersToPreload())
        AssetManager::loadSpriteFromURI(address);
}

void NewsManager::claimReward(const std::shared_ptr<PopupDefinition>& entry,
                              std::function<void()> onSuccess) {
    // A null entry sends nothing, and onSuccess is not called.
    if (!entry)
        return;
    if (entry->key == RewardOccurrence::VERSUS_REWARD_KEY) {
        RewardsManager::claimPendingReward(entry->rewardId, entry->key, std::move(onSuccess), {});
        return;
    }
    NewsService::sendClaimNewsMessage(entry, std::move(onSuccess));
}

bool NewsManager::isUnlockedClaim(const PopupDefinition& entry) {
    // The key must be built the same way as in unlockClaim. An id never stored does not read as 1,
    // so its claim counts as locked.
    return UserPrefs::GetInt(std::string(CLAIM_UNLOCK_PREFIX) + entry.idString) == 1;
}

void NewsManager::unlockClaim(const PopupDefinition& entry) {
    UserPrefs::SetInt(std::string(CLAIM_UNLOCK_PREFIX) + entry.idString, 1);
    UserPrefs::Save();
}

}  // namespace qm
