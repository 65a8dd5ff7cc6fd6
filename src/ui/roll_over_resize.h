#pragma once
// Pointer-over growth of a button (the card book's bookmarks): entering grows the scale by
// `_amountResize` on x and y over `durationAnim`, leaving shrinks it back, each from a fixed
// start so that quick passes never drift. Disabled, it ignores the pointer.
#include "engine/component.h"
#include "engine/math.h"
#include "engine/ui/event_data.h"

namespace qm {

class RollOverResize : public engine::Component,
                       public engine::PointerEnterHandler,
                       public engine::PointerExitHandler {
  public:
    RollOverResize() = default;
    RollOverResize(const RollOverResize&) = default;

    float _amountResize = 0.1f;
    float durationAnim = 0.5f;
    engine::Vector3 _startScale = engine::Vector3::one();

    void awake() override;
    void onPointerEnter(engine::PointerEventData& e) override;
    void onPointerExit(engine::PointerEventData& e) override;
    void activate(bool enabled);
};

// Scales an effect and its particle systems together.
class ScaleFxChilds : public engine::Component {
  public:
    ScaleFxChilds() = default;
    ScaleFxChilds(const ScaleFxChilds&) = default;

    // The object to `scale` and every particle system below it to scale / the old x scale.
    void scaleRelative(float scale);
    void scaleChilds(float scale) { scaleChilds(gameObject(), scale); }
    // Every descendant holding a particle system, depth first in child order, to `scale`.
    static void scaleChilds(engine::GameObject& object, float scale);
};

}  // namespace qm
