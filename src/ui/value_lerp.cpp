/*
 * Moves a value between 0 and 1 with engine tweens and lets a subclass apply it through
 * updateValue. A start call sets a direction flag and starts a tween on the object; the tween
 * reports by name to receiveMessage, which passes steps to setValue and endings to the finish
 * methods. The two flags decide what counts: a step that arrives while both are clear is dropped.
 */
#include "ui/value_lerp.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/tween.h"
#include "engine/game_object.h"
#include "engine/transform.h"
#include "engine/ui/canvas_group.h"

namespace qm {

using engine::anim::TweenRequest;
using engine::anim::Tweens;

void ValueLerp::animateUp(float duration, std::function<void()> finishCallback,
                          std::function<void(float)> updateCallback) {
    if (isIncreasing)
        return;
    // Stored only past the guard, so an ignored call cannot replace the running rise's callbacks.
    // An omitted update callback clears the earlier one. animateDown leaves onUpdate alone, so a
    // fall reports to whatever is stored here.
    onFinishIncreasing = std::move(finishCallback);
    onUpdate = std::move(updateCallback);
    if (!gameObject().activeSelf())
        gameObject().setActive(true);
    if (isDecreasing)
        stop();
    isIncreasing = true;
    // Without the reset only the remaining share of the time is used: from 0.6, a 2 s rise lasts
    // 0.8 s. From 1 nothing remains, and the branch below ends the rise at once.
    if (resetBeforeAnimatingUp)
        setValueDirect(0.f);
    else
        duration = (1.f - currentValue) * duration;
    // Negated so that NaN, which fails every comparison, lands here too.
    if (!(duration > 0.f)) {
        setValueDirect(1.f);
        finishedIncreasing();
        return;
    }
    Tweens::start(gameObject(), TweenRequest{.time = duration, .easeType = easeType,
                                             .from = currentValue, .to = 1.f,
                                             .onUpdate = "setValue",
                                             .onComplete = "finishedIncreasing"});
}

void ValueLerp::animateDown(float duration, std::function<void()> finishCallback) {
    if (isDecreasing)
        return;
    onFinishDecreasing = std::move(finishCallback);
    if (isIncreasing)
        stop();
    isDecreasing = true;
    if (!(duration > 0.f)) {
        // No value is set first, because the finish method hides, which sets 0.
        finishedDecreasing();
        return;
    }
    // The time is not scaled to the distance: a fall from 0.5 takes as long as one from 1.
    Tweens::start(gameObject(), TweenRequest{.time = duration, .easeType = easeType,
                                             .from = currentValue, .to = 0.f,
                                             .onUpdate = "setValue",
                                             .onComplete = "finishedDecreasing"});
}

// Entry for tween steps. The flag check keeps a late step from overwriting a value set by show or
// hide.
void ValueLerp::setValue(float value) {
    if (isAnimating())
        setValueDirect(value);
}

void ValueLerp::setValueDirect(float value) {
    currentValue = value;
    // Applied before the callback, so onUpdate finds the opacity or position already matching its
    // argument.
    updateValue();
    if (onUpdate)
        onUpdate(value);
}

void ValueLerp::show() {
    stop();
    if (!gameObject().activeSelf())
        gameObject().setActive(true);
    setValueDirect(1.f);
}

void ValueLerp::hide() {
    stop();
    setValueDirect(0.f);
    if (deactivateObjectWhenHidden())
        gameObject().setActive(false);
}

// Leaves the value where it is and calls no finish callback.
void ValueLerp::stop() {
    isIncreasing = false;
    isDecreasing = false;
    Tweens::stop(gameObject());
}

void ValueLerp::finishedIncreasing() {
    // Cleared first, so the callback sees an idle object and can start a fall.
    isIncreasing = false;
    if (onFinishIncreasing)
        onFinishIncreasing();
}

void ValueLerp::finishedDecreasing() {
    isDecreasing = false;
    // Also sends a last 0 to onUpdate, before the finish callback.
    hide();
    if (onFinishDecreasing)
        onFinishDecreasing();
}

// The names must equal the onUpdate and onComplete strings in the two tween requests.
bool ValueLerp::receiveMessage(std::string_view name, const engine::anim::MessageArg& arg) {
    if (name == "setValue") {
        setValue(engine::anim::messageFloat(arg));
        return true;
    }
    if (name == "finishedIncreasing") {
        finishedIncreasing();
        return true;
    }
    if (name == "finishedDecreasing") {
        finishedDecreasing();
        return true;
    }
    return false;
}

void CanvasGroupFader::awake() {
    // Takes over the group's opacity, so that a fall, or a rise without reset, starts from what is
    // shown.
    if (engine::CanvasGroup* group = canvasGroup.get())
        currentValue = group->alpha;
}

void CanvasGroupFader::overrideCanvasGroup(engine::CanvasGroup* group) {
    canvasGroup = group;
    if (group)
        currentValue = group->alpha;
}

void CanvasGroupFader::showInvisible() {
    // Present and laid out, but practically transparent.
    setValueDirect(0.001f);
    if (!gameObject().activeSelf())
        gameObject().setActive(true);
}

void CanvasGroupFader::setFadeValue(float value) {
    setValueDirect(value);
    // A value of 0 or less leaves the active state as it was; it does not deactivate.
    if (value > 0.f && !gameObject().activeSelf())
        gameObject().setActive(true);
}

void CanvasGroupFader::updateValue() {
    if (engine::CanvasGroup* group = canvasGroup.get())
        group->alpha = currentValue;
    // Replicas are written even when the main group is unset, and a replica whose group is gone is
    // skipped.
    for (const auto& replica : replicas)
        if (engine::CanvasGroup* group = replica.get())
            group->alpha = currentValue;
}

engine::Vector3 PositionLerp::getOrigin() const {
    const engine::GameObject* o = origin.get();
    return o ? o->transform().position() : originPos;
}

engine::Vector3 PositionLerp::getTarget() const {
    const engine::GameObject* t = target.get();
    return t ? t->transform().position() : targetPos;
}

void PositionLerp::updateValue() {
    // std::clamp would let NaN through, so it is mapped to the origin first. Only the local factor
    // is limited; currentValue keeps what it was given.
    const float t = std::isnan(currentValue) ? 0.f : std::clamp(currentValue, 0.f, 1.f);
    const engine::Vector3 from = getOrigin();
    transform().setPosition(from + (getTarget() - from) * t);
}

}  // namespace qm
