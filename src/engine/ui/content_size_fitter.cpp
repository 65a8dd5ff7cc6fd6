/*
 * Reads the object's layout sizes on one axis, then sets the rectangle to the minimum or preferred
 * one.
 */
#include "engine/ui/content_size_fitter.h"

#include "engine/game_object.h"

namespace qm::engine {

void ContentSizeFitter::fit(int axis, FitMode mode) {
    if (mode == FitMode::Unconstrained)
        return;
    const LayoutSizes s = LayoutUtility::sizes(gameObject(), axis);
    rectTransform().setSizeWithCurrentAnchors(axis, mode == FitMode::MinSize ? s.min : s.preferred);
}

}  // namespace qm::engine
