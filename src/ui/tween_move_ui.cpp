/*
 * Starts tweens on the component's own object and leaves the movement to the tween library. The
 * panel slides in local space around a rest position captured by the first moveIn or moveOut. The
 * flight reads its target's world position once, so later target movement does not bend it.
 */
#include "ui/tween_move_ui.h"

#include "engine/anim/tween.h"
#include "engine/game_object.h"
#include "engine/transform.h"

namespace qm {

using engine::anim::TweenKind;
using engine::anim::TweenRequest;
using engine::anim::Tweens;

void TweenMoveInOutUI::init() {
    // A second capture could take a shifted or half-tweened position as the rest position, and
    // later slides would drift.
    if (_init)
        return;
    _startLocation = transform().localPosition();
    _init = true;
}

void TweenMoveInOutUI::setStartLocation() { transform().setLocalPosition(_startLocation); }

void TweenMoveInOutUI::moveTo(engine::Vector3 local) {
    Tweens::start(gameObject(), TweenRequest{.kind = TweenKind::MoveTo, .time = time,
                                             .easeType = tweenType, .x = local.x, .y = local.y,
                                             .z = local.z, .isLocal = true});
}

void TweenMoveInOutUI::moveIn() {
    init();
    // Jumps to the offset place first, so the slide has a distance to cover even from rest.
    transform().setLocalPosition(_startLocation + fromOffset);
    moveTo(_startLocation);
}

void TweenMoveInOutUI::moveOut() {
    init();
    moveTo(_startLocation + fromOffset);
}

void MoveToAnim::startMove(float time, engine::anim::EaseType easeType) {
    engine::GameObject* target = _target.get();
    if (!target)
        return;
    const engine::Vector3 to = target->transform().position();
    // The package takes the easing's name as text; z stays where it is.
    Tweens::moveTo(gameObject(), {{"x", to.x},
                                  {"y", to.y},
                                  {"time", time},
                                  {"oncomplete", "onArriveMissile"},
                                  {"oncompletetarget", &gameObject()},
                                  {"easetype", engine::anim::easeTypeName(easeType)}});
}

}  // namespace qm
