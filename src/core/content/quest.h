#pragma once
// Quest definitions (content list "Quest", a heavy list): a quest's texts, type, reward and
// objectives, with its validity in server time. The user's progress lives in UserQuest
// (user_progress.h), which names a definition by `idString`. Dates are converted to client dates
// on first use with the client-server difference in force then; the quest history is fetched
// from the session on first use and kept.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/content/json_enum.h"
#include "core/content/json_object_base.h"
#include "core/services/format.h"
#include "core/services/time_span.h"

namespace qm {

class Reward;
class UserQuestHistory;

QM_ENUM(QuestType, NORMAL = 0, OBJECTIVE = 1, DAILY = 2, WEEKLY = 3)

// The server counts these events; the client only carries the value.
QM_ENUM(QuestEventType, WIN_RAID = 0, WIN_MISSION = 1, RAID = 2, UPGRADE_CARD = 3,
        BUY_CARD_PACK = 4, BUY_CHAMPION = 5, TRAIN_CHAMPION = 6, TOURNAMENT = 7, USER_ACTION = 8,
        MISSION = 9, OPEN_PACK = 10, WIN_ARENA_BATTLE = 11, ARENA = 12, ARENA_STREAKS = 13,
        GACHA_COMPLETE = 14, FRIEND_ADDED = 15, TEST_EVENT_1 = 16, TEST_EVENT_2 = 17,
        TEST_EVENT_3 = 18, TEST_EVENT_4 = 19, PLAY_SPELL = 20, SUMMON_ALLY = 21, DEAL_DAMAGE = 22,
        WIN_SOLO_VERSUS = 23)

class QuestObjective {
  public:
    std::string id;  // a 1-based number as text: "1", "2", ...
    std::string title;
    std::string image;
    QuestEventType eventType = QuestEventType::WIN_RAID;
    int total = 0;

    // The objective number; nullopt when `id` is not a whole number from 1 to 64.
    static std::optional<int> number(std::string_view id);

    template <class V>
    void fields(V& v) {
        v("id", id);
        v("title", title);
        v("image", image);
        v("eventType", eventType);
        v("total", total);
    }
};

class Quest : public JsonObjectBase {
    QM_RECORD(Quest)
  public:
    // The style of quest descriptions: Icons | IconsNames | ColorResourceNumber.
    static constexpr int DESCRIPTION_STYLE = 518;

    int index = 0;
    std::string titleKey;
    std::string descriptionKey;
    std::vector<std::string> descriptionParam;
    std::string completeDescriptionKey;
    std::vector<std::string> completeDescriptionParam;
    std::string image;
    QuestType questType = QuestType::NORMAL;
    std::shared_ptr<Reward> reward;
    std::vector<std::shared_ptr<QuestObjective>> objectives;
    std::int64_t startDate = 0;
    std::int64_t endDate = 0;

    std::string title() const;
    std::string getDescription() const;
    std::string getCompleteDescription() const;
    const std::string& getKey() const { return idString; }

    void InitDates() const;
    DateTime validDateFrom() const;
    DateTime validDateTo() const;
    // Local now strictly between the two client dates.
    bool isActive() const;
    // `total` of the first objective; 1 without objectives.
    int getTotalObjectiveCount() const;
    // Weekly quests count down to the history's end of the last weekly quest in UTC; the others
    // to validDateTo from local now.
    TimeSpan getTimeRemind() const;
    std::shared_ptr<UserQuestHistory> getUserQuestHistory() const;

    static DateTime getTimeStampToDateTime(std::int64_t milliseconds);
    static DateTime getCurrentServerTime();

    template <class V>
    void fields(V& v) {
        v("index", index);
        v("titleKey", titleKey);
        v("descriptionKey", descriptionKey);
        v("descriptionParam", descriptionParam);
        v("completeDescriptionKey", completeDescriptionKey);
        v("completeDescriptionParam", completeDescriptionParam);
        v("image", image);
        v("questType", questType);
        v("reward", reward);
        v("objectives", objectives);
        v("startDate", startDate);
        v("endDate", endDate);
        v.ignored("_validDateFrom");
        v.ignored("_validDateTo");
        v.ignored("hasBeenInitialized");
        v.ignored("history");
        JsonObjectBase::fields(v);
    }

  private:
    mutable DateTime _validDateFrom;
    mutable DateTime _validDateTo;
    mutable bool hasBeenInitialized = false;
    mutable std::shared_ptr<UserQuestHistory> history;
};

}  // namespace qm
