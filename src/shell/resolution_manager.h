#pragma once
// The window's size and full-screen state on desktop builds, and the two announcements screens
// listen to: every finished change (onChangedResolution) and a step of the width-to-height
// ratio above 0.1 since the last one announced (onChangedRatio). Handlers get the manager's
// instance as the sender.
//
// A change asks the engine for the size and state (they apply at a later frame's input step,
// as on a real display) and starts two checks on the instance, run at the end of every frame:
// one until the full-screen state is the one asked, one until the size is exactly the one
// asked. The second of them to finish announces the change; a size the engine never reaches
// keeps its check waiting and announces nothing, until the next change replaces both checks.
// Asking for the size and state the screen already has does nothing.
//
// All state is static, as every screen asks; the instance (made with the main scene) only
// hosts the checks. Main thread only.
#include <vector>

#include "engine/component.h"
#include "engine/screen.h"
#include "engine/task.h"
#include "engine/ui/ui_event.h"

namespace qm {

class ResolutionManager final : public engine::Component {
  public:
    // The supported window ratios, 4:3 and 19:9.
    static constexpr float MIN_RATIO = 1.3333334f;
    static constexpr float MAX_RATIO = 2.1111112f;
    // The default window is half the largest resolution.
    static constexpr float SIZE_WINDOWS_MODE = 0.5f;
    static constexpr float MIN_RESOLUTION_WINDOW_RATIO = 0.3f;
    static constexpr float TIME_TO_CHECK_RESOLUTION_RATIO = 1.f;
    // Offered sizes narrower than this ratio are dropped (a little under 4:3, so 4:3 stays).
    static constexpr float kMinOfferedRatio = 1.3133334f;
    // The ratio step that is announced.
    static constexpr float kRatioStep = 0.1f;

    using Event = engine::UiEvent<ResolutionManager*>;
    static Event& onChangedResolution() { return onChangedResolution_; }
    static Event& onChangedRatio() { return onChangedRatio_; }

    static ResolutionManager* instance() { return _instance; }

    static void setResolution(int width, int height, bool fullScreen);
    // Full screen at the largest resolution; off: the last window size seen, or half the
    // largest resolution when none was.
    static void setFullScreen(bool on);
    // The supported sizes from 4:3 up (and the current one), widest first.
    static std::vector<engine::Resolution> getListResolutions();
    // Width / height of the screen now; 0 for a screen without height.
    static float getScreenRatio();
    static bool isChangingMode() { return _changingScreenMode || _changingResolutionMode; }
    // The largest supported resolution, or the current one when the display lists none.
    static engine::Resolution largestResolution();

    static engine::Vector2 currentResolution() { return _currentResolution; }
    static float currentRatio() { return _currentRatio; }
    static engine::Vector2 lastWindowSize() { return _lastResolutionWindowMode; }
    static bool onFullScreen() { return _onFullScreen; }
    static float timeStartedChangingResolution() { return _timeStartedChangingResolution; }

    // Back to the start of a process, handlers included (tests).
    static void reset();

    void awake() override;
    void onDestroy() override;

  private:
    static void updateLastWindowSize();
    static void finishCheck();
    engine::Task checkScreenMode(bool fullScreen);
    engine::Task checkResolution(int width, int height);

    static inline engine::Vector2 _currentResolution{};
    static inline float _currentRatio = 0.f;
    static inline engine::Vector2 _lastResolutionWindowMode{};
    static inline bool _onFullScreen = false;
    static inline float _timeLastChangedResolution = 0.f;
    static inline float _timeStartedChangingResolution = 0.f;
    static inline bool _changingScreenMode = false;
    static inline bool _changingResolutionMode = false;
    static inline ResolutionManager* _instance = nullptr;
    static inline Event onChangedResolution_;
    static inline Event onChangedRatio_;

    engine::TaskHandle screenModeCheck_;
    engine::TaskHandle resolutionCheck_;
};

}  // namespace qm
