/*
 * Turns a quest record into shown text, validity dates and remaining time. Dates are converted on
 * first use, and the user's quest history is fetched when it is first needed; both are then kept
 * in the quest, even though the methods are const.
 */
#include "core/content/quest.h"

#include <charconv>

#include "core/content/client_clock.h"
#include "core/content/record_json.h"
#include "core/user/reward.h"
#include "core/content/user_progress.h"
#include "core/services/data_store.h"
#include "core/services/date_utils.h"
#include "core/text/text_manager.h"

namespace qm {

QM_RECORD_DEFINE(Quest)

std::optional<int> QuestObjective::number(std::string_view id) {
    int value = 0;
    const auto [end, error] = std::from_chars(id.data(), id.data() + id.size(), value);
    // The whole text has to be a number from 1 to 64: 12 passes, while 12a leaves a rest, an empty
    // text gives an error and 65 is out of range.
    if (error != std::errc() || end != id.data() + id.size() || value < 1 || value > 64)
        return std::nullopt;
    return value;
}

std::string Quest::title() const {
    return TextManager::getText(titleKey);
}

std::string Quest::getDescription() const {
    return TextManager::getText(descriptionKey, static_cast<StyleText>(DESCRIPTION_STYLE),
                                std::span<const std::string>(descriptionParam));
}

std::string Quest::getCompleteDescription() const {
    return TextManager::getText(completeDescriptionKey, static_cast<StyleText>(DESCRIPTION_STYLE),
                                std::span<const std::string>(completeDescriptionParam));
}

void Quest::InitDates() const {
    _validDateFrom = ClientClock::clientDate(startDate);
    _validDateTo = ClientClock::clientDate(endDate);
    hasBeenInitialized = true;
}

DateTime Quest::validDateFrom() const {
    if (!hasBeenInitialized)
        InitDates();
    return _validDateFrom;
}

DateTime Quest::validDateTo() const {
    if (!hasBeenInitialized)
        InitDates();
    return _validDateTo;
}

bool Quest::isActive() const {
    // One reading of the clock serves both comparisons.
    const DateTime now = DateUtils::localNow();
    return ClientClock::isLater(now, validDateFrom()) && ClientClock::isLater(validDateTo(), now);
}

int Quest::getTotalObjectiveCount() const {
    // Just the first objective counts; without one, or with a null one, the total is 1.
    if (objectives.empty() || !objectives.front())
        return 1;
    return objectives.front()->total;
}

TimeSpan Quest::getTimeRemind() const {
    if (questType == QuestType::WEEKLY) {
        const auto cached = getUserQuestHistory();
        // Without a history the end is 0, the start of Unix time, so the remaining time comes out
        // negative. Weekly quests compare in UTC, the others in local time.
        const std::int64_t end = cached ? cached->endLastWeeklyQuestAdded : 0;
        return DateUtils::subtract(getTimeStampToDateTime(end), getCurrentServerTime());
    }
    return DateUtils::subtract(validDateTo(), DateUtils::localNow());
}

std::shared_ptr<UserQuestHistory> Quest::getUserQuestHistory() const {
    // A missing history is asked for again at the next call; once found, it stays even if the
    // store gets another.
    if (!history)
        history = DataStore::session().GetData<UserQuestHistory>();
    return history;
}

DateTime Quest::getTimeStampToDateTime(std::int64_t milliseconds) {
    return ClientClock::utcDate(milliseconds);
}

DateTime Quest::getCurrentServerTime() {
    return DateUtils::utcNow();
}

QM_RECORD_LIST_DEFINE(Quest);

}  // namespace qm
