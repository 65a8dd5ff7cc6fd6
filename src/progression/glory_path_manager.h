#pragma once
// The glory path: which season track is current, the state of each step on its free and premium
// tracks, what can be claimed, the bonus part, the season pass and the season end. Class-level,
// main thread; it holds no copy of the user's records: the path comes from the content list
// "GloryPath", progress from the session's UserGloryPath and UserResources (glory, pending
// rewards), each read anew.
//
// A track's state, in this order: Locked below the step's glory; PremiumLocked for the premium
// track without the current path's season pass (with or without a premium reward); ForClaim for
// a reward that unlocks the seasons (the prologue's extra step) or with a pending reward of the
// track's id ("<path>-<glory>-f" / "-p"); else Claimed.
//
// Claims: a normal track through its pending entry (none: the error line "Error claiming glory
// reward:" + id, nothing sent); a bonus step claims everything at once with one
// "ClaimAllGloryPathRewards", whose local pending entries leave at once, before the reply.
//
// Bad content is answered as far as it goes: an unknown `pathId` gives no current path (a
// warning), steps without rewards are left out of the normal steps (a warning), a `startBonus`
// past the list and negative glory are logged and read as the nearest sound value.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/content/card_services.h"
#include "core/content/glory_path.h"
#include "core/content/meta_services.h"

namespace qm {

class UserGloryPath;

class GloryPathManager {
  public:
    using Steps = GloryPath::Steps;
    using StepPtr = std::shared_ptr<GloryPathReward>;

    static constexpr int MAX_GLORY_PROLOGUE = 21;

    static std::shared_ptr<UserGloryPath> getUserGloryPath();
    static std::shared_ptr<JsonList<GloryPath>> getGloryPaths();
    static std::shared_ptr<GloryPath> getGloryPath(std::string_view id);
    static std::shared_ptr<GloryPath> getGloryPathPrologue();
    static std::shared_ptr<GloryPath> getCurrentGloryPath();
    // Never below 0.
    static int getGlory();
    static bool hasCompletePrologue();
    static bool hasToCompletePrologue();
    static std::shared_ptr<GloryPath> getCurrentServerStaredSeason();
    static bool hasStarted(std::string_view id);
    static bool hasFinished(std::string_view id);
    static bool isNextSeason(std::string_view id);
    static bool isOnLastSeason();
    // The path after the current one in the list; the first when the current one is not listed.
    static std::shared_ptr<GloryPath> getNextGloryPath();

    static Steps getCurrentRewards();
    static Steps getCurrentNormalRewards();
    static Steps getBonusRewards();
    static int getCurrentStartBonusFrom();
    static bool isBonusReward(const GloryPathReward& step);
    static bool isOnBonusRewards();
    // 0 without a normal step.
    static int getMaxGlory();
    static int getGloryLastReward();
    // False without a normal step.
    static bool hasMaxGlory();
    static bool hasForceToComplete();
    static int getMaxGloryBonus();

    static StateGloryReward getGloryRewardState(const GloryPathReward& step, int glory,
                                                bool premium);
    static StateGloryReward getGloryRewardState(const GloryPathReward& step, bool premium);
    // `path` may be null: then no pending reward is looked for.
    static StateGloryReward getGloryRewardState(const GloryPathReward& step, int glory,
                                                const GloryPath* path, bool premium);
    static bool hasAnyRewardOnState(const GloryPathReward& step, StateGloryReward state);
    static bool hasToClaimAnyReward(const GloryPathReward& step);
    static Steps getRewardsForClaim(GloryPath* path);
    static Steps getRewardsForClaim(const Steps* list);
    static bool hasRewardForClaim();
    static bool hasRewardForClaim(const Steps& list);
    static bool hasToClaimedPreviousReward(const GloryPathReward& step);
    static bool hasToClaimedPreviousReward(const GloryPathReward& step, const Steps& list);
    static StepPtr getFirstRewardOnState(StateGloryReward state, const Steps& list);
    static StepPtr getLasttRewardOnState(StateGloryReward state, const Steps& list);
    static StepPtr getFirstRewardOfState(const Steps& list,
                                         const std::vector<StateGloryReward>& states);
    static StepPtr getActiveBonusReward();
    // Every claimable bonus track merged: equal items and equal resources add up.
    static std::shared_ptr<Reward> consolidateBonusForClaimReward();
    static bool hasCurrentSeasonPass();
    static bool isPurchasedCurrentGloryPath();

    // A refused claim takes back what the claim credited to the session (while no status has
    // replaced it), gives the entry back and shows the error, then calls `notifyRefused`.
    static void claimGloryReward(const GloryPathReward& step, bool premium,
                                 std::function<void()> notifySuccess,
                                 std::function<void(const std::string&)> notifyRefused = nullptr);
    static void claimAllRewards(std::function<void()> onFinish);

    static std::shared_ptr<ProgressLevelData> getCurrentProgressLevelData();
    static int getCurrentGloryPathLevel();
    static int getCurrentGloryPathMaxLevel();

    static void setToShowNewSeason(bool show) { _showNewSeason = show; }
    static bool hasToShowNewSeason() { return _showNewSeason; }
    // FINISH_SEASON for an ended season with a next one; SEASONS_UNLOCKED once per run for the
    // prologue at its maximum glory. Whether it opened a dialog.
    static bool checkShowCompleteSeason();

    // The run's flags back to their start values (a new session, tests).
    static void reset();

  private:
    static inline bool _showNewSeason = false;
    static inline bool _hasShownUnlockedSeason = false;
};

// GloryPathManager behind MetaServices::gloryPath().
class GloryPathSeasons : public GloryPathSeasonService {
  public:
    bool hasFinished(std::string_view gloryPathId) const override;
    bool isNextSeason(std::string_view gloryPathId) const override;
    bool hasStarted(std::string_view gloryPathId) const override;
    StateGloryReward getGloryRewardState(const GloryPathReward& step, int amount,
                                         bool premium) const override;
};

// GloryPathManager behind CardServices::gloryPath().
class GloryPathCardSeasons : public CardSeasonService {
  public:
    std::optional<int> seasonOrder(std::string_view gloryPathId) const override;
    std::optional<int> currentSeasonOrder() const override;
    std::optional<int> serverStartedSeasonOrder() const override;
    bool hasSeasonStarted(std::string_view gloryPathId) const override;
};

}  // namespace qm
