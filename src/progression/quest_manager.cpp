/*
 * Keeps the player's quest list, sends quest requests and runs the quest dialogs that follow a
 * battle. Lists from the server, a reroll or a refresh pass through updateQuests, which filters
 * them, stores them in the session and notifies observers. After a battle, createQuestDiff turns
 * two lists into progress records; queued records are then shown one per call until both queues
 * are empty and the next battle step is announced. All state is static, so the static methods, the
 * Instance() object and the service adapters at the end work on the same data.
 */
#include "progression/quest_manager.h"

#include <algorithm>
#include <map>

#include "battle/rules/state/game_over_notification.h"
#include "core/content/campaign.h"
#include "core/content/client_clock.h"
#include "core/content/json_tools.h"
#include "core/content/record_json.h"
#include "core/services/data_store.h"
#include "core/services/date_utils.h"
#include "core/services/logger.h"
#include "core/services/notification_manager.h"
#include "core/services/user_preferences.h"
#include "core/user/reward.h"
#include "core/user/user.h"
#include "net/requests/progression_requests.h"
#include "progression/progression_hooks.h"

namespace qm {
namespace {

constexpr std::string_view kPrefix = "QuestManager";

// Gives an empty title for a null quest or one without a definition, so log lines can be built
// without checks.
std::string titleOf(const UserQuest* quest) {
    const auto definition = quest ? quest->quest() : nullptr;
    return definition ? definition->title() : std::string();
}

// Matches the player's own quest record, not its definition as getQuest does. The first match wins
// and null entries are skipped.
std::shared_ptr<UserQuest> findByIdString(const QuestManager::Quests& quests,
                                          std::string_view idString) {
    for (const auto& quest : quests)
        if (quest && quest->idString == idString)
            return quest;
    return nullptr;
}

// Objective number -> objective; ids that are not numbers 1-64 are left out with a warning.
template <class Objective>
std::map<int, const Objective*> byNumber(const std::vector<std::shared_ptr<Objective>>& list,
                                         std::string_view questId) {
    // The map is sorted by number, which createQuestDiff needs to find the highest one. Its raw
    // pointers are valid only while the source list holds the objectives.
    std::map<int, const Objective*> out;
    for (const auto& objective : list) {
        if (!objective)
            continue;
        const auto number = QuestObjective::number(objective->id);
        if (!number) {
            Logger::warn(kPrefix, "Quest {0}: objective id '{1}' is not a number from 1 to 64",
                         std::string(questId), objective->id);
            continue;
        }
        // On a duplicate number the first objective stays, since emplace does not overwrite.
        out.emplace(*number, objective.get());
    }
    return out;
}

// Turns a read failure into null, so one bad entry does not cost the caller the others.
std::shared_ptr<QuestProgressData> readProgress(const AnyJsonValue& value) {
    try {
        auto record = std::make_shared<QuestProgressData>();
        readJson(value.value.tree(), *record);
        return record;
    } catch (const std::exception& e) {
        Logger::warn(kPrefix, "A quest progress entry cannot be read: {0}", e.what());
        return nullptr;
    }
}

}  // namespace

QuestManager& QuestManager::Instance() {
    static QuestManager manager;
    return manager;
}

// Empties the list in memory only: the session's copy and the claimed quests stay, and no
// notification is posted.
void QuestManager::clearQuests() {
    _quests.clear();
}

// Needs no null check on the quests, because updateQuests lets none into _quests.
QuestManager::Quests QuestManager::getUserQuest(QuestType type) const {
    Quests out;
    for (const auto& quest : _quests)
        if (const auto definition = quest->quest(); definition && definition->questType == type)
            out.push_back(quest);
    return out;
}

// The order matters: the list and the session's copy are both new before observers hear of the
// change. The two lists are separate, but share the same UserQuest objects.
void QuestManager::updateQuests(std::shared_ptr<Quests> quests) {
    _quests = quests ? filterQuests(*quests) : Quests{};
    DataStore::session().UpdateOrAddData(std::make_shared<Quests>(_quests));
    NotificationManager::post(NotificationManager::QUESTS_CHANGED_NOTIFICATION);
}

// Filters the session's list again, for use when the session's data was changed directly. If the
// session holds none, the list becomes empty.
void QuestManager::updateUserQuests() {
    updateQuests(DataStore::session().GetData<Quests>());
}

QuestManager::Quests QuestManager::filterQuests(const Quests& quests) {
    Quests out;
    for (const auto& quest : quests)
        if (quest && quest->quest())
            out.push_back(quest);
    return out;
}

// Removes every quest with this questId. Going through updateQuests brings the session and
// observers up to date; when nothing matched, neither is touched.
void QuestManager::removeUserQuest(std::string_view questId) {
    const auto removed = std::erase_if(
        _quests, [questId](const auto& quest) { return quest->questId == questId; });
    if (removed > 0)
        updateQuests(std::make_shared<Quests>(_quests));
}

// The current list is searched first, so a quest in it wins over a claimed one of the same
// definition. The claimed quests let a completion dialog still find a quest that has left the
// list.
std::shared_ptr<UserQuest> QuestManager::getQuest(std::string_view id) {
    for (const Quests* list : {&_quests, &_claimedQuests})
        for (const auto& quest : *list)
            if (const auto definition = quest ? quest->quest() : nullptr;
                definition && definition->idString == id)
                return quest;
    return nullptr;
}

void QuestManager::setQuestViewed(const std::string& userQuestId) {
    MarkUserQuestAsViewedService::sendMarkAsViewed(userQuestId);
}

// Without a history record the reroll counts as available.
bool QuestManager::isRerollAvailable() {
    const auto history = DataStore::session().GetData<UserQuestHistory>();
    return !history || history->isRerollAvailable();
}

void QuestManager::rerollQuest(const UserQuest& userQuest, RerollCallback onSuccess) {
    NotificationManager::post(NotificationManager::REROLLED);
    // One class-level slot holds the callback: another reroll or setOnDoneReRoll before the reply
    // replaces it, and it stays set after the call.
    _onDoneReRoll = std::move(onSuccess);
    // Taken now and captured by value, as the reply may come after the caller's quest reference
    // has ended.
    const std::string oldTitle = titleOf(&userQuest);
    RerollQuestService::sendRerollQuestMessage(
        userQuest, [oldTitle](std::shared_ptr<UserQuest> newQuest, const Quests& quests) {
            Logger::debug(kPrefix, "Quest '" + oldTitle + "' rerolled into '" +
                                       titleOf(newQuest.get()) + "'");
            updateQuests(std::make_shared<Quests>(quests));
            // Looked up after the update, so the callback gets the entry of the filtered list, or
            // null if the filter dropped it.
            if (_onDoneReRoll)
                _onDoneReRoll(findByIdString(_quests, newQuest->idString), _quests);
            ProgressionHooks::current().calculateNextPushNotifications();
        });
}

void QuestManager::refreshQuest(std::function<void()> onDoneRefresh) {
    RefreshQuestService::sendRefreshQuestMessage(
        [onDoneRefresh = std::move(onDoneRefresh)] {
            // The list is read from the session before the caller is told, so its callback already
            // sees the refreshed quests.
            updateUserQuests();
            if (onDoneRefresh)
                onDoneRefresh();
        });
}

// Starts at midnight of the day the last objective quest was added, then adds 23:59:59 plus 240
// seconds, less the session's time offset. With offset 0, a quest added on 5 March at 14:00 gives
// 86639 seconds, so 6 March 00:03:59; with offset 3600 it gives 5 March 23:03:59. A missing
// history counts as time 0.
DateTime QuestManager::getNextQuestTime() {
    const auto history = DataStore::session().GetData<UserQuestHistory>();
    const DateTime added = ClientClock::utcDate(history ? history->lastObjectiveQuestAdded : 0);
    const DateTime midnight{added.year, added.month, added.day, 0, 0, 0, 0};
    const std::int64_t seconds = 23 * 3600 + 59 * 60 + 59 - User::sessionTimeOffsetSeconds() + 240;
    return DateUtils::add(midnight, TimeSpan::fromTicks(seconds * TimeSpan::TicksPerSecond));
}

void QuestManager::checkForCompletedQuests() {
    // The quests sent are remembered rather than marked: each row marks its own quest as its
    // collection plays, and a later row must still see its quest as uncollected.
    const auto sent = [](const std::shared_ptr<UserQuest>& quest) {
        // Compares pointers, not ids: a quest that arrives as a new object in a later list is not
        // taken for one already sent.
        return std::find(_claimedQuests.begin(), _claimedQuests.end(), quest) != _claimedQuests.end();
    };
    Quests completed;
    for (const auto& quest : _quests)
        if (quest && quest->completed && !quest->collected && !sent(quest))
            completed.push_back(quest);
    if (completed.empty())
        return;
    Logger::debug(kPrefix, "User has completed quests, collecting them all");
    // One message covers all completed quests; the list built above decides whether to send and
    // what to remember.
    CollectAllQuestsService().sendCollectAllQuestMessage();
    // Added to the earlier ones, which stay until reset().
    _claimedQuests.insert(_claimedQuests.end(), completed.begin(), completed.end());
}

// Compares objectives by number. With progress 2, 0, 5 before and 2, 3, 5 now, the highest changed
// number is 2, so `before` becomes [2, 0] and `progress` [0, 3]. Index i stands for objective i +
// 1. Quests missing from `now` or without a change give no record.
QuestManager::ProgressList QuestManager::createQuestDiff(const Quests& before, const Quests& now) {
    ProgressList out;
    for (const auto& earlier : before) {
        if (!earlier)
            continue;
        const auto current = findByIdString(now, earlier->idString);
        if (!current)
            continue;
        const auto was = byNumber(earlier->objectives, earlier->questId);
        const auto is = byNumber(current->objectives, current->questId);
        // Zero can mean "no change" because objective numbers start at 1. The map runs in
        // ascending order, so the last change found is the highest; an objective present on one
        // side only does not count.
        int highestChanged = 0;
        for (const auto& [number, objective] : was)
            if (const auto it = is.find(number);
                it != is.end() && it->second->progress != objective->progress)
                highestChanged = number;
        if (highestChanged == 0)
            continue;
        auto record = std::make_shared<QuestProgressData>();
        record->questId = current->questId;
        // Every number up to the highest changed one gets an entry, 0 where an objective is
        // missing, so that the index keeps matching the number.
        for (int number = 1; number <= highestChanged; ++number) {
            const auto old = was.find(number);
            const auto nowAt = is.find(number);
            const int oldProgress = old == was.end() ? 0 : old->second->progress;
            const bool changed = old != was.end() && nowAt != is.end() &&
                                 nowAt->second->progress != oldProgress;
            record->before.push_back(oldProgress);
            record->progress.push_back(changed ? nowAt->second->progress - oldProgress : 0);
        }
        if (const auto definition = current->quest()) {
            const auto totals = byNumber(definition->objectives, definition->idString);
            // Sized by the highest number, not the count: objectives 1 and 3 give three entries,
            // the middle one 0. Totals can therefore be longer than `progress`, and stay empty
            // without a definition.
            const int size = totals.empty() ? 0 : totals.rbegin()->first;
            record->total.assign(static_cast<std::size_t>(size), 0);
            for (const auto& [number, objective] : totals)
                record->total[static_cast<std::size_t>(number - 1)] = objective->total;
        }
        record->complete = current->completed;
        out.push_back(std::move(record));
    }
    return out;
}

bool QuestManager::hasProgressQuest(const GameOverNotification* notification) {
    return notification && notification->questProgress && !notification->questProgress->empty();
}

// Reads entries until the first complete one; entries that cannot be read count as not complete.
bool QuestManager::hasCompletedQuest(const GameOverNotification* notification) {
    if (!hasProgressQuest(notification))
        return false;
    for (const auto& entry : *notification->questProgress)
        if (const auto record = readProgress(entry); record && record->complete)
            return true;
    return false;
}

QuestManager::ProgressList QuestManager::progressOf(const GameOverNotification& notification) {
    ProgressList out;
    if (notification.questProgress)
        for (const auto& entry : *notification.questProgress)
            if (auto record = readProgress(entry))
                out.push_back(std::move(record));
    return out;
}

// Replaces the queue rather than adding to it; null leaves it as it was.
void QuestManager::addQuestsToShow(const ProgressList* list) {
    if (list)
        _questsProgressToShow = *list;
}

void QuestManager::addCompleteQuestsToShow(const ProgressList* list) {
    if (list)
        _questsProgressCompleteToShow = *list;
}

bool QuestManager::hasQuestDialogsToShow() {
    return (_questsProgressToShow && !_questsProgressToShow->empty()) ||
           (_questsProgressCompleteToShow && !_questsProgressCompleteToShow->empty());
}

// Shows the whole list in one dialog, apart from the queues and the chain flag. The list is
// captured by value because the view may open later.
void QuestManager::showProgressQuestAllDialogs(const ProgressList& list) {
    ProgressionHooks::current().openView(ProgressionViews::QUEST_PROGRESS,
                                         [list](const OpenedView& view) {
                                             if (view.questProgress)
                                                 view.questProgress->setQuestsProgress(list);
                                         });
}

// Takes its entries from the queue, not from the argument, and opens at most one dialog per call.
// Entries whose quest is not found are skipped by the loop.
void QuestManager::showProgressQuestDialogs(const ProgressList&) {
    std::shared_ptr<UserQuest> quest;
    while (!quest) {
        if (checkFinishShowingQuestsDialogs())
            return;
        if (!_questsProgressToShow || _questsProgressToShow->empty())
            return;
        // Set before the lookup, so a chain made only of unknown quests still ends properly: with
        // one such entry, the second pass finds both queues empty and announces the next step.
        _showingQuestDialogs = true;
        // A copy, since the erase below would invalidate a reference to the front element.
        const auto entry = _questsProgressToShow->front();
        _questsProgressToShow->erase(_questsProgressToShow->begin());
        quest = entry ? getQuest(entry->questId) : nullptr;
    }
    ProgressionHooks::current().openView(ProgressionViews::QUEST_PROGRESS,
                                         [quest](const OpenedView& view) {
                                             if (view.questProgress)
                                                 view.questProgress->setQuest(quest);
                                         });
}

// Also shows one entry per call, but unlike the progress dialogs it does not skip an unknown
// quest: the view opens with a null quest.
void QuestManager::showCompleteQuestDialogs() {
    if (checkFinishShowingQuestsDialogs())
        return;
    if (!_questsProgressCompleteToShow || _questsProgressCompleteToShow->empty())
        return;
    _showingQuestDialogs = true;
    const auto entry = _questsProgressCompleteToShow->front();
    _questsProgressCompleteToShow->erase(_questsProgressCompleteToShow->begin());
    const auto quest = entry ? getQuest(entry->questId) : nullptr;
    ProgressionHooks::current().openView(ProgressionViews::QUEST_COMPLETE,
                                         [quest](const OpenedView& view) {
                                             if (view.questComplete)
                                                 view.questComplete->initQuestRow(quest, 0);
                                         });
}

// True only when a started chain has just ended, which tells the caller to open nothing more.
// Empty queues without a started chain give false.
bool QuestManager::checkFinishShowingQuestsDialogs() {
    if (hasQuestDialogsToShow() || !_showingQuestDialogs)
        return false;
    // Cleared before the post, so an observer that calls back into the chain does not announce the
    // step twice.
    _showingQuestDialogs = false;
    NotificationManager::post(NotificationManager::NEXT_BATTLE_RESULT_STEP);
    return true;
}

// A missing campaign or mission counts as locked, and a win must be on Normal difficulty.
bool QuestManager::isFeatureUnlocked() {
    const auto campaign = Campaign::getById(FIRST_CAMPAIGN_ID);
    if (!campaign)
        return false;
    const auto mission = campaign->getMission(UNLOCK_MISSION_ID);
    return mission &&
           campaign->hasWonMission(*mission, static_cast<int>(Campaign::Difficulty::Normal));
}

// Tells whether this is the unlocking mission at the difficulty now selected; it does not check
// that it was won.
bool QuestManager::isMissionUnlocksQuests(Campaign& campaign, const Mission& mission) {
    return campaign.name == UNLOCKING_CAMPAIGN_NAME &&
           campaign.getMissionIdNumber(&mission) == MISSION_UNLOCKS &&
           campaign.selectedDifficulty() == Campaign::Difficulty::Normal;
}

void QuestManager::setJustUnlocked() {
    _justUnlocked = 1;
    UserPreferences::saveJustUnlockedQuests(1);
}

void QuestManager::clearJustUnlocked() {
    _justUnlocked = 0;
    UserPreferences::saveJustUnlockedQuests(0);
}

// Covers the class-level state only: the session's stored list and the saved preference are left
// alone.
void QuestManager::reset() {
    _quests.clear();
    _claimedQuests.clear();
    _questsProgressToShow.reset();
    _questsProgressCompleteToShow.reset();
    _showingQuestDialogs = false;
    _onDoneReRoll = nullptr;
    _justUnlocked = -1;
}

// Any loaded list counts, even an empty one.
bool QuestListService::hasQuestDefinitions() const {
    return JsonTools::getList<Quest>(false) != nullptr;
}

void QuestListService::updateQuests(std::shared_ptr<JsonList<UserQuest>> quests) {
    QuestManager::updateQuests(std::move(quests));
}

// Hands out a copy, so adding or removing entries does not reach the manager, though the quest
// objects are shared.
std::shared_ptr<JsonList<UserQuest>> QuestListService::getQuests() const {
    return std::make_shared<JsonList<UserQuest>>(QuestManager::getQuests());
}

std::shared_ptr<Quest> QuestDefinitions::getQuest(std::string_view questId) const {
    return JsonTools::get<Quest>(questId, false);
}

std::string QuestDefinitions::getDescription(const Quest& quest) const {
    return quest.getDescription();
}

std::string QuestDefinitions::getCompleteDescription(const Quest& quest) const {
    return quest.getCompleteDescription();
}

// Null stands both for an unknown quest and for one without a reward.
std::shared_ptr<Reward> QuestDefinitions::getQuestReward(std::string_view questId) const {
    const auto quest = getQuest(questId);
    return quest ? quest->reward : nullptr;
}

}  // namespace qm
