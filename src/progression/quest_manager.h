#pragma once
// The player's quests: the server's UserQuest list filtered against the quest definitions, the
// quests of one type, reroll, refresh and collection, the next objective quest's time, a battle's
// quest progress, the dialog chain after a battle and the rule that unlocks quests (and the
// arena) through the first campaign. The object belongs to the game session; its state is
// class-level and lives for the run. Main thread only.
//
// The list: updateQuests keeps the quests whose definition exists, in the server's order (others
// are dropped without a word), stores the list in the session and posts "QUESTS_CHANGED".
// Collection: each completed, uncollected quest is collected once; the quests sent are kept (and
// found by getQuest) so that a second collection before the next list neither applies their
// rewards nor sends again. Their `collected` flags are left to the rows that play the claims.
// The dialog chain: a progress queue and a completion queue; once a chain has started and both
// are empty, checkFinishShowingQuestsDialogs posts "NEXT_BATTLE_RESULT_STEP", once.
// The just-unlocked mark: -1 in memory at the start of each run; set and clear write the
// preference "justUnlockedQuests" (1 / 0) at once; it is never read back.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/content/meta_services.h"
#include "core/content/quest.h"
#include "core/content/record_mapping.h"
#include "core/content/user_progress.h"
#include "core/services/format.h"
#include "core/user/user_services.h"

namespace qm {

class Campaign;
class GameOverNotification;
class Mission;

class QuestManager {
  public:
    using Quests = JsonList<UserQuest>;
    using ProgressList = std::vector<std::shared_ptr<QuestProgressData>>;
    using RerollCallback =
        std::function<void(std::shared_ptr<UserQuest> rerolled, const Quests& quests)>;

    static constexpr int MISSION_UNLOCKS = 10;
    static constexpr std::string_view FIRST_CAMPAIGN_ID = "5c87dcc4b6c9d86e993f17a1";
    static constexpr std::uint64_t UNLOCK_MISSION_ID = 9;
    static constexpr std::string_view UNLOCKING_CAMPAIGN_NAME = "Virode ro Zazizar";

    static QuestManager& Instance();

    static const Quests& getQuests() { return _quests; }
    void clearQuests();
    Quests getUserQuest(QuestType type) const;
    // Null counts as an empty list.
    static void updateQuests(std::shared_ptr<Quests> quests);
    static void updateUserQuests();
    static Quests filterQuests(const Quests& quests);
    void removeUserQuest(std::string_view questId);
    // By the definition's idString, in the list and then among the last collected quests.
    static std::shared_ptr<UserQuest> getQuest(std::string_view id);
    static void setQuestViewed(const std::string& userQuestId);

    static bool isRerollAvailable();
    // Posts "REROLLED", then sends "RerollQuest"; the reply replaces the list and calls back with
    // the listed quest of the rerolled quest's idString (null when not listed).
    static void rerollQuest(const UserQuest& userQuest, RerollCallback onSuccess);
    static void setOnDoneReRoll(RerollCallback onDone) { _onDoneReRoll = std::move(onDone); }
    static void refreshQuest(std::function<void()> onDoneRefresh);
    static DateTime getNextQuestTime();
    static void checkForCompletedQuests();

    // The battle's progress: per quest of `before` found in `now` with a changed objective.
    static ProgressList createQuestDiff(const Quests& before, const Quests& now);
    static bool hasProgressQuest(const GameOverNotification* notification);
    static bool hasCompletedQuest(const GameOverNotification* notification);
    // The result's quest progress as records; entries that do not read are left out (logged).
    static ProgressList progressOf(const GameOverNotification& notification);

    static void addQuestsToShow(const ProgressList* list);
    static void addCompleteQuestsToShow(const ProgressList* list);
    static bool hasQuestDialogsToShow();
    static void showProgressQuestAllDialogs(const ProgressList& list);
    static void showProgressQuestDialogs(const ProgressList& list);
    static void showCompleteQuestDialogs();
    static bool checkFinishShowingQuestsDialogs();

    static bool isFeatureUnlocked();
    static bool isMissionUnlocksQuests(Campaign& campaign, const Mission& mission);
    static void setJustUnlocked();
    static bool isJustUnlocked() { return _justUnlocked == 1; }
    static void clearJustUnlocked();
    static int justUnlockedValue() { return _justUnlocked; }

    // Every class-level datum back to its start value (a new run, tests).
    static void reset();

  private:
    static inline Quests _quests;
    static inline Quests _claimedQuests;
    static inline std::optional<ProgressList> _questsProgressToShow;
    static inline std::optional<ProgressList> _questsProgressCompleteToShow;
    static inline bool _showingQuestDialogs = false;
    static inline RerollCallback _onDoneReRoll;
    static inline int _justUnlocked = -1;
};

// QuestManager behind UserServices::quests() (the status hands the list over).
class QuestListService : public QuestService {
  public:
    bool hasQuestDefinitions() const override;
    void updateQuests(std::shared_ptr<JsonList<UserQuest>> quests) override;
    std::shared_ptr<JsonList<UserQuest>> getQuests() const override;
};

// The quest definitions behind MetaServices::quests().
class QuestDefinitions : public QuestDefinitionService {
  public:
    std::shared_ptr<Quest> getQuest(std::string_view questId) const override;
    std::string getDescription(const Quest& quest) const override;
    std::string getCompleteDescription(const Quest& quest) const override;
    std::shared_ptr<Reward> getQuestReward(std::string_view questId) const override;
};

}  // namespace qm
