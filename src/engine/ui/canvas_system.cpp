/*
 * Turns the UI hierarchy into a sorted draw list once per update and answers pointer and placement
 * queries from the same data. Active objects under a canvas are flattened into nodes_, parents
 * before children, and later steps run over that array with indices instead of walking the tree.
 * An update places root canvases, runs layout, measures, reports size changes, advances
 * transitions, rebuilds meshes and builds the list, each step relying on those before it. The
 * array is rebuilt only when the engine's hierarchy revision moves, and queries trigger an update
 * when the list is older than that revision.
 */
#include "engine/ui/canvas_system.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "engine/engine.h"
#include "engine/log_console.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/selectable.h"

namespace qm::engine {
namespace {

// Keeps one throwing component from stopping the rest of the update. An exception that escaped
// would also leave updating_ set, and later updates would return at once.
template <class F>
void guarded(const char* where, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        writeLog(LogSeverity::Error, std::string("Exception in ") + where + ": " + e.what());
    } catch (...) {
        writeLog(LogSeverity::Error, std::string("Exception in ") + where + ": unknown exception");
    }
}

// World to screen pixels through an orthographic camera.
Affine2 cameraMap(const Camera& camera, const ScreenState& screen) {
    // An orthographic size is half the view's height in world units. With 600 pixels and a size of
    // 5 that is 60 pixels per unit; a camera at x 400 on an 800 wide screen then maps world x 401
    // to 400 + 60 = 460. The camera's rotation plays no part.
    const float ppu = static_cast<float>(screen.height()) / (2.f * camera.orthographicSize());
    const float cx = static_cast<float>(screen.width()) / 2.f,
                cy = static_cast<float>(screen.height()) / 2.f;
    return {ppu, 0.f, 0.f, ppu, cx - camera.position().x * ppu, cy - camera.position().y * ppu};
}

// Recovers the 2D matrix by probing: the images of the unit x and y vectors, less the image of the
// origin, are its columns.
Affine2 worldOf(const Transform& t) {
    const Vector3 o = t.transformPoint({0.f, 0.f, 0.f});
    const Vector3 x = t.transformPoint({1.f, 0.f, 0.f});
    const Vector3 y = t.transformPoint({0.f, 1.f, 0.f});
    return {x.x - o.x, x.y - o.y, y.x - o.x, y.y - o.y, o.x, o.y};
}

// A new picture revision, unique across engines: a renderer that outlives one engine never
// takes another's picture for its own.
std::uint64_t newPicture() {
    static std::atomic<std::uint64_t> pictures{0};
    return ++pictures;
}

}  // namespace

// True when both items would look the same on screen. The clip counts only when clipping is on,
// and raycastable is left out because it does not affect the picture. Meshes are compared by
// address, so changed contents have to be noticed elsewhere.
bool DrawItem::drawsAs(const DrawItem& o) const {
    const auto same = [](const Affine2& x, const Affine2& y) {
        return x.a == y.a && x.b == y.b && x.c == y.c && x.d == y.d && x.tx == y.tx && x.ty == y.ty;
    };
    return graphic == o.graphic && object == o.object && canvas == o.canvas && mesh == o.mesh &&
           same(toScreen, o.toScreen) && screenRect == o.screenRect && clipped == o.clipped &&
           (!clipped || clip == o.clip) && tint == o.tint && sortingLayer == o.sortingLayer &&
           sortingOrder == o.sortingOrder;
}

CanvasSystem::CanvasSystem(Engine& engine) : engine_(&engine) {}

void CanvasSystem::rebuildNodes() {
    nodes_.clear();
    behaviours_.clear();
    selectables_.clear();
    controllers_.clear();
    index_.clear();
    const auto walk = [&](Scene& scene) {
        for (GameObject* root : scene.rootObjects())
            visit(*root, -1, -1, -1);
    };
    for (std::size_t i = 0; i < engine_->sceneCount(); ++i)
        walk(*engine_->sceneAt(i));
    walk(engine_->keepScene());
    // The index is filled after all scenes are walked, when node positions are final.
    for (std::size_t i = 0; i < nodes_.size(); ++i)
        index_[nodes_[i].object] = static_cast<int>(i);
}

