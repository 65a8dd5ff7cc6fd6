#pragma once
// Bars. ProgressBarUI shows "amount/max" and a fill of amount / max; a maximum of 0 or below
// (or a NaN ratio) fills 0 unless the bar is marked maxed, which fills it whole and shows the
// "bar_max_level" text instead of the amount. ProgressBarDailyUI shows the first
// trunc(amount x icons / max) icons of its list. ProgressLoadingUI is the start-up download's
// bar: shown values stay off the very ends while loading, and its smoothed form climbs at
// 0.6/s toward the real progress (8/s once that is complete), never back, and calls back on
// the first update after it is full.
#include <functional>
#include <vector>

#include "engine/component.h"
#include "engine/object.h"

namespace qm::engine {
class Image;
class Slider;
class Text;
}  // namespace qm::engine

namespace qm {

class MultiParticleEffect;

class ProgressBarUI : public engine::Component {
  public:
    ProgressBarUI() = default;
    ProgressBarUI(const ProgressBarUI&) = default;

    engine::Ref<engine::Image> _imageFill;
    engine::Ref<engine::Text> _textFill;
    engine::Ref<engine::Text> _maxLevel;

    virtual void setAmount(int amount, int max, bool isMaxLevel);
    // The fill setAmount gives, 0 to 1.
    static double fillFor(int amount, int max, bool isMaxLevel);
};

class ProgressBarDailyUI : public ProgressBarUI {
  public:
    ProgressBarDailyUI() = default;
    ProgressBarDailyUI(const ProgressBarDailyUI&) = default;

    std::vector<engine::Ref<engine::GameObject>> _iconsComplete;

    void setAmount(int amount, int max, bool isMaxLevel) override;
};

class ProgressLoadingUI : public engine::Component {
  public:
    ProgressLoadingUI() = default;
    ProgressLoadingUI(const ProgressLoadingUI&) = default;

    static constexpr float BarRange = 0.92f;
    static constexpr float BarOffset = 0.05f;
    static constexpr float kRateLoading = 0.6f;
    static constexpr float kRateDone = 8.f;

    engine::Ref<engine::Slider> _progressBar;
    engine::Ref<engine::Image> _imageFill;
    engine::Ref<engine::GameObject> barHandle;
    bool _showingBarEffect = false;
    engine::Ref<MultiParticleEffect> barEffect;
    engine::Ref<engine::Text> progressBarText;
    float _lastBarProgression = 0.f;
    std::function<void()> _onFinishBar;
    bool finished = false;

    void init();
    // NaN counts as 0.
    void setProgress(float value);
    void updateBarProgression(float actualProgression);
    void onFinishLoadingBar(std::function<void()> callback) { _onFinishBar = std::move(callback); }
    bool hasFinishedBar() const { return finished; }
    void setHandleVisible(bool visible);
    void showBarEffect();
    // The value last given to the fill and the slider.
    float shownValue() const { return shown_; }

  private:
    float shown_ = 0.f;
};

}  // namespace qm
