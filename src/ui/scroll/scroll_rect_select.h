#pragma once
// Scrolls a vertical list (or grid) so that a chosen entry shows, at the end of the frame in
// which it was chosen: a grid by its row, a plain list in steps of minScrollStep.
#include <optional>

#include "engine/component.h"
#include "engine/object.h"

namespace qm::engine {
class ScrollRect;
}

namespace qm {

class ScrollRectSelect : public engine::Component {
  public:
    float minScrollStep = 0.1f;

    void awake() override;
    void selectItem(engine::GameObject* item);

    // The vertical position that shows entry `index` of `count`: grid rows of `perRow` entries
    // when perRow is given, else the plain list's rule. None when it cannot be worked out (no
    // entries, a row of no width).
    static std::optional<float> positionFor(int index, int count, std::optional<float> perRow,
                                            float step);

  private:
    engine::Ref<engine::ScrollRect> _scrollRect;
    engine::Ref<engine::GameObject> _content;
};

}  // namespace qm
