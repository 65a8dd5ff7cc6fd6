/*
 * Keeps the counts, lookups and dates behind a user's resources, inventory and monetization packs.
 * Static queries read the record held by the session, while most member methods work on their own
 * object, which need not be the same one. A change notice goes out after a deduction and after
 * filing in the session, but not from addResource. A pack fetches its terms on the first
 * monetizationPack call; the purchase and amount queries only look at that cached pointer, so
 * their answers depend on whether that call came first.
 */
#include "core/user/user_resources.h"

#include <algorithm>
#include <numeric>

#include "core/services/data_store.h"
#include "core/services/general_utility.h"
#include "core/services/notification_manager.h"
#include "core/user/user.h"
#include "core/user/user_deck.h"
#include "core/user/user_login_status.h"
#include "core/user/user_services.h"
#include "engine/log_console.h"

namespace qm {

namespace {
// Does nothing when there is no notification manager.
void announce(const UserResources& resources) {
    if (auto* bus = NotificationManager::Instance())
        bus->notifyUserResourcesChanged(resources);
}
}  // namespace

int UserResources::getResourceCount(std::string_view name) const {
    const auto it = resources.find(name);
    return it == resources.end() ? 0 : it->second;
}

void UserResources::addResource(std::string_view name, int amount) {
    auto it = resources.find(name);
    // An unknown name starts at 0, so the addition below serves new and existing resources alike.
    if (it == resources.end())
        it = resources.emplace(std::string(name), 0).first;
    it->second = addInt32(it->second, amount);
}

// Takes the whole amount or nothing. With 120 held, 50 leaves 70, 120 leaves 0, and 130 is logged
// and refused with the count unchanged.
bool UserResources::deductResource(std::string_view name, int amount) {
    const std::string head = "Trying to deduct more resources (" + std::to_string(amount) +
                             ") than available for resource " + std::string(name);
    const auto it = resources.find(name);
    if (it == resources.end()) {
        engine::writeLog(engine::LogSeverity::Log, head + ", key not found");
        return false;
    }
    if (it->second < amount) {
        engine::writeLog(engine::LogSeverity::Log,
                         head + ", current amount = " + std::to_string(it->second));
        return false;
    }
    it->second = addInt32(it->second, -amount);
    // Sent after the count has changed, so listeners read the new amount.
    announce(*this);
    return true;
}

void UserResources::addToGameSession() {
    // The session shares this very record; one not held by a shared pointer is stored as a copy.
    auto self = weak_from_this().lock();
    if (!self)
        self = std::make_shared<UserResources>(*this);
    // Filed before the notice, so a listener that asks the session gets this record. When a copy
    // was made, the copy is announced, and later changes to this object do not reach it.
    DataStore::session().UpdateOrAddData(self);
    announce(*self);
}

bool UserResources::validateHasEnough(std::string_view name, int amount) {
    const auto held = DataStore::session().GetData<UserResources>();
    // Without a held record the answer is false even for amount 0; with one, an unknown name
    // counts as 0.
    return held && held->getResourceCount(name) >= amount;
}

std::shared_ptr<RewardOccurrence> UserResources::checkForVersusReward() {
    const auto held = DataStore::session().GetData<UserResources>();
    return held ? held->getPendingRewardByKey(RewardOccurrence::VERSUS_REWARD_KEY) : nullptr;
}

std::shared_ptr<RewardOccurrence> UserResources::getPendingRewardByKey(std::string_view key) const {
    for (const auto& pending : pendingRewards)
        if (pending && pending->rewardKey == key)
            return pending;
    return nullptr;
}

// Returns the matches in list order; they are the same shared objects that the pending list holds.
std::vector<std::shared_ptr<RewardOccurrence>> UserResources::getPendingRewards(
    std::string_view idPrefix, std::string_view key) const {
    std::vector<std::shared_ptr<RewardOccurrence>> out;
    for (const auto& pending : pendingRewards)
        if (pending && pending->matchesPrefix(idPrefix, key))
            out.push_back(pending);
    return out;
}

// Removes only the first match, the one getPendingRewardByKey returns, so further rewards with the
// same key stay pending.
void UserResources::removePendingReward(std::string_view key) {
    const auto it =
        std::find_if(pendingRewards.begin(), pendingRewards.end(),
                     [&](const auto& pending) { return pending && pending->rewardKey == key; });
    if (it != pendingRewards.end())
        pendingRewards.erase(it);
}

// Unlike removal by key, this drops each entry with the id.
void UserResources::removePendingRewardId(std::string_view id) {
    std::erase_if(pendingRewards,
                  [&](const auto& pending) { return pending && pending->rewardId == id; });
}

std::shared_ptr<UserChampion> UserInventory::GetUserChampion(std::string_view id) const {
    // Keeps an empty id from matching a champion whose own id is empty.
    if (id.empty())
        return nullptr;
    for (const auto& owned : userChampions)
        if (owned && owned->id() == id)
            return owned;
    return nullptr;
}

std::shared_ptr<UserChampion> UserInventory::GetUserChampionByNameIgnoreCase(
    std::string_view name) const {
    if (name.empty())
        return nullptr;
    for (const auto& owned : userChampions) {
        if (!owned)
            continue;
        const auto card = owned->card();
        // A champion without a card has no name to compare and is skipped.
        if (card && GeneralUtility::EqualsTextPlatformDependent(card->name, name))
            return owned;
    }
    return nullptr;
}

std::shared_ptr<UserChampion> UserInventory::getSelectedChampionOrDefender() const {
    if (userChampions.empty())
        return nullptr;
    if (const auto deck = UserServices::collection().getSelectedDeck()) {
        // The champions manager answers from the session's inventory.
        if (const auto inventory = DataStore::session().GetData<UserInventory>())
            if (auto owned = inventory->GetUserChampion(deck->championId))
                return owned;
    }
    // Reached when no deck is selected or its champion is not in the session's inventory. The
    // fallback comes from this object's own list.
    return userChampions.front();
}

int UserInventory::getAmountOfPacksOwned(std::string_view packId) const {
    const auto it = packs.find(packId);
    return it == packs.end() ? 0 : it->second;
}

int UserInventory::getTotalPacksCount() const {
    int total = 0;
    for (const auto& [id, count] : packs)
        total = addInt32(total, count);
    return total;
}

// A null answer is not kept as final: the next call asks the item service again.
std::shared_ptr<const OfferTerms> UserMonetizationPack::monetizationPack() {
    if (!_pack)
        _pack = UserServices::items().getMonetizationPack(monetizationPackId);
    return _pack;
}

// Converts both dates once, using the clock difference known at that moment. A later status push
// does not move them, so the difference should be set before the first call.
void UserMonetizationPack::InitDates() {
    if (datesInitialized)
        return;
    _createdOnDate = UserLoginStatus::clientDate(createdOn);
    // With an expiry of 0 or less, _expiresOnDate keeps its initial value.
    if (expiresOn > 0)
        _expiresOnDate = UserLoginStatus::clientDate(expiresOn);
    datesInitialized = true;
}

DateTime UserMonetizationPack::validCreatedOnDate() {
    InitDates();
    return _createdOnDate;
}

DateTime UserMonetizationPack::validExpiresOnDate() {
    InitDates();
    if (!isExpirable())
        return _expiresOnDate;
    // A session offset of 3600 seconds moves the end one hour earlier.
    return DateUtils::add(_expiresOnDate, -TimeSpan::of(0, 0, 0, User::sessionTimeOffsetSeconds()));
}

bool UserMonetizationPack::canPurchaseAgain() const {
    // Until the terms are loaded, buying is not ruled out.
    if (!_pack)
        return true;
    const int max = _pack->maxPurchases();
    // A maximum of 0 or less means no limit. With a maximum of 3, two purchases allow another and
    // three do not.
    return max <= 0 || purchased < max;
}

// A maximum of 3 with one purchase leaves 2. The result is also 0 while the terms are not loaded,
// so 0 alone does not mean the pack is used up.
int UserMonetizationPack::getAmountPurchaseLeft() const {
    return _pack ? addInt32(_pack->maxPurchases(), -purchased) : 0;
}

int UserMonetizationPack::getMaxPurchase() const {
    return _pack ? _pack->maxPurchases() : 0;
}

double UserMonetizationPack::getAmount(std::string_view resource) const {
    // Terms that are not loaded, have no monetization or carry no reward all count as 0.
    if (!_pack || !_pack->hasMonetization() || !_pack->reward())
        return 0;
    // The consolidation cache lives in the reward; reading it does not change the offer.
    auto& reward = const_cast<Reward&>(*_pack->reward());
    return reward.getResource(resource);
}

}  // namespace qm
