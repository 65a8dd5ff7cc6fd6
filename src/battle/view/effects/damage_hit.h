#pragma once
// The floating damage number over a slot, pooled by the effects manager: hit() writes "-" and
// the damage, clears both alphas, places it and starts the hit animation, whose end calls
// onAnimatorFinished(), which hands the number back through the callback. A template with an
// animator gets the trigger "hit"; one without runs the built-in look (rise, hold, fade).
#include <functional>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/task.h"

namespace qm {

namespace engine {
class CanvasGroup;
class Engine;
class GameObject;
class Image;
class Text;
namespace anim {
class Animator;
}
}  // namespace engine

class DamageHit : public engine::Component {
  public:
    DamageHit() = default;
    DamageHit(const DamageHit&) = default;

    // The built-in look: alphas rise over RISE seconds and the number ends after LENGTH.
    static constexpr float RISE = 0.15f;
    static constexpr float LENGTH = 0.9f;

    engine::Ref<engine::GameObject> textContainer;
    engine::Ref<engine::CanvasGroup> mainCanvasGroup;
    engine::Ref<engine::CanvasGroup> textCanvasGroup;
    engine::Ref<engine::Image> image;
    engine::Ref<engine::Text> text;
    engine::Ref<engine::anim::Animator> animator;
    std::function<void(DamageHit&)> onFinishCallback;

    void hit(int damage, engine::Vector3 position, std::function<void(DamageHit&)> callback);
    void onAnimatorFinished();

  private:
    engine::TaskHandle look_;
};

// Registers the "DamageHit" template: the number's image and text under alpha groups.
void registerDamageHitTemplate(engine::Engine& engine);

}  // namespace qm
