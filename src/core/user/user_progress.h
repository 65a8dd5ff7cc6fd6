#pragma once
// The user's progress records of the status push: campaign, glory path seasons, solo run,
// tutorial, one-time flags, quests and quest timing, and the friend lists.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/content/friend_data.h"
#include "core/user/reward.h"
#include "core/user/status_parts.h"

namespace qm {

class UserCampaignProgression {
public:
    std::string user;
    int difficulty = 1;
    std::int64_t lastUpdate = 0;
    bool finished = false;
    int currentMissionId = 0;
    int tutorialCheckpoint = 0;
    // Mission id in decimal -> one more than the highest difficulty won (1: reached, not won).
    std::map<std::string, int, std::less<>> missions;

    bool hasWon(int missionId, int missionDifficulty) const;

    template <class V>
    void fields(V& v) {
        v("user", user);
        v("difficulty", difficulty);
        v("lastUpdate", lastUpdate);
        v("finished", finished);
        v("currentMissionId", currentMissionId);
        v("tutorialCheckpoint", tutorialCheckpoint);
        v("missions", missions);
    }
};

class UserGloryPath {
public:
    std::int64_t user = 0;
    std::string pathId;
    bool prologueCompleted = false;
    std::vector<std::string> assignedRewards;
    std::vector<std::string> seasonPasses;

    bool isSeasonPassActive(std::string_view id) const;
    bool isRewardAssigned(std::string_view rewardId) const;

    template <class V>
    void fields(V& v) {
        v("user", user);
        v("pathId", pathId);
        v("prologueCompleted", prologueCompleted);
        v("assignedRewards", assignedRewards);
        v("seasonPasses", seasonPasses);
    }
};

class UserSoloProgression {
public:
    std::string idChampion;
    int rating = 0;
    std::int64_t timeStarted = 0;
    std::int64_t adminTimeOffset = 0;
    bool finished = false;
    int loses = 0;
    int currentOpponent = 0;
    Json opponents;  // the solo opponents, carried as they arrive
    std::shared_ptr<Reward> reward;

    // Base64-decodes every opponent's "nickname" in place.
    void decodeNames();

    template <class V>
    void fields(V& v) {
        v("idChampion", idChampion);
        v("rating", rating);
        v("timeStarted", timeStarted);
        v("adminTimeOffset", adminTimeOffset);
        v("finished", finished);
        v("loses", loses);
        v("currentOpponent", currentOpponent);
        v("opponents", opponents);
        v("reward", reward);
    }
};

class UserTutorialProgression {
public:
    int checkpoint = 0;
    std::vector<std::string> hints;  // hints already shown
    std::int64_t user = 0;

    void resetHints() { hints.clear(); }
    bool isHintAlreadyViewed(std::string_view hint) const;

    template <class V>
    void fields(V& v) {
        v("checkpoint", checkpoint);
        v("hints", hints);
        v("user", user);
    }
};

class UserProgression {
public:
    static constexpr std::string_view FIRST_EMERALD_PURCHASE_REWARD = "FIRST_EMERALD_PURCHASE_REWARD";

    std::map<std::string, bool, std::less<>> progressionMap;
    std::int64_t userId = 0;
    std::string currentStep;

    bool getProgression(std::string_view key) const;
    // getProgression of the session's record; false without one.
    static bool hasProgression(std::string_view key);

    template <class V>
    void fields(V& v) {
        v("progressionMap", progressionMap);
        v("userId", userId);
        v("currentStep", currentStep);
    }
};

class UserQuestObjective {
public:
    std::string id;  // the objective number
    int progress = 0;
    bool completed = false;

    template <class V>
    void fields(V& v) {
        v("id", id);
        v("progress", progress);
        v("completed", completed);
    }
};

class UserQuest {
public:
    std::string idString;
    std::string questId;
    bool completed = false;
    bool collected = false;
    bool expired = false;
    bool viewed = false;
    std::vector<std::shared_ptr<UserQuestObjective>> objectives;

    std::shared_ptr<UserQuestObjective> getObjective() const { return objectives.empty() ? nullptr : objectives.front(); }

    template <class V>
    void fields(V& v) {
        v("idString", idString);
        v("questId", questId);
        v("completed", completed);
        v("collected", collected);
        v("expired", expired);
        v("viewed", viewed);
        v("objectives", objectives);
    }
};

class UserQuestHistory {
public:
    std::int64_t lastObjectiveQuestReroll = 0;
    std::int64_t endLastDailyQuestAdded = 0;
    std::int64_t endLastWeeklyQuestAdded = 0;
    std::int64_t lastObjectiveQuestAdded = 0;

    template <class V>
    void fields(V& v) {
        v("lastObjectiveQuestReroll", lastObjectiveQuestReroll);
        v("endLastDailyQuestAdded", endLastDailyQuestAdded);
        v("endLastWeeklyQuestAdded", endLastWeeklyQuestAdded);
        v("lastObjectiveQuestAdded", lastObjectiveQuestAdded);
    }
};

class UserFriends {
public:
    std::vector<std::shared_ptr<FriendData>> friendships;
    std::vector<std::shared_ptr<FriendData>> requestsSent;
    std::vector<std::shared_ptr<FriendData>> requestsReceived;
    std::vector<std::shared_ptr<FriendData>> recentlyPlayed;

    template <class V>
    void fields(V& v) {
        v("friendships", friendships);
        v("requestsSent", requestsSent);
        v("requestsReceived", requestsReceived);
        v("recentlyPlayed", recentlyPlayed);
    }
};

}  // namespace qm
