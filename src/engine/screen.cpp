#include "engine/screen.h"

#include <algorithm>

#include "engine/engine.h"

namespace qm::engine {

void ScreenState::setSize(int width, int height) {
    width_ = std::max(width, 1);
    height_ = std::max(height, 1);
}

Rect ScreenState::safeArea() const {
    if (hasSafeArea_)
        return safeArea_;
    return {0.f, 0.f, static_cast<float>(width_), static_cast<float>(height_)};
}

void ScreenState::setSafeArea(Rect area) {
    safeArea_ = area;
    hasSafeArea_ = true;
}

int Screen::width() {
    return Engine::current().screen().width();
}
int Screen::height() {
    return Engine::current().screen().height();
}
Rect Screen::safeArea() {
    return Engine::current().screen().safeArea();
}
void Screen::setSize(int width, int height) {
    Engine::current().screen().setSize(width, height);
}
void Screen::setSafeArea(Rect area) {
    Engine::current().screen().setSafeArea(area);
}

Camera& Camera::main() {
    return Engine::current().mainCamera();
}

Vector3 Camera::screenToWorldPoint(Vector2 screen) const {
    const auto& s = Engine::current().screen();
    const float unitsPerPixel = 2.f * orthographicSize_ / static_cast<float>(s.height());
    const Vector2 centre{static_cast<float>(s.width()) / 2.f, static_cast<float>(s.height()) / 2.f};
    const Vector2 offset = (screen - centre) * unitsPerPixel;
    return {position_.x + offset.x, position_.y + offset.y, 0.f};
}

Vector2 Camera::worldToScreenPoint(Vector3 world) const {
    const auto& s = Engine::current().screen();
    const float pixelsPerUnit = static_cast<float>(s.height()) / (2.f * orthographicSize_);
    const Vector2 centre{static_cast<float>(s.width()) / 2.f, static_cast<float>(s.height()) / 2.f};
    return centre + (world.xy() - position_.xy()) * pixelsPerUnit;
}

}  // namespace qm::engine
