/*
 * Builds the objective rows, switches to the empty state when none are left, and plays the rows'
 * claims in turn. initQuestObjectives makes the rows through addQuest and ends in
 * checkShowNoQuests, which also starts the countdown. Rows report back through callbacks, and the
 * countdown's end leads by way of the refresh to a new initQuestObjectives. Those callbacks hold
 * an engine::Ref and test it, since the panel may be gone when they run.
 */
#include "progression/view/quests_ui.h"

#include <algorithm>

#include "core/content/user_progress.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "shell/factory_popups.h"
#include "ui/anim_fade_ui.h"
#include "ui/timer_text.h"

namespace qm {

void QuestsUI::initQuestObjectives() {
    for (auto& row : _quests)
        if (QuestObjectiveUI* r = row.get())
            engine::Object::destroy(&r->gameObject());
    // clear() drops just the references, so the row objects have to be destroyed in the loop
    // above.
    _quests.clear();
    auto list = QuestManager::Instance().getUserQuest(QuestType::OBJECTIVE);
    std::erase_if(list, [](const auto& q) { return !q || (q->completed && q->collected); });
    // Positions count the kept quests: if the first of three is both completed and collected, the
    // other two get 0 and 1.
    for (std::size_t pos = 0; pos < list.size(); ++pos)
        addQuest(list[pos], static_cast<int>(pos));
    checkShowNoQuests();
}

void QuestsUI::addQuest(std::shared_ptr<UserQuest> quest, int pos) {
    engine::GameObject* parent = _content ? _content.get() : &gameObject();
    engine::GameObject* go = engine::Engine::current().instantiate(_questTemplate, parent);
    auto* row = go ? go->getComponent<QuestObjectiveUI>() : nullptr;
    if (!row)
        return;
    go->setActive(true);
    engine::Ref<QuestsUI> self(this);
    row->init(
        std::move(quest), pos,
        [self](QuestObjectiveUI* r) {
            if (auto* panel = self.get())
                panel->onFinishQuestTimer(r);
        },
        [self](QuestObjectiveUI* r) {
            if (auto* panel = self.get())
                panel->onRemovedQuest(r);
        });
    _quests.emplace_back(row);
}

void QuestsUI::checkShowNoQuests() {
    const bool empty = _quests.empty();
    engine::GameObject* emptyState = _emptyQuests.get();
    if (emptyState)
        emptyState->setActive(empty);
    if (!empty)
        return;
    if (TimerText* countdown = timer.get()) {
        countdown->setEnabled(true);
        engine::Ref<QuestsUI> self(this);
        countdown->setup(QuestManager::getNextQuestTime(), nullptr, [self] {
            if (auto* panel = self.get())
                panel->onFinishNewQuestsTime();
        });
    }
    if (auto* fade = emptyState ? emptyState->getComponent<AnimFadeInUI>() : nullptr)
        fade->startFadeIn();
}

void QuestsUI::onRemovedQuest(QuestObjectiveUI* row) {
    // Also sweeps out references whose row is already gone, so that dead entries can't keep the
    // list from counting as empty.
    std::erase_if(_quests, [row](const auto& r) { return !r || r.get() == row; });
    checkShowNoQuests();
}

void QuestsUI::onFinishNewQuestsTime() {
    if (finishedNewQuestsTimer)
        return;
    // Set before the wait begins and not reset here, so a later countdown started by
    // checkShowNoQuests ends without another refresh.
    finishedNewQuestsTimer = true;
    FactoryPopups::showTopmostLoading("", nullptr);
    startTask([this]() -> engine::Task {
        co_await engine::seconds(kRefreshDelaySeconds);
        engine::Ref<QuestsUI> self(this);
        QuestManager::refreshQuest([self] {
            if (auto* panel = self.get())
                panel->onDoneGetNewQuests();
        });
    });
}

void QuestsUI::onDoneGetNewQuests() {
    FactoryPopups::hideTopmostLoading();
    initQuestObjectives();
}

void QuestsUI::playClaimAnims(std::function<void()> onComplete) {
    startTask(claimRows(_quests, std::move(onComplete)));
}

void QuestsUI::playNewQuest(std::function<void()> onComplete) {
    // Over a copy as well: a row that collects itself leaves `_quests` during the waits.
    startTask(claimRows(_quests, std::move(onComplete)));
}

// A row destroyed during the waits reads as null and is passed over, and a row with nothing to
// claim adds no delay. Two claims among five rows take 0.8 + 0.8 + 1.5 = 3.1 s before onComplete.
engine::Task QuestsUI::claimRows(std::vector<engine::Ref<QuestObjectiveUI>> rows,
                                 std::function<void()> onComplete) {
    bool claimed = false;
    for (auto& ref : rows) {
        QuestObjectiveUI* row = ref.get();
        if (row && row->checkPlayClaimAnim()) {
            claimed = true;
            co_await engine::seconds(kClaimStaggerSeconds);
        }
    }
    // Without a claim the action runs at once, in this call.
    if (claimed)
        co_await engine::seconds(kClaimTailSeconds);
    if (onComplete)
        onComplete();
}

}  // namespace qm
