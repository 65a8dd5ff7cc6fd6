/*
 * Answers questions about the player's current glory path (its steps, their claim state, the
 * season pass, the seasons around it) and sends the claims. Little is stored here: the glory, the
 * pending rewards and the path's id are read from the session's records on each call, and the
 * paths from the content list. Whether a reached step is claimed follows from its reward no longer
 * being pending, so claiming and undoing a claim work by changing that list. The two season
 * classes at the end offer parts of this through their own interfaces.
 */
#include "progression/glory_path_manager.h"

#include <algorithm>

#include "core/content/client_clock.h"
#include "core/content/json_tools.h"
#include "core/content/user_progress.h"
#include "core/services/data_store.h"
#include "core/services/date_utils.h"
#include "core/services/logger.h"
#include "core/services/notification_manager.h"
#include "core/services/numeric.h"
#include "core/user/reward.h"
#include "core/user/user.h"
#include "core/user/user_resources.h"
#include "net/game_errors.h"
#include "net/requests/progression_requests.h"
#include "net/session_hooks.h"
#include "progression/progression_hooks.h"
#include "progression/rewards_manager.h"

namespace qm {
namespace {
// Undoes Reward::addToGameSession on the records it credited; a status that replaced them since
// already holds the server's amounts, and is left alone.
// The step waits for its claim again: its entry back in the session's list, once.
void giveBackPending(const std::shared_ptr<RewardOccurrence>& entry) {
    const auto held = DataStore::session().GetData<UserResources>();
    if (!held || !entry)
        return;
    // Looked up by id first, since a newer status may have listed the reward again and a second
    // entry would offer it twice.
    const bool listed = std::any_of(held->pendingRewards.begin(), held->pendingRewards.end(),
                                    [&](const std::shared_ptr<RewardOccurrence>& pending) {
                                        return pending && pending->rewardId == entry->rewardId;
                                    });
    if (!listed)
        held->pendingRewards.push_back(entry);
}

void takeBackFromSession(const Reward& reward, const std::shared_ptr<UserResources>& credited,
                         const std::shared_ptr<UserInventory>& inventory) {
    auto& session = DataStore::session();
    // The record must be the very object that was credited. After a status replaced it, or when
    // the weak pointer has expired, the pointers differ and nothing is taken back.
    if (reward.cardPack && inventory && inventory == session.GetData<UserInventory>()) {
        int& count = inventory->packs[reward.cardPack->id];
        // Stops at zero: a count of 1 becomes 0, and one that is 0 already stays there.
        count = std::max(0, count - 1);
    }
    if (reward.resources.empty() || !credited || credited != session.GetData<UserResources>())
        return;
    for (const auto& [name, amount] : reward.resources) {
        // Wrapping back as the credit wrapped (32-bit amounts).
        int& total = credited->resources[name];
        // Unsigned arithmetic makes the wrap well defined. If a credit of 1 turned 2147483647 into
        // -2147483648, taking 1 back restores 2147483647.
        total = static_cast<int>(static_cast<std::uint32_t>(total) -
                                 static_cast<std::uint32_t>(amount));
    }
    // Listeners are told only when resources were taken back; a reward with just a card pack has
    // returned above.
    if (auto* bus = NotificationManager::Instance())
        bus->notifyUserResourcesChanged(*credited);
}


constexpr std::string_view kPrefix = "GloryPathManager";

bool hasItem(const std::shared_ptr<Reward>& reward, ItemType type) {
    return reward && reward->hasReward(type, nullptr);
}

// Reward::addReward merges `items` only; a bonus given as resources must add up as well.
void mergeInto(Reward& target, const std::shared_ptr<Reward>& other) {
    if (!other)
        return;
    target.addReward(other.get());
    for (const auto& [name, amount] : other->resources)
        target.resources[name] = addInt32(target.resources[name], amount);
    target.clearConsolidateList();
}

// Drops the session's entries with this id, but only those keyed as glory path rewards. An entry
// of another kind with the same id stays.
void removePending(std::string_view id) {
    const auto resources = DataStore::session().GetData<UserResources>();
    if (!resources)
        return;
    std::erase_if(resources->pendingRewards, [id](const auto& entry) {
        return entry && entry->rewardId == id &&
               entry->rewardKey == RewardOccurrence::GLORY_PATH_REWARD;
    });
}

}  // namespace

std::shared_ptr<UserGloryPath> GloryPathManager::getUserGloryPath() {
    return DataStore::session().GetData<UserGloryPath>();
}

std::shared_ptr<JsonList<GloryPath>> GloryPathManager::getGloryPaths() {
    return JsonTools::getList<GloryPath>(true);
}

// Returns the list's own object, or null for an unknown id. Because the pointer is shared with the
// list, getNextGloryPath can find the current path by comparing pointers.
std::shared_ptr<GloryPath> GloryPathManager::getGloryPath(std::string_view id) {
    if (const auto paths = getGloryPaths())
        for (const auto& path : *paths)
            if (path && path->idString == id)
                return path;
    return nullptr;
}

std::shared_ptr<GloryPath> GloryPathManager::getGloryPathPrologue() {
    if (const auto paths = getGloryPaths())
        for (const auto& path : *paths)
            if (path && path->prologue)
                return path;
    return nullptr;
}

// Until the prologue is completed this is the prologue path, whatever pathId says; afterwards it
// is the path with that id. Null means there is no user record or no matching path, so callers
// have to check.
std::shared_ptr<GloryPath> GloryPathManager::getCurrentGloryPath() {
    const auto user = getUserGloryPath();
    if (!user)
        return nullptr;
    if (!user->prologueCompleted)
        return getGloryPathPrologue();
    auto path = getGloryPath(user->pathId);
    if (!path)
        Logger::warn(kPrefix, "No glory path {0}: there is no current path", user->pathId);
    return path;
}

int GloryPathManager::getGlory() {
    const auto resources = DataStore::session().GetData<UserResources>();
    const int glory = resources ? resources->getGlory() : 0;
    if (glory < 0) {
        // Remembers the last negative value so that repeated calls do not fill the log: -5, -5, -7
        // gives two warnings.
        static int warned = 0;
        if (warned != glory)
            Logger::warn(kPrefix, "Negative glory {0} counts as 0", glory);
        warned = glory;
        return 0;
    }
    return glory;
}

// False also when there is no current path, so it is not the plain opposite of being in the
// prologue.
bool GloryPathManager::hasCompletePrologue() {
    const auto path = getCurrentGloryPath();
    return path && !path->prologue;
}

// With no normal steps the maximum is 0 and any glory reaches it, unlike in hasForceToComplete,
// which needs at least one step.
bool GloryPathManager::hasToCompletePrologue() {
    const auto path = getCurrentGloryPath();
    return path && path->prologue && getGlory() >= getMaxGlory();
}

// Finds the started path with the highest order, whatever path the player is on. With orders 1, 2
// and 3 where 3 has not started yet, the result is 2.
std::shared_ptr<GloryPath> GloryPathManager::getCurrentServerStaredSeason() {
    const auto paths = getGloryPaths();
    if (!paths)
        return nullptr;
    JsonList<GloryPath> sorted;
    // Null entries are left out here because the comparison below dereferences both sides.
    for (const auto& path : *paths)
        if (path)
            sorted.push_back(path);
    // The stable sort keeps paths of equal order as the content lists them, so the result does not
    // vary.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const auto& a, const auto& b) { return a->order > b->order; });
    const DateTime now = User::getTime();
    for (const auto& path : sorted)
        if (path->isStarted(now))
            return path;
    return nullptr;
}

bool GloryPathManager::hasStarted(std::string_view id) {
    const auto path = getGloryPath(id);
    return path && path->isStarted(User::getTime());
}

bool GloryPathManager::hasFinished(std::string_view id) {
    const auto path = getGloryPath(id);
    return path && path->isFinished(User::getTime());
}

// True for any later season, not just the one that follows: from order 2, both 3 and 4 qualify.
// The current season itself does not.
bool GloryPathManager::isNextSeason(std::string_view id) {
    const auto path = getGloryPath(id);
    const auto current = getCurrentGloryPath();
    return path && current && path->order > current->order;
}

// Last means last in the content list, not highest in order.
bool GloryPathManager::isOnLastSeason() {
    const auto paths = getGloryPaths();
    const auto current = getCurrentGloryPath();
    return paths && !paths->empty() && current && paths->back() &&
           paths->back()->idString == current->idString;
}

std::shared_ptr<GloryPath> GloryPathManager::getNextGloryPath() {
    const auto paths = getGloryPaths();
    if (!paths || paths->empty())
        return nullptr;
    const auto current = getCurrentGloryPath();
    // Starts at 0, so without a current path the first path in the list counts as next. If the
    // current one is at index 2 of three, next becomes 3 and the result is null.
    std::size_t next = 0;
    for (std::size_t i = 0; current && i < paths->size(); ++i)
        if ((*paths)[i] == current) {
            next = i + 1;
            break;
        }
    return next < paths->size() ? (*paths)[next] : nullptr;
}

GloryPathManager::Steps GloryPathManager::getCurrentRewards() {
    const auto path = getCurrentGloryPath();
    return path ? path->getRewards() : Steps{};
}

// Steps that are null or have no reward are left out, so callers may use the last element without
// a null check. The returned list can therefore be shorter than the path's own.
GloryPathManager::Steps GloryPathManager::getCurrentNormalRewards() {
    const auto path = getCurrentGloryPath();
    if (!path)
        return {};
    const int count = static_cast<int>(path->getRewards().size());
    // The value is only reported, not corrected. For 10 steps, 0 to 11 pass quietly and 12 gives a
    // warning.
    if (path->startBonus < 0 || path->startBonus > count + 1)
        Logger::warn(kPrefix, "startBonus {0} of glory path {1} is outside its {2} steps",
                     path->startBonus, path->idString, count);
    Steps out;
    for (const auto& step : path->getNormalRewards()) {
        if (!step)
            continue;
        if (!step->hasRewards()) {
            Logger::warn(kPrefix, "Glory reward has null reward of glory: {0} on glory path:{1}",
                         step->glory, path->idString);
            continue;
        }
        out.push_back(step);
    }
    return out;
}

GloryPathManager::Steps GloryPathManager::getBonusRewards() {
    const auto path = getCurrentGloryPath();
    if (!path)
        return {};
    // A path without bonus steps gives an empty list. Null steps are not filtered here, unlike in
    // the normal list, so users of this list check for them.
    return path->getBonusRewards().value_or(Steps{});
}

int GloryPathManager::getCurrentStartBonusFrom() {
    const auto path = getCurrentGloryPath();
    return path ? path->startBonus : 0;
}

// A start of 0 or less means the path has no bonus part. With a start of 11, order 10 is still a
// normal step and 11 is the first bonus one.
bool GloryPathManager::isBonusReward(const GloryPathReward& step) {
    const int startBonus = getCurrentStartBonusFrom();
    return startBonus > 0 && step.order >= startBonus;
}

// Reaching the bonus glory is not enough: as long as a normal step can still be claimed, the
// player is not on the bonus part.
bool GloryPathManager::isOnBonusRewards() {
    const auto path = getCurrentGloryPath();
    if (!path || !path->hasBonusRewards() || getGlory() < path->getStartGloryBonus())
        return false;
    return !hasRewardForClaim(getCurrentNormalRewards());
}

// The glory of the last normal step, taken as the highest, so the steps have to be in ascending
// order. 0 when there are none.
int GloryPathManager::getMaxGlory() {
    const auto steps = getCurrentNormalRewards();
    return steps.empty() ? 0 : steps.back()->glory;
}

int GloryPathManager::getGloryLastReward() {
    return getMaxGlory();
}

// Needs a step to compare with. Comparing with getMaxGlory alone would be true for an empty list,
// where it is 0.
bool GloryPathManager::hasMaxGlory() {
    const auto steps = getCurrentNormalRewards();
    return !steps.empty() && getGlory() >= steps.back()->glory;
}

bool GloryPathManager::hasForceToComplete() {
    const auto path = getCurrentGloryPath();
    return path && path->prologue && hasMaxGlory();
}

int GloryPathManager::getMaxGloryBonus() {
    const auto bonus = getBonusRewards();
    // The last bonus step may be null, and then counts as having no glory.
    return bonus.empty() || !bonus.back() ? 0 : bonus.back()->glory;
}

StateGloryReward GloryPathManager::getGloryRewardState(const GloryPathReward& step, int glory,
                                                       bool premium) {
    const auto path = getCurrentGloryPath();
    return getGloryRewardState(step, glory, path.get(), premium);
}

StateGloryReward GloryPathManager::getGloryRewardState(const GloryPathReward& step,
                                                       bool premium) {
    return getGloryRewardState(step, getGlory(), premium);
}

StateGloryReward GloryPathManager::getGloryRewardState(const GloryPathReward& step, int,
                                                       const GloryPath* path, bool premium) {
    // The order of the checks decides the state. A step at 100 glory is Locked for a player with
    // 80, pass or no pass; at 120 its premium side is PremiumLocked without the pass, and only
    // then does the pending list matter.
    if (getGlory() < step.glory)
        return StateGloryReward::Locked;
    if (premium && !isPurchasedCurrentGloryPath())
        return StateGloryReward::PremiumLocked;
    // A reward that unlocks the seasons counts as claimable whenever its step is reached, without
    // a look at the pending list.
    const auto& reward = step.getReward(premium);
    if (reward && reward->unlockSeasons)
        return StateGloryReward::ForClaim;
    if (path && RewardsManager::hasPendingReward(path->getRewardId(step, premium)))
        return StateGloryReward::ForClaim;
    // Claimed is what remains: the step is reached and nothing is pending for it. A side that
    // never had a reward ends here as well.
    return StateGloryReward::Claimed;
}

// Tests the normal and the premium side; one match is enough. The same step can thus match two
// states, such as Claimed for one side and PremiumLocked for the other.
bool GloryPathManager::hasAnyRewardOnState(const GloryPathReward& step, StateGloryReward state) {
    return getGloryRewardState(step, false) == state || getGloryRewardState(step, true) == state;
}

bool GloryPathManager::hasToClaimAnyReward(const GloryPathReward& step) {
    return hasAnyRewardOnState(step, StateGloryReward::ForClaim);
}

// Works on all of the path's steps, normal and bonus. A null path gives an empty list, so callers
// can pass the current path unchecked.
GloryPathManager::Steps GloryPathManager::getRewardsForClaim(GloryPath* path) {
    if (!path)
        return {};
    return getRewardsForClaim(&path->rewards);
}

// A step is listed once even if both of its sides can be claimed, and the order of the list is
// kept.
GloryPathManager::Steps GloryPathManager::getRewardsForClaim(const Steps* list) {
    Steps out;
    if (!list)
        return out;
    for (const auto& step : *list)
        if (step && hasToClaimAnyReward(*step))
            out.push_back(step);
    return out;
}

bool GloryPathManager::hasRewardForClaim() {
    const auto path = getCurrentGloryPath();
    return !getRewardsForClaim(path.get()).empty();
}

bool GloryPathManager::hasRewardForClaim(const Steps& list) {
    return !getRewardsForClaim(&list).empty();
}

bool GloryPathManager::hasToClaimedPreviousReward(const GloryPathReward& step) {
    return hasToClaimedPreviousReward(step, getCurrentRewards());
}

// True means that no earlier step has to be claimed first, so this one may be. The first step
// always passes.
bool GloryPathManager::hasToClaimedPreviousReward(const GloryPathReward& step,
                                                  const Steps& list) {
    // Steps are compared by address, so the argument must be the object held in the list. A copy
    // is not found, is treated like the first step and passes.
    const auto found = std::find_if(list.begin(), list.end(),
                                    [&step](const auto& held) { return held.get() == &step; });
    const auto index = found == list.end() ? 0 : found - list.begin();
    if (index <= 0)
        return true;
    const int startBonus = getCurrentStartBonusFrom();
    // Normally all steps before this one are checked, but for a bonus step only the normal ones.
    // With startBonus 11, the bonus step at index 12 checks indices 0 to 9; the one at index 10
    // gets the same ten steps without the cap.
    auto count = static_cast<std::ptrdiff_t>(index);
    if (startBonus > 0 && index >= startBonus)
        count = std::min<std::ptrdiff_t>(startBonus - 1, static_cast<std::ptrdiff_t>(list.size()));
    const bool pass = hasCurrentSeasonPass();
    for (std::ptrdiff_t i = 0; i < count; ++i) {
        const auto& previous = list[static_cast<std::size_t>(i)];
        if (!previous || !hasToClaimAnyReward(*previous))
            continue;
        // With the pass, any claimable earlier step blocks. Without it, a step blocks only if it
        // has a normal reward.
        if (pass || previous->hasNormalReward())
            return false;
    }
    return true;
}

GloryPathManager::StepPtr GloryPathManager::getFirstRewardOnState(StateGloryReward state,
                                                                  const Steps& list) {
    for (const auto& step : list)
        if (step && hasAnyRewardOnState(*step, state))
            return step;
    return nullptr;
}

// Walks from the end, so the step nearest the end of the path wins.
GloryPathManager::StepPtr GloryPathManager::getLasttRewardOnState(StateGloryReward state,
                                                                  const Steps& list) {
    for (auto it = list.rbegin(); it != list.rend(); ++it)
        if (*it && hasAnyRewardOnState(**it, state))
            return *it;
    return nullptr;
}

// The order of the states counts before the order of the steps. For ForClaim then Locked, a
// claimable third step is chosen over a locked first one.
GloryPathManager::StepPtr GloryPathManager::getFirstRewardOfState(
    const Steps& list, const std::vector<StateGloryReward>& states) {
    for (const StateGloryReward state : states)
        if (auto step = getFirstRewardOnState(state, list))
            return step;
    return nullptr;
}

GloryPathManager::StepPtr GloryPathManager::getActiveBonusReward() {
    const auto bonus = getBonusRewards();
    if (bonus.empty())
        return nullptr;
    // Something to claim comes first, then a step that needs the pass, then one still to be
    // reached. Only when none of these is left does the last claimed step stand for the bonus
    // part.
    if (auto step = getFirstRewardOfState(bonus, {StateGloryReward::ForClaim,
                                                  StateGloryReward::PremiumLocked,
                                                  StateGloryReward::Locked}))
        return step;
    return getLasttRewardOnState(StateGloryReward::Claimed, bonus);
}

// Adds up the claimable bonus rewards into a new Reward, leaving the steps' own rewards unchanged.
// With nothing to claim the result is an empty Reward, not null.
std::shared_ptr<Reward> GloryPathManager::consolidateBonusForClaimReward() {
    auto merged = std::make_shared<Reward>();
    for (const auto& step : getBonusRewards()) {
        if (!step || !hasToClaimAnyReward(*step))
            continue;
        // Each side is tested by itself, since one claimable side lets the step through above and
        // the other may be claimed or locked.
        if (getGloryRewardState(*step, false) == StateGloryReward::ForClaim)
            mergeInto(*merged, step->getReward(false));
        if (getGloryRewardState(*step, true) == StateGloryReward::ForClaim)
            mergeInto(*merged, step->getReward(true));
    }
    return merged;
}

bool GloryPathManager::hasCurrentSeasonPass() {
    return isPurchasedCurrentGloryPath();
}

// The pass belongs to one path id, so a pass for an earlier season does not unlock the current
// one.
bool GloryPathManager::isPurchasedCurrentGloryPath() {
    const auto user = getUserGloryPath();
    const auto path = getCurrentGloryPath();
    return user && path && user->isSeasonPassActive(path->idString);
}

void GloryPathManager::claimGloryReward(const GloryPathReward& step, bool premium,
                                        std::function<void()> notifySuccess,
                                        std::function<void(const std::string&)> notifyRefused) {
    const auto path = getCurrentGloryPath();
    if (!path) {
        Logger::error(kPrefix, "claimGloryReward without a current glory path");
        return;
    }
    // Set before the claim goes out and before the bonus branch can return, so the action is
    // pending whichever way the reward is claimed.
    if (path->prologue && hasItem(step.getReward(premium), ItemType::ElixirXP))
        ProgressionHooks::current().setPendingAction(ProgressionHooks::PENDING_ACTION_ELIXIR_UNLOCK,
                                                     true);
    // Bonus steps are not claimed one at a time: one claim takes everything claimable on the path.
    if (isBonusReward(step)) {
        claimAllRewards(nullptr);
        return;
    }
    const std::string id = path->getRewardId(step, premium);
    auto entry = RewardsManager::getPendingReward(id, RewardOccurrence::GLORY_PATH_REWARD);
    // Without a pending entry there is nothing to send, and neither callback is called.
    if (!entry) {
        Logger::error(kPrefix, "Error claiming glory reward:" + id);
        return;
    }
    // Credited at once, as a collected quest is: the node's flight then counts up to what the
    // header shows whether the server's status comes before the flight or after it.
    if (entry->reward)
        entry->reward->addToGameSession();
    auto& session = DataStore::session();
    // The refusal handler holds the credited records weakly, so it does not keep them alive once
    // the session replaces them. It undoes the credit, puts the entry back, and only then reports
    // the error, so the code told about it sees the session as it was before the claim.
    RewardsManager::claimPendingReward(
        entry, std::move(notifySuccess),
        [reward = entry->reward,
         creditedResources = std::weak_ptr<UserResources>(session.GetData<UserResources>()),
         creditedInventory = std::weak_ptr<UserInventory>(session.GetData<UserInventory>()),
         entry, notifyRefused = std::move(notifyRefused)](const std::string& error) {
            // The credit was given only if the entry had a reward, so it is undone under the same
            // condition.
            if (reward)
                takeBackFromSession(*reward, creditedResources.lock(), creditedInventory.lock());
            giveBackPending(entry);
            // Shown as a refused purchase is, with the server's text.
            if (const auto& report = SessionHooks::current().onGlobalError)
                report(GameErrors::ErrorCodes::ERR_RETURNED_SERVICE, error, nullptr);
            if (notifyRefused)
                notifyRefused(error);
        });
}

void GloryPathManager::claimAllRewards(std::function<void()> onFinish) {
    // The request goes out first, and the session's list is then cleared without waiting for an
    // answer, so the steps show as claimed at once.
    GloryPathService::claimAllRewards(std::move(onFinish));
    const auto path = getCurrentGloryPath();
    if (!path)
        return;
    // The loop runs over a separate list of steps, so removing pending entries cannot disturb it.
    // Both sides of a step are removed; an id that is not pending changes nothing.
    for (const auto& step : getRewardsForClaim(path.get())) {
        removePending(path->getRewardId(*step, true));
        removePending(path->getRewardId(*step, false));
    }
}

std::shared_ptr<ProgressLevelData> GloryPathManager::getCurrentProgressLevelData() {
    const auto path = getCurrentGloryPath();
    return path ? path->getCurrentProgressLevelData(getGlory()) : nullptr;
}

int GloryPathManager::getCurrentGloryPathLevel() {
    const auto data = getCurrentProgressLevelData();
    return data ? data->getLevel() : 0;
}

// The level before the bonus part starts: a start of 11 gives 10. Without a bonus part the
// progress data decides, or 0 if there is none.
int GloryPathManager::getCurrentGloryPathMaxLevel() {
    const int startBonus = getCurrentStartBonusFrom();
    if (startBonus > 0)
        return startBonus - 1;
    const auto data = getCurrentProgressLevelData();
    return data ? data->getMaxLevel() : 0;
}

// Opens at most one view and returns whether it did. Without a next path there is nothing to move
// on to, so nothing is shown.
bool GloryPathManager::checkShowCompleteSeason() {
    if (!getNextGloryPath())
        return false;
    const auto path = getCurrentGloryPath();
    if (!path)
        return false;
    if (!path->prologue) {
        // A season path depends on its end date alone and no flag is kept, so each call after that
        // date opens the view again.
        if (!ClientClock::isLater(User::getTime(), path->validDateTo()))
            return false;
        ProgressionHooks::current().openView(ProgressionViews::FINISH_SEASON, nullptr);
        return true;
    }
    // In the prologue the view needs the last step's glory and is shown once; the flag blocks it
    // until reset().
    if (!hasMaxGlory() || _hasShownUnlockedSeason)
        return false;
    ProgressionHooks::current().openView(ProgressionViews::SEASONS_UNLOCKED, nullptr);
    ProgressionHooks::current().sendFeatureUnlockedEvent("SEASONS_UNLOCKED", "GLORY PATH");
    _hasShownUnlockedSeason = true;
    return true;
}

// Clears the flags kept between calls. Otherwise a prologue finished later in the same run would
// not show its view again.
void GloryPathManager::reset() {
    _showNewSeason = false;
    _hasShownUnlockedSeason = false;
}

// This class only forwards to the static methods of GloryPathManager, so a change of rules belongs
// there.
bool GloryPathSeasons::hasFinished(std::string_view gloryPathId) const {
    return GloryPathManager::hasFinished(gloryPathId);
}

bool GloryPathSeasons::isNextSeason(std::string_view gloryPathId) const {
    return GloryPathManager::isNextSeason(gloryPathId);
}

bool GloryPathSeasons::hasStarted(std::string_view gloryPathId) const {
    return GloryPathManager::hasStarted(gloryPathId);
}

StateGloryReward GloryPathSeasons::getGloryRewardState(const GloryPathReward& step, int amount,
                                                       bool premium) const {
    return GloryPathManager::getGloryRewardState(step, amount, premium);
}

// An unknown path gives no value instead of 0, so it cannot be mistaken for a season whose order
// is 0.
std::optional<int> GloryPathCardSeasons::seasonOrder(std::string_view gloryPathId) const {
    if (const auto path = GloryPathManager::getGloryPath(gloryPathId))
        return path->order;
    return std::nullopt;
}

std::optional<int> GloryPathCardSeasons::currentSeasonOrder() const {
    if (const auto path = GloryPathManager::getCurrentGloryPath())
        return path->order;
    return std::nullopt;
}

// Follows the calendar and not the player: it can be ahead of currentSeasonOrder while the player
// is still on an earlier path.
std::optional<int> GloryPathCardSeasons::serverStartedSeasonOrder() const {
    if (const auto path = GloryPathManager::getCurrentServerStaredSeason())
        return path->order;
    return std::nullopt;
}

bool GloryPathCardSeasons::hasSeasonStarted(std::string_view gloryPathId) const {
    const auto path = GloryPathManager::getGloryPath(gloryPathId);
    if (!path) {
        Logger::warn(kPrefix, "No glory path {0}", std::string(gloryPathId));
        return false;
    }
    // Measured against DateUtils::localNow(), while GloryPathManager::hasStarted uses
    // User::getTime(); the two can differ close to a season's start.
    return path->isStarted(DateUtils::localNow());
}

}  // namespace qm
