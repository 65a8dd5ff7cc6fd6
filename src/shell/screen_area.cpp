/*
 * Turns the screen size and safe area into a pixel rectangle and writes it to the panel's anchors
 * as fractions of the screen.
 */
#include "shell/screen_area.h"

#include <cmath>

#include "engine/game_object.h"
#include "engine/screen.h"
#include "engine/transform.h"

namespace qm {

void ScreenArea::refresh() {
    const float w = static_cast<float>(engine::Screen::width());
    const float h = static_cast<float>(engine::Screen::height());
    // A zero size would divide by zero below; returning before any state is stored lets a later
    // call apply normally.
    if (!(w > 0.f) || !(h > 0.f))
        return;
    const float ratio = w / h;
    const engine::Rect safe = engine::Screen::safeArea();
    // The comparison is with the ratio last applied, not the last seen, so small drifts add up
    // until they pass the step.
    if (safe == _lastSafeArea && std::fabs(ratio - currentRatioSet) <= kRatioStep)
        return;
    _lastSafeArea = safe;

    engine::Rect area{0.f, 0.f, w, h};
    if (_useWidthSafeArea) {
        area.x = safe.x;
        area.width = w - safe.x;
    }
    if (_useHeightSafeArea) {
        area.y = safe.y;
        area.height = safe.height;
    }
    // On 2400x1080 without insets the ratio is about 2.22, so the width becomes 1080 * 16 / 9 =
    // 1920 and the right anchor 0.8.
    if (_maxRatio > 0.f && area.height > 0.f && area.width / area.height > _maxRatio)
        area.width = area.height * _maxRatio;

    currentRatioSet = ratio;
    area_ = area;
    engine::RectTransform& panel = gameObject().ensureRectTransform();
    panel.setAnchorMin({area.x / w, area.y / h});
    panel.setAnchorMax({(area.x + area.width) / w, (area.y + area.height) / h});
    if (area.x == 0.f && area.y == 0.f) {
        panel.setPosition({0.f, 0.f, panel.position().z});
        engine::Vector3 local = panel.localPosition();
        panel.setLocalPosition({local.x, local.y, 0.f});
    }
}

}  // namespace qm
