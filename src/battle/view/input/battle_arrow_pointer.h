#pragma once
// The aiming arrow of the battle input: a shaft from its origin (the player's champion, or the
// blood ability being aimed) to the pointer, with a target mark at its tip. Shown and hidden by
// the drag gestures; `update` follows the pointer each frame without allocating. Positions are
// screen points, turned into the arrow's parent space through the canvas.
#include "engine/component.h"
#include "engine/math.h"
#include "engine/object.h"

namespace qm {

namespace engine {
class GameObject;
}

class BattleArrowPointer : public engine::Component {
  public:
    BattleArrowPointer() = default;
    BattleArrowPointer(const BattleArrowPointer&) = default;

    enum class FadeMode { FADE_ONCE, BY_DISTANCE };

    engine::Ref<engine::GameObject> shaft;
    engine::Ref<engine::GameObject> targetMark;
    float thickness = 18.f;

    void setupAndHide();
    void show(engine::GameObject* origin, FadeMode mode);
    void hide(bool animated);
    // The tip's point in the arrow's parent space.
    engine::Vector3 update(engine::Vector2 pointer);
    void setTargetEffectVisible(bool visible, engine::Vector3 tip);

    bool isShowing() const { return showing_; }
    FadeMode fadeMode() const { return mode_; }
    engine::GameObject* origin() const { return origin_.get(); }
    float length() const { return length_; }

  private:
    bool showing_ = false;
    FadeMode mode_ = FadeMode::FADE_ONCE;
    engine::Ref<engine::GameObject> origin_;
    float length_ = 0.f;
};

}  // namespace qm
