/*
 * Turns the state of a battle into the visible countdown. Each update takes a fresh State, decides
 * whether to show, and then sets the text, the loop, the warning and the parent. Nothing happens
 * before init has run; start separately subscribes to the tick-timer notification, which can lower
 * the display threshold while the timer is hidden. show and hide act only when isVisible changes,
 * so calling them every frame starts each fade once.
 */
#include "battle/view/session/battle_timer_text.h"

#include <cmath>
#include <string>

#include "battle/flow/battle_controller.h"
#include "battle/flow/tick_timer.h"
#include "battle/rules/state/game_instance.h"
#include "battle/rules/state/game_user.h"
#include "battle/view/battle_screen.h"
#include "core/services/notification_listener_behaviour.h"
#include "engine/anim/animator.h"
#include "engine/game_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "shell/audio_manager.h"
#include "ui/value_lerp.h"

namespace qm {

void BattleTimerLoopSFX::setClipName(std::optional<std::string> clip) {
    // update passes a name every frame; without this check the loop would restart each time.
    if (clip == clipName_)
        return;
    AudioManager* audio = AudioManager::instance();
    if (clipName_ && audio)
        audio->stopLoopSFX(*clipName_, 0);
    clipName_ = std::move(clip);
    if (clipName_ && audio) {
        // The new name is stopped as well, so a loop already running under it does not go on
        // beside this one.
        audio->stopLoopSFX(*clipName_, 0);
        audio->LoopSFXClip(*clipName_);
    }
}

void BattleTimerLoopSFX::onDestroy() {
    if (AudioManager::instance())
        setClipName(std::nullopt);
}

// Without a controller the default State is returned, and its hasController of false keeps the
// timer hidden. A controller without a game counts as game over, with the same result.
BattleTimerText::State BattleTimerText::stateOf(const BattleController* controller) {
    State s;
    if (!controller)
        return s;
    s.hasController = true;
    const GameInstance* game = controller->gameInstance.get();
    s.gameOver = !game || game->gameOver;
    s.remaining = controller->tickTimeRemaining();
    s.conjureTimer = controller->usingConjureTimer();
    s.playing = controller->IsInPlayingState();
    s.timerUserId = controller->currentTimer().userId;
    if (game) {
        s.actualTurn = game->actualTurn;
        s.startedTurn = game->startedTurn;
        if (const GameUser* ofTurn = game->GetUserOfTurn())
            s.userOfTurnId = ofTurn->userId();
        if (const GameUser* player = game->GetPlayer()) {
            s.playerDrewStartingCards = player->cardsDrawn;
            // The cast is needed only to reach getServiceHandler from a const controller, and the
            // handler is asked only if the player is selecting cards.
            s.selectingCards =
                player->isSelectingCards() && const_cast<BattleController*>(controller)
                                                  ->getServiceHandler()
                                                  .IsWaitingForSelection();
        }
    }
    return s;
}

void BattleTimerText::awake() {
    // An empty isIn16_9 counts as 4:3. There both parents become the same object, so the timer
    // does not move for a card choice.
    if (isIn16_9 && isIn16_9()) {
        turnParent = turnParent_16_9;
    } else {
        turnParent = turnParent_4_3;
        selectionParent = turnParent_4_3;
    }
}

void BattleTimerText::start() {
    // hide returns at once when isVisible is false, so the flag is raised first to force the text,
    // sound and alpha to be cleared.
    isVisible = true;
    hide(false);
    if (!listening_) {
        listening_ = true;
        NotificationListenerBehaviour::addTo(*this).addObserver(
            TickTimer::TICK_TIMER_UPDATED,
            NotificationCallback::bind<&BattleTimerText::onTickTimerUpdated>(this));
    }
}

void BattleTimerText::init(BattleController* controller) {
    battleController = controller;
    gameObject().setActive(true);
    initialised_ = true;
    isVisible = true;
    hide(false);
}

BattleTimerText::State BattleTimerText::state() const {
    return source ? source() : stateOf(battleController);
}

// With 10.7 s left the threshold becomes 10.7 - 0.7 = 10; with 30 s left it stays at
// displayThreshold. While shown the full threshold is kept, so an update cannot hide a running
// countdown.
void BattleTimerText::onTickTimerUpdated(const std::any&) {
    currentDisplayThreshold = displayThreshold;
    if (isVisible)
        return;
    const double t = state().remaining;
    if (t > 0 && t < displayThreshold)
        currentDisplayThreshold = t - std::fmod(t, 2.0);
}

bool BattleTimerText::shouldShowTimer() const {
    const State s = state();
    if (!s.hasController || s.gameOver || s.remaining <= 0)
        return false;
    if (s.remaining >= currentDisplayThreshold)
        return false;
    // Must come before the turn checks: before the first turn and during a conjure choice the
    // timer shows no matter whose turn it is.
    if (s.actualTurn <= 0 || s.conjureTimer)
        return true;
    if (!s.playing || s.actualTurn != s.startedTurn)
        return false;
    return s.timerUserId == s.userOfTurnId;
}

engine::GameObject* BattleTimerText::getParent() const {
    const State s = state();
    if (s.actualTurn == 0)
        return s.playerDrewStartingCards ? turnParent.get() : selectionParent.get();
    return s.selectingCards ? selectionParent.get() : turnParent.get();
}

void BattleTimerText::update() {
    if (!initialised_)
        return;
    if (!shouldShowTimer()) {
        hide(true);
        return;
    }
    const double remaining = state().remaining;
    if (text)
        text->setText(":" + std::to_string(static_cast<long long>(std::floor(remaining))));
    // show clears timerRunningOutSoundPlayed, so it has to run before the warning check. In the
    // other order a timer first shown at 0.25 s would play the warning in two successive frames.
    show();
    if (sfx)
        sfx->setClipName(std::string(remaining <= fasterTimerThreshold ? LOOP_FASTER : LOOP));
    if (remaining <= timerRunningOutThreshold && !timerRunningOutSoundPlayed) {
        timerRunningOutSoundPlayed = true;
        if (AudioManager* audio = AudioManager::instance())
            audio->PlaySFXClip(RUNNING_OUT);
    }
    engine::GameObject* parent = getParent();
    if (parent && gameObject().parent() != parent) {
        gameObject().setParent(parent, false);
        gameObject().transform().setLocalPosition({0.f, 0.f, 0.f});
    }
}

void BattleTimerText::show() {
    if (isVisible)
        return;
    isVisible = true;
    if (auto* fader = getComponent<CanvasGroupFader>())
        fader->fadeIn(FADE);
    else if (canvasGroup)
        canvasGroup->alpha = 1.f;
    timerRunningOutSoundPlayed = false;
    if (animator)
        animator->play(SAND, 0, std::fmod(state().remaining, 2.0) * 0.5);
}

void BattleTimerText::hide(bool animated) {
    if (!isVisible)
        return;
    isVisible = false;
    if (text)
        text->setText("");
    if (sfx)
        sfx->setClipName(std::nullopt);
    // The fader is preferred and the bare canvas group is the fallback. Without animation the
    // fader jumps to 0, as start and init need.
    auto* fader = getComponent<CanvasGroupFader>();
    if (fader && animated)
        fader->fadeOut(FADE);
    else if (fader)
        fader->setFadeValue(0.f);
    else if (canvasGroup)
        canvasGroup->alpha = 0.f;
}

}  // namespace qm
