/*
 * Models reward steps and the records that hold them, each passing its members to a visitor under
 * their JSON names in a fields template. RewardProgress carries the free and the premium reward of
 * a step; its two subclasses replace the amount and the state, and the recruit step also replaces
 * the claim. GloryPath holds an ordered list of steps and derives dates, partial step lists and
 * progress data from its stored values. RecruitmentData is a separate plain record whose
 * milestones use the same names as the recruit steps.
 */
#pragma once
// Season tracks of rewards: the glory path seasons with their steps, and the recruit-a-friend
// steps, on the common step base RewardProgress.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/content/json_object_base.h"
#include "core/content/monetization.h"
#include "core/content/progress_level_data.h"
#include "core/services/time_span.h"
#include "core/services/format.h"
#include "core/user/reward.h"

namespace qm {

QM_ENUM(StateGloryReward, Locked = 0, PremiumLocked = 1, ForClaim = 2, Claimed = 3)

class RewardProgress : public JsonObjectBase {
    QM_RECORD(RewardProgress)
public:
    // Returned by getAmount for a plain step only; both subclasses return order instead.
    int amount = 0;
    int order = 0;
    std::shared_ptr<Reward> premiumReward;

    RewardProgress() = default;
    RewardProgress(int stepAmount, std::shared_ptr<Reward> freeReward)
        : amount(stepAmount), reward(std::move(freeReward)) {}

    // The pointer is null when the step has nothing on that track, so test it before use. The
    // result refers to the member itself: it must not outlive the step, and it sees a later change
    // of that reward.
    const std::shared_ptr<Reward>& getReward(bool premium) const { return premium ? premiumReward : reward; }
    bool hasNormalReward() const { return reward != nullptr; }
    bool hasPremiumReward() const { return premiumReward != nullptr; }
    bool hasRewards() const { return hasNormalReward() || hasPremiumReward(); }

    virtual int getAmount() const { return amount; }
    // The base version ignores its arguments and is Locked for any input; subclasses supply the
    // real rule.
    virtual StateGloryReward getState(int amount, bool premium) const;
    virtual void claim(std::function<void()> notifySuccess);

    // Subclasses list their own members and then call this version. Without that call, amount,
    // order and both rewards would drop out of their JSON.
    template <class V>
    void fields(V& v) {
        v("amount", amount);
        v("order", order);
        v("reward", reward);
        v("premiumReward", premiumReward);
        JsonObjectBase::fields(v);
    }

protected:
    // The free track's reward. It is set by the constructor, by JSON or through
    // GloryPathReward::setReward, and read from outside through getReward(false).
    std::shared_ptr<Reward> reward;
};

class GloryPathReward : public RewardProgress {
    QM_RECORD(GloryPathReward)
public:
    int glory = 0;  // the threshold of the step

    // The position of the step, not its threshold: a step with order 3, glory 300 and amount 77
    // returns 3.
    int getAmount() const override { return order; }
    // The glory path manager's state of the step on the current path.
    StateGloryReward getState(int amount, bool premium) const override;
    void setReward(std::shared_ptr<Reward> value) { reward = std::move(value); }

    template <class V>
    void fields(V& v) {
        v("glory", glory);
        RewardProgress::fields(v);
    }
};

class GloryPath : public JsonObjectBase {
    QM_RECORD(GloryPath)
public:
    using Steps = std::vector<std::shared_ptr<GloryPathReward>>;

    bool prologue = false;
    // Unix time in milliseconds, like endDate.
    std::int64_t startDate = 0;  // 0 or less: not set
    std::int64_t endDate = 0;
    std::optional<Monetization> monetization;  // the season pass
    int dailyCap = 0;
    int dailyPremiumCap = 0;
    // Reading this member directly can miss the unlock step of a prologue path, which getRewards
    // adds.
    Steps rewards;
    std::string background;
    int order = 0;
    int startBonus = 0;  // 1-based position of the first bonus step; 0: none
    std::string subtitleKey;
    std::string nameKey;

