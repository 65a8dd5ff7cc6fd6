#pragma once
// What pointer, selection and navigation events carry, and the handler interfaces a component
// implements to receive them. An event goes to the nearest object, from the one under the
// pointer upwards, that has an enabled component handling it (enter and exit go to each
// object entered or left).
#include <vector>

#include "engine/math.h"
#include "engine/object.h"

namespace qm::engine {

class GameObject;
class Graphic;

struct RaycastResult {
    Ref<GameObject> gameObject;
    Graphic* graphic = nullptr;
    Vector2 screenPosition;
    int sortingLayer = 0;
    int sortingOrder = 0;
    std::size_t drawIndex = 0;  // position in the draw list

    bool isValid() const { return gameObject.get() != nullptr; }
};

struct BaseEventData {
    bool used = false;
    void use() { used = true; }
};

enum class InputButton { Left, Right, Middle };

struct PointerEventData : BaseEventData {
    // -1, -2, -3 for the mouse buttons (left, right, middle), the finger id for touches.
    int pointerId = -1;
    InputButton button = InputButton::Left;
    Vector2 position, delta, pressPosition, scrollDelta;
    RaycastResult pointerCurrentRaycast, pointerPressRaycast;
    Ref<GameObject> pointerEnter, pointerPress, rawPointerPress, pointerDrag;
    Ref<GameObject> lastPress;  // for counting clicks in a row
    std::vector<Ref<GameObject>> hovered;
    bool eligibleForClick = false;
    bool dragging = false;
    bool useDragThreshold = true;
    int clickCount = 0;
    double clickTime = 0.0;
};

enum class MoveDirection { Left, Up, Right, Down, None };

struct AxisEventData : BaseEventData {
    MoveDirection moveDir = MoveDirection::None;
    Vector2 moveVector;
};

struct PointerEnterHandler {
    virtual ~PointerEnterHandler() = default;
    virtual void onPointerEnter(PointerEventData& e) = 0;
};
struct PointerExitHandler {
    virtual ~PointerExitHandler() = default;
    virtual void onPointerExit(PointerEventData& e) = 0;
};
struct PointerDownHandler {
    virtual ~PointerDownHandler() = default;
    virtual void onPointerDown(PointerEventData& e) = 0;
};
struct PointerUpHandler {
    virtual ~PointerUpHandler() = default;
    virtual void onPointerUp(PointerEventData& e) = 0;
};
struct PointerClickHandler {
    virtual ~PointerClickHandler() = default;
    virtual void onPointerClick(PointerEventData& e) = 0;
};
struct InitializePotentialDragHandler {
    virtual ~InitializePotentialDragHandler() = default;
    virtual void onInitializePotentialDrag(PointerEventData& e) = 0;
};
struct BeginDragHandler {
    virtual ~BeginDragHandler() = default;
    virtual void onBeginDrag(PointerEventData& e) = 0;
};
struct DragHandler {
    virtual ~DragHandler() = default;
    virtual void onDrag(PointerEventData& e) = 0;
};
struct EndDragHandler {
    virtual ~EndDragHandler() = default;
    virtual void onEndDrag(PointerEventData& e) = 0;
};
struct DropHandler {
    virtual ~DropHandler() = default;
    virtual void onDrop(PointerEventData& e) = 0;
};
struct ScrollHandler {
    virtual ~ScrollHandler() = default;
    virtual void onScroll(PointerEventData& e) = 0;
};
struct SelectHandler {
    virtual ~SelectHandler() = default;
    virtual void onSelect(BaseEventData& e) = 0;
};
struct DeselectHandler {
    virtual ~DeselectHandler() = default;
    virtual void onDeselect(BaseEventData& e) = 0;
};
struct UpdateSelectedHandler {
    virtual ~UpdateSelectedHandler() = default;
    // Each frame's input step, to the selected object; using the event keeps navigation and
    // submit keys from being seen by anyone else that frame.
    virtual void onUpdateSelected(BaseEventData& e) = 0;
};
struct MoveHandler {
    virtual ~MoveHandler() = default;
    virtual void onMove(AxisEventData& e) = 0;
};
struct SubmitHandler {
    virtual ~SubmitHandler() = default;
    virtual void onSubmit(BaseEventData& e) = 0;
};
struct CancelHandler {
    virtual ~CancelHandler() = default;
    virtual void onCancel(BaseEventData& e) = 0;
};

}  // namespace qm::engine
