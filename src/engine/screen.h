#pragma once
// The screen (size in pixels and the safe area) and the main camera, an orthographic camera
// looking down the z axis.
#include "engine/math.h"

namespace qm::engine {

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

  private:
    int width_ = 1920;
    int height_ = 1080;
    Rect safeArea_;
    bool hasSafeArea_ = false;
};

class Screen {
  public:
    static int width();
    static int height();
    static Rect safeArea();
    static void setSize(int width, int height);
    static void setSafeArea(Rect area);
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
