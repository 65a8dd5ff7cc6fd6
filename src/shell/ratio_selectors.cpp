/*
 * Fits layouts to the screen's shape, with ResolutionManager as the one source of the ratio.
 * ScreenModeSelector computes its answer on each request and stores none. RatioUISelector keeps a
 * selection that ratio-change events refresh. RatiosRange compares the ratio every frame and moves
 * its anchors when it has changed.
 */
#include "shell/ratio_selectors.h"

#include <cmath>

#include "engine/screen.h"
#include "engine/transform.h"
#include "shell/resolution_manager.h"

namespace qm {

// ---- ScreenModeSelector

bool ScreenModeSelector::hasToShowWide() {
    return static_cast<double>(ResolutionManager::getScreenRatio()) > kWideRatio;
}

engine::GameObject* ScreenModeSelector::getUI() const {
    return (hasToShowWide() ? _wide : _normal).get();
}

void ScreenModeSelector::awake() {
    if (!_turnOffAtCreation)
        return;
    setVariantActive(_wide, false);
    setVariantActive(_normal, false);
}

// ---- RatioUISelector

void RatioUISelector::awake() {
    if (!_turnOffAtCreation)
        return;
    // Guards against a second registration if awake() runs again, since onDestroy() can remove
    // only the one token kept.
    if (!listener_)
        listener_ = ResolutionManager::onChangedRatio().addListener(
            [this](ResolutionManager*) { select(); });
    select();
}

void RatioUISelector::onDestroy() {
    if (listener_)
        ResolutionManager::onChangedRatio().removeListener(listener_);
    listener_ = 0;
}

void RatioUISelector::select() {
    const double ratio = ResolutionManager::getScreenRatio();
    // Written as a negation so that a NaN ratio is turned away too; the earlier selection then
    // stays.
    if (!(ratio > 0.0))
        return;
    const bool wide = ratio > kWideRatio;
    setVariantActive(wide ? _43 : _wide, false);
    _selected = wide ? _wide : _43;
    setVariantActive(_selected, true);
}

// ---- RatiosRange

float RatiosRange::setRatioValue(Ratios ratio) {
    switch (ratio) {
        case Ratios::ratio_4_3:
            return 4.f / 3.f;
        case Ratios::ratio_max:
            return 10.f;
        default:
            return 20.f / 9.f;
    }
}

void RatiosRange::awake() {
    _vMinRatio = setRatioValue(_minRatio);
    _vMaxRatio = setRatioValue(_maxRatio);
}

void RatiosRange::setRatio(float r) {
    const float ratio = ResolutionManager::getScreenRatio();
    engine::RectTransform* rect = gameObject().rectTransform();
    if (!rect || !(ratio > 0.f))
        return;
    // m is the share left free on each side: on a 16:9 screen with r = 4/3, r / ratio is 0.75, m
    // is 0.125 and the anchors become 0.125 and 0.875. On a square screen m is about -0.167, so
    // the rectangle reaches past its parent on both sides.
    const float m = (1.f - r / ratio) * 0.5f;
    rect->setAnchorMin({m, rect->anchorMin().y});
    rect->setAnchorMax({1.f - m, rect->anchorMax().y});
}

void RatiosRange::update() {
    const float ratio = ResolutionManager::getScreenRatio();
    // The comparison is with the ratio last applied, not the last one seen, so small drifts add up
    // until they reach the slack.
    if (!(ratio > 0.f) || std::fabs(ratio - _screenRatio) < kRatioSlack)
        return;
    _screenRatio = ratio;
    if (_vMaxRatio > 0.f && ratio > _vMaxRatio) {
        setRatio(_vMaxRatio);
    } else if (_vMinRatio > 0.f && ratio < _vMinRatio) {
        setRatio(_vMinRatio);
    } else if (engine::RectTransform* rect = gameObject().rectTransform()) {
        rect->setAnchorMin({0.f, 0.f});
        rect->setAnchorMax({1.f, 1.f});
    }
}

}  // namespace qm
