/*
 * Works out which steps a reward season has, when it runs, and what state a step is in for the
 * player. A path fills in what it derives on first use: its converted dates, the extra prologue
 * step and the progress data. The normal and bonus parts are both cut from the list that
 * getRewards returns, so they agree on the steps. Claim states come from the managers behind
 * MetaServices; the steps themselves store none.
 */
#include "core/content/glory_path.h"

#include <algorithm>

#include "core/content/client_clock.h"
#include "core/content/meta_services.h"
#include "core/content/record_json.h"
#include "core/services/date_utils.h"
#include "core/services/logger.h"
#include "core/text/text_manager.h"

namespace qm {

QM_RECORD_DEFINE(RewardProgress)
QM_RECORD_DEFINE(GloryPathReward)
QM_RECORD_DEFINE(GloryPath)
QM_RECORD_DEFINE(RecruitReward)

StateGloryReward RewardProgress::getState(int, bool) const {
    return StateGloryReward::Locked;
}

void RewardProgress::claim(std::function<void()>) {}

StateGloryReward GloryPathReward::getState(int stepAmount, bool premium) const {
    return MetaServices::gloryPath().getGloryRewardState(*this, stepAmount, premium);
}

std::string GloryPath::nameTranslate() const {
    return TextManager::getText(nameKey);
}

std::string GloryPath::subtitle() const {
    return TextManager::getText(subtitleKey);
}

std::string GloryPath::getRewardId(const GloryPathReward& step, bool premium) const {
    // Only the glory threshold tells the steps of one path apart here, so two steps with the same
    // threshold would share an id. With idString "s5" and glory 300, the premium id is "s5-300-p".
    return idString + "-" + std::to_string(step.glory) + "-" + (premium ? "p" : "f");
}

void GloryPath::InitDates() const {
    _validDateFrom = ClientClock::clientDate(startDate);
    _validDateTo = ClientClock::clientDate(endDate);
    hasBeenInitialized = true;
}

DateTime GloryPath::validDateFrom() const {
    if (!hasBeenInitialized)
        InitDates();
    return _validDateFrom;
}

DateTime GloryPath::validDateTo() const {
    if (!hasBeenInitialized)
        InitDates();
    return _validDateTo;
}

TimeSpan GloryPath::getTimeRemind() const {
    return DateUtils::subtract(validDateTo(), DateUtils::localNow());
}

bool GloryPath::isStarted(const DateTime& now) const {
    // A path without a start date counts as started, and testing that first means no date is
    // converted for it.
    return startDate <= 0 || ClientClock::isLater(now, validDateFrom());
}

bool GloryPath::isFinished(const DateTime& now) const {
    // A path without an end date counts as finished, not as endless.
    return endDate <= 0 || ClientClock::isLater(now, validDateTo());
}

GloryPath::Steps& GloryPath::getRewards() {
    if (prologue && !addedUnlockSeasons) {
        auto unlock = std::make_shared<Reward>();
        unlock->unlockSeasons = true;
        auto step = std::make_shared<GloryPathReward>();
        // A prologue without steps (broken content) starts its unlock step from zero.
        const GloryPathReward* last = rewards.empty() ? nullptr : rewards.back().get();
        // After a last step of order 20 and glory 2000, the new one gets 21 and 2100. A null last
        // entry is treated like an empty list and gives 1 and 100.
        step->order = (last ? last->order : 0) + 1;
        step->glory = (last ? last->glory : 0) + 100;
        step->setReward(std::move(unlock));
        rewards.push_back(std::move(step));
        // The flag goes through fields() together with the steps, so a path written out and read
        // back does not gain a second unlock step.
        addedUnlockSeasons = true;
    }
    return rewards;
}

GloryPath::Steps GloryPath::getNormalRewards() {
    Steps& steps = getRewards();
    if (startBonus == 0)
        return steps;
    // startBonus is 1-based, so 8 on a path of 10 steps leaves 7 normal ones. Values below 1 are
    // caught before the cast, because a negative number would wrap to a huge size. The upper bound
    // turns 9 on a path of 3 steps into 3.
    const auto count = std::clamp<std::size_t>(
        startBonus < 1 ? 0 : static_cast<std::size_t>(startBonus - 1), 0, steps.size());
    return Steps(steps.begin(), steps.begin() + static_cast<std::ptrdiff_t>(count));
}

std::optional<GloryPath::Steps> GloryPath::getBonusRewards() {
    if (startBonus <= 0 || rewards.empty())
        return std::nullopt;
    Steps& steps = getRewards();
    // A start past the end gives an empty list, not nullopt: startBonus 9 with 3 steps makes from
    // 3, which is the end.
    const auto from = std::min(static_cast<std::size_t>(startBonus - 1), steps.size());
    return Steps(steps.begin() + static_cast<std::ptrdiff_t>(from), steps.end());
}

bool GloryPath::hasBonusRewards() {
    const auto bonus = getBonusRewards();
    return bonus && !bonus->empty();
}

int GloryPath::getStartGloryBonus() {
    const auto bonus = getBonusRewards();
    if (!bonus || bonus->empty() || !bonus->front())
        return -1;
    return bonus->front()->glory;
}

std::shared_ptr<ProgressLevelData> GloryPath::createProgressLevelData(int glory) {
    std::vector<int> thresholds;
    // A null step still adds a threshold, so that level indexes keep matching step positions.
    for (const auto& step : getRewards())
        thresholds.push_back(step ? step->glory : 0);
    return std::make_shared<ProgressLevelData>(std::move(thresholds), static_cast<float>(glory));
}

std::shared_ptr<ProgressLevelData> GloryPath::getCurrentProgressLevelData(int glory) {
    // The thresholds are taken once, and later calls only move the progress. Every caller gets the
    // same object, so one returned earlier moves as well.
    if (!_progressLevelData)
        _progressLevelData = createProgressLevelData(glory);
    _progressLevelData->setProgress(static_cast<float>(glory));
    return _progressLevelData;
}

StateGloryReward RecruitReward::getState(int, bool) const {
    // The count is compared with the step's order. For order 2, a count of 1 is Locked; from 2 on,
    // a pending reward means ForClaim and its absence means Claimed.
    if (MetaServices::recruits().getAmountRecruitedReward() < getAmount())
        return StateGloryReward::Locked;
    return hasRewardToClaim() ? StateGloryReward::ForClaim : StateGloryReward::Claimed;
}

bool RecruitReward::hasRewardToClaim() const {
    return MetaServices::rewards().hasPendingReward(milestone);
}

void RecruitReward::claim(std::function<void()> notifySuccess) {
    auto& rewards = MetaServices::rewards();
    auto pending = rewards.getPendingReward(milestone);
    // Without a pending reward, as on a second claim, notifySuccess is not called and only the log
    // tells.
    if (!pending) {
        Logger::error("RecruitReward", "Error claiming recruit reward:" + milestone);
        return;
    }
    rewards.claimPendingReward(std::move(pending), std::move(notifySuccess), nullptr);
}

std::string RecruitmentData::lastMilestone() const {
    if (!owner || !owner->milestones || owner->milestones->empty())
        return {};
    return owner->milestones->back();
}

QM_RECORD_LIST_DEFINE(GloryPath);
QM_RECORD_LIST_DEFINE(RecruitReward);

}  // namespace qm
