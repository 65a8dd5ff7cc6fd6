/*
 * Answers what drawing and input need to know about a canvas: its sorting layer, its root, its
 * camera and its scale. The layer list belongs to the engine's canvas system; a Canvas keeps only
 * a resolved name and looks up the index when asked. Questions about the hierarchy walk the
 * parents on each call, so re-parenting leaves nothing stale.
 */
#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/engine.h"
#include "engine/log_console.h"
#include "engine/ui/canvas_system.h"

namespace qm::engine {

SortingLayers::SortingLayers() : names_(defaults()) {}

const std::vector<std::string>& SortingLayers::defaults() {
    static const std::vector<std::string> names = {
        "Default",        "TutorialBehindView",   "Views",
        "TutorialView",   "Particles Over Views", "Particles Over Popups",
        "OverTopmostHUD", "Messages Top",         "TutorialWidget",
    };
    return names;
}

SortingLayers& SortingLayers::current() {
    return Engine::current().canvases().sortingLayers();
}

// "Default" goes to the bottom only when missing, so {"A", "B"} becomes {"Default", "A", "B"}; a
// list that names it keeps its order. Forgetting the warnings lets a name that is still unknown
// warn again under the new list.
void SortingLayers::configure(std::vector<std::string> names) {
    if (std::find(names.begin(), names.end(), "Default") == names.end())
        names.insert(names.begin(), "Default");
    names_ = std::move(names);
    warned_.clear();
}

int SortingLayers::indexOf(std::string_view name) const {
    for (std::size_t i = 0; i < names_.size(); ++i)
        if (names_[i] == name)
            return static_cast<int>(i);
    return -1;
}

std::string SortingLayers::resolve(std::string_view name) {
    if (indexOf(name) >= 0)
        return std::string(name);
    // emplace reports true only for a name not seen before, which limits the warning to one per
    // name.
    if (warned_.emplace(name).second)
        writeLog(LogSeverity::Warning,
                 "Unknown sorting layer '" + std::string(name) + "'; using 'Default'");
    return "Default";
}

void Canvas::setSortingLayerName(std::string_view name) {
    sortingLayerName_ = gameObject().engine().canvases().sortingLayers().resolve(name);
}

// The stored name was valid when set, but a later configure may have dropped it; -1 then becomes
// 0, the bottom layer.
int Canvas::sortingLayerIndex() const {
    return std::max(0, gameObject().engine().canvases().sortingLayers().indexOf(sortingLayerName_));
}

bool Canvas::isRootCanvas() const {
    for (GameObject* g = gameObject().parent(); g; g = g->parent())
        for (Canvas* c : g->getComponents<Canvas>())
            if (c->isActiveAndEnabled())
                return false;
    return true;
}

// Keeps overwriting root on the way up, so the topmost enabled canvas wins; disabled ones are
// passed over.
Canvas* Canvas::rootCanvas() {
    Canvas* root = this;
    // Walked without a list: tooltips and tutorial boxes ask every frame.
    for (GameObject* g = gameObject().parent(); g; g = g->parent())
        for (std::size_t i = 0; i < g->componentCount(); ++i)
            if (auto* c = dynamic_cast<Canvas*>(g->componentAt(i)); c && c->isActiveAndEnabled())
                root = c;
    return root;
}

const Camera* Canvas::eventCamera() const {
    if (renderMode == RenderMode::ScreenSpaceOverlay)
        return nullptr;
    return worldCamera ? worldCamera : &gameObject().engine().mainCamera();
}

void Canvas::forceUpdateCanvases() {
    Engine::current().canvases().update();
}

float CanvasScaler::scaleFor(Vector2 screen) const {
    float scale = 1.f;
    if (uiScaleMode == ScaleMode::ConstantPixelSize) {
        scale = scaleFactor;
    } else if (referenceResolution.x > 0.f && referenceResolution.y > 0.f && screen.x > 0.f &&
               screen.y > 0.f) {
        const float w = screen.x / referenceResolution.x, h = screen.y / referenceResolution.y;
        switch (screenMatchMode) {
            case ScreenMatchMode::MatchWidthOrHeight: {
                const float t = std::clamp(matchWidthOrHeight, 0.f, 1.f);
                // With w = 2, h = 1 and t = 0.5 this is 2^0.5, about 1.41, so doubling one side
                // and halving the other cancel out.
                scale = std::pow(2.f, std::log2(w) + (std::log2(h) - std::log2(w)) * t);
                break;
            }
            case ScreenMatchMode::Expand:
                scale = std::min(w, h);
                break;
            case ScreenMatchMode::Shrink:
                scale = std::max(w, h);
                break;
        }
    }
    return std::isfinite(scale) && scale > 0.f ? scale : 1.f;
}

}  // namespace qm::engine
