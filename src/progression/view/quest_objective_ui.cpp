/*
 * Fills a quest row from a UserQuest and runs its timed sequences as tasks: the delayed fade-in of
 * an unseen quest, the reroll, and the collection that ends with the row destroying itself. init
 * is the entry point and also the refill after a reroll, so it resets what an earlier quest may
 * have left on the row. A reroll spans three methods: onClickReRoll sends the request, doneReRoll
 * stores the reply, and waitReRoll shows it once the fade-out has ended. Callbacks that can
 * outlive the row hold an engine::Ref and check it before use.
 */
#include "progression/view/quest_objective_ui.h"

#include "core/content/quest.h"
#include "core/content/user_progress.h"
#include "engine/anim/particle_system.h"
#include "engine/anim/tween.h"
#include "engine/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "progression/view/rewards_loader_ui.h"
#include "shell/audio_manager.h"
#include "shell/factory_popups.h"
#include "ui/anim_fade_ui.h"
#include "ui/multi_particle_effect.h"
#include "ui/progress_bar_ui.h"

namespace qm {

TimeSpan QuestTimeLeftUI::getTimeSpan() const {
    const auto quest = _userQuest ? _userQuest->quest() : nullptr;
    return quest ? quest->getTimeRemind() : TimeSpan{};
}

namespace {

void playEffect(engine::GameObject* effect) {
    if (!effect)
        return;
    effect->setActive(true);
    if (auto* particles = effect->getComponent<MultiParticleEffect>())
        particles->show();
}

void hide(engine::GameObject* object) {
    if (object)
        object->setActive(false);
}

}  // namespace

// The group is looked up or added on first use and then cached, so a template without a
// CanvasGroup can still fade.
engine::CanvasGroup* QuestObjectiveUI::canvasGroup() {
    if (!_canvasGroup)
        _canvasGroup = gameObject().getOrAddComponent<engine::CanvasGroup>();
    return _canvasGroup.get();
}

void QuestObjectiveUI::updateValue(float alpha) {
    canvasGroup()->alpha = alpha;
}

// The change is linear: a fade from 0.1 to 1 over 1 s stands at 0.55 after half a second. The
// tween calls back on later frames, so the callback holds a Ref and does nothing once the row is
// gone.
void QuestObjectiveUI::fade(float from, float to, float seconds) {
    engine::Ref<QuestObjectiveUI> self(this);
    engine::anim::Tweens::valueTo(
        gameObject(), from, to,
        engine::anim::TweenRequest{.time = seconds,
                                   .easeType = engine::anim::EaseType::linear,
                                   .updateCallback = [self](const engine::anim::Tweenable& v) {
                                       if (auto* row = self.get())
                                           row->updateValue(std::get<float>(v));
                                   }});
}

void QuestObjectiveUI::init(std::shared_ptr<UserQuest> userQuest, int pos, RowAction onFinishTimer,
                            RowAction onRemovedQuest) {
    _pos = pos;
    _onFinishTimer = std::move(onFinishTimer);
    _onRemovedQuest = std::move(onRemovedQuest);
    // Both effects are switched off before the null check, so a reused row never starts with the
    // effect of its previous quest.
    hide(_vfxReRoll.get());
    hide(_vfxNew.get());
    if (!userQuest) {
        gameObject().setActive(false);
        return;
    }
    gameObject().setActive(true);
    _userQuest = std::move(userQuest);
    const auto quest = _userQuest->quest();
    if (auto* text = _textDescription.get())
        text->setText(_userQuest->getDescription());
    if (auto* rewards = _rewardItem.get()) {
        rewards->_showOnlyResources = false;
        rewards->setReward(quest ? quest->reward : nullptr, false, nullptr);
    }
    // A missing objective counts as 0 progress and a missing definition as a total of 1, so the
    // bar then reads as empty and its total is never zero here.
    if (auto* bar = _progressBar.get()) {
        const auto objective = _userQuest->getObjective();
        bar->setAmount(objective ? objective->progress : 0, quest ? quest->getTotalObjectiveCount() : 1,
                       false);
    }
    if (auto* title = _title.get())
        title->setText(quest ? quest->title() : std::string());
    updateShowReloadButton();
    setTimer(_userQuest);
    // A row can be filled again while the previous quest still waits for its fade-in. Stopping
    // that task first keeps the old quest from starting a fade or a sound on the refilled row.
    newQuestTask_.stop();
    newQuestTask_ = startTask(checkNewQuest());
    engine::Ref<QuestObjectiveUI> self(this);
    // The notification comes from whichever row used the reroll, and each filled row listens, so
    // one reroll locks the buttons of the others as well.
    usedReroll_.listen(NotificationManager::USED_REROLL_QUEST, [self](const std::any&) {
        if (auto* row = self.get())
            row->disableReRoll();
    });
}

void QuestObjectiveUI::showReloadButton(bool show) {
    engine::Button* button = _reloadButton.get();
    if (!button)
        return;
    if (auto* image = button->gameObject().getComponent<engine::Image>())
        image->setSprite(show ? _reloadSp : _reloadLockedSp);
    button->setEnabled(show);
}

void QuestObjectiveUI::setTimer(const std::shared_ptr<UserQuest>& userQuest) {
    QuestTimeLeftUI* label = _textTimeLeft.get();
    if (!label)
        return;
    // The label is hidden before the checks, so a row that held a weekly quest shows no stale time
    // when it is refilled with another type.
    label->gameObject().setActive(false);
    const auto quest = userQuest ? userQuest->quest() : nullptr;
    if (!quest || quest->questType != QuestType::WEEKLY)
        return;
    label->gameObject().setActive(true);
    label->setQuest(userQuest);
    engine::Ref<QuestObjectiveUI> self(this);
    label->addListenerOnEndTimer([self] {
        if (auto* row = self.get())
            row->onFinishTimer();
    });
}

void QuestObjectiveUI::onFinishTimer() {
    if (_onFinishTimer)
        _onFinishTimer(this);
}

// The task keeps its own pointer to the quest, so what it marks after the wait is the quest it
// started with. Row 2 waits 2 x 0.4 + 0.2 = 1.0 s. An unseen quest is fully transparent until then
// and jumps to 0.1 when the fade begins; a viewed one keeps its alpha and leaves after the wait.
engine::Task QuestObjectiveUI::checkNewQuest() {
    const auto quest = _userQuest;
    const bool isNew = !quest->viewed;
    if (isNew)
        updateValue(0.f);
    co_await engine::seconds(_pos * kNewQuestStagger + kNewQuestDelay);
    quest->viewed = true;
    if (!isNew)
        co_return;
    if (_vfxNew) {
        playEffect(_vfxNew.get());
        if (AudioManager* audio = AudioManager::instance())
            audio->PlaySFXClip("ui_quests_new");
    }
    startFadeIn();
    QuestManager::setQuestViewed(quest->idString);
}

void QuestObjectiveUI::startFadeIn() {
    fade(kFadedAlpha, 1.f, kFadeInSeconds);
}

// The fade lasts _timeAnimReRoll, the same time waitReRoll waits, so the loading object appears
// just as the row has faded.
void QuestObjectiveUI::startFadeOut() {
    fade(1.f, kFadedAlpha, _timeAnimReRoll);
}

void QuestObjectiveUI::onClickReRoll() {
    if (!_userQuest || _waitingReRoll)
        return;
    engine::Ref<QuestObjectiveUI> self(this);
    QuestManager::rerollQuest(*_userQuest, [self](std::shared_ptr<UserQuest> rerolled,
                                                  const QuestManager::Quests& quests) {
        if (auto* row = self.get())
            row->doneReRoll(std::move(rerolled), quests);
    });
    playEffect(_vfxReRoll.get());
    startFadeOut();
    if (AudioManager* audio = AudioManager::instance())
        audio->PlaySFXClip("ui_quests_refresh");
    startTask(waitReRoll());
    // While the flag is up a second click is ignored, waitReRoll keeps waiting, and onDestroy
    // knows that the pending reply belongs to this row.
    _waitingReRoll = true;
    NotificationManager::post(NotificationManager::USED_REROLL_QUEST);
}

// The reply is only stored here. Lowering the flag lets waitReRoll go on, so a reply that comes
// during the fade-out does not cut the animation short.
void QuestObjectiveUI::doneReRoll(std::shared_ptr<UserQuest> rerolled, const QuestManager::Quests&) {
    _reRolledQuest = std::move(rerolled);
    _waitingReRoll = false;
}

engine::Task QuestObjectiveUI::waitReRoll() {
    co_await engine::seconds(_timeAnimReRoll);
    if (auto* loading = _loading.get())
        loading->setActive(true);
    co_await engine::whileTrue([this] { return _waitingReRoll; });
    // Position 0 gives the new quest the shortest delay, 0.2 s. A null reply hides the row, as
    // init does for a null quest.
    init(_reRolledQuest, 0, nullptr, nullptr);
    hide(_loading.get());
    // This must follow init, which sets the button from isRerollAvailable and could unlock it
    // again.
    showReloadButton(false);
}

// The answer is worked out before the task starts, because collect changes the collected flag it
// depends on. The task is started for an unfinished quest too and ends at its own check.
bool QuestObjectiveUI::checkPlayClaimAnim() {
    const bool claimable = _userQuest && _userQuest->completed && !_userQuest->collected;
    startTask(collect());
    return claimable;
}

// Once the game-loading popup is gone the steps fall at 0.2 s (request and collected flag), 0.3 s
// (reward animation), 1.3 s (fade-out) and 2.3 s (removal). The quest is tested after the popup
// wait, so its state at that moment decides.
engine::Task QuestObjectiveUI::collect() {
    while (FactoryPopups::showingLoadingGame())
        co_await engine::nextFrame();
    if (!_userQuest || !_userQuest->completed || _userQuest->collected)
        co_return;
    disableReRoll();
    co_await engine::seconds(0.2);
    QuestManager::checkForCompletedQuests();
    _userQuest->collected = true;
    co_await engine::seconds(0.1);
    if (auto* rewards = _rewardItem.get())
        rewards->playAnimClaim();
    co_await engine::seconds(1.0);
    if (auto* fadeOut = gameObject().getComponent<AnimFadeOutUI>())
        fadeOut->startFadeOut();
    co_await engine::seconds(1.0);
    // The callback may destroy the row itself, so the Ref is taken before the call and tested
    // before gameObject() is touched again.
    engine::Ref<QuestObjectiveUI> self(this);
    if (_onRemovedQuest)
        _onRemovedQuest(this);
    if (self)
        engine::Object::destroy(&gameObject());
}

void QuestObjectiveUI::onDestroy() {
    // Only the row that waits for a reroll owns the reply; another row's end leaves it alone.
    if (_waitingReRoll)
        QuestManager::setOnDoneReRoll({});
    usedReroll_.stop();
}

}  // namespace qm
