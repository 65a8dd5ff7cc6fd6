/*
 * Fills the quests popup and refreshes it when a countdown runs out. QuestController::start calls
 * QuestObjectivesUI::init, which hands the open quests to the rows, shows or hides the come-back
 * panel and wires both kinds of countdown. A row's timer and the panel's timer end in the same
 * startRefresh, whose reply leads to onDoneRefresh and closes the popup. Callbacks given to rows,
 * panel, bus and QuestManager hold a Ref, so a late one finds nothing to call.
 */
#include "progression/view/quest_objectives_ui.h"

#include "core/content/quest.h"
#include "core/content/user_progress.h"
#include "core/services/date_utils.h"
#include "core/services/general_utility.h"
#include "core/services/data_store.h"
#include "core/user/user.h"
#include "core/user/user_login_status.h"
#include "engine/game_object.h"
#include "engine/task.h"
#include "progression/progression_hooks.h"
#include "shell/factory_popups.h"
#include "shell/menu_manager.h"

namespace qm {

TimeSpan QuestTimeLeftTomorrowUI::getTimeSpan() const {
    return DateUtils::subtract(_timeFinish, DateUtils::localNow()) -
           UserLoginStatus::clientServerTimeDifference;
}

std::string QuestTimeLeftTomorrowUI::getTimeStr(const TimeSpan& span) const {
    return GeneralUtility::toTimeRemainingStringOnlyHMS(span);
}

// The deadline is set before the listener is attached, so the label does not count towards a
// default date. The listener reads the stored action when the countdown ends, not when it is
// attached.
void QuestObjectiveComebackUI::init(PanelAction action) {
    _aOnFinishQuestTime = std::move(action);
    initTimeNext();
    if (auto* label = _timeNext.get()) {
        engine::Ref<QuestObjectiveComebackUI> self(this);
        label->addListenerOnEndTimer([self] {
            if (auto* panel = self.get(); panel && panel->_aOnFinishQuestTime)
                panel->_aOnFinishQuestTime(panel);
        });
    }
}

// The deadline is the last added time plus one day less the user's offset: with an offset of 3600
// s it falls 23 hours after the quest was added. Without a history the added time is the Unix
// epoch, so the deadline is long past.
void QuestObjectiveComebackUI::initTimeNext() {
    auto* label = _timeNext.get();
    if (!label)
        return;
    const auto history = DataStore::session().GetData<UserQuestHistory>();
    const DateTime added = DateUtils::fromUnixMilliseconds(history ? history->lastObjectiveQuestAdded : 0);
    label->_timeFinish = DateUtils::add(
        added, TimeSpan::fromTicks(TimeSpan::TicksPerDay -
                                   User::sessionTimeOffsetSeconds() * TimeSpan::TicksPerSecond));
}

QuestObjectiveUI::RowAction QuestObjectivesUI::rowTimerAction() {
    engine::Ref<QuestObjectivesUI> self(this);
    return [self](QuestObjectiveUI* row) {
        if (auto* list = self.get())
            list->onFinishQuestTimer(row);
    };
}

void QuestObjectivesUI::init() {
    initQuestObjectives();
    initQuest(QuestType::WEEKLY, _weekQuests.get());
    engine::Ref<QuestObjectivesUI> self(this);
    rerolled_.listen(NotificationManager::REROLLED, [self](const std::any&) {
        if (auto* list = self.get())
            list->onReRolled();
    });
    if (auto* panel = _objectiveComeback.get()) {
        panel->init([self](QuestObjectiveComebackUI* p) {
            if (auto* list = self.get())
                list->onFinishQuestTimerComeBack(p);
        });
    }
}

namespace {

// Null entries are dropped together with completed quests, so callers may use each remaining
// pointer.
QuestManager::Quests withoutCompleted(QuestManager::Quests quests) {
    std::erase_if(quests, [](const auto& quest) { return !quest || quest->completed; });
    return quests;
}

}  // namespace

// Rows beyond the end of the list receive null and hide. With three rows and one of three quests
// completed, the other two move up to rows 0 and 1, row 2 hides and the panel shows because 2 < 3.
void QuestObjectivesUI::initQuestObjectives() {
    const auto list = withoutCompleted(QuestManager::Instance().getUserQuest(QuestType::OBJECTIVE));
    for (std::size_t i = 0; i < _objectivesQuests.size(); ++i)
        if (auto* row = _objectivesQuests[i].get())
            row->init(i < list.size() ? list[i] : nullptr, static_cast<int>(i), rowTimerAction(),
                      nullptr);
    if (auto* panel = _objectiveComeback.get())
        panel->gameObject().setActive(list.size() < _objectivesQuests.size());
}

// A completed daily quest keeps its row, while for other types the first quest not yet completed
// is shown.
void QuestObjectivesUI::initQuest(QuestType type, QuestObjectiveUI* row) {
    if (!row)
        return;
    auto list = QuestManager::Instance().getUserQuest(type);
    if (type != QuestType::DAILY)
        list = withoutCompleted(std::move(list));
    row->init(list.empty() ? nullptr : list.front(), 0, rowTimerAction(), nullptr);
}

void QuestObjectivesUI::onReRolled() {
    for (auto& row : _objectivesQuests)
        if (auto* r = row.get())
            r->showReloadButton(false);
}

void QuestObjectivesUI::onFinishQuestTimer(QuestObjectiveUI*) {
    startRefresh();
}

void QuestObjectivesUI::onFinishQuestTimerComeBack(QuestObjectiveComebackUI*) {
    startRefresh();
}

void QuestObjectivesUI::startRefresh() {
    startTask([this]() -> engine::Task {
        co_await engine::seconds(kRefreshDelaySeconds);
        engine::Ref<QuestObjectivesUI> self(this);
        // The reply may come after the popup was closed, so it goes through a Ref.
        QuestManager::refreshQuest([self] {
            if (auto* list = self.get())
                list->onDoneRefresh();
        });
        FactoryPopups::showTopmostLoading("", nullptr);
    });
}

void QuestObjectivesUI::onDoneRefresh() {
    // The loading icon goes first, so it no longer covers the view that the back step returns to.
    FactoryPopups::hideTopmostLoading();
    if (MenuManager* manager = MenuManager::Instance())
        manager->popViewSHistoryForBack();
}

void QuestObjectivesUI::onDestroy() {
    rerolled_.stop();
}

void QuestController::start() {
    if (auto* list = _objectivesUI.get())
        list->init();
    // The hook runs after the list is filled, so it finds the rows in place; it may be unset.
    if (auto& land = ProgressionHooks::current().onLandOnQuests)
        land();
}

}  // namespace qm
