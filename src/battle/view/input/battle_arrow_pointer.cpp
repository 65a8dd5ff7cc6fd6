/*
 * Stretches, turns and fades a shaft between an origin object and the pointer, and switches a mark
 * at the tip. Showing stores the origin and activates the object; each update then measures the
 * distance in the parent's space, and the drawn length and opacity follow from it. The point that
 * update returns is in the space the mark is placed in, so it can be handed straight on to it.
 * Hiding either fades out or resets everything at once.
 */
#include "battle/view/input/battle_arrow_pointer.h"

#include <cmath>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/transform.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/canvas_system.h"
#include "ui/value_lerp.h"

namespace qm {

namespace {

bool localOf(const engine::GameObject& space, engine::Vector2 screen, engine::Vector2& local) {
    return engine::Engine::current().canvases().screenToLocal(space, screen, local);
}

}  // namespace

void BattleArrowPointer::setupAndHide() {
    showing_ = false;
    length_ = 0.f;
    setTargetEffectVisible(false, {});
    if (CanvasGroupFader* fader = _canvasGroupFader.get())
        fader->hide();
    gameObject().setActive(false);
}

// BY_DISTANCE starts invisible, because the first update sets the opacity; FADE_ONCE starts its
// fade here.
void BattleArrowPointer::show(engine::GameObject* origin, FadeMode mode) {
    origin_ = origin;
    mode_ = mode;
    showing_ = true;
    length_ = 0.f;
    gameObject().setActive(true);
    gameObject().setAsLastSibling();
    CanvasGroupFader* fader = _canvasGroupFader.get();
    if (!fader)
        return;
    if (mode == FadeMode::FADE_ONCE)
        fader->fadeIn(_fadeDuration);
    else
        fader->showInvisible();
}

// `isShowing` turns false at once, while an animated fade leaves the object active. Without a
// fader, or inside an inactive parent, no fade could run, so the arrow is reset directly.
void BattleArrowPointer::hide(bool animated) {
    setTargetEffectVisible(false, {});
    showing_ = false;
    CanvasGroupFader* fader = _canvasGroupFader.get();
    if (animated && fader && gameObject().activeInHierarchy()) {
        fader->fadeOut(_fadeDuration);
        return;
    }
    setupAndHide();
}

// With `_minSize` 180, a distance of 90 gives 0, 135 gives (0.75 - 0.5) * 2 = 0.5, and 180 gives
// 1. A minimum of zero or less counts as full opacity, which also avoids the division by zero.
float BattleArrowPointer::alphaForDistance(float distance) const {
    const float ratio = _minSize > 0.f ? distance / _minSize : 1.f;
    if (ratio >= 1.f)
        return 1.f;
    return ratio > 0.5f ? (ratio - 0.5f) * 2.f : 0.f;
}

float BattleArrowPointer::alpha() const {
    const CanvasGroupFader* fader = _canvasGroupFader.get();
    const engine::CanvasGroup* group = fader ? fader->canvasGroup.get() : nullptr;
    if (!gameObject().activeSelf())
        return 0.f;
    return group ? group->alpha : 1.f;
}

engine::Vector3 BattleArrowPointer::update(engine::Vector2 pointer) {
    engine::GameObject* parent = gameObject().parent();
    engine::Vector2 tip;
    if (!parent || !localOf(*parent, pointer, tip))
        return {};
    // Without an origin on screen the start stays at the tip: the length is 0 and the shaft lies
    // at its minimum length along the x axis.
    engine::Vector2 from = tip;
    if (engine::GameObject* o = origin_.get()) {
        engine::Rect r;
        if (engine::Engine::current().canvases().screenRectOf(*o, r))
            localOf(*parent, r.center(), from);
    }
    const engine::Vector2 d{tip.x - from.x, tip.y - from.y};
    length_ = std::sqrt(d.x * d.x + d.y * d.y);
    const float drawn = drawnLength();
    if (engine::GameObject* s = shaft.get()) {
        // The shaft starts at the origin and runs its drawn length towards the pointer.
        const float angle = length_ > 0.f ? std::atan2(d.y, d.x) : 0.f;
        const float half = drawn / 2.f;
        // The position is the middle of the shaft. From (0, 0) to a pointer at (300, 0) it is x =
        // 150; for a pointer at (100, 0) the drawn length is 180, so it is x = 90 and the shaft
        // reaches past the pointer.
        s->transform().setLocalPosition(
            {from.x + std::cos(angle) * half, from.y + std::sin(angle) * half, 0.f});
        s->transform().setLocalRotationZ(angle * 57.2957795f);
        s->ensureRectTransform().setSizeDelta({drawn, thickness});
    }
    if (CanvasGroupFader* fader = _canvasGroupFader.get()) {
        // Near the origin a running fade is stopped first, or it would compete with the opacity
        // set here. Farther out a running fade is left to finish, and full opacity is set only
        // when none runs.
        if (length_ < _minSize) {
            fader->stop();
            fader->setValueDirect(alphaForDistance(length_));
        } else if (!fader->isAnimating()) {
            fader->setValueDirect(1.f);
        }
    }
    return {tip.x, tip.y, 0.f};
}

// The count rises only on a change from hidden to shown: the calls true, true, false, true give 2.
// While the mark is shown, further calls only move it.
void BattleArrowPointer::setTargetEffectVisible(bool visible, engine::Vector3 tip) {
    engine::GameObject* mark = targetMark.get();
    if (!showingPointerEffect_ || !visible) {
        if (visible && !showingPointerEffect_)
            ++pointerEffectShows_;
        showingPointerEffect_ = visible;
        if (mark && mark->activeSelf() != visible)
            mark->setActive(visible);
        if (!visible)
            return;
    }
    if (mark)
        mark->transform().setLocalPosition(tip);
}

}  // namespace qm