// Writes nodes in depth-first order, so a parent precedes its children and a subtree fills one
// unbroken range. Inactive or destroyed objects are left out with everything below them. An index
// of -1 stands for no parent or no canvas yet.
void CanvasSystem::visit(GameObject& object, int parent, int canvasNode, int rootCanvas) {
    if (!object.activeInHierarchy() || object.isDestroyed())
        return;
    Canvas* canvas = nullptr;
    if (UIBehaviour* c = UIBehaviour::find(object, kRoleCanvas))
        canvas = static_cast<Canvas*>(c);
    // Objects outside a canvas get no node, but a canvas may still sit deeper down, so the search
    // goes on as if from the top.
    if (canvasNode < 0 && !canvas) {
        for (std::size_t i = 0; i < object.childCount(); ++i)
            visit(*object.child(i), -1, -1, -1);
        return;
    }
    const int self = static_cast<int>(nodes_.size());
    Node n;
    n.object = &object;
    n.rect = object.rectTransform();
    n.parent = parent;
    n.canvas = canvas;
    // canvasNode is the nearest canvas, this object included, while rootCanvas is the topmost one
    // and is passed down unchanged.
    n.canvasNode = canvas ? self : canvasNode;
    n.rootCanvas = rootCanvas >= 0 ? rootCanvas : self;
    n.behavioursBegin = static_cast<std::uint32_t>(behaviours_.size());
    for (std::size_t i = 0; i < object.componentCount(); ++i) {
        UIBehaviour* b = object.componentAt(i)->uiBehaviour();
        if (!b || !b->isActiveAndEnabled())
            continue;
        behaviours_.push_back(b);
        const std::uint32_t roles = b->uiRoles();
        // When an object holds several graphics or groups, the first enabled one in component
        // order is used.
        if ((roles & kRoleGraphic) && !n.graphic)
            n.graphic = static_cast<Graphic*>(b);
        if ((roles & kRoleCanvasGroup) && !n.group)
            n.group = static_cast<CanvasGroup*>(b);
        if (roles & kRoleRectMask)
            n.mask = true;
        if (roles & kRoleRaycaster)
            n.raycaster = true;
        if (roles & kRoleSelectable)
            selectables_.emplace_back(self, static_cast<Selectable*>(b));
    }
    collectControllers(object, controllers_);
    n.behavioursEnd = static_cast<std::uint32_t>(behaviours_.size());
    nodes_.push_back(n);
    // Read back through the index, because the recursion grows nodes_ and a reference held across
    // it could dangle.
    for (std::size_t i = 0; i < object.childCount(); ++i)
        visit(*object.child(i), self, nodes_[static_cast<std::size_t>(self)].canvasNode,
              nodes_[static_cast<std::size_t>(self)].rootCanvas);
    // Known only once the children are in: one past the last descendant, which lets the draw list
    // scan a subtree as a plain range.
    nodes_[static_cast<std::size_t>(self)].subtreeEnd = static_cast<int>(nodes_.size());
}

