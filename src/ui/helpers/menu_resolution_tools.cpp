/*
 * Measures the screen afresh on each call and compares the result with a given ratio, so a resized
 * window counts from the next call on.
 */
#include "ui/helpers/menu_resolution_tools.h"

#include <cmath>

#include "engine/screen.h"

namespace qm {

float MenuResolutionTools::aspect() {
    const int h = engine::Screen::height();
    return h > 0 ? static_cast<float>(engine::Screen::width()) / static_cast<float>(h) : 0.f;
}

bool MenuResolutionTools::IsInAspectRatio(float aspectRatio) {
    return std::fabs(aspect() - aspectRatio) < 0.01f;
}

bool MenuResolutionTools::isInAspectRatioOrWider(float aspectRatio) {
    // The tolerance also admits ratios slightly under the limit: 1360 by 768 gives 1.7708, within
    // 0.01 of 1.7778.
    return aspect() >= aspectRatio || IsInAspectRatio(aspectRatio);
}

bool MenuResolutionTools::isIn16_9() {
    return isInAspectRatioOrWider(kRatio16_9);
}

std::string MenuResolutionTools::getResolutionString() {
    return isIn16_9() ? "16_9" : "4_3";
}

}  // namespace qm
