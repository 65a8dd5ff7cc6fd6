/*
 * Holds the screen's size, mode and safe area and converts points between its pixels and the
 * camera's plane. The static Screen calls forward to the ScreenState of the current engine.
 * setSize changes the live size at once, whereas a requested resolution waits until
 * applyPendingResolution copies it over, and the getters return the old size and mode until then.
 * The camera conversions read the live size on each call, so a point converted before a resize has
 * to be converted again.
 */
#include "engine/screen.h"

#include <algorithm>
#include <string>

#include "engine/engine.h"

namespace qm::engine {

void ScreenState::setSize(int width, int height) {
    // The floor of 1 keeps screenToWorldPoint from dividing by a zero height.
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

void ScreenState::requestResolution(int width, int height, bool fullScreen) {
    pending_ = true;
    pendingSize_ = {std::max(width, 1), std::max(height, 1), refreshRate_};
    pendingFullScreen_ = fullScreen;
}

void ScreenState::applyPendingResolution() {
    if (!pending_)
        return;
    pending_ = false;
    setSize(pendingSize_.width, pendingSize_.height);
    fullScreen_ = pendingFullScreen_;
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

std::vector<Resolution> Screen::resolutions() {
    return Engine::current().screen().resolutions();
}
Resolution Screen::currentResolution() {
    const auto& s = Engine::current().screen();
    return {s.width(), s.height(), s.refreshRate()};
}
bool Screen::fullScreen() {
    return Engine::current().screen().fullScreen();
}
void Screen::setFullScreen(bool on) {
    auto& s = Engine::current().screen();
    // The size passed on is the live one, and the request replaces one still pending.
    s.requestResolution(s.width(), s.height(), on);
}
void Screen::setResolution(int width, int height, bool fullScreen) {
    Engine::current().screen().requestResolution(width, height, fullScreen);
    // The record holds the numbers as asked for, before the clamp to 1.
    Recorder::current().record("resolution set", std::to_string(width) + "x" + std::to_string(height) +
                                                     (fullScreen ? " full screen" : " window"));
}
float Screen::dpi() {
    return Engine::current().screen().dpi();
}
int Screen::sleepTimeout() {
    return Engine::current().screen().sleepTimeout();
}
void Screen::setSleepTimeout(int value) {
    Engine::current().screen().setSleepTimeout(value);
}

Camera& Camera::main() {
    return Engine::current().mainCamera();
}

Vector3 Camera::screenToWorldPoint(Vector2 screen) const {
    const auto& s = Engine::current().screen();
    // At size 5 and height 1080 a pixel is 10 / 1080 units, so a point 540 pixels above the centre
    // lies 5 units above the camera.
    const float unitsPerPixel = 2.f * orthographicSize_ / static_cast<float>(s.height());
    const Vector2 centre{static_cast<float>(s.width()) / 2.f, static_cast<float>(s.height()) / 2.f};
    const Vector2 offset = (screen - centre) * unitsPerPixel;
    return {position_.x + offset.x, position_.y + offset.y, 0.f};
}

Vector2 Camera::worldToScreenPoint(Vector3 world) const {
    const auto& s = Engine::current().screen();
    // The inverse scale: 108 pixels per unit at size 5 and height 1080. World z has no effect on
    // the result.
    const float pixelsPerUnit = static_cast<float>(s.height()) / (2.f * orthographicSize_);
    const Vector2 centre{static_cast<float>(s.width()) / 2.f, static_cast<float>(s.height()) / 2.f};
    return centre + (world.xy() - position_.xy()) * pixelsPerUnit;
}

}  // namespace qm::engine