void CanvasSystem::placeRootCanvases() {
    const ScreenState& screen = engine_->screen();
    const Vector2 size{static_cast<float>(screen.width()), static_cast<float>(screen.height())};
    for (Node& n : nodes_) {
        // A node without a parent is a root canvas. Nested canvases keep their own layout, and
        // world canvases stay where their transform puts them.
        if (n.parent >= 0 || !n.canvas || n.canvas->renderMode == RenderMode::WorldSpace)
            continue;
        Canvas& c = *n.canvas;
        for (std::uint32_t i = n.behavioursBegin; i < n.behavioursEnd; ++i)
            if (behaviours_[i]->uiRoles() & kRoleScaler) {
                const auto* scaler = static_cast<CanvasScaler*>(behaviours_[i]);
                c.scaleFactor = scaler->scaleFor(size);
                c.referencePixelsPerUnit = scaler->referencePixelsPerUnit;
            }
        const float s = c.scaleFactor > 0.f && std::isfinite(c.scaleFactor) ? c.scaleFactor : 1.f;
        RectTransform& rt = n.object->ensureRectTransform();
        // The object may have had no RectTransform when its node was made, so the node is pointed
        // at the current one.
        n.rect = &rt;
        rt.setAnchorMin({0.f, 0.f});
        rt.setAnchorMax({0.f, 0.f});
        rt.setPivot({0.5f, 0.5f});
        // Size and scale cancel out: on an 800 x 600 screen with a scale of 2 the canvas is 400 x
        // 300 units and still covers every pixel.
        rt.setSizeDelta(size / s);
        rt.setLocalRotationZ(0.f);
        if (c.renderMode == RenderMode::ScreenSpaceOverlay) {
            rt.setAnchoredPosition(size / 2.f);
            rt.setLocalScale({s, s, 1.f});
        } else {
            const Camera& camera = *c.eventCamera();
            // World units per canvas unit. With s = 1, an orthographic size of 5 and 600 pixels
            // this is 10 / 600, so 600 canvas units span the view's height of 10.
            const float k = s * 2.f * camera.orthographicSize() / size.y;
            rt.setAnchoredPosition(camera.position().xy());
            rt.setLocalScale({k, k, 1.f});
        }
    }
}

void CanvasSystem::collectControllers(const GameObject& object, std::vector<Controller>& out) {
    // Fitters size their object before its group places the children.
    for (std::uint32_t role : {std::uint32_t{kRoleSizeFitter}, std::uint32_t{kRoleLayoutGroup}})
        for (std::size_t i = 0; i < object.componentCount(); ++i) {
            UIBehaviour* b = object.componentAt(i)->uiBehaviour();
            if (!b || !(b->uiRoles() & role) || !b->isActiveAndEnabled())
                continue;
            // Fitters carry a null group, which is how runLayout knows to leave them out of the
            // measuring passes.
            if (role == kRoleSizeFitter)
                out.push_back({static_cast<ContentSizeFitter*>(b), nullptr});
            else
                out.push_back({static_cast<LayoutGroup*>(b), static_cast<LayoutGroup*>(b)});
        }
}

// Widths are settled completely before heights are asked for, so a height may depend on the final
// width. On each axis, measuring goes from children to parents and placing from parents to
// children. The list must therefore hold parents first.
void CanvasSystem::runLayout(const std::vector<Controller>& controllers) {
    // Children come after their parents in the list, so a reverse walk asks children first.
    for (auto it = controllers.rbegin(); it != controllers.rend(); ++it)
        if (it->group)
            guarded("layout", [&] { it->group->calculateLayoutInputHorizontal(); });
    for (const Controller& c : controllers)
        guarded("layout", [&] { c.controller->setLayoutHorizontal(); });
    for (auto it = controllers.rbegin(); it != controllers.rend(); ++it)
        if (it->group)
            guarded("layout", [&] { it->group->calculateLayoutInputVertical(); });
    for (const Controller& c : controllers)
        guarded("layout", [&] { c.controller->setLayoutVertical(); });
}

