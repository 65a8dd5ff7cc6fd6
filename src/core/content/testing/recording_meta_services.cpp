/*
 * Stands in for the managers behind MetaServices by answering from public tables that a test
 * fills. After `install()` one shared object serves all five slots, so a change to a table shows
 * at once in later calls. Claiming a reward is the one operation here that also touches the
 * session and the call log.
 */
#include "core/content/testing/recording_meta_services.h"

#include "core/content/cosmetic.h"
#include "core/services/data_store.h"
#include "core/user/user_resources.h"
#include "core/user/user_services.h"

namespace qm {

void RecordingMetaServices::install() {
    // The object must already be owned by a shared_ptr; otherwise `shared_from_this` throws
    // std::bad_weak_ptr.
    auto self = shared_from_this();
    MetaServices::setCosmetics(self);
    MetaServices::setOffers(self);
    MetaServices::setGloryPath(self);
    MetaServices::setRewards(self);
    MetaServices::setRecruits(self);
}

bool RecordingMetaServices::hasCosmetic(const Cosmetic& cosmetic) const {
    return CosmeticOwnershipService::hasCosmetic(cosmetic) ||
           ownedCosmetics.count(cosmetic.idString) != 0;
}

std::shared_ptr<MonetizationPack> RecordingMetaServices::getMonetizationPack(
    std::string_view id) const {
    const auto it = offers.find(id);
    return it == offers.end() ? nullptr : it->second;
}

bool RecordingMetaServices::hasFinished(std::string_view id) const {
    const auto it = seasons.find(id);
    return it != seasons.end() && it->second.finished;
}

bool RecordingMetaServices::isNextSeason(std::string_view id) const {
    const auto it = seasons.find(id);
    return it != seasons.end() && it->second.next;
}

bool RecordingMetaServices::hasStarted(std::string_view id) const {
    const auto it = seasons.find(id);
    // An unlisted season counts as started, whereas it counts as neither finished nor next.
    return it == seasons.end() || it->second.started;
}

StateGloryReward RecordingMetaServices::getGloryRewardState(const GloryPathReward& step, int,
                                                            bool premium) const {
    // Step 100 on the premium track is looked up as "100-p", on the free track as "100-f".
    const auto it = stepStates.find(std::to_string(step.glory) + (premium ? "-p" : "-f"));
    return it == stepStates.end() ? StateGloryReward::Locked : it->second;
}

// The pending id is removed before `success` runs, so the callback already sees the updated
// resources. A null reward is neither logged nor reported.
void RecordingMetaServices::claimPendingReward(std::shared_ptr<RewardOccurrence> reward,
                                               Success success, Error) {
    if (!reward)
        return;
    ManagerCallLog::record("RewardsManager.claimPendingReward(" + reward->rewardId + ")");
    if (auto resources = DataStore::session().GetData<UserResources>())
        resources->removePendingRewardId(reward->rewardId);
    if (success)
        success();
}

}  // namespace qm
