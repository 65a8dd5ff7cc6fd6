#pragma once
// The screen (size in pixels and the safe area) and the main camera, an orthographic camera
// looking down the z axis.
#include <cstdint>
#include <vector>

#include "engine/math.h"

namespace qm::engine {

struct Resolution {
    int width = 0;
    int height = 0;
    int refreshRate = 60;
    bool operator==(const Resolution&) const = default;
};

class ScreenState {
  public:
    int width() const { return width_; }
    int height() const { return height_; }
    // Sizes below 1 pixel are raised to 1. The safe area follows the full screen until one is
    // set.
    void setSize(int width, int height);
    Rect safeArea() const;
    void setSafeArea(Rect area);
    void clearSafeArea() { hasSafeArea_ = false; }

    // The display: the modes it offers (smallest first), full screen, refresh rate, dots per
    // inch and the sleep time-out (seconds, or Screen::kNeverSleep / kSystemSetting).
    const std::vector<Resolution>& resolutions() const { return resolutions_; }
    void setResolutions(std::vector<Resolution> modes) { resolutions_ = std::move(modes); }
    bool fullScreen() const { return fullScreen_; }
    int refreshRate() const { return refreshRate_; }
    void setRefreshRate(int hz) { refreshRate_ = hz > 0 ? hz : refreshRate_; }
    float dpi() const { return dpi_; }
    void setDpi(float dpi) { dpi_ = dpi > 0.f ? dpi : dpi_; }
    int sleepTimeout() const { return sleepTimeout_; }
    void setSleepTimeout(int value) { sleepTimeout_ = value; }

    // A size and mode asked for; like a real display it changes at the next frame's input step,
    // not at once (a later request in between replaces it).
    void requestResolution(int width, int height, bool fullScreen);
    bool hasPendingResolution() const { return pending_; }
    // The engine's input step.
    void applyPendingResolution();

  private:
    int width_ = 1920;
    int height_ = 1080;
    Rect safeArea_;
    bool hasSafeArea_ = false;
    std::vector<Resolution> resolutions_;
    bool fullScreen_ = false;
    int refreshRate_ = 60;
    float dpi_ = 96.f;
    int sleepTimeout_ = -2;
    bool pending_ = false;
    Resolution pendingSize_;
    bool pendingFullScreen_ = false;
};

class Screen {
  public:
    static constexpr int kNeverSleep = -1;
    static constexpr int kSystemSetting = -2;

    static int width();
    static int height();
    static Rect safeArea();
    static void setSize(int width, int height);
    static void setSafeArea(Rect area);

    static std::vector<Resolution> resolutions();
    static Resolution currentResolution();
    static bool fullScreen();
    // Keeps the size, changes the mode (at the next input step).
    static void setFullScreen(bool on);
    // Takes effect at the next input step.
    static void setResolution(int width, int height, bool fullScreen);
    static float dpi();
    static int sleepTimeout();
    static void setSleepTimeout(int value);
};

class Camera {
  public:
    // The current engine's main camera.
    static Camera& main();

    Vector3 position() const { return position_; }
    void setPosition(Vector3 p) { position_ = p; }
    // Half the visible height in world units.
    float orthographicSize() const { return orthographicSize_; }
    void setOrthographicSize(float size) {
        orthographicSize_ = size > 0.f ? size : orthographicSize_;
    }

    // Screen pixels (origin bottom-left) to the camera's plane and back, on the current screen.
    Vector3 screenToWorldPoint(Vector2 screen) const;
    Vector2 worldToScreenPoint(Vector3 world) const;

  private:
    Vector3 position_{0.f, 0.f, -10.f};
    float orthographicSize_ = 5.f;
};

}  // namespace qm::engine