// One forward pass is enough because a parent's node comes earlier in the array and is already
// complete when its children read it. It has to run after layout, which may still move and resize
// rectangles.
void CanvasSystem::measure() {
    const ScreenState& screen = engine_->screen();
    for (std::size_t i = 0; i < nodes_.size(); ++i) {
        Node& n = nodes_[i];
        const Node* p = n.parent >= 0 ? &nodes_[static_cast<std::size_t>(n.parent)] : nullptr;
        const Rect parentRect = p ? p->localRect : Rect{};
        const Transform& t = n.object->transform();
        // From the parent's rectangle already known: asking the transform would walk to the
        // root again for every object.
        Vector2 position;
        if (n.rect) {
            n.localRect = n.rect->rectIn(parentRect);
            position = n.rect->localPositionIn(parentRect);
        } else {
            n.localRect = {};
            position = t.localPosition().xy();
        }
        const Affine2 local = Affine2::place(position, t.localRotationZ(), t.localScale().xy());
        if (p) {
            n.world = p->world * local;
        } else {
            const bool screenCanvas = n.canvas && n.canvas->renderMode != RenderMode::WorldSpace;
            const GameObject* up = n.object->parent();
            // The parent of a root canvas has no node, so a world canvas takes that parent's
            // placement from its transform. A screen canvas was just fitted to the screen and uses
            // its local placement alone.
            n.world = screenCanvas || !up ? local : worldOf(up->transform()) * local;
        }
        const Node& root = nodes_[static_cast<std::size_t>(n.rootCanvas)];
        const Canvas* rc = root.canvas;
        // The root canvas decides the mapping, whatever mode a nested canvas has. Overlay units
        // are already pixels; the other modes go through the camera.
        n.toScreen = rc && rc->renderMode != RenderMode::ScreenSpaceOverlay
                         ? cameraMap(*rc->eventCamera(), screen) * n.world
                         : n.world;
        n.screen = boundsUnder(n.toScreen, emptyIfInvalid(n.localRect));

        n.alpha = p ? p->alpha : 1.f;
        n.blocks = p ? p->blocks : true;
        n.interactable = p ? p->interactable : true;
        if (n.group) {
            // Drops what was inherited before the group's own values apply. With 0.5 above and 0.5
            // here the alpha is 0.25, or 0.5 when parent groups are ignored.
            if (n.group->ignoreParentGroups) {
                n.alpha = 1.f;
                n.blocks = n.interactable = true;
            }
            n.alpha *= std::isfinite(n.group->alpha) ? std::clamp(n.group->alpha, 0.f, 1.f) : 1.f;
            n.blocks = n.blocks && n.group->blocksRaycasts;
            n.interactable = n.interactable && n.group->interactable;
        }
        n.clipped = p && p->clipped;
        n.clip = p ? p->clip : Rect{};
        // A mask clips its own graphic as well as its children, and nested masks narrow the area
        // to their overlap.
        if (n.mask) {
            n.clip = n.clipped ? intersect(n.clip, n.screen) : n.screen;
            n.clipped = true;
        }
        // A batch is named by the node index of the canvas that owns it. A nested canvas starts
        // its own only when it overrides sorting; otherwise its graphics are sorted with its
        // parent's.
        const bool ownBatch = n.canvas && (!p || n.canvas->overrideSorting);
        n.batch = ownBatch ? static_cast<int>(i) : (p ? p->batch : static_cast<int>(i));
    }
}

void CanvasSystem::notifySizes() {
    for (const Node& n : nodes_) {
        if (!n.rect)
            continue;
        const Vector2 size = n.localRect.size();
        for (std::uint32_t i = n.behavioursBegin; i < n.behavioursEnd; ++i) {
            UIBehaviour* b = behaviours_[i];
            // The first size seen is only remembered, so a behaviour is not told of a change when
            // it first appears. The new size is stored before the callback runs, so the same
            // change is reported once even if the callback throws.
            if (!b->sizeKnown_) {
                b->sizeKnown_ = true;
                b->lastSize_ = size;
            } else if (b->lastSize_ != size) {
                b->lastSize_ = size;
                guarded("onRectTransformDimensionsChange",
                        [b] { b->onRectTransformDimensionsChange(); });
            }
        }
    }
}

void CanvasSystem::transitions() {
    // Selectables choose their state first, so that tints already move towards it in this update.
    // Both clocks are handed on, the scaled and the unscaled one.
    for (auto& [node, s] : selectables_)
        guarded("transition", [s = s] { s->updateTransition(); });
    const double dt = engine_->deltaTime(), unscaled = engine_->unscaledDeltaTime();
    for (const Node& n : nodes_)
        if (n.graphic)
            n.graphic->advanceTint(dt, unscaled);
}

void CanvasSystem::meshes() {
    for (const Node& n : nodes_)
        if (n.graphic && n.graphic->isVerticesDirty()) {
            // Counted before the attempt, so a rebuild that throws also counts as a change of
            // picture.
            ++meshRebuilds_;
            guarded("mesh rebuild", [g = n.graphic] { g->rebuildIfDirty(); });
        }
}

