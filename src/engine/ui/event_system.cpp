#include "engine/ui/event_system.h"

#include <cmath>

#include "engine/engine.h"
#include "engine/log_console.h"
#include "engine/ui/canvas_system.h"
#include "engine/ui/ui_event.h"

namespace qm::engine {
namespace {

// Mouse buttons are pointers -1, -2, -3.
int mouseId(int button) {
    return -1 - button;
}

GameObject* commonRoot(GameObject* a, GameObject* b) {
    for (GameObject* x = a; x; x = x->parent())
        for (GameObject* y = b; y; y = y->parent())
            if (x == y)
                return x;
    return nullptr;
}

}  // namespace

namespace detail {
void logListenerFault(const char* what) {
    writeLog(LogSeverity::Error, std::string("Exception in a UI listener: ") + what);
}
}  // namespace detail

void EventSystem::logHandlerFault(const char* what) {
    writeLog(LogSeverity::Error, std::string("Exception in a UI event handler: ") + what);
}

EventSystem& EventSystem::current() {
    return Engine::current().eventSystem();
}

GameObject* EventSystem::currentSelectedGameObject() const {
    return selected_.get();
}

void EventSystem::setSelectedGameObject(GameObject* object) {
    if (object == selected_.get())
        return;
    BaseEventData e;
    GameObject* old = selected_.get();
    selected_ = Ref<GameObject>(object);
    execute<DeselectHandler>(old, [&](DeselectHandler& h) { h.onDeselect(e); });
    if (selected_.get() == object)
        execute<SelectHandler>(object, [&](SelectHandler& h) { h.onSelect(e); });
}

void EventSystem::raycastAll(Vector2 screen, std::vector<RaycastResult>& out) const {
    engine_->canvases().raycastAll(screen, out);
}

std::vector<GameObject*> EventSystem::objectsAt(Vector2 screen) const {
    raycastAll(screen, hits_);
    std::vector<GameObject*> out;
    for (const RaycastResult& r : hits_)
        out.push_back(r.gameObject.get());
    return out;
}

bool EventSystem::isPointerOverGameObject(int pointerId) const {
    const PointerEventData* d = pointerData(pointerId);
    return d && d->pointerEnter.get() != nullptr;
}

const PointerEventData* EventSystem::pointerData(int id) const {
    for (const Pointer& p : pointers_)
        if (p.live && p.data.pointerId == id)
            return &p.data;
    return nullptr;
}

EventSystem::Pointer& EventSystem::pointer(int id) {
    for (Pointer& p : pointers_)
        if (p.live && p.data.pointerId == id)
            return p;
    for (Pointer& p : pointers_)
        if (!p.live) {
            p.data = PointerEventData{};
            p.data.pointerId = id;
            p.live = true;
            return p;
        }
    pointers_.emplace_back();
    pointers_.back().data.pointerId = id;
    pointers_.back().live = true;
    return pointers_.back();
}

GameObject* EventSystem::hitAt(Vector2 screen, RaycastResult& result) {
    raycastAll(screen, hits_);
    result = hits_.empty() ? RaycastResult{} : hits_.front();
    return result.gameObject.get();
}

void EventSystem::process() {
    processNavigation();

    PointerInput& input = engine_->pointer();
    if (input.mousePresent() || pointerData(-1)) {
        RaycastResult hit;
        GameObject* current = input.mousePresent() ? hitAt(input.mousePosition(), hit) : nullptr;
        for (int b = 0; b < PointerInput::kButtons; ++b) {
            // The right and middle buttons only matter once pressed.
            if (b > 0 && !pointerData(mouseId(b)) && !input.buttonDown(b))
                continue;
            PointerEventData& d = pointer(mouseId(b)).data;
            d.button = static_cast<InputButton>(b);
            d.delta = input.mousePresent() && std::isfinite(d.position.x)
                          ? input.mousePosition() - d.position
                          : Vector2{};
            d.position = input.mousePosition();
            d.pointerCurrentRaycast = hit;
            d.scrollDelta = {};
            processPress(d, input.buttonDown(b), input.buttonUp(b), current);
            if (b == 0)
                processMove(d, current);
            processDrag(d, input.button(b));
        }
        PointerEventData& left = pointer(-1).data;
        if (input.scrollNotches() != 0.f && current) {
            left.scrollDelta = {0.f, input.scrollNotches()};
            executeHierarchy<ScrollHandler>(current, [&](ScrollHandler& h) { h.onScroll(left); });
        }
    }

    for (const Touch& t : input.touches()) {
        if (t.mirrorsMouse)
            continue;
        const bool pressed = t.phase == TouchPhase::Began;
        const bool released = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
        Pointer& p = pointer(t.fingerId);
        PointerEventData& d = p.data;
        RaycastResult hit;
        GameObject* current = hitAt(t.position, hit);
        d.button = InputButton::Left;
        d.delta = pressed ? Vector2{} : t.position - d.position;
        d.position = t.position;
        d.pointerCurrentRaycast = hit;
        if (pressed)
            processMove(d, current);
        processPress(d, pressed, released, current);
        if (released) {
            processMove(d, nullptr);
            p.live = false;
        } else {
            processMove(d, current);
            processDrag(d, true);
        }
    }
}

void EventSystem::processNavigation() {
    GameObject* selected = selected_.get();
    BaseEventData update;
    if (selected)
        execute<UpdateSelectedHandler>(
            selected, [&](UpdateSelectedHandler& h) { h.onUpdateSelected(update); });
    selected = selected_.get();
    if (!sendNavigationEvents || update.used || !selected)
        return;
    const Keyboard& k = engine_->keyboard();
    AxisEventData move;
    if (k.pressedThisFrame(KeyCode::LeftArrow))
        move.moveDir = MoveDirection::Left, move.moveVector = {-1.f, 0.f};
    else if (k.pressedThisFrame(KeyCode::RightArrow))
        move.moveDir = MoveDirection::Right, move.moveVector = {1.f, 0.f};
    else if (k.pressedThisFrame(KeyCode::UpArrow))
        move.moveDir = MoveDirection::Up, move.moveVector = {0.f, 1.f};
    else if (k.pressedThisFrame(KeyCode::DownArrow))
        move.moveDir = MoveDirection::Down, move.moveVector = {0.f, -1.f};
    if (move.moveDir != MoveDirection::None)
        execute<MoveHandler>(selected, [&](MoveHandler& h) { h.onMove(move); });
    BaseEventData e;
    if (k.pressedThisFrame(KeyCode::Return))
        execute<SubmitHandler>(selected_.get(), [&](SubmitHandler& h) { h.onSubmit(e); });
    if (k.pressedThisFrame(KeyCode::Escape))
        execute<CancelHandler>(selected_.get(), [&](CancelHandler& h) { h.onCancel(e); });
}

void EventSystem::processPress(PointerEventData& d, bool pressed, bool released,
                               GameObject* current) {
    if (pressed) {
        d.eligibleForClick = true;
        d.delta = {};
        d.dragging = false;
        d.useDragThreshold = true;
        d.pressPosition = d.position;
        d.pointerPressRaycast = d.pointerCurrentRaycast;
        // A press elsewhere than on the selection's own handler clears the selection.
        if (getEventHandler<SelectHandler>(current) != selected_.get())
            setSelectedGameObject(nullptr);
        GameObject* pressedObject = executeHierarchy<PointerDownHandler>(
            current, [&](PointerDownHandler& h) { h.onPointerDown(d); });
        if (!pressedObject)
            pressedObject = getEventHandler<PointerClickHandler>(current);
        const double now = engine_->unscaledTime();
        if (pressedObject && pressedObject == d.lastPress.get() && now - d.clickTime < 0.3)
            ++d.clickCount;
        else
            d.clickCount = 1;
        d.clickTime = now;
        d.pointerPress = Ref<GameObject>(pressedObject);
        d.lastPress = d.pointerPress;
        d.rawPointerPress = Ref<GameObject>(current);
        d.pointerDrag = Ref<GameObject>(getEventHandler<DragHandler>(current));
        if (GameObject* drag = d.pointerDrag.get())
            execute<InitializePotentialDragHandler>(
                drag, [&](InitializePotentialDragHandler& h) { h.onInitializePotentialDrag(d); });
    }
    if (released) {
        execute<PointerUpHandler>(d.pointerPress.get(),
                                  [&](PointerUpHandler& h) { h.onPointerUp(d); });
        GameObject* clickHandler = getEventHandler<PointerClickHandler>(current);
        if (d.pointerPress.get() && d.pointerPress.get() == clickHandler && d.eligibleForClick)
            execute<PointerClickHandler>(clickHandler,
                                         [&](PointerClickHandler& h) { h.onPointerClick(d); });
        else if (d.pointerDrag.get() && d.dragging)
            executeHierarchy<DropHandler>(current, [&](DropHandler& h) { h.onDrop(d); });
        d.eligibleForClick = false;
        d.pointerPress.reset();
        d.rawPointerPress.reset();
        if (d.pointerDrag.get() && d.dragging)
            execute<EndDragHandler>(d.pointerDrag.get(),
                                    [&](EndDragHandler& h) { h.onEndDrag(d); });
        d.dragging = false;
        d.pointerDrag.reset();
    }
}

void EventSystem::processMove(PointerEventData& d, GameObject* current) {
    if (!current || !d.pointerEnter.get()) {
        for (auto it = d.hovered.rbegin(); it != d.hovered.rend(); ++it)
            execute<PointerExitHandler>(it->get(),
                                        [&](PointerExitHandler& h) { h.onPointerExit(d); });
        d.hovered.clear();
        if (!current) {
            d.pointerEnter.reset();
            return;
        }
    }
    if (d.pointerEnter.get() == current)
        return;
    GameObject* root = commonRoot(d.pointerEnter.get(), current);
    for (GameObject* g = d.pointerEnter.get(); g && g != root; g = g->parent()) {
        execute<PointerExitHandler>(g, [&](PointerExitHandler& h) { h.onPointerExit(d); });
        std::erase_if(d.hovered, [g](const Ref<GameObject>& r) { return r.get() == g || !r; });
    }
    d.pointerEnter = Ref<GameObject>(current);
    for (GameObject* g = current; g && g != root; g = g->parent()) {
        execute<PointerEnterHandler>(g, [&](PointerEnterHandler& h) { h.onPointerEnter(d); });
        d.hovered.emplace_back(g);
    }
}

void EventSystem::processDrag(PointerEventData& d, bool held) {
    GameObject* drag = d.pointerDrag.get();
    if (!held || !drag)
        return;
    if (!d.dragging) {
        const Vector2 moved = d.position - d.pressPosition;
        const float threshold = static_cast<float>(pixelDragThreshold);
        if (d.useDragThreshold && moved.x * moved.x + moved.y * moved.y < threshold * threshold)
            return;
        execute<BeginDragHandler>(drag, [&](BeginDragHandler& h) { h.onBeginDrag(d); });
        d.dragging = true;
        // A drag is never a click.
        d.eligibleForClick = false;
        if (d.pointerPress.get() && d.pointerPress.get() != drag) {
            execute<PointerUpHandler>(d.pointerPress.get(),
                                      [&](PointerUpHandler& h) { h.onPointerUp(d); });
            d.pointerPress.reset();
            d.rawPointerPress.reset();
        }
    }
    if (d.dragging && d.delta != Vector2{} && d.pointerDrag.get())
        execute<DragHandler>(d.pointerDrag.get(), [&](DragHandler& h) { h.onDrag(d); });
}

}  // namespace qm::engine
