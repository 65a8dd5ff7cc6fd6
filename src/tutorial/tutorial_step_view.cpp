/*
 * Advances a canvas group's alpha by one frame of a fade and tells the caller when a fade-out
 * ends.
 */
#include "tutorial/tutorial_step_view.h"

#include <algorithm>

#include "engine/time.h"
#include "engine/ui/canvas_group.h"

namespace qm {

bool stepFade(engine::CanvasGroup& group, StepFade& fade, double seconds) {
    if (fade == StepFade::None)
        return false;
    // Share of the full 0 to 1 range: a 0.05 s frame with `seconds` 0.25 moves alpha by 0.2.
    const float delta = static_cast<float>(engine::Time::unscaledDeltaTime() / seconds);
    if (fade == StepFade::In) {
        group.alpha = std::min(1.f, group.alpha + delta);
        if (group.alpha >= 1.f)
            fade = StepFade::None;
        return false;
    }
    group.alpha = std::max(0.f, group.alpha - delta);
    if (group.alpha > 0.f)
        return false;
    fade = StepFade::None;
    return true;
}

}  // namespace qm