void CanvasSystem::buildDrawList() {
    // The swap keeps the last list for the comparison below and reuses the older list's storage.
    drawList_.swap(previousDrawList_);
    drawList_.clear();
    batches_.clear();
    for (std::size_t i = 0; i < nodes_.size(); ++i)
        if (nodes_[i].batch == static_cast<int>(i))
            batches_.push_back(static_cast<int>(i));
    const auto key = [&](int i) {
        const Canvas* c = nodes_[static_cast<std::size_t>(i)].canvas;
        // The node index comes last: it breaks ties by hierarchy order and makes each key unique,
        // so the unstable sort still gives one fixed result.
        return std::tuple(c ? c->sortingLayerIndex() : 0, c ? c->sortingOrder : 0, i);
    };
    std::sort(batches_.begin(), batches_.end(), [&](int a, int b) { return key(a) < key(b); });
    for (int b : batches_) {
        const Node& owner = nodes_[static_cast<std::size_t>(b)];
        const int layer = owner.canvas ? owner.canvas->sortingLayerIndex() : 0;
        const int order = owner.canvas ? owner.canvas->sortingOrder : 0;
        for (int i = b; i < owner.subtreeEnd; ++i) {
            const Node& n = nodes_[static_cast<std::size_t>(i)];
            // The range also covers nested canvases that sort on their own; their nodes carry
            // another batch number and are drawn in their own turn.
            if (n.batch != b || !n.graphic)
                continue;
            const Node& canvasNode = nodes_[static_cast<std::size_t>(n.canvasNode)];
            DrawItem item;
            item.graphic = n.graphic;
            item.object = n.object;
            item.canvas = owner.canvas;
            item.mesh = &n.graphic->mesh();
            item.toScreen = n.toScreen;
            item.screenRect = n.screen;
            item.clip = n.clip;
            item.clipped = n.clipped;
            const Color tint = n.graphic->tint();
            item.tint = withAlpha(tint, tint.a * n.alpha);
            item.sortingLayer = layer;
            item.sortingOrder = order;
            // The raycaster is looked up on the nearest canvas, not on the batch owner. A nested
            // canvas without one gets no hits even when its root has one.
            item.raycastable = n.graphic->raycastTarget && n.blocks && canvasNode.raycaster;
            drawList_.push_back(item);
        }
    }
    // The form of equal with both ends compares lengths too, so an added or removed item counts as
    // a change.
    const bool same = std::equal(drawList_.begin(), drawList_.end(), previousDrawList_.begin(),
                                 previousDrawList_.end(),
                                 [](const DrawItem& a, const DrawItem& b) { return a.drawsAs(b); });
    if (!same)
        pictureRevision_ = newPicture();
}

void CanvasSystem::update() {
    // Callbacks run during an update may ask for another. It returns at once, which keeps nodes_
    // and behaviours_ from being rebuilt while they are being looped over.
    if (updating_)
        return;
    updating_ = true;
    // Read once at the start. If a callback changes the hierarchy during the update, the stored
    // revision is already behind, and the next query or update picks the change up.
    const std::uint64_t revision = engine_->hierarchyRevision();
    if (revision != builtRevision_) {
        rebuildNodes();
        builtRevision_ = revision;
    }
    placeRootCanvases();
    runLayout(controllers_);
    measure();
    notifySizes();
    transitions();
    const std::uint64_t rebuilt = meshRebuilds_;
    meshes();
    // A mesh can be rebuilt at the same address, which the draw list comparison would miss, so a
    // rebuild brings a new revision by itself.
    if (meshRebuilds_ != rebuilt)
        pictureRevision_ = newPicture();
    buildDrawList();
    drawRevision_ = revision;
    ++updates_;
    updating_ = false;
}

