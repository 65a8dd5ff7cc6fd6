#pragma once
// The UI's input: the selection, and turning the frame's mouse, touch and keys into events
// on the objects under the pointer. Runs in the frame's input step, after sampling, against
// the draw list of the last canvas update.
//
// Per frame: the selected object gets onUpdateSelected; unless it used the event, arrow keys
// move the selection (onMove), Return submits and Escape cancels. Then the mouse (pointer ids
// -1, -2, -3 for left, right, middle: press, enter and exit, drag, release, then the wheel
// to the object under it) and each touch (its finger id as pointer id) but the one that
// mirrors the mouse.
//
// A press sends onPointerDown to the nearest handler above the object hit; the release sends
// onPointerUp to it, then onPointerClick when the click handler under the pointer is the
// object pressed and no drag started. A drag starts once the pointer is pixelDragThreshold
// pixels from where it was pressed: onBeginDrag once, onDrag for each move, and on release
// onDrop to the handler under the pointer before onEndDrag. Moving from an object onto its
// child enters the child only; leaving exits every object up to the common ancestor.
// A pointer at NaN or off the screen hits nothing.
#include <functional>
#include <vector>

#include "engine/game_object.h"
#include "engine/ui/event_data.h"

namespace qm::engine {

class Engine;

class EventSystem {
  public:
    explicit EventSystem(Engine& engine) : engine_(&engine) {}
    static EventSystem& current();

    GameObject* currentSelectedGameObject() const;
    // Deselects the old object (onDeselect), then selects the new one (onSelect).
    void setSelectedGameObject(GameObject* object);

    int pixelDragThreshold = 10;
    bool sendNavigationEvents = true;

    // The input step.
    void process();

    // Objects under a screen point, top first.
    void raycastAll(Vector2 screen, std::vector<RaycastResult>& out) const;
    std::vector<GameObject*> objectsAt(Vector2 screen) const;
    // Whether the mouse (-1) or a finger is over a UI object that rays hit.
    bool isPointerOverGameObject(int pointerId = -1) const;
    // The state of a pointer seen so far (null when it never was, or the finger is up).
    const PointerEventData* pointerData(int pointerId) const;

    // Calls `f` on each enabled component of the object that is an H; true when there was one.
    template <class H, class F>
    static bool execute(GameObject* object, F&& f);
    // The same on the nearest object, the given one or above it, that has an H; returns it.
    template <class H, class F>
    static GameObject* executeHierarchy(GameObject* object, F&& f);
    template <class H>
    static GameObject* getEventHandler(GameObject* object);

  private:
    struct Pointer {
        PointerEventData data;
        bool live = false;
    };
    static void logHandlerFault(const char* what);
    Pointer& pointer(int id);
    void processPress(PointerEventData& data, bool pressed, bool released, GameObject* current);
    void processMove(PointerEventData& data, GameObject* current);
    void processDrag(PointerEventData& data, bool held);
    void processNavigation();
    GameObject* hitAt(Vector2 screen, RaycastResult& result);

    Engine* engine_;
    Ref<GameObject> selected_;
    std::vector<Pointer> pointers_;
    mutable std::vector<RaycastResult> hits_;
};

template <class H, class F>
bool EventSystem::execute(GameObject* object, F&& f) {
    if (!object || !object->activeInHierarchy())
        return false;
    bool any = false;
    for (std::size_t i = 0; i < object->componentCount(); ++i) {
        Component* c = object->componentAt(i);
        H* h = dynamic_cast<H*>(c);
        if (!h || !c->isActiveAndEnabled())
            continue;
        any = true;
        try {
            f(*h);
        } catch (const std::exception& e) {
            logHandlerFault(e.what());
        } catch (...) {
            logHandlerFault("unknown exception");
        }
    }
    return any;
}

template <class H>
GameObject* EventSystem::getEventHandler(GameObject* object) {
    for (GameObject* g = object; g; g = g->parent()) {
        if (!g->activeInHierarchy())
            continue;
        for (std::size_t i = 0; i < g->componentCount(); ++i) {
            Component* c = g->componentAt(i);
            if (dynamic_cast<H*>(c) && c->isActiveAndEnabled())
                return g;
        }
    }
    return nullptr;
}

template <class H, class F>
GameObject* EventSystem::executeHierarchy(GameObject* object, F&& f) {
    GameObject* target = getEventHandler<H>(object);
    if (target)
        execute<H>(target, std::forward<F>(f));
    return target;
}

}  // namespace qm::engine
