/*
 * Turns amounts and load progress into what the bars show on images, icons, texts and a slider.
 * The two amount bars keep no running state: each setAmount call works from its arguments alone.
 * The loading bar does keep state: updateBarProgression moves a smoothed value toward the real
 * progress, and setProgress maps that value to the drawn range and hands it to the widgets. Widget
 * references are tested at each use, so a bar may lack some of its parts.
 */
#include "ui/progress_bar_ui.h"

#include <algorithm>
#include <cmath>

#include "core/services/numeric.h"
#include "core/text/text_manager.h"
#include "engine/game_object.h"
#include "engine/time.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "ui/multi_particle_effect.h"

namespace qm {

namespace {

// NaN is tested first because std::clamp would hand it back unchanged: its comparisons with NaN
// are all false.
float clamp01(double v) { return std::isnan(v) ? 0.f : static_cast<float>(std::clamp(v, 0.0, 1.0)); }

}  // namespace

void ProgressBarUI::setAmount(int amount, int max, bool isMaxLevel) {
    if (engine::Text* text = _textFill.get()) {
        text->setText(std::to_string(amount) + "/" + std::to_string(max));
        text->gameObject().setActive(!isMaxLevel);
    }
    if (engine::Image* image = _imageFill.get())
        image->setFillAmount(static_cast<float>(fillFor(amount, max, isMaxLevel)));
    if (engine::Text* maxLevel = _maxLevel.get()) {
        maxLevel->gameObject().setActive(isMaxLevel);
        if (isMaxLevel)
            maxLevel->setText(TextManager::getText("bar_max_level"));
    }
}

// The maxed flag counts when max is 0 or below. With a positive max the ratio decides: 3 of 10
// gives 0.3, and 12 of 10 gives 1.2, clamped to 1.
double ProgressBarUI::fillFor(int amount, int max, bool isMaxLevel) {
    // Maxima come from the server: a maximum of 0 or below has no ratio and fills nothing,
    // unless the bar is marked maxed.
    const double fill = isMaxLevel && max <= 0 ? 1.0
                        : max <= 0            ? 0.0
                                              : static_cast<double>(amount) / max;
    return clamp01(fill);
}

void ProgressBarDailyUI::setAmount(int amount, int max, bool) {
    const auto n = static_cast<double>(_iconsComplete.size());
    // With 7 icons, 3 of 5 gives 4.2, so icons 0 to 3 show.
    const std::int64_t shown =
        max <= 0 ? 0 : clampToInt<std::int64_t>(static_cast<double>(amount) * n / max);
    for (std::size_t i = 0; i < _iconsComplete.size(); ++i)
        if (engine::GameObject* icon = _iconsComplete[i].get())
            icon->setActive(static_cast<std::int64_t>(i) < shown);
}

void ProgressLoadingUI::init() {
    setProgress(0.f);
    gameObject().setActive(true);
}

void ProgressLoadingUI::setProgress(float value) {
    if (std::isnan(value))
        value = 0.f;
    float shown = value;
    // 0 and 1 pass through unmapped; 0.5 becomes 0.5 x 0.92 + 0.05 = 0.51.
    if (value > 0.f && value < 1.f) {
        setHandleVisible(true);
        // Never at the very ends while loading.
        shown = value * BarRange + BarOffset;
    }
    shown_ = shown;
    if (engine::Image* image = _imageFill.get())
        image->setFillAmount(shown);
    if (engine::Slider* slider = _progressBar.get())
        slider->setValue(shown);
}

void ProgressLoadingUI::setHandleVisible(bool visible) {
    if (!visible)
        return;
    if (engine::GameObject* handle = barHandle.get())
        handle->setActive(true);
    showBarEffect();
}

void ProgressLoadingUI::showBarEffect() {
    if (_showingBarEffect)
        return;
    // Set even when there is no effect to show, so later setProgress calls stop at the test above.
    _showingBarEffect = true;
    if (MultiParticleEffect* effect = barEffect.get())
        effect->show();
}

void ProgressLoadingUI::updateBarProgression(float actual) {
    if (finished)
        return;
    if (_lastBarProgression >= 1.f) {
        // Set before the callback, so an update made from inside it returns at once.
        finished = true;
        if (_onFinishBar)
            _onFinishBar();
        return;
    }
    if (std::isnan(actual))
        actual = 0.f;
    float next = _lastBarProgression;
    // Progress below the smoothed value leaves the bar where it is. Otherwise a 0.05 s frame adds
    // 0.03 while loading or 0.4 once complete, capped at the real progress.
    if (actual >= _lastBarProgression) {
        const float rate = actual < 1.f ? kRateLoading : kRateDone;
        next = _lastBarProgression + rate * static_cast<float>(engine::Time::deltaTime());
        next = std::min({std::clamp(next, 0.f, actual), 1.f});
    }
    _lastBarProgression = next;
    setProgress(next);
    // The text uses the smoothed value, not the mapped one, and rounds down: 100% appears only at
    // a full 1.
    if (engine::Text* text = progressBarText.get())
        text->setText(std::to_string(clampToInt<int>(std::floor(next * 100.0))) + "%");
}

}  // namespace qm
