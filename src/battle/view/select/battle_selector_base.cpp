/*
 * Runs a battle popup through its fades and its dismissal. A fade is a tween that writes a
 * progress value; setFadeValue turns that into the alpha of the canvas group. The end of a fade-in
 * sets PRESENTED and calls the OnFadeInComplete hook, while the end of a fade-out calls
 * OnFadeOutComplete, which by default finishes the dismissal. All fades share one tween handle,
 * and the stored progress lets a fade-out take over from a fade-in.
 */
#include "battle/view/select/battle_selector_base.h"

#include <algorithm>

#include "battle/flow/battle_settings.h"
#include "battle/view/battle_screen.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"

namespace qm {

const char* toString(BattleSelectorState state) {
    switch (state) {
        case BattleSelectorState::NONE: return "NONE";
        case BattleSelectorState::PRESENTING: return "PRESENTING";
        case BattleSelectorState::SHOWING: return "SHOWING";
        case BattleSelectorState::PRESENTED: return "PRESENTED";
        case BattleSelectorState::HIDING: return "HIDING";
        case BattleSelectorState::HIDDEN: return "HIDDEN";
        case BattleSelectorState::DISMISSING: return "DISMISSING";
    }
    // Reached only by a value outside the enumerators. With no default label, compilers can warn
    // when a new state has no case.
    return "?";
}

void BattleSelectorBase::prepareToShow(BattleScreen* view, GameUser* side,
                                       std::function<void(GameUser*)> presented) {
    battleView = view;
    gameUser = side;
    onSelectorPresented = std::move(presented);
}

void BattleSelectorBase::dismiss(bool animated, std::function<void()> dismissComplete) {
    // Stored before anything else, because the path without animation reaches OnFadeOutComplete,
    // and so this callback, within the same call.
    onDismissComplete = std::move(dismissComplete);
    SetState(BattleSelectorState::DISMISSING);
    if (animated) {
        fadeOut();
        return;
    }
    // A fade-in still under way must not run on and report PRESENTED for a dismissed popup.
    fade_.stop();
    OnFadeOutComplete();
}

void BattleSelectorBase::fadeIn() {
    setFadeValue(0.f);
    setupFade(0.f, 1.f, [this] { fadeInComplete(); });
}

void BattleSelectorBase::fadeOut() {
    fade_.stop();
    // Starts at the progress reached so far: a popup dismissed at 0.4 fades from 0.4 without a
    // jump, though it still takes the full duration.
    setupFade(currentFadeProgress, 0.f, [this] { fadeOutComplete(); });
}

void BattleSelectorBase::fadeInComplete() {
    // Read before SetState overwrites it, so that the hook learns the state the fade-in ended
    // from.
    const BattleSelectorState previous = state;
    SetState(BattleSelectorState::PRESENTED);
    OnFadeInComplete(previous);
}

void BattleSelectorBase::setBattleViewLayer(int layer) {
    layer_ = layer;
    // With layer 100 the selector's canvas sorts at 98, and the background and the card canvases
    // at 97.
    const auto sortAt = [](engine::Canvas* c, int order) {
        if (c) {
            c->overrideSorting = true;
            c->sortingOrder = order;
        }
    };
    sortAt(canvas.get(), layer - 2);
    sortAt(blackBackgroundCanvas.get(), layer - 3);
    // Later in the tree than the background, so drawn over it at the same order.
    for (const auto& ref : cardCanvases)
        sortAt(ref.get(), layer - 3);
}

float BattleSelectorBase::adjustFadeDuration() {
    return BattleSettings::ScaleTimeBySpeedSetting(FADE_DURATION);
}

void BattleSelectorBase::setupFade(float from, float to, std::function<void()> onComplete) {
    fade_.stop();
    engine::anim::TweenRequest request;
    // The duration is taken once here, so a changed speed setting applies from the next fade on.
    request.time = adjustFadeDuration();
    request.easeType = engine::anim::EaseType::easeOutExpo;
    request.updateCallback = [this](const engine::anim::Tweenable& value) {
        if (const float* v = std::get_if<float>(&value))
            setFadeValue(*v);
    };
    request.completeCallback = std::move(onComplete);
    fade_ = engine::anim::Tweens::valueTo(gameObject(), from, to, std::move(request));
}

void BattleSelectorBase::setFadeValue(float value) {
    // Progress is kept apart from alpha, which is capped: progress 0.5 gives alpha 0.75, but 0.8
    // gives 1.2, cut to 1. A fade-out has to start from 0.8, not from 1.
    currentFadeProgress = value;
    const float lerped = FADE_ALPHA_CLEAR + (FADE_ALPHA_FULL - FADE_ALPHA_CLEAR) * value;
    SetAlphaValue(std::min(1.f, lerped));
}

void BattleSelectorBase::SetAlphaValue(float alpha) {
    // Despite the name, a false answer leaves the alpha of the whole group alone, not just that of
    // the background.
    if (!ShouldFadeBlackBackground())
        return;
    if (engine::CanvasGroup* group = canvasGroup.get())
        group->alpha = alpha;
}

void BattleSelectorBase::CallDismissCompleteOrDestroy() {
    if (onDismissComplete) {
        // The callback usually destroys this selector: it runs from a local copy.
        const std::function<void()> callback = onDismissComplete;
        callback();
        // Nothing after the callback may touch a member, as this object may be gone by then.
        return;
    }
    engine::Engine::current().destroy(&gameObject());
}

void BattleSelectorBase::playSfx(const char* clip) {
    BattleScreen::playBattleSound(clip, SFXCategory::UI_GAME);
}

void BattleSelectorBase::playSwooshSFX() {
    playSfx("ui_gen_zoom");
}

}  // namespace qm