// Collects controllers straight from the objects instead of nodes_, so it also works for objects
// made since the last update. Only layout runs here; measured rectangles and the draw list wait
// for the next update. Inactive subtrees are skipped.
void CanvasSystem::rebuildLayout(GameObject& root) {
    std::vector<Controller> controllers;
    std::vector<GameObject*> stack{&root};
    // Depth first in sibling order, so that parents come before their children.
    while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        if (!g->activeInHierarchy())
            continue;
        collectControllers(*g, controllers);
        // Pushed last to first, so that the first child is popped first.
        for (std::size_t i = g->childCount(); i-- > 0;)
            stack.push_back(g->child(i));
    }
    runLayout(controllers);
}

// Lists the hits topmost first by reading the draw list backwards. The screen range is half open:
// at a width of 800, x = 799.5 can hit and x = 800 cannot. Points that are off screen or not
// finite leave the list empty.
void CanvasSystem::raycastAll(Vector2 screen, std::vector<RaycastResult>& out) {
    out.clear();
    if (!std::isfinite(screen.x) || !std::isfinite(screen.y))
        return;
    const ScreenState& s = engine_->screen();
    if (screen.x < 0.f || screen.y < 0.f || screen.x >= static_cast<float>(s.width()) ||
        screen.y >= static_cast<float>(s.height()))
        return;
    refreshIfStale();
    for (std::size_t k = drawList_.size(); k-- > 0;) {
        const DrawItem& item = drawList_[k];
        if (!item.raycastable || !item.screenRect.contains(screen))
            continue;
        if (item.clipped && !item.clip.contains(screen))
            continue;
        // Asked of the live objects, as a graphic may have been switched off since the list was
        // built.
        if (!item.graphic->isActiveAndEnabled() || item.object->isDestroyed())
            continue;
        RaycastResult r;
        r.gameObject = Ref<GameObject>(item.object);
        r.graphic = item.graphic;
        r.screenPosition = screen;
        r.sortingLayer = item.sortingLayer;
        r.sortingOrder = item.sortingOrder;
        r.drawIndex = k;
        out.push_back(r);
    }
}

// Called from inside an update this changes nothing, as the nested update returns at once; the
// query is then answered from the nodes as they stand.
void CanvasSystem::refreshIfStale() {
    // Objects destroyed since the last update are gone: bring the list up to date first.
    if (engine_->hierarchyRevision() != drawRevision_)
        update();
}

// Returns false and leaves out untouched for an object without a node, such as one that is
// inactive or not under a canvas.
bool CanvasSystem::screenRectOf(const GameObject& object, Rect& out) {
    refreshIfStale();
    const auto it = index_.find(&object);
    if (it == index_.end() || static_cast<std::size_t>(it->second) >= nodes_.size())
        return false;
    out = nodes_[static_cast<std::size_t>(it->second)].screen;
    return true;
}

bool CanvasSystem::screenToLocal(const GameObject& object, Vector2 screen, Vector2& local) {
    refreshIfStale();
    const auto it = index_.find(&object);
    if (it == index_.end() || static_cast<std::size_t>(it->second) >= nodes_.size())
        return false;
    const Affine2& m = nodes_[static_cast<std::size_t>(it->second)].toScreen;
    // A zero determinant, as from a scale of 0 on one axis, has no inverse. Callers should use
    // local only when the result is true.
    if (m.a * m.d - m.b * m.c == 0.f)
        return false;
    local = m.inverse().apply(screen);
    return std::isfinite(local.x) && std::isfinite(local.y);
}

float CanvasSystem::groupAlphaOf(const GameObject& object) {
    refreshIfStale();
    const auto it = index_.find(&object);
    // An object without a node counts as not faded.
    if (it == index_.end() || static_cast<std::size_t>(it->second) >= nodes_.size())
        return 1.f;
    return nodes_[static_cast<std::size_t>(it->second)].alpha;
}

void LayoutRebuilder::forceRebuildLayoutImmediate(RectTransform& rect) {
    forceRebuildLayoutImmediate(rect.gameObject());
}

void LayoutRebuilder::forceRebuildLayoutImmediate(GameObject& object) {
    // Goes through the object's own engine, not the current one.
    object.engine().canvases().rebuildLayout(object);
}

}  // namespace qm::engine