    std::string nameTranslate() const;
    std::string subtitle() const;
    // "<id>-<glory>-p" for the premium track, "-f" for the free one.
    std::string getRewardId(const GloryPathReward& step, bool premium) const;

    // Fills only mutable members, which is why it can be const. The date getters call it on first
    // use, so a later change of startDate or endDate does not reach them until it is called again.
    void InitDates() const;
    DateTime validDateFrom() const;
    DateTime validDateTo() const;
    TimeSpan getTimeRemind() const;
    bool isStarted(const DateTime& now) const;
    bool isFinished(const DateTime& now) const;

    // The steps; a prologue path gains its unlock-seasons step on the first read.
    Steps& getRewards();
    // A new list that shares its step objects with the path: adding or removing entries leaves the
    // path alone, but changing a step changes it there too. With startBonus 0 it holds all steps,
    // with a negative value none.
    Steps getNormalRewards();
    // Null without bonus steps.
    std::optional<Steps> getBonusRewards();
    bool hasBonusRewards();
    // The threshold of the first bonus step, or -1 when there is none.
    int getStartGloryBonus();
    // Builds a separate object on each call, unlike getCurrentProgressLevelData, which keeps one
    // and updates it.
    std::shared_ptr<ProgressLevelData> createProgressLevelData(int glory);
    std::shared_ptr<ProgressLevelData> getCurrentProgressLevelData(int glory);

    template <class V>
    void fields(V& v) {
        v("prologue", prologue);
        v("startDate", startDate);
        v("endDate", endDate);
        v("monetization", monetization);
        v("dailyCap", dailyCap);
        v("dailyPremiumCap", dailyPremiumCap);
        v("rewards", rewards);
        v.ignored("_validDateFrom");
        v.ignored("_validDateTo");
        v("hasBeenInitialized", hasBeenInitialized);
        v("background", background);
        v("order", order);
        v("startBonus", startBonus);
        v("subtitleKey", subtitleKey);
        v("nameKey", nameKey);
        v("addedUnlockSeasons", addedUnlockSeasons);
        v.ignored("_progressLevelData");
        JsonObjectBase::fields(v);
    }

private:
    mutable DateTime _validDateFrom;
    mutable DateTime _validDateTo;
    mutable bool hasBeenInitialized = false;
    bool addedUnlockSeasons = false;
    std::shared_ptr<ProgressLevelData> _progressLevelData;
};

class RecruitReward : public RewardProgress {
    QM_RECORD(RecruitReward)
public:
    QM_NESTED_ENUM(Milestone, COMPLETE_TUTORIAL = 0, ONE_RECRUITED_WINS_MISSION = 1, TWO_RECRUITED_WINS_MISSION = 2,
                   THREE_RECRUITED_WINS_MISSION = 3, FOUR_RECRUITED_WINS_MISSION = 4,
                   FIVE_RECRUITED_WINS_MISSION = 5)

    std::string milestone;  // a Milestone name; also the id of its pending reward

    // The step's position doubles as the count that getState requires before it unlocks.
    int getAmount() const override { return order; }
    StateGloryReward getState(int amount, bool premium) const override;
    bool hasRewardToClaim() const;
    void claim(std::function<void()> notifySuccess) override;

    template <class V>
    void fields(V& v) {
        v("milestone", milestone);
        RewardProgress::fields(v);
    }
};

class RecruitmentData {
public:
    struct Owner {
        // Missing and empty are different values here, but lastMilestone answers both with an
        // empty string.
        std::optional<std::vector<std::string>> milestones;

        template <class V>
        void fields(V& v) {
            v("milestones", milestones);
        }
    };

    std::string code;
    std::string url;
    std::optional<Owner> owner;

    // The last milestone reached; empty without one.
    std::string lastMilestone() const;

    template <class V>
    void fields(V& v) {
        v("code", code);
        v("url", url);
        v("owner", owner);
    }
};

}  // namespace qm
