/*
 * Turns touches, the wheel and calls to zoomTo or setOnPos into one wanted zoom, _currentZoom,
 * which the content's scale then follows. update() runs the pinch and wheel steps first and
 * scaleStep last, so a new zoom begins to show in the same frame. Scaling happens about the
 * content's pivot, so setPivotAt is called for the zoomed point before the scale changes. While
 * _onAnimZoom is set, the tweens started by zoomTo drive the content, and update() stops after the
 * base class.
 */
#include "ui/scroll/pinchable_scroll_rect.h"

#include <cmath>

#include "engine/anim/camera_component.h"
#include "engine/anim/tween.h"
#include "engine/game_object.h"
#include "engine/input.h"
#include "engine/task.h"
#include "engine/time.h"
#include "engine/transform.h"

namespace qm {

using engine::Vector2;
using engine::Vector3;

namespace {
bool finite(Vector2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}
// Screens ask for any scale they like; only a value that is no number is refused.
float finiteScale(float s) {
    return std::isfinite(s) ? s : PinchableScrollRect::_minZoom;
}
}  // namespace

// The world's origin is the screen's corner here, so the point zoomed to is brought to the
// middle of what the view shows rather than to (0, 0).
Vector3 PinchableScrollRect::viewCentre() const {
    // Without a viewport the view's own rectangle serves. Corners 0 and 2 lie opposite each other,
    // so their mean is the middle.
    engine::GameObject* port = viewport.get();
    const engine::RectTransform* view = (port ? *port : gameObject()).rectTransform();
    if (!view)
        return {};
    Vector3 corners[4];
    view->getWorldCorners(corners);
    return (corners[0] + corners[2]) * 0.5f;
}

void PinchableScrollRect::awake() {
    engine::ScrollRect::awake();
    // A pinch needs two touches reported at once; update() looks for exactly that.
    engine::Input::setMultiTouchEnabled(true);
}

float PinchableScrollRect::clampZoom(float z) {
    // NaN would fail both comparisons below and come back unchanged, so it is caught first. An
    // infinite value becomes _minZoom too, not _maxZoom.
    if (!std::isfinite(z))
        return _minZoom;
    return z < _minZoom ? _minZoom : (z > _maxZoom ? _maxZoom : z);
}

// After a false return `local` must not be used. With no main camera the conversion is given a
// null camera.
bool PinchableScrollRect::toContentLocal(Vector2 screen, Vector2& local) const {
    engine::GameObject* go = content.get();
    engine::RectTransform* rect = go ? go->rectTransform() : nullptr;
    if (!rect || !finite(screen))
        return false;
    const auto* camera = engine::anim::CameraComponent::main();
    engine::Camera view;
    if (camera)
        view = camera->view();
    if (!engine::RectTransformUtility::screenPointToLocalPointInRectangle(
            *rect, screen, camera ? &view : nullptr, local))
        return false;
    return finite(local);
}

void PinchableScrollRect::update() {
    engine::ScrollRect::update();
    // Leaving here also freezes _isPinching and blockPan until the animation ends.
    if (_onAnimZoom)
        return;
    const auto& touches = engine::Input::touches();
    if (touches.size() == 2) {
        if (!_isPinching) {
            _isPinching = true;
            pinchStart(touches[0].position, touches[1].position);
        }
        pinchStep(touches[0].position, touches[1].position);
    } else {
        // One finger left over from a pinch ends it but keeps blockPan, so that finger cannot drag
        // the content. Going from three fingers back to two starts a new pinch with fresh start
        // values.
        _isPinching = false;
        if (touches.empty())
            blockPan = false;
    }
    mouseWheelStep();
    scaleStep(_zoomLerpSpeed);
}

void PinchableScrollRect::pinchStart(Vector2 p1, Vector2 p2) {
    engine::GameObject* go = content.get();
    Vector2 l1, l2;
    if (go && toContentLocal(p1, l1) && toContentLocal(p2, l2)) {
        // Multiplying by the scale makes the distance independent of the present zoom: at scale
        // 0.5, fingers 200 apart are 400 apart in content units, and 400 x 0.5 is 200 again.
        // pinchStep measures the same way, so scaleStep may change the scale during the pinch
        // without feeding back into it.
        _startPinchDist = (l1 - l2).magnitude() * go->transform().localScale().x;
        _startPinchZoom = _currentZoom;
        _startPinchScreenPosition = (p1 + p2) * 0.5f;
        toContentLocal(_startPinchScreenPosition, _startPinchCenterPosition);
        setPivotAt(_startPinchScreenPosition);
    } else {
        // Zero makes pinchStep leave the zoom alone for the whole of this pinch.
        _startPinchDist = 0.f;
    }
    blockPan = true;
}

void PinchableScrollRect::pinchStep(Vector2 p1, Vector2 p2) {
    engine::GameObject* go = content.get();
    Vector2 l1, l2;
    // Two fingers on one point give no distance to scale by: the zoom stays.
    if (!go || !(_startPinchDist > 0.f) || !toContentLocal(p1, l1) || !toContentLocal(p2, l2))
        return;
    const float d = (l1 - l2).magnitude() * go->transform().localScale().x;
    // Measured against the start of the pinch, not the last frame, so clamping does not add up:
    // from 0.8, fingers going from 200 to 300 apart give 0.8 x 1.5 = 1.2.
    _currentZoom = clampZoom(_startPinchZoom * (d / _startPinchDist));
}

void PinchableScrollRect::mouseWheelStep() {
    const float a = engine::Input::getAxis("Mouse ScrollWheel") * _mouseWheelSensitivity;
    if (a == 0.f || !_enableMouseScroll)
        return;
    _currentZoom = clampZoom(_currentZoom * (1.f + a));
    _startPinchScreenPosition = engine::Input::mousePosition();
    setPivotAt(_startPinchScreenPosition);
}

void PinchableScrollRect::scaleStep(float speed) {
    engine::GameObject* go = content.get();
    if (!go)
        return;
    const Vector3 scale = go->transform().localScale();
    if (std::abs(scale.x - _currentZoom) <= 0.001f)
        return;
    float t = static_cast<float>(engine::Time::deltaTime()) * speed;
    // Capping t at 1 keeps a long frame from overshooting: at speed 10, 0.05 s covers half the
    // remaining distance and 0.1 s or more covers all of it.
    t = t < 0.f ? 0.f : (t > 1.f ? 1.f : t);
    const Vector3 want{_currentZoom, _currentZoom, _currentZoom};
    go->transform().setLocalScale(scale + (want - scale) * t);
}

void PinchableScrollRect::setPivotAt(Vector2 q) {
    engine::GameObject* go = content.get();
    engine::RectTransform* rect = go ? go->rectTransform() : nullptr;
    Vector2 l;
    if (!rect || !toContentLocal(q, l))
        return;
    // A zero side would make the division below meaningless.
    const Vector2 size = rect->rect().size();
    if (size.x == 0.f || size.y == 0.f)
        return;
    const Vector2 oldPivot = rect->pivot();
    // `l` is measured from the old pivot, so oldPivot x size + l is the distance from the edge.
    // With width 1600, pivot 0.5 and l.x 400: (800 + 400) / 1600 = 0.75.
    const Vector2 newPivot{(oldPivot.x * size.x + l.x) / size.x,
                           (oldPivot.y * size.y + l.y) / size.y};
    rect->setPivot(newPivot);
    const float s = rect->localScale().x;
    // Makes up for the pivot's move, in the parent's units: 1600 x (0.5 - 0.75) x -0.5 = 200 at
    // scale 0.5, which is l.x times the scale.
    const Vector2 shift = Vector2::scale(size, oldPivot - newPivot) * -s;
    const Vector3 p = rect->localPosition();
    rect->setLocalPosition({p.x + shift.x, p.y + shift.y, p.z});
}

void PinchableScrollRect::setContentAnchoredPosition(Vector2 position) {
    // setPivotAt still works during a pinch because it sets the rectangle's local position
    // directly.
    if (_isPinching || blockPan)
        return;
    engine::ScrollRect::setContentAnchoredPosition(position);
}

void PinchableScrollRect::onBeginDrag(engine::PointerEventData& e) {
    // A pinch is not checked here: its drags reach the base class, and setContentAnchoredPosition
    // refuses the move.
    if (!_onAnimZoom)
        engine::ScrollRect::onBeginDrag(e);
}

void PinchableScrollRect::onDrag(engine::PointerEventData& e) {
    if (!_onAnimZoom)
        engine::ScrollRect::onDrag(e);
}

void PinchableScrollRect::onEndDrag(engine::PointerEventData& e) {
    if (!_onAnimZoom)
        engine::ScrollRect::onEndDrag(e);
}

void PinchableScrollRect::zoomTo(Vector2 pos, float scale, float timeMove) {
    // The task of an earlier zoom would otherwise clear _onAnimZoom in the middle of this one.
    stopAllTasks();
    startTask([this, pos, scale, timeMove]() -> engine::Task {
        stopMovement();
        _currentZoom = finiteScale(scale);
        setPivotAt(pos);
        _onAnimZoom = true;
        engine::GameObject* go = content.get();
        if (go)
            engine::anim::Tweens::stop(*go);
        co_await engine::endOfFrame();
        // Looked up again, since the content may have changed during the wait.
        if ((go = content.get())) {
            engine::anim::TweenRequest move;
            move.time = timeMove;
            move.easeType = engine::anim::EaseType::easeInOutSine;
            // The pivot already sits on the chosen point, so moving the object to the view's
            // centre brings that point there while the scale grows around it.
            engine::anim::Tweens::moveTo(*go, viewCentre(), move);
            engine::anim::TweenRequest grow = move;
            grow.kind = engine::anim::TweenKind::ScaleTo;
            grow.x = _currentZoom;
            grow.y = _currentZoom;
            grow.z = 1.f;
            engine::anim::Tweens::start(*go, std::move(grow));
        }
        co_await engine::seconds(timeMove);
        _onAnimZoom = false;
    });
}

void PinchableScrollRect::onDoubleTap() {
    // Compares the wanted zoom, not the shown scale: 1.45 is within 0.1 of 1.5 and zooms out, 1.3
    // zooms in.
    const float z = std::abs(_currentZoom - _maxZoom) < 0.1f ? _minZoom : _maxZoom;
    zoomTo(engine::Input::mousePosition(), z, 1.f);
}

void PinchableScrollRect::setOnPos(Vector2 pos, float scale) {
    _currentZoom = finiteScale(scale);
    // The pivot comes first: setPivotAt reads the point at the old scale, and the position set
    // below is that of the pivot. Writing the scale directly leaves scaleStep nothing to do.
    setPivotAt(pos);
    if (engine::GameObject* go = content.get()) {
        go->transform().setPosition(viewCentre());
        go->transform().setLocalScale({_currentZoom, _currentZoom, 1.f});
    }
}

}  // namespace qm
