#pragma once
// Fits a panel into the device's safe area: with _useWidthSafeArea only the left inset is cut
// (the panel still reaches the right edge), with _useHeightSafeArea the safe area's rows are
// used, and an area wider than _maxRatio (16:9 by default; 0 or less: no limit) loses the
// surplus on the right. Applied at creation and again whenever the safe area changes or the
// ratio moves by more than 0.1 since it was last applied; the panel's anchors carry it.
#include "engine/component.h"
#include "engine/math.h"

namespace qm {

class ScreenArea : public engine::Component {
  public:
    static constexpr float kRatioStep = 0.1f;
    ScreenArea() = default;
    ScreenArea(const ScreenArea& o)
        : Component(o),
          _maxRatio(o._maxRatio),
          _useWidthSafeArea(o._useWidthSafeArea),
          _useHeightSafeArea(o._useHeightSafeArea) {}

    float _maxRatio = 16.f / 9.f;
    bool _useWidthSafeArea = false;
    bool _useHeightSafeArea = false;

    // The area used last, in screen pixels.
    engine::Rect area() const { return area_; }
    float ratioSet() const { return currentRatioSet; }
    void refresh();

    void awake() override { refresh(); }
    void update() override { refresh(); }

  private:
    engine::Rect _lastSafeArea{};
    float currentRatioSet = 0.f;
    engine::Rect area_{};
};

}  // namespace qm
