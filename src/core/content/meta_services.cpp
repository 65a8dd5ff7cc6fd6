/*
 * Holds one replaceable service per area and supplies the default answers used until a manager is
 * installed. The accessors read a slot that exists once per service type, and the setters fill
 * that same slot, with null bringing back a new default. Most defaults return fixed answers, while
 * pending rewards and recruit progress are read from the session's data.
 */
#include "core/content/meta_services.h"

#include "core/content/cosmetic.h"
#include "core/content/glory_path.h"
#include "core/content/json_tools.h"
#include "core/services/data_store.h"
#include "core/user/user_resources.h"

namespace qm {
namespace {

// Each service type gets its own static, created with the default on first use, so an accessor
// works before any setter has run. The slot is never left null, which lets the accessors
// dereference it unchecked.
template <class S>
std::shared_ptr<S>& slot() {
    static std::shared_ptr<S> service = std::make_shared<S>();
    return service;
}

// Replacing a service releases the slot's hold on the old one, so a reference from an accessor
// must not be kept across a set call.
template <class S>
void install(std::shared_ptr<S> service) {
    slot<S>() = service ? std::move(service) : std::make_shared<S>();
}

}  // namespace

bool CosmeticOwnershipService::hasCosmetic(const Cosmetic& cosmetic) const {
    return cosmetic.preown || cosmetic.isDefault();
}

std::shared_ptr<MonetizationPack> OfferCatalogueService::getMonetizationPack(
    std::string_view) const {
    return nullptr;
}

bool GloryPathSeasonService::hasFinished(std::string_view) const {
    return false;
}
bool GloryPathSeasonService::isNextSeason(std::string_view) const {
    return false;
}
// Together with the two answers above, an unknown path counts as started, not finished and not
// upcoming.
bool GloryPathSeasonService::hasStarted(std::string_view) const {
    return true;
}
StateGloryReward GloryPathSeasonService::getGloryRewardState(const GloryPathReward&, int,
                                                             bool) const {
    return StateGloryReward::Locked;
}

std::shared_ptr<RewardOccurrence> PendingRewardService::getPendingReward(
    std::string_view rewardId) const {
    const auto resources = DataStore::session().GetData<UserResources>();
    // An empty id is turned away before the search, so it cannot match a pending reward whose own
    // id is empty.
    if (!resources || rewardId.empty())
        return nullptr;
    for (const auto& pending : resources->pendingRewards)
        if (pending && pending->rewardId == rewardId)
            return pending;
    return nullptr;
}

bool PendingRewardService::hasPendingReward(std::string_view rewardId) const {
    // Goes through the virtual getPendingReward(), so a service that overrides only that one stays
    // consistent here.
    return getPendingReward(rewardId) != nullptr;
}

// The default claims nothing and calls neither callback.
void PendingRewardService::claimPendingReward(std::shared_ptr<RewardOccurrence>, Success, Error) {}

int RecruitService::getAmountRecruitedReward() const {
    const auto data = DataStore::session().GetData<RecruitmentData>();
    if (!data)
        return 0;
    const std::string last = data->lastMilestone();
    // The first step with the same milestone wins. A missing list and null steps are passed over
    // and end in 0.
    if (const auto steps = JsonTools::getList<RecruitReward>(true))
        for (const auto& step : *steps)
            if (step && step->milestone == last)
                return step->order;
    return 0;
}

std::shared_ptr<Quest> QuestDefinitionService::getQuest(std::string_view) const {
    return nullptr;
}
std::shared_ptr<Reward> QuestDefinitionService::getQuestReward(std::string_view) const {
    return nullptr;
}
std::string QuestDefinitionService::getDescription(const Quest&) const {
    return {};
}
std::string QuestDefinitionService::getCompleteDescription(const Quest&) const {
    return {};
}

CosmeticOwnershipService& MetaServices::cosmetics() {
    return *slot<CosmeticOwnershipService>();
}
OfferCatalogueService& MetaServices::offers() {
    return *slot<OfferCatalogueService>();
}
GloryPathSeasonService& MetaServices::gloryPath() {
    return *slot<GloryPathSeasonService>();
}
PendingRewardService& MetaServices::rewards() {
    return *slot<PendingRewardService>();
}
RecruitService& MetaServices::recruits() {
    return *slot<RecruitService>();
}
QuestDefinitionService& MetaServices::quests() {
    return *slot<QuestDefinitionService>();
}

void MetaServices::setCosmetics(std::shared_ptr<CosmeticOwnershipService> s) {
    install(std::move(s));
}
void MetaServices::setOffers(std::shared_ptr<OfferCatalogueService> s) {
    install(std::move(s));
}
void MetaServices::setGloryPath(std::shared_ptr<GloryPathSeasonService> s) {
    install(std::move(s));
}
void MetaServices::setRewards(std::shared_ptr<PendingRewardService> s) {
    install(std::move(s));
}
void MetaServices::setRecruits(std::shared_ptr<RecruitService> s) {
    install(std::move(s));
}
void MetaServices::setQuests(std::shared_ptr<QuestDefinitionService> s) {
    install(std::move(s));
}

void MetaServices::restoreDefaults() {
    // The type has to be spelled out, because it cannot be deduced from nullptr.
    install<CosmeticOwnershipService>(nullptr);
    install<OfferCatalogueService>(nullptr);
    install<GloryPathSeasonService>(nullptr);
    install<PendingRewardService>(nullptr);
    install<RecruitService>(nullptr);
    install<QuestDefinitionService>(nullptr);
}

}  // namespace qm
