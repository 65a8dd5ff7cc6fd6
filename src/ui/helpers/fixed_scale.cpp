/*
 * Recomputes scale, position or visibility from the current state of other objects, mostly by
 * polling in update(). Two classes carry state between frames: AnchorPositionHeightUI the last
 * height it acted on, ActiveInsideRect the last visibility, so that they act on changes.
 */
#include "ui/helpers/fixed_scale.h"

#include <cmath>

#include "core/services/rect_transform_ext.h"
#include "engine/game_object.h"
#include "engine/transform.h"

namespace qm {

namespace {

// A fixed scale of 1 under a parent scale of 2 gives 0.5, which multiplies back to 1.
float divided(float a, float b) {
    return b == 0.f ? a : a / b;
}

float heightOf(const engine::GameObject* object) {
    const engine::RectTransform* rect = object ? object->rectTransform() : nullptr;
    return rect ? rect->rect().height : 0.f;
}

}  // namespace

void FixedScale::update() {
    const engine::GameObject* parent = parentControl_.get();
    if (!parent)
        return;
    const engine::Vector3 up = parent->transform().localScale();
    // A zero parent scale hides the object anyway; keep the fixed value rather than infinity.
    transform().setLocalScale({divided(_scaleFixed.x, up.x), divided(_scaleFixed.y, up.y),
                               divided(_scaleFixed.z, up.z)});
}

void FixCanvas::start() {
    transform().setLocalScale(engine::Vector3::one());
}

void LockPosition::awake() {
    // A position within 1e-5 of zero on both axes counts as not given; (0, 5) is kept.
    if (std::fabs(_startPosition.x) < 1e-5f && std::fabs(_startPosition.y) < 1e-5f) {
        const engine::Vector3 p = transform().position();
        _startPosition = {p.x, p.y};
    }
}

void LockPosition::update() {
    transform().setPosition({_startPosition.x, _startPosition.y, 0.f});
}

void AnchorPositionHeightUI::awake() {
    _currentHeight = heightOf(_objectToResize.get());
}

void AnchorPositionHeightUI::update() {
    const float h = heightOf(_objectToResize.get());
    float d = h - _currentHeight;
    // Returning before _currentHeight is updated lets small changes add up until together they
    // pass 0.1.
    if (std::fabs(d) <= 0.1f)
        return;
    // Growth from 100 to 300 gives 200, capped to 190, so the object moves down 95. Shrinking
    // gives a negative d and moves it up.
    d = std::min(d, static_cast<float>(_maxHeight));
    engine::Vector3 p = transform().localPosition();
    p.y -= 0.5f * d;
    p.z = 0.f;
    transform().setLocalPosition(p);
    _currentHeight = h;
}

bool ActiveInsideRect::getIsVisisble() {
    const engine::GameObject* rect = _rect.get();
    if (!rect || !rect->rectTransform())
        return false;
    _rectWord = RectTransformExt::GetWorldRect(*rect->rectTransform());
    const engine::Vector3 p = transform().position();
    return _rectWord.contains({p.x, p.y});
}

void ActiveInsideRect::addOnActive(std::function<void()> callback) {
    if (callback)
        _onActiveCall.push_back(std::move(callback));
}

void ActiveInsideRect::checkIsVisible(bool force) {
    const bool v = getIsVisisble();
    // The forced first check matters because isVisible starts false: an object that is active but
    // outside would otherwise never be hidden.
    if (v != isVisible || force)
        if (engine::GameObject* object = _object.get())
            object->setActive(v);
    isVisible = v;
    if (!v)
        return;
    // A callback may add another; call the ones there were, without copying them every frame.
    const std::size_t count = _onActiveCall.size();
    for (std::size_t i = 0; i < count; ++i)
        _onActiveCall[i]();
}

}  // namespace qm
