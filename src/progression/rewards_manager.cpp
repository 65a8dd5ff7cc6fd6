/*
 * Finds pending rewards in the session's UserResources, sends their claims through WSController
 * and opens the reward view through ProgressionHooks. The resources are fetched afresh for each
 * operation, so nothing is cached here and the pendingRewards list is the shared state. Claims
 * that start from a pending entry take it out of that list first and send the request afterwards,
 * which keeps the same entry from being found again while the request is under way. RewardsService
 * puts an object interface over the static functions and adapts the error callback.
 */
#include "progression/rewards_manager.h"

#include <algorithm>

#include "core/content/json_enum.h"
#include "core/services/data_store.h"
#include "core/services/logger.h"
#include "core/services/notification_manager.h"
#include "core/services/utf8.h"
#include "core/text/text_manager.h"
#include "core/user/user_resources.h"
#include "net/ws_controller.h"
#include "progression/progression_hooks.h"

namespace qm {
namespace {

constexpr std::string_view kPrefix = "RewardsManager";

std::shared_ptr<UserResources> resources() {
    return DataStore::session().GetData<UserResources>();
}

// A null key means that any key will do, which differs from an empty key, since that has to match
// exactly. The first match in list order wins: with entries (a, k1) and (a, k2), the id a alone
// gives k1, and a with k2 gives the second. An empty id matches nothing.
std::shared_ptr<RewardOccurrence> findPending(std::string_view id, const std::string_view* key) {
    const auto held = resources();
    if (!held || id.empty())
        return nullptr;
    for (const auto& pending : held->pendingRewards)
        if (pending && !pending->rewardId.empty() && pending->rewardId == id &&
            (!key || pending->rewardKey == *key))
            return pending;
    return nullptr;
}

}  // namespace

std::shared_ptr<RewardOccurrence> RewardsManager::getPendingReward(std::string_view id) {
    return findPending(id, nullptr);
}

std::shared_ptr<RewardOccurrence> RewardsManager::getPendingReward(std::string_view id,
                                                                   std::string_view rewardKey) {
    return findPending(id, &rewardKey);
}

bool RewardsManager::hasPendingReward(std::string_view id) {
    return getPendingReward(id) != nullptr;
}

void RewardsManager::removePendingReward(const RewardOccurrence& reward) {
    if (const auto held = resources())
        held->removePendingRewardId(reward.rewardId);
}

// Takes the pointer by value, so the occurrence stays alive for the lines that read its id and key
// even after the list has let go of it.
void RewardsManager::claimPendingReward(std::shared_ptr<RewardOccurrence> reward,
                                        Success notifySuccess, Error notifyError) {
    if (!reward) {
        Logger::error(kPrefix, "claimPendingReward without a pending reward sends nothing");
        return;
    }
    removePendingReward(*reward);
    claimPendingReward(reward->rewardId, reward->rewardKey, std::move(notifySuccess),
                       std::move(notifyError));
    // Posted as soon as the request has been passed on, without waiting for the reply; code that
    // needs the server's result has to use the callbacks.
    NotificationManager::post(NotificationManager::CLAIMED_RECRUIT_REWARD);
}

// Sends the claim without touching the pending list, so removal is up to the caller. Without a
// controller only a log entry is made, and neither callback runs.
void RewardsManager::claimPendingReward(const std::string& rewardId, const std::string& rewardKey,
                                        Success notifySuccess, Error notifyError) {
    WSController* controller = WSController::Instance();
    if (!controller) {
        Logger::error(kPrefix, "claim {0} not sent: no request controller", rewardId);
        return;
    }
    controller->claimPendingReward(rewardId, rewardKey, std::move(notifySuccess),
                                   std::move(notifyError));
}

// The registration reward comes first, and the recruitment reward is tried only if there was none.
// One call thus opens one dialog at most, and a second reward waits for the next call.
bool RewardsManager::checkShowPendingLoginRewardDialog() {
    if (checkShowPendingLoginRewardDialog(REGISTRATION_REWARD_ID,
                                          RewardOccurrence::REGISTRATION_REWARD_KEY))
        return true;
    return checkShowPendingLoginRewardDialog(RECRUITMENT_REWARD_ID, RECRUITMENT_REWARD_KEY);
}

bool RewardsManager::checkShowPendingLoginRewardDialog(std::string_view id,
                                                       std::string_view rewardKey) {
    const auto held = resources();
    if (!held)
        return false;
    auto entry = getPendingReward(id, rewardKey);
    if (!entry)
        return false;
    // The entry found leaves the list, not merely the first of its key: with two entries of one
    // key the other one would be claimed twice and this one never.
    std::erase(held->pendingRewards, entry);
    const std::string key = utf8::toLower(entry->rewardKey);
    // The callback holds its own reference to the entry, which is no longer in the list at this
    // point. The key is in lower case because it completes the text keys: "Abc" gives
    // pending_title_abc and pending_body_abc.
    ProgressionHooks::current().openView(
        ProgressionViews::REWARD_ITEM, [entry, key](const OpenedView& view) {
            if (view.rewardItem) {
                view.rewardItem->init(entry->reward, nullptr, "pending_title_" + key,
                                      "pending_body_" + key);
                if (entry->reward && entry->reward->hasReward(ItemType::CardPack, nullptr))
                    view.rewardItem->showOpenPackButton();
            }
            // Stands outside the check for rewardItem, so the claim is sent even if the view
            // offers no such part. The overload with two strings is the right one here, because
            // the entry has already left the list.
            claimPendingReward(entry->rewardId, entry->rewardKey, nullptr, nullptr);
        });
    return true;
}

// The title is passed as a text key, but the body is finished text, as the overload below shows by
// formatting it first.
void RewardsManager::showRewardedItem(std::shared_ptr<Reward> reward, const std::string& titleKey,
                                      const std::string& body) {
    ProgressionHooks::current().openView(
        ProgressionViews::REWARD_ITEM, [reward, titleKey, body](const OpenedView& view) {
            if (view.rewardItem)
                view.rewardItem->initWithDynamicTitle(reward, nullptr, titleKey, body);
        });
}

void RewardsManager::showRewardedItem(std::shared_ptr<Reward> reward) {
    if (!reward)
        return;
    // The first item alone decides the wording, so a reward with several items is described by the
    // type of its first one. Without a usable first item no view opens.
    const auto items = reward->getItems(nullptr);
    if (items.empty() || !items.front())
        return;
    // Lower case is applied twice: to the enum name, to form the text key, and to the translated
    // word that goes into the body.
    const std::string kind = utf8::toLower(TextManager::getText(
        "item_type_" + utf8::toLower(enumName(items.front()->itemType))));
    const std::string body = TextManager::getText("general_reward_popup_body_new", FormatArgs{kind});
    showRewardedItem(std::move(reward), "general_reward_popup_title", body);
}

// Returns the first reward of the given type, and null for a missing list or when none matches.
std::shared_ptr<Reward> RewardsManager::getRewardFrom(
    Reward::FromType type, const std::vector<std::shared_ptr<Reward>>* rewards) {
    if (!rewards)
        return nullptr;
    for (const auto& reward : *rewards)
        if (reward && reward->getFromType() == type)
            return reward;
    return nullptr;
}

bool RewardsService::hasPendingReward(std::string_view rewardId) const {
    return RewardsManager::hasPendingReward(rewardId);
}

std::shared_ptr<RewardOccurrence> RewardsService::getPendingReward(
    std::string_view rewardId) const {
    return RewardsManager::getPendingReward(rewardId);
}

void RewardsService::claimPendingReward(std::shared_ptr<RewardOccurrence> reward, Success success,
                                        PendingRewardService::Error error) {
    RewardsManager::Error onError;
    // The claim reports only a text, while the service's callback also expects a number, so 0 is
    // passed. An empty callback is left unwrapped, as the wrapper would look like a set handler
    // and then call an empty one.
    if (error)
        onError = [error = std::move(error)](const std::string& text) { error(text, 0); };
    RewardsManager::claimPendingReward(std::move(reward), std::move(success), std::move(onError));
}

}  // namespace qm
