#pragma once
// Components that pick or fit screen layout by the screen's width-to-height ratio.
//   ScreenModeSelector  both variants off at creation (unless told otherwise); getUI() is the
//                       wide variant above 1.4, else the normal one
//   RatioUISelector     with _turnOffAtCreation (the default) it selects at creation and again
//                       at every announced ratio change: the wide variant above 1.7, else the
//                       4:3 one, the other switched off; without it, it never selects or listens
//   RatiosRange         keeps its rectangle between two ratios: narrowed, widened or stretched
//                       over its parent, checked every frame (changes under 0.01 are ignored)
// A screen without a ratio (0) changes no layout. Main thread only.
#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/object.h"
#include "shell/layout_variant.h"

namespace qm {

class ScreenModeSelector : public engine::Component, public LayoutVariant<ScreenModeSelector> {
  public:
    static constexpr double kWideRatio = 1.4;
    ScreenModeSelector() = default;
    ScreenModeSelector(const ScreenModeSelector&) = default;

    engine::Ref<engine::GameObject> _wide;
    engine::Ref<engine::GameObject> _normal;
    bool _turnOffAtCreation = true;

    static bool hasToShowWide();
    engine::GameObject* getUI() const;
    using LayoutVariant::getUI;

    void awake() override;
};

class RatioUISelector : public engine::Component, public LayoutVariant<RatioUISelector> {
  public:
    static constexpr double kWideRatio = 1.7;
    RatioUISelector() = default;
    RatioUISelector(const RatioUISelector& o)
        : Component(o),
          _wide(o._wide),
          _43(o._43),
          _turnOffAtCreation(o._turnOffAtCreation) {}

    engine::Ref<engine::GameObject> _wide;
    engine::Ref<engine::GameObject> _43;
    bool _turnOffAtCreation = true;

    void select();
    engine::GameObject* getUI() const { return _selected.get(); }
    using LayoutVariant::getUI;
    bool listening() const { return listener_ != 0; }

    void awake() override;
    void onDestroy() override;

  private:
    engine::Ref<engine::GameObject> _selected;
    int listener_ = 0;
};

class RatiosRange : public engine::Component {
  public:
    enum class Ratios { ratio_all = 0, ratio_4_3 = 1, ratio_20_9 = 2, ratio_max = 3 };
    // Changes of the screen ratio below this are ignored.
    static constexpr float kRatioSlack = 0.01f;
    RatiosRange() = default;
    RatiosRange(const RatiosRange& o)
        : Component(o), _minRatio(o._minRatio), _maxRatio(o._maxRatio) {}

    Ratios _minRatio = Ratios::ratio_all;
    Ratios _maxRatio = Ratios::ratio_all;

    // 4/3, 10 for ratio_max, 20/9 for the others.
    static float setRatioValue(Ratios ratio);
    // Centres the rectangle horizontally with the width-to-height proportion `r`.
    void setRatio(float r);
    float minRatio() const { return _vMinRatio; }
    float maxRatio() const { return _vMaxRatio; }

    void awake() override;
    void update() override;

  private:
    float _vMinRatio = 0.f;
    float _vMaxRatio = 0.f;
    float _screenRatio = 0.f;
};

}  // namespace qm
