#pragma once
// The crafting step's illustration in two layouts: the narrow one for screens below a width to
// height ratio of kWideRatio (tablets), the other for phones. Chosen once, when created.
#include "engine/component.h"
#include "engine/object.h"

namespace qm {

class TutorialWidgetCrafting : public engine::Behaviour {
  public:
    static constexpr float kWideRatio = 1.6f;

    engine::Ref<engine::GameObject> _cards43;
    engine::Ref<engine::GameObject> _cards;

    void awake() override;
};

}  // namespace qm
