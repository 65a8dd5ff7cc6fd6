/*
 * Joins the session's recruitment record with the content's reward steps: the record's last
 * milestone picks the step whose order says how far the player has come. The static state lets a
 * load through only from Start, and a small service class passes the manager's answer on to the
 * content records.
 */
#include "modes/social/recruit_friend_manager.h"

#include "core/content/glory_path.h"
#include "core/content/json_tools.h"
#include "core/content/meta_services.h"
#include "core/services/data_store.h"
#include "core/services/logger.h"
#include "net/requests/recruit_friend_service.h"

namespace qm {

namespace {
class InstalledRecruitService : public RecruitService {
  public:
    int getAmountRecruitedReward() const override {
        return RecruitFriendManager::getAmountRecruitedReward();
    }
};
}  // namespace

void RecruitFriendManager::loadRecruitmentData() {
    if (_state != State::Start)
        return;
    // Data that is already in the session needs no request.
    if (getRecruitmentData()) {
        _state = State::Ready;
        return;
    }
    // Set before sending, so that a callback run during the call is not overwritten with
    // LoadingData.
    _state = State::LoadingData;
    RecruitFriendService::sendRecruitFriendServiceMessage([] { _state = State::Ready; });
}

std::shared_ptr<RecruitmentData> RecruitFriendManager::getRecruitmentData() {
    return DataStore::session().GetData<RecruitmentData>();
}

std::vector<std::shared_ptr<RecruitReward>> RecruitFriendManager::getRecruitFriend() {
    std::vector<std::shared_ptr<RecruitReward>> steps;
    if (const auto list = JsonTools::getList<RecruitReward>(true))
        for (const auto& step : *list)
            if (step && step->order != 0)
                steps.push_back(step);
    return steps;
}

// If two steps share a milestone, the first in content order wins.
std::shared_ptr<RecruitReward> RecruitFriendManager::getRecruitRewardByMilestone(
    const std::string& milestone) {
    for (const auto& step : getRecruitFriend())
        if (step->milestone == milestone)
            return step;
    return nullptr;
}

// A last milestone matching the step of order 3 gives 3. As steps of order 0 are filtered out, 0
// can only mean no match.
int RecruitFriendManager::getAmountRecruitedReward() {
    const auto data = getRecruitmentData();
    if (!data)
        return 0;
    const auto step = getRecruitRewardByMilestone(data->lastMilestone());
    return step ? step->order : 0;
}

bool RecruitFriendManager::hasRewardForClaim() {
    for (const auto& step : getRecruitFriend())
        if (step->hasRewardToClaim())
            return true;
    return false;
}

std::string RecruitFriendManager::getRecruitURL() {
    const auto data = getRecruitmentData();
    if (!data) {
        Logger::error("RecruitFriendManager", "get recruit url is empty");
        return {};
    }
    return data->url;
}

// Leaves the state as it is.
void RecruitFriendManager::resetData() {
    DataStore::session().RemoveData<RecruitmentData>();
}

void RecruitFriendManager::installService() {
    MetaServices::setRecruits(std::make_shared<InstalledRecruitService>());
}

}  // namespace qm
