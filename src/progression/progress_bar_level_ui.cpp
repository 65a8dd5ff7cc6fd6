/*
 * Turns a progress value into count, fill and level number on a bar, and moves that value over
 * time with tweens. Each count-up step first writes the value into the shared ProgressLevelData
 * and then lets the bar read it back, so that object is the channel between the two components.
 * ProgressBarLevelUI::init must have run before the first animTo, because
 * ProgressBarLevelAnim::init copies the data pointer once and does not look again.
 */
#include "progression/progress_bar_level_ui.h"

#include <cmath>
#include <string>

#include "engine/anim/animator.h"
#include "engine/anim/tween.h"
#include "engine/game_object.h"
#include "engine/task.h"
#include "engine/ui/text.h"
#include "ui/progress_bar_ui.h"

namespace qm {

using engine::anim::EaseType;
using engine::anim::Tweenable;
using engine::anim::TweenRequest;
using engine::anim::Tweens;

void ProgressBarLevelUI::init(std::shared_ptr<ProgressLevelData> data) {
    _progressData = std::move(data);
    _progressBar = gameObject().getComponent<ProgressBarUI>();
    updateProgress(_progressData);
}

void ProgressBarLevelUI::updateProgress(const std::shared_ptr<ProgressLevelData>& data) {
    if (!data)
        return;
    // The cast drops the fraction, so 5 and 5.7 are the same amount and cause no second write.
    // Casting NaN or infinity to int is undefined in C++, hence the test before it.
    const float section = data->getProgressSection();
    // A progress that is no number shows as 0 inside the level.
    const int inLevel = std::isfinite(section) ? static_cast<int>(section) : 0;
    if (inLevel != progress) {
        progress = inLevel;
        if (ProgressBarUI* bar = _progressBar.get())
            bar->setAmount(inLevel, data->getProgressTo() - data->getProgressFrom(),
                           data->currentLevelIndex() + 1 >= data->getMaxLevel());
    }
    const int shown = data->getLevelTo();
    if (shown != _currentLevel) {
        _currentLevel = shown;
        if (engine::Text* label = _level.get())
            label->setText(std::to_string(shown));
    }
}

void ProgressBarLevelAnim::init() {
    // animTo calls this every time; the flag keeps the lookups to the first call.
    if (_init)
        return;
    _init = true;
    _animator = gameObject().getComponent<engine::anim::Animator>();
    _progressBar = gameObject().getComponent<ProgressBarLevelUI>();
    if (ProgressBarLevelUI* bar = _progressBar.get())
        _progressData = bar->getProgressLevelData();
}

void ProgressBarLevelAnim::animTo(float from, float to) {
    init();
    if (!_progressData)
        return;
    // The start value goes in before the level is read, so _currentLevel is the level at `from`.
    // With a level left from earlier progress, the first step could play the effect without a
    // threshold being crossed.
    _progressData->setProgress(from);
    _currentLevel = _progressData->getLevel();
    // A count still running is stopped first, or two tweens would write different values into the
    // same data.
    Tweens::stopByName(gameObject(), "levelCount");
    Tweens::valueTo(gameObject(), from, to,
                    {.name = "levelCount", .time = time, .easeType = _easyTypeNumbers,
                     .updateCallback = [this](const Tweenable& v) { updateProgress(std::get<float>(v)); },
                     .completeCallback = [this] { onFinishAnim(); }});
    playScaleAnim(1, _scaleAnim, _timeScaleIn, EaseType::easeOutElastic);
}

void ProgressBarLevelAnim::updateProgress(float value) {
    if (!_progressData)
        return;
    _progressData->setProgress(value);
    if (ProgressBarLevelUI* bar = _progressBar.get())
        bar->updateProgress(_progressData);
    // Compared once per step, after the bar is redrawn: a step that jumps over two levels restarts
    // the effect once, not twice.
    if (_progressData->getLevel() != _currentLevel) {
        playLevelReachedAnim();
        _currentLevel = _progressData->getLevel();
    }
}

void ProgressBarLevelAnim::onFinishAnim() {
    playScaleAnim(_scaleAnim, 1, _timeScaleOut, EaseType::easeOutCubic);
}

void ProgressBarLevelAnim::updateScale(float value) {
    gameObject().transform().setLocalScale({value, value, 1});
}

void ProgressBarLevelAnim::playScaleAnim(float from, float to, float seconds, EaseType easing) {
    // Growing and shrinking share one name, so when `time` is shorter than `_timeScaleIn` the way
    // back replaces the unfinished way up instead of competing with it.
    Tweens::stopByName(gameObject(), "levelScale");
    Tweens::valueTo(gameObject(), from, to,
                    {.name = "levelScale", .time = seconds, .easeType = easing,
                     .updateCallback = [this](const Tweenable& v) { updateScale(std::get<float>(v)); }});
}

void ProgressBarLevelAnim::playLevelReachedAnim() {
    if (engine::GameObject* vfx = _vfxLevelReached.get()) {
        // Switching off first makes the following switch-on a real change even when the effect is
        // already active.
        vfx->setActive(false);
        vfx->setActive(true);
    }
}

void ProgressBarLevelAnim::playAnimatorStartIncrease() {
    startTask([this]() -> engine::Task {
        co_await engine::seconds(0.1f);
        if (engine::anim::Animator* animator = _animator.get())
            animator->play("Base Layer.StartIncrease");
    });
}

void ProgressBarLevelAnim::playAnimatorDoneIncrease() {
    if (engine::anim::Animator* animator = _animator.get())
        animator->play("Base Layer.DoneIncrease");
}

}  // namespace qm
