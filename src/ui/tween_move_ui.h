#pragma once
// Move tweens of the own object. TweenMoveInOutUI slides between its first local position and
// that position plus `fromOffset` (the campaign's chapter panel); MoveToAnim flies to a target's
// world x and y once first active and tells a receiver of "onArriveMissile" on its object.
#include "engine/anim/easing.h"
#include "engine/component.h"
#include "engine/math.h"
#include "engine/object.h"

namespace qm {

class TweenMoveInOutUI : public engine::Component {
  public:
    TweenMoveInOutUI() = default;
    TweenMoveInOutUI(const TweenMoveInOutUI&) = default;

    engine::Vector3 fromOffset{};
    float time = 0.f;
    engine::anim::EaseType tweenType = engine::anim::EaseType::linear;
    engine::Vector3 _startLocation{};
    bool _init = false;

    void setStartLocation();
    void moveIn();
    void moveOut();

  private:
    void init();
    void moveTo(engine::Vector3 local);
};

class MoveToAnim : public engine::Component {
  public:
    MoveToAnim() = default;
    MoveToAnim(const MoveToAnim&) = default;

    engine::anim::EaseType _easeType = engine::anim::EaseType::linear;
    float _time = 0.f;
    engine::Ref<engine::GameObject> _target;

    void start() override { startMove(_time, _easeType); }
    void startMove(float time, engine::anim::EaseType easeType);
};

}  // namespace qm
