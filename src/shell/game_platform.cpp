/*
 * Answers each question from the current device, screen and switch values and stores nothing, so a
 * resize or a change of forceMobile_ counts at the next call.
 */
#include "shell/game_platform.h"

#include "engine/screen.h"
#include "platform/device_info.h"

namespace qm {

bool GamePlatform::isSmallScreen(bool mobilePlatform, int width, int height, float dpi) {
    if (forceMobile_)
        return true;
    // The negated test refuses a NaN dpi as well; a height of 0 must leave here, before it becomes
    // a divisor.
    if (!mobilePlatform || width <= 0 || height <= 0 || !(dpi > 0.f))
        return false;
    const float ratio = static_cast<float>(width) / static_cast<float>(height);
    const float squareInches =
        (static_cast<float>(height) / dpi) * (static_cast<float>(width) / dpi);
    return ratio > MIN_RATIO_MOBILE_UI && squareInches < minSizeScreenForTablet;
}

bool GamePlatform::hasToShowSmallScreenUI() {
    return isSmallScreen(platform::Device::info().isMobile(), engine::Screen::width(),
                         engine::Screen::height(), engine::Screen::dpi());
}

bool GamePlatform::isMobileDevice() {
    return forceMobile_ || platform::Device::info().isMobile();
}

}  // namespace qm
