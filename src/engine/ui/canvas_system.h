#pragma once
// The canvas update: the frame step after late update that brings every canvas up to date,
// in this order:
//   1. the list of UI objects is rebuilt when the tree changed (objects made, moved,
//      activated, destroyed, components turned on or off); otherwise it is reused
//   2. root canvases in a screen mode are fitted to the screen (and their scaler)
//   3. layouts: sizes asked bottom-up, then set top-down, all widths first, then heights
//   4. rectangles, screen rectangles, canvas-group alpha and flags, rect-mask clips
//   5. onRectTransformDimensionsChange to the UI components whose size changed
//   6. selectable transitions and tint fades move on
//   7. dirty graphics rebuild their meshes (an unchanged graphic keeps its mesh)
//   8. the draw list: every graphic in draw order, bottom first
// A frame in which nothing changed allocates nothing, rebuilds no mesh and keeps the picture
// revision: a renderer that drew that revision has nothing new to draw.
//
// The draw list is what the render hook draws and what pointer rays walk (top first).
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/math.h"
#include "engine/ui/canvas.h"
#include "engine/ui/color.h"
#include "engine/ui/event_data.h"

namespace qm::engine {

class Engine;
class GameObject;
class Graphic;
class CanvasGroup;
class Mesh;
class UIBehaviour;
class Selectable;
class RectTransform;
class LayoutController;
class LayoutGroup;

struct DrawItem {
    Graphic* graphic = nullptr;
    GameObject* object = nullptr;
    Canvas* canvas = nullptr;  // the canvas whose sorting it draws with
    const Mesh* mesh = nullptr;
    Affine2 toScreen;  // the graphic's local space to screen pixels
    Rect screenRect;   // bounds of its rectangle on screen
    Rect clip;         // valid when clipped
    bool clipped = false;
    Color tint = Color::white();  // the graphic's tint, alpha times its canvas groups'
    int sortingLayer = 0;
    int sortingOrder = 0;
    bool raycastable = false;

    // Draws the same pixels (the mesh's content aside, which the picture revision follows).
    bool drawsAs(const DrawItem& o) const;
};

class CanvasSystem {
  public:
    explicit CanvasSystem(Engine& engine);
    CanvasSystem(const CanvasSystem&) = delete;
    CanvasSystem& operator=(const CanvasSystem&) = delete;

    // The frame step (also Canvas::forceUpdateCanvases).
    void update();
    // Runs the layout of the subtree now (widths, then heights).
    void rebuildLayout(GameObject& root);

    const std::vector<DrawItem>& drawList() const { return drawList_; }
    // Draw-list graphics under a screen point that rays hit, top first. Brings the list up
    // to date first when the tree changed since the last update.
    void raycastAll(Vector2 screen, std::vector<RaycastResult>& out);

    SortingLayers& sortingLayers() { return layers_; }

    // As of the last update; false for an object not drawn under a canvas.
    // Brought up to date first when the tree changed since the last update.
    bool screenRectOf(const GameObject& object, Rect& out);
    // A screen point in the object's local space, through its place on screen at the last
    // update; false for an object not under a canvas or squashed flat.
    bool screenToLocal(const GameObject& object, Vector2 screen, Vector2& local);
    // The product of the canvas groups' alpha over the object (1 outside canvases).
    float groupAlphaOf(const GameObject& object);

    std::uint64_t meshRebuilds() const { return meshRebuilds_; }
    // Moves on at an update whose draw list differs from the last one (an item added, gone,
    // moved, clipped, tinted, reordered) or that rebuilt a mesh; else it stays.
    std::uint64_t pictureRevision() const { return pictureRevision_; }
    std::uint64_t updates() const { return updates_; }

  private:
    struct Node {
        GameObject* object = nullptr;
        RectTransform* rect = nullptr;
        int parent = -1;
        int subtreeEnd = 0;
        int canvasNode = -1;  // nearest node with a canvas, itself included
        int rootCanvas = -1;
        Canvas* canvas = nullptr;
        Graphic* graphic = nullptr;
        CanvasGroup* group = nullptr;
        bool mask = false;
        bool raycaster = false;
        std::uint32_t behavioursBegin = 0, behavioursEnd = 0;
        // Per update.
        Rect localRect;
        Affine2 world, toScreen;
        Rect screen, clip;
        bool clipped = false;
        float alpha = 1.f;
        bool blocks = true;
        bool interactable = true;
        int batch = -1;
    };
    struct Controller {
        LayoutController* controller;
        LayoutGroup* group;  // null for a size fitter
    };

    void rebuildNodes();
    void visit(GameObject& object, int parent, int canvasNode, int rootCanvas);
    static void collectControllers(const GameObject& object, std::vector<Controller>& out);
    void placeRootCanvases();
    void runLayout(const std::vector<Controller>& controllers);
    void measure();
    void notifySizes();
    void transitions();
    void meshes();
    void buildDrawList();
    void refreshIfStale();

    Engine* engine_;
    SortingLayers layers_;
    std::vector<Node> nodes_;
    std::vector<UIBehaviour*> behaviours_;
    std::vector<std::pair<int, Selectable*>> selectables_;
    std::vector<Controller> controllers_;
    std::unordered_map<const GameObject*, int> index_;
    std::vector<int> batches_;
    std::vector<DrawItem> drawList_;
    std::vector<DrawItem> previousDrawList_;  // swapped with drawList_: no allocation once warm
    std::uint64_t builtRevision_ = ~std::uint64_t{0};
    std::uint64_t drawRevision_ = ~std::uint64_t{0};
    std::uint64_t meshRebuilds_ = 0, updates_ = 0;
    std::uint64_t pictureRevision_ = 0;
    bool updating_ = false;
};

class LayoutRebuilder {
  public:
    // The layout of the object's subtree, now, without waiting for the canvas update.
    static void forceRebuildLayoutImmediate(RectTransform& rect);
    static void forceRebuildLayoutImmediate(GameObject& object);
};

}  // namespace qm::engine
