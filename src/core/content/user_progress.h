#pragma once
// The user's progress records that the status push carries: campaign, glory path seasons,
// tutorial and hints, one-time progress flags, quests and quest timing, and the change of one
// quest's progress after a game.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/content/record_mapping.h"
#include "core/services/format.h"

namespace qm {

class Campaign;
class Quest;

class UserCampaignProgression {
public:
    std::string user;
    int difficulty = 1;  // the selected campaign difficulty, Normal
    std::int64_t lastUpdate = 0;
    bool finished = false;
    int currentMissionId = 0;
    int tutorialCheckpoint = 0;
    // Mission id in decimal -> one more than the highest difficulty won (1: reached, not won).
    std::map<std::string, int> missions;

    bool hasWon(int missionId, int difficulty) const;
    // Whether the campaign's first mission has been reached; false for a campaign without missions.
    bool isCampaignAvailable(const Campaign& campaign) const;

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
    std::optional<std::vector<std::string>> assignedRewards;
    std::optional<std::vector<std::string>> seasonPasses;

    bool isSeasonPassActive(std::string_view pathId) const;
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

class UserTutorialProgression {
public:
    int checkpoint = 0;
    std::optional<std::vector<std::string>> hints;
    std::int64_t user = 0;

    void resetHints() { hints.emplace(); }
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

    std::map<std::string, bool> progressionMap;
    std::int64_t userId = 0;
    std::string currentStep;

    bool getProgression(std::string_view key) const;
    // getProgression of the session's record; false when the session holds none.
    static bool hasProgression(std::string_view key);

    template <class V>
    void fields(V& v) {
        v("progressionMap", progressionMap);
        v("userId", userId);
        v("currentStep", currentStep);
    }
};

// One objective's progress in a user's quest.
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

    // The quest definition with idString `questId`, found on first use and cached.
    std::shared_ptr<Quest> quest() const;
    // The completion text of a completed quest, else the description; the description when the
    // chosen text is empty or there is no definition.
    std::string getDescription() const;
    std::shared_ptr<UserQuestObjective> getObjective() const;

    template <class V>
    void fields(V& v) {
        v("idString", idString);
        v("questId", questId);
        v("completed", completed);
        v("collected", collected);
        v("expired", expired);
        v("viewed", viewed);
        v("objectives", objectives);
        v.ignored("_quest");
    }

private:
    mutable std::shared_ptr<Quest> _quest;
};

class UserQuestHistory {
public:
    std::int64_t lastObjectiveQuestReroll = 0;
    std::int64_t endLastDailyQuestAdded = 0;
    std::int64_t endLastWeeklyQuestAdded = 0;
    std::int64_t lastObjectiveQuestAdded = 0;

    // 1970-01-01 UTC plus the reroll time stamp, without the client-server shift; converted once.
    DateTime validLastRerollDate() const;
    // At least one whole day between the reroll date, less the user's time offset, and local now.
    bool isRerollAvailable() const;

    template <class V>
    void fields(V& v) {
        v("lastObjectiveQuestReroll", lastObjectiveQuestReroll);
        v("endLastDailyQuestAdded", endLastDailyQuestAdded);
        v("endLastWeeklyQuestAdded", endLastWeeklyQuestAdded);
        v("lastObjectiveQuestAdded", lastObjectiveQuestAdded);
        v("_validLastRerollDate", _validLastRerollDate);
        v("hasBeenInitialized", hasBeenInitialized);
    }

private:
    mutable std::int64_t _validLastRerollDate = 0;  // milliseconds of the converted date
    mutable bool hasBeenInitialized = false;
};

// The change of one quest's progress after a game, per objective (objective number minus 1).
class QuestProgressData {
public:
    std::string questId;
    std::vector<int> progress;
    std::vector<int> before;
    std::vector<int> total;
    bool complete = false;

    template <class V>
    void fields(V& v) {
        v("questId", questId);
        v("progress", progress);
        v("before", before);
        v("total", total);
        v("complete", complete);
    }
};

}  // namespace qm
