#pragma once
// Canvases: the roots of UI drawing. A root canvas in a screen mode is sized to the screen
// (divided by its scale factor) every canvas update: an overlay canvas's units are screen
// pixels, a camera canvas sits in front of its camera (the main camera when none is set) and
// fills its view; a world canvas stays where its transform puts it and is seen through its
// camera. A nested canvas draws with its root canvas unless it overrides sorting.
//
// Draw order (and so raycast order, top first): sorting layer in the configured order, then
// sorting order, then hierarchy (a later sibling is drawn over an earlier one).
//
// A canvas's graphics are hit by pointer rays only while the canvas object has an enabled
// GraphicRaycaster.
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "engine/math.h"
#include "engine/ui/ui_behaviour.h"

namespace qm::engine {

class Camera;

// The configured sorting layers, bottom first. A name not in the list reads as "Default",
// with one warning per name.
class SortingLayers {
  public:
    SortingLayers();
    static SortingLayers& current();

    void configure(std::vector<std::string> names);
    const std::vector<std::string>& names() const { return names_; }
    // Position in the list, or -1.
    int indexOf(std::string_view name) const;
    // The name itself when configured, else "Default" (warned once per name).
    std::string resolve(std::string_view name);

    static const std::vector<std::string>& defaults();

  private:
    std::vector<std::string> names_;
    std::unordered_set<std::string> warned_;
};

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

class Canvas : public UIBehaviour {
  public:
    Canvas() : UIBehaviour(kRoleCanvas) {}

    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    // For camera and world canvases; null: the main camera.
    const Camera* worldCamera = nullptr;
    bool overrideSorting = false;
    int sortingOrder = 0;
    // Set by a CanvasScaler when there is one.
    float scaleFactor = 1.f;
    float referencePixelsPerUnit = 100.f;

    const std::string& sortingLayerName() const { return sortingLayerName_; }
    void setSortingLayerName(std::string_view name);
    int sortingLayerIndex() const;

    bool isRootCanvas() const;
    Canvas* rootCanvas();
    // The camera that sees it: null for overlay canvases.
    const Camera* eventCamera() const;

    // Runs a canvas update now (layouts, meshes, draw list), between frames.
    static void forceUpdateCanvases();

  private:
    std::string sortingLayerName_ = "Default";
};

class CanvasScaler : public UIBehaviour {
  public:
    CanvasScaler() : UIBehaviour(kRoleScaler) {}

    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
    enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

    ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
    float scaleFactor = 1.f;
    Vector2 referenceResolution{800.f, 600.f};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    // 0: match the width, 1: the height, blended in log space between.
    float matchWidthOrHeight = 0.f;
    float referencePixelsPerUnit = 100.f;

    // The canvas scale for a screen of that size (1 for nonsense values).
    float scaleFor(Vector2 screen) const;
};

class GraphicRaycaster : public UIBehaviour {
  public:
    GraphicRaycaster() : UIBehaviour(kRoleRaycaster) {}
};

}  // namespace qm::engine
