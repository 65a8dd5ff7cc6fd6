/*
 * Shows the quest progress of a finished battle and then moves the battle result on. Filling the
 * dialog, with a list or one quest, instantiates an entry per quest and starts waitExitDialog,
 * which ends in onFinishAnimShowing. Each entry runs its own timer and plays its out animation at
 * 3 s by default, half a second before the dialog exits.
 */
#include "progression/view/quest_progress_controller.h"

#include "core/content/quest.h"
#include "core/content/user_progress.h"
#include "core/services/logger.h"
#include "core/services/notification_manager.h"
#include "engine/anim/animator.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/ui/text.h"
#include "progression/quest_manager.h"
#include "shell/menu_manager.h"
#include "ui/progress_bar_ui.h"

namespace qm {

namespace {
constexpr std::string_view kPrefix = "QuestProgressUI";
}  // namespace

void QuestProgressUI::init(std::shared_ptr<UserQuest> userQuest) {
    _userQuest = std::move(userQuest);
    if (_userQuest) {
        gameObject().setActive(true);
        if (auto* text = _textDescription.get())
            text->setText(_userQuest->getDescription());
        if (auto* bar = _progressBar.get()) {
            const auto quest = _userQuest->quest();
            const auto objective = _userQuest->getObjective();
            bar->setAmount(objective ? objective->progress : 0,
                           quest ? quest->getTotalObjectiveCount() : 1, false);
        }
    } else {
        Logger::error(kPrefix, "QuestProgressUI userQuest is null");
    }
    // The timer starts for a null quest as well, so an entry without data still leaves the screen.
    startTask(playAnimFinishShowing());
}

engine::Task QuestProgressUI::playAnimFinishShowing() {
    co_await engine::seconds(_secondsToShow);
    if (auto* animator = gameObject().getComponent<engine::anim::Animator>())
        animator->play(OUT_STATE);
}

void QuestProgressController::init(const std::vector<std::shared_ptr<QuestProgressData>>& list) {
    std::vector<std::shared_ptr<UserQuest>> quests;
    // An unknown or null item stays in the list as null, which keeps the number and order of the
    // entries equal to the battle's list.
    for (const auto& data : list)
        quests.push_back(data ? QuestManager::getQuest(data->questId) : nullptr);
    for (auto& quest : quests)
        addQuestProgress(std::move(quest));
    startTask(waitExitDialog());
}

// Each call starts a wait of its own, so after two calls the first one sets the closing time.
void QuestProgressController::setQuest(std::shared_ptr<UserQuest> quest) {
    addQuestProgress(std::move(quest));
    startTask(waitExitDialog());
}

void QuestProgressController::addQuestProgress(std::shared_ptr<UserQuest> userQuest) {
    // Without a content object the entries hang directly under the dialog.
    engine::GameObject* parent = _content ? _content.get() : &gameObject();
    engine::GameObject* entry = engine::Engine::current().instantiate(_entryTemplate, parent);
    auto* ui = entry ? entry->getComponent<QuestProgressUI>() : nullptr;
    if (!ui) {
        Logger::error(kPrefix, "addQuestProgress: no entry template " + _entryTemplate);
        return;
    }
    ui->init(std::move(userQuest));
}

engine::Task QuestProgressController::waitExitDialog() {
    co_await engine::seconds(kExitSeconds);
    onFinishAnimShowing();
}

void QuestProgressController::onFinishAnimShowing() {
    // Several waits can reach this point; the flag lets only the first one exit the dialog and
    // post, so the battle result advances a single step.
    if (exitStarted_)
        return;
    exitStarted_ = true;
    if (MenuManager* manager = MenuManager::Instance())
        manager->startExitingDialog(&gameObject());
    NotificationManager::post(NotificationManager::NEXT_BATTLE_RESULT_STEP);
}

void QuestProgressController::showQuestComplete(std::shared_ptr<UserQuest> userQuest) {
    // The hook may be unset, and the opened view may carry no completion dialog; in both cases
    // nothing is filled. The callback keeps the quest alive until the view opens.
    if (auto& open = ProgressionHooks::current().openView)
        open(ProgressionViews::QUEST_COMPLETE, [userQuest](const OpenedView& view) {
            if (view.questComplete)
                view.questComplete->initQuestRow(userQuest, 0);
        });
}

}  // namespace qm
