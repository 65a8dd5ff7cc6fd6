/*
 * Runs a tile's effects in two ways: animator states, which all go through play(), and flights
 * made with tweens. A flight swaps the resting crown or skull for a movable copy, sends it to its
 * target and finishes in an onComplete method that hides the copy and sets off the target's own
 * effect. The target is kept in a Ref from start to landing, so it can disappear in between. The
 * boss replaces the win animation and adds a timed effect and the chains.
 */
#include "modes/solo/view/solo_opponent_anim_ui.h"

#include <string>

#include "engine/anim/animator.h"
#include "engine/anim/tween.h"
#include "engine/game_object.h"
#include "engine/recorder.h"
#include "modes/solo/view/solo_user_ui.h"
#include "ui/ui_hooks.h"
#include "progression/view/view_template_parts.h"

namespace qm {

namespace {

using engine::anim::EaseType;
using engine::anim::Tweens;

using view_parts::setShown;

// The hook may be unset; the sound is then skipped.
void playSfx(const char* clip) {
    if (auto& play = UiHooks::current().playSfx)
        play(clip, "UI_GAME");
}

}  // namespace

void SoloOpponenetAnimUI::play(engine::anim::Animator* animator, const char* state) {
    // Recorded before the null check, so the event is written even for a tile without an animator.
    engine::Recorder::current().record("solo anim", gameObject().name() + " " + state);
    if (animator)
        animator->play(state);
}

void SoloOpponenetAnimUI::playAnimWin() {
    play(_animationWin.get(), WIN_STATE);
    playSfx("ui_arena_solo_win_arena_round");
}

void SoloOpponenetAnimUI::playFlyCrownAnim(SoloCounterWinsUI* crownsCounter, float time) {
    _crownsCounter = crownsCounter;
    setShown(_crownToMove.get(), true);
    setShown(_crown.get(), false);
    // Switched off before the tween starts, so the win animation does not run alongside the
    // crown's flight.
    if (engine::anim::Animator* win = _animationWin.get())
        win->setEnabled(false);
    if (engine::GameObject* crown = _crownToMove.get()) {
        // Without a counter the target is the crown's own position. It then stays in place for the
        // given time, and onCompleteFlyCrown() still hides it and plays the hit sound.
        engine::Vector3 to = crown->transform().position();
        if (crownsCounter)
            to = crownsCounter->gameObject().transform().position();
        Tweens::moveTo(*crown, to,
                       {.time = time,
                        .easeType = EaseType::easeInQuint,
                        .completeCallback = [ref = engine::Ref<SoloOpponenetAnimUI>(this)] {
                            // The tile may be destroyed during the flight, so the callback holds a
                            // Ref and does nothing once that is empty. The other flights do the
                            // same.
                            if (SoloOpponenetAnimUI* self = ref.get())
                                self->onCompleteFlyCrown();
                        }});
    }
    setShown(_crownTrail.get(), true);
    playSfx("ui_arena_solo_win_whoosh");
}

void SoloOpponenetAnimUI::onCompleteFlyCrown() {
    playSfx("ui_arena_solo_wins_hit");
    setShown(_crownToMove.get(), false);
    // Looked up again on landing, because the counter may have gone since the flight began.
    if (SoloCounterWinsUI* counter = _crownsCounter.get())
        counter->playFXClick();
}

void SoloOpponenetAnimUI::playFlySkullAnim(SoloSkullCheckUI* toObject, float time) {
    _skullCheckUi = toObject;
    setShown(_skullToMove.get(), true);
    // The resting skull is hidden as the movable one appears, so only one is seen.
    setShown(_skull.get(), false);
    if (engine::GameObject* skull = _skullToMove.get()) {
        engine::Vector3 to = skull->transform().position();
        if (toObject)
            to = toObject->gameObject().transform().position();
        // Started first: it steps before the flight's end hides the skull, which would hold it.
        Tweens::start(*skull, {.kind = engine::anim::TweenKind::ScaleTo,
                               .time = time,
                               .easeType = EaseType::easeInQuint,
                               .x = 0.5f,
                               .y = 0.5f});
        // Same time and easing as the scaling above, so the skull reaches half size just as it
        // arrives. Called from SoloController, both take 0.5 s.
        Tweens::moveTo(*skull, to,
                       {.time = time,
                        .easeType = EaseType::easeInQuint,
                        .completeCallback = [ref = engine::Ref<SoloOpponenetAnimUI>(this)] {
                            if (SoloOpponenetAnimUI* self = ref.get())
                                self->onCompleteFlySkull();
                        }});
    }
    setShown(_skullTrail.get(), true);
    playSfx("ui_arena_defeat_skull_whoosh");
}

void SoloOpponenetAnimUI::onCompleteFlySkull() {
    playSfx("ui_arena_defeat_skull_hit");
    setShown(_skullToMove.get(), false);
    // Here the loss mark comes back: playAnimLose() unchecked it before the flight, and without
    // this call it would stay unchecked.
    if (SoloSkullCheckUI* skull = _skullCheckUi.get())
        skull->playAnimCheck();
}

void SoloOpponenetAnimUI::playFlyCenter(engine::GameObject* movePosition, float time) {
    // Moves the whole tile, not a part of it. A null target means its present position, so the
    // tile waits out the time in place and is then hidden.
    const engine::Vector3 to =
        movePosition ? movePosition->transform().position() : transform().position();
    Tweens::moveTo(gameObject(), to,
                   {.time = time,
                    .easeType = EaseType::easeInQuart,
                    .completeCallback = [ref = engine::Ref<SoloOpponenetAnimUI>(this)] {
                        if (SoloOpponenetAnimUI* self = ref.get())
                            self->onCompleteFlyCenter();
                    }});
    setShown(_fxDefeated.get(), true);
}

void SoloOpponenetAnimUI::onCompleteFlyCenter() {
    // Switches off the tile's own object. SoloOpponentsUI::setOpponents() switches it on again for
    // a filled position.
    gameObject().setActive(false);
}

void SoloOpponenetAnimUI::fadeOut() {
    // Uses the animator on the tile's own object, not _animationWin; play() copes if there is
    // none.
    play(getComponent<engine::anim::Animator>(), FADE_OUT_STATE);
}

// ---- the boss

void SoloBossAnimUI::playAnimWin() {
    // The base version is not called, so its round-win sound does not play for the boss.
    play(_animationWin.get(), WIN_BOSS_STATE);
    setShown(_fxWin.get(), true);
    // Drops the timer of an earlier win. Otherwise a second win 2 s after the first would lose its
    // effect after 1 s instead of 3.
    _stopWin.stop();
    _stopWin = startTask(stopAnimWin());
}

engine::Task SoloBossAnimUI::stopAnimWin() {
    co_await engine::seconds(kWinFxSeconds);
    setShown(_fxWin.get(), false);
}

void SoloBossAnimUI::setLockedAnim() {
    play(_unlockAnim.get(), CHAINS_LOCKED);
}

void SoloBossAnimUI::setUnLockedAnim() {
    play(_unlockAnim.get(), CHAINS_UNLOCKED);
}

void SoloBossAnimUI::playUnlockAnim() {
    // Only starts the breaking state. SoloBossUI::checkPlayUnlockAnim() calls this and settles the
    // tile after a delay.
    play(_unlockAnim.get(), CHAINS_BREAKING);
}

}  // namespace qm
