#pragma once
// Sizes its own rectangle to its layout sizes (minimum or preferred) on the axes asked for,
// in the layout step, before a layout group on the same object places the children.
#include "engine/ui/layout_group.h"

namespace qm::engine {

class ContentSizeFitter : public UIBehaviour, public LayoutController {
  public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };

    ContentSizeFitter() : UIBehaviour(kRoleSizeFitter) {}

    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    void setLayoutHorizontal() override { fit(0, horizontalFit); }
    void setLayoutVertical() override { fit(1, verticalFit); }

  private:
    void fit(int axis, FitMode mode);
};

}  // namespace qm::engine
