/*
 * Slides a card part by blending two stored end positions, and for some parts two sizes, with one
 * fraction t. A plain move flips isUp and then either jumps or starts a tween whose callbacks feed
 * t back in. A drop zone move only records the direction, and sometimes new end points, and leaves
 * t to an outside driver. Both kinds share isUp, which picks the end, and lerpUsingWorldPosition,
 * which picks the pair of positions, so these have to be right before t is applied.
 */
#include "ui/card_movable_content_refs.h"

#include <algorithm>
#include <cmath>

#include "engine/engine.h"
#include "engine/transform.h"

namespace qm {

namespace {

engine::Vector3 lerp(engine::Vector3 a, engine::Vector3 b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
}

}  // namespace

// Sizes are stored only if movementType already asks for them here; otherwise they stay zero, and
// a later size blend would shrink the part to nothing.
void CardMovableContentRefs::awake() {
    if (lerpsSize()) {
        downSize = getDownSize();
        upSize = getUpSize();
    }
    downPosition = {0.f, 0.f, 0.f};
    upPosition = getUpPosition();
}

bool CardMovableContentRefs::lerpsSize() const {
    return gameObject().rectTransform() && movementType == CardContentMovementType::PositionAndSize;
}

engine::Vector2 CardMovableContentRefs::getSizeDelta() const {
    auto* rect = gameObject().rectTransform();
    return rect ? rect->sizeDelta() : engine::Vector2{};
}

void CardMovableContentRefs::setSizeDelta(engine::Vector2 size) {
    if (auto* rect = gameObject().rectTransform())
        rect->setSizeDelta(size);
}

engine::Vector3 CardMovableContentRefs::getUpSize() const {
    const auto s = getSizeDelta();
    return {s.x, s.y, 0.f};
}

engine::Vector3 CardMovableContentRefs::getDownSize() const {
    const auto s = getSizeDelta();
    return {s.x, s.y, 0.f};
}

void CardMovableContentRefs::setInterpolatedPosition(float t) {
    // std::clamp lets NaN through, so it is first turned into 0, the raised end.
    t = std::isnan(t) ? 0.f : std::clamp(t, 0.f, 1.f);
    auto& tr = gameObject().transform();
    if (lerpUsingWorldPosition) {
        if (engine::GameObject* parent = gameObject().parent()) {
            // Under a parent only y and z of the world ends count: x is read again at each step,
            // so the part follows a parent that moves sideways.
            const float x = parent->transform().position().x;
            upWorldPosition.x = x;
            downWorldPosition.x = x;
        }
        tr.setPosition(lerp(upWorldPosition, downWorldPosition, t));
    } else {
        tr.setLocalPosition(lerp(upPosition, downPosition, t));
    }
    if (lerpsSize()) {
        // With widths of 219 up and 201 down, t = 0.25 gives 219 - 18 * 0.25 = 214.5.
        const auto s = lerp(upSize, downSize, t);
        setSizeDelta({s.x, s.y});
    }
}

void CardMovableContentRefs::moveUp(bool animated, bool) {
    if (lockedDown || isUp)
        return;
    // An earlier drop zone move may have left world positions switched on.
    lerpUsingWorldPosition = false;
    isUp = true;
    doMovementLerp(animated);
}

void CardMovableContentRefs::moveDown(bool animated, bool) {
    if (lockedDown || !isUp)
        return;
    lerpUsingWorldPosition = false;
    isUp = false;
    doMovementLerp(animated);
}

void CardMovableContentRefs::doMovementLerp(bool animated) {
    if (moving)
        stop();
    if (!animated) {
        setInterpolatedPosition(target());
        return;
    }
    // Set after stop(), which clears it, and before the tween starts, because interpolateValues
    // drops values while it is false.
    moving = true;
    engine::anim::TweenRequest request;
    request.time = kMoveSeconds;
    request.easeType = engine::anim::EaseType::easeOutCirc;
    request.from = isUp ? 1.f : 0.f;
    request.to = target();
    // The callbacks check this reference on each call, so a tween that outlasts the part does
    // nothing.
    engine::Ref<CardMovableContentRefs> self(this);
    request.updateCallback = [self](const engine::anim::Tweenable& v) {
        if (auto* me = self.get())
            if (const float* f = std::get_if<float>(&v))
                me->interpolateValues(*f);
    };
    request.completeCallback = [self] {
        if (auto* me = self.get())
            me->valuesInterpolationFinished();
    };
    tween_ = engine::anim::Tweens::start(gameObject(), std::move(request));
}

void CardMovableContentRefs::interpolateValues(float v) {
    if (moving)
        setInterpolatedPosition(v);
}

void CardMovableContentRefs::valuesInterpolationFinished() {
    moving = false;
    setInterpolatedPosition(target());
}

void CardMovableContentRefs::stop() {
    if (!moving)
        return;
    tween_.stop();
    moving = false;
}

// A part already sliding down keeps its tween and finishes normally; a raised or rising one is
// stopped and put down at once.
void CardMovableContentRefs::lockDown() {
    if (isUp && !lockedDown) {
        lerpUsingWorldPosition = false;
        isUp = false;
        stop();
        setInterpolatedPosition(target());
    }
    lockedDown = true;
}

void CardMovableContentRefs::reset() {
    if (!moving && !isUp)
        return;
    stop();
    if (isUp && !lockedDown) {
        // target() reads isUp, so it is cleared before the jump to t = 1.
        isUp = false;
        setInterpolatedPosition(target());
    }
}

// Nothing moves here. The part's own tween is stopped so that two drivers do not set the position
// in turn.
void CardMovableContentRefs::moveUpInDropZone() {
    if (lockedDown)
        return;
    lerpUsingWorldPosition = false;
    isUp = true;
    stop();
}

void CardMovableContentRefs::moveDownInDropZone() {
    if (lockedDown)
        return;
    lerpUsingWorldPosition = false;
    isUp = false;
    stop();
}

void CardMovableContentRefs::moveUpInDropZoneWorld(engine::Vector3 upPos, engine::Vector3 downPos) {
    if (lockedDown)
        return;
    upWorldPosition = upPos;
    downWorldPosition = downPos;
    lerpUsingWorldPosition = true;
    isUp = true;
    stop();
}

void CardMovableContentRefs::moveDownInDropZoneWorld(engine::Vector3 upPos,
                                                     engine::Vector3 downPos) {
    if (lockedDown)
        return;
    upWorldPosition = upPos;
    downWorldPosition = downPos;
    lerpUsingWorldPosition = true;
    isUp = false;
    stop();
}

// The end comes from isUp, so a part locked down during the drop zone move still finishes down.
void CardMovableContentRefs::onDropZoneLerpFinish() {
    moving = false;
    setInterpolatedPosition(target());
}

}  // namespace qm
