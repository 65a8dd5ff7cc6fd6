/*
 * Answers questions about the user's stored progress: missions won, list entries, flags, quest
 * texts and reroll timing. Missing data yields a plain negative answer or an empty text instead of
 * an error. Quest definitions come from MetaServices, while flags come from the session's
 * DataStore. Two results are cached in mutable members on first use, so const calls can still
 * change a record.
 */
#include "core/content/user_progress.h"

#include <algorithm>
#include <cmath>

#include "core/content/client_clock.h"
#include "core/user/user.h"
#include "core/content/meta_services.h"
#include "core/services/data_store.h"
#include "core/services/date_utils.h"

namespace qm {
namespace {

// An absent list counts as an empty one. The comparison is exact, so "S5" does not match "s5".
bool holds(const std::optional<std::vector<std::string>>& list, std::string_view text) {
    return list && std::find(list->begin(), list->end(), text) != list->end();
}

}  // namespace

bool UserCampaignProgression::hasWon(int missionId, int difficulty) const {
    const auto it = missions.find(std::to_string(missionId));
    // A stored 2 means difficulty 1 was won: 2 > 1 holds, 2 > 2 does not.
    return it != missions.end() && it->second > difficulty;
}

bool UserGloryPath::isSeasonPassActive(std::string_view id) const { return holds(seasonPasses, id); }

bool UserGloryPath::isRewardAssigned(std::string_view rewardId) const { return holds(assignedRewards, rewardId); }

bool UserTutorialProgression::isHintAlreadyViewed(std::string_view hint) const { return holds(hints, hint); }

bool UserProgression::getProgression(std::string_view key) const {
    const auto it = progressionMap.find(std::string(key));
    return it != progressionMap.end() && it->second;
}

bool UserProgression::hasProgression(std::string_view key) {
    const auto progression = DataStore::session().GetData<UserProgression>();
    return progression && progression->getProgression(key);
}

std::shared_ptr<Quest> UserQuest::quest() const {
    // Only a found definition is kept; after a null result the next call asks again. Once cached,
    // a changed `questId` has no effect.
    if (!_quest) _quest = MetaServices::quests().getQuest(questId);
    return _quest;
}

std::string UserQuest::getDescription() const {
    const auto definition = quest();
    if (!definition) return {};
    auto& quests = MetaServices::quests();
    if (completed) {
        std::string text = quests.getCompleteDescription(*definition);
        if (!text.empty()) return text;
    }
    return quests.getDescription(*definition);
}

std::shared_ptr<UserQuestObjective> UserQuest::getObjective() const {
    return objectives.empty() ? nullptr : objectives.front();
}

DateTime UserQuestHistory::validLastRerollDate() const {
    // A separate flag is needed because 0 is itself a possible time stamp.
    if (!hasBeenInitialized) {
        _validLastRerollDate = lastObjectiveQuestReroll;
        hasBeenInitialized = true;
    }
    return ClientClock::utcDate(_validLastRerollDate);
}

bool UserQuestHistory::isRerollAvailable() const {
    // A positive offset makes the reroll look older: 23 hours ago with an offset of 3600 seconds
    // counts as 24 hours.
    const DateTime shifted = DateUtils::add(
        validLastRerollDate(), -TimeSpan::fromTicks(User::sessionTimeOffsetSeconds() * TimeSpan::TicksPerSecond));
    const double days = DateUtils::subtract(DateUtils::localNow(), shifted).totalDays();
    // Rounding down makes 23 h 59 min zero days, and a reroll date in the future gives a negative
    // number; both mean unavailable.
    return std::floor(days) > 0;
}

}  // namespace qm
