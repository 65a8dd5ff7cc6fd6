#pragma once
// The aiming arrow of the battle input: a shaft from its origin (the player's champion, the
// blood ability being aimed, or the card waiting for a target) to the pointer, with a target mark
// at its tip. Its drawn length is never below `_minSize`; its opacity follows the distance from
// the origin while the pointer is nearer than that (none within half of it, full at it), so that
// a drag that comes back to its origin fades the arrow whatever fade ran before. FADE_ONCE fades
// it in over `_fadeDuration`; BY_DISTANCE leaves the opacity to the distance alone. `update`
// follows the pointer each frame without allocating. Positions are screen points, turned into the
// arrow's parent space through the canvas.
#include "engine/component.h"
#include "engine/math.h"
#include "engine/object.h"

namespace qm {

namespace engine {
class GameObject;
}
class CanvasGroupFader;

class BattleArrowPointer : public engine::Component {
  public:
    BattleArrowPointer() = default;
    BattleArrowPointer(const BattleArrowPointer&) = default;

    enum class FadeMode { FADE_ONCE, BY_DISTANCE };

    engine::Ref<engine::GameObject> shaft;
    engine::Ref<engine::GameObject> targetMark;
    engine::Ref<CanvasGroupFader> _canvasGroupFader;
    float thickness = 18.f;
    float _minSize = 180.f;
    float _fadeDuration = 0.1f;

    void setupAndHide();
    void show(engine::GameObject* origin, FadeMode mode);
    void hide(bool animated);
    // The tip's point in the arrow's parent space.
    engine::Vector3 update(engine::Vector2 pointer);
    void setTargetEffectVisible(bool visible, engine::Vector3 tip);
    // The opacity for a pointer `distance` units from the origin, nearer than `_minSize`.
    float alphaForDistance(float distance) const;

    bool isShowing() const { return showing_; }
    FadeMode fadeMode() const { return mode_; }
    engine::GameObject* origin() const { return origin_.get(); }
    // The distance from the origin to the pointer, and the drawn length.
    float length() const { return length_; }
    float drawnLength() const { return length_ < _minSize ? _minSize : length_; }
    float alpha() const;
    bool isTargetEffectShown() const { return showingPointerEffect_; }
    int targetEffectShows() const { return pointerEffectShows_; }

  private:
    bool showing_ = false;
    FadeMode mode_ = FadeMode::FADE_ONCE;
    engine::Ref<engine::GameObject> origin_;
    float length_ = 0.f;
    bool showingPointerEffect_ = false;
    int pointerEffectShows_ = 0;
};

}  // namespace qm
