/*
 * Turns a camera's viewport fractions into a pixel rectangle and converts points between the
 * screen and the world through it. pixelRect() is the base: aspect() and both point conversions
 * start from it and so share its clamping, while view() supplies a full-screen projection that the
 * conversions rescale. allCameras() gathers and sorts afresh at each call, and main() walks that
 * order.
 */
#include "engine/anim/camera_component.h"

#include <algorithm>

#include "engine/engine.h"

namespace qm::engine::anim {
namespace {
// NaN would break the sort's ordering; such a camera counts as depth 0.
float depthKey(const CameraComponent& c) {
    return std::isnan(c.depth) ? 0.f : c.depth;
}
}  // namespace

Rect CameraComponent::pixelRect() const {
    const ScreenState& s = gameObject().engine().screen();
    const float w = static_cast<float>(s.width()), h = static_cast<float>(s.height());
    // A NaN or infinite edge becomes 0; std::clamp alone would hand a NaN through.
    const auto clamp01 = [](float v) { return std::isfinite(v) ? std::clamp(v, 0.f, 1.f) : 0.f; };
    const float x0 = clamp01(viewport.x), y0 = clamp01(viewport.y);
    // The edges are clamped, not the size: x 0.5 with width 1 gives edges 0.5 and 1, half the
    // screen.
    const float x1 = clamp01(viewport.x + viewport.width),
                y1 = clamp01(viewport.y + viewport.height);
    return {x0 * w, y0 * h, std::max(x1 - x0, 0.f) * w, std::max(y1 - y0, 0.f) * h};
}

float CameraComponent::aspect() const {
    const Rect r = pixelRect();
    return r.width > 0.f && r.height > 0.f ? r.width / r.height : 1.f;
}

Camera CameraComponent::view() const {
    Camera c;
    c.setPosition(transform().position());
    c.setOrthographicSize(orthographicSize);
    return c;
}

// The engine's camera value covers the whole screen; a point of a smaller viewport maps to
// the full-screen point that sits as far from the screen's centre, in units of the height.
Vector3 CameraComponent::screenToWorldPoint(Vector2 screen) const {
    const ScreenState& s = gameObject().engine().screen();
    const Rect r = pixelRect();
    // An empty viewport would divide by zero below, so every point gives the world point at the
    // screen's centre.
    if (!(r.height > 0.f))
        return view().screenToWorldPoint({s.width() / 2.f, s.height() / 2.f});
    const Vector2 centre{s.width() / 2.f, s.height() / 2.f};
    // A 540 px high viewport on a 1080 px screen gives k = 2: 54 px from its centre count as 108.
    const float k = static_cast<float>(s.height()) / r.height;
    return view().screenToWorldPoint(centre + (screen - r.center()) * k);
}

Vector2 CameraComponent::worldToScreenPoint(Vector3 world) const {
    const ScreenState& s = gameObject().engine().screen();
    const Rect r = pixelRect();
    const Vector2 full = view().worldToScreenPoint(world);
    if (!(r.height > 0.f))
        return r.center();
    const Vector2 centre{s.width() / 2.f, s.height() / 2.f};
    return r.center() + (full - centre) * (r.height / static_cast<float>(s.height()));
}

std::vector<CameraComponent*> CameraComponent::allCameras() {
    std::vector<CameraComponent*> out = Engine::current().findObjectsOfType<CameraComponent>();
    std::erase_if(out, [](const CameraComponent* c) { return !c->isActiveAndEnabled(); });
    // Stable, so cameras of equal depth keep the order they were found in.
    std::stable_sort(out.begin(), out.end(),
                     [](const auto* a, const auto* b) { return depthKey(*a) < depthKey(*b); });
    return out;
}

CameraComponent* CameraComponent::main() {
    for (CameraComponent* c : allCameras())
        if (c->isMain)
            return c;
    return nullptr;
}

}  // namespace qm::engine::anim
