#pragma once
// The level bar: ProgressBarLevelUI shows a ProgressLevelData as amount over amount needed inside
// the current level on the plain bar of its object, and the number of the level being filled in
// `_level` (the last level's number once the last threshold is reached, with the bar maxed:
// count hidden, full fill, "bar_max_level"). It writes only what changed since its last update;
// the -10 start values make the first update write both.
//
// ProgressBarLevelAnim, on the same object, counts the bar up from one progress to another over
// `time` seconds with `_easyTypeNumbers`, scaling the object up to `_scaleAnim` (elastic out, in
// `_timeScaleIn`) and back at the end (cubic out, in `_timeScaleOut`), and restarts the
// level-reached effect at every change of the level number. The count-up is a value tween of the
// object: it ends silently when the object is destroyed.
#include <memory>

#include "core/content/progress_level_data.h"
#include "engine/anim/easing.h"
#include "engine/component.h"
#include "engine/object.h"

namespace qm::engine {
class Text;
namespace anim {
class Animator;
}
}  // namespace qm::engine

namespace qm {

class ProgressBarUI;

class ProgressBarLevelUI : public engine::Component {
  public:
    ProgressBarLevelUI() = default;
    ProgressBarLevelUI(const ProgressBarLevelUI&) = default;

    engine::Ref<engine::Text> _level;
    std::shared_ptr<ProgressLevelData> _progressData;
    engine::Ref<ProgressBarUI> _progressBar;
    int _currentLevel = -10;
    int progress = -10;

    void init(std::shared_ptr<ProgressLevelData> data);
    void updateProgress() { updateProgress(_progressData); }
    void updateProgress(const std::shared_ptr<ProgressLevelData>& data);
    const std::shared_ptr<ProgressLevelData>& getProgressLevelData() const { return _progressData; }
};

class ProgressBarLevelAnim : public engine::Component {
  public:
    ProgressBarLevelAnim() = default;
    ProgressBarLevelAnim(const ProgressBarLevelAnim&) = default;

    engine::Ref<ProgressBarLevelUI> _progressBar;
    float time = 3000;  // the component's own default; screen templates set theirs
    engine::Ref<engine::GameObject> _vfxLevelReached;
    bool _init = false;
    std::shared_ptr<ProgressLevelData> _progressData;
    engine::Ref<engine::anim::Animator> _animator;
    engine::anim::EaseType _easyTypeNumbers = engine::anim::EaseType::easeInOutQuad;
    float _scaleAnim = 1.1f;
    float _timeScaleIn = 1;
    float _timeScaleOut = 1;
    int _currentLevel = 0;

    void init();
    void animTo(float from, float to);
    void updateProgress(float value);
    void onFinishAnim();
    void updateScale(float value);
    void playScaleAnim(float from, float to, float seconds, engine::anim::EaseType easing);
    void playLevelReachedAnim();
    void playAnimatorStartIncrease();
    void playAnimatorDoneIncrease();
};

}  // namespace qm
