/*
 * Sums frame time while touch 0 exists; the reset follows the callback check, so a touch ending
 * just as holdTime is reached still notifies.
 */
#include "shell/long_tap_input.h"

#include "engine/input.h"
#include "engine/time.h"

namespace qm {

void LongTapInput::update() {
    if (engine::Input::touchCount() == 0)
        return;
    const engine::Touch touch = engine::Input::getTouch(0);
    acumTime += static_cast<float>(engine::Time::deltaTime());
    if (acumTime >= holdTime && _notifyOnTap)
        _notifyOnTap();
    if (touch.phase == engine::TouchPhase::Ended || touch.phase == engine::TouchPhase::Canceled)
        acumTime = 0.f;
}

}  // namespace qm
