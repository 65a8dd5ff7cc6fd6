#pragma once
// Receives every UI event on its object and calls the entries registered for that kind.
// Like any handler, it stops the events it takes from reaching the objects above it.
#include <vector>

#include "engine/ui/event_data.h"
#include "engine/ui/ui_behaviour.h"
#include "engine/ui/ui_event.h"

namespace qm::engine {

enum class EventTriggerType {
    PointerEnter,
    PointerExit,
    PointerDown,
    PointerUp,
    PointerClick,
    Drag,
    Drop,
    Scroll,
    UpdateSelected,
    Select,
    Deselect,
    Move,
    InitializePotentialDrag,
    BeginDrag,
    EndDrag,
    Submit,
    Cancel
};

class EventTrigger : public UIBehaviour,
                     public PointerEnterHandler,
                     public PointerExitHandler,
                     public PointerDownHandler,
                     public PointerUpHandler,
                     public PointerClickHandler,
                     public InitializePotentialDragHandler,
                     public BeginDragHandler,
                     public DragHandler,
                     public EndDragHandler,
                     public DropHandler,
                     public ScrollHandler,
                     public UpdateSelectedHandler,
                     public SelectHandler,
                     public DeselectHandler,
                     public MoveHandler,
                     public SubmitHandler,
                     public CancelHandler {
  public:
    struct Entry {
        EventTriggerType eventID;
        UiEvent<BaseEventData&> callback;
    };
    std::vector<Entry> triggers;

    // Adds a listener to the entry of that kind (made when missing).
    void add(EventTriggerType type, std::function<void(BaseEventData&)> listener);

    void onPointerEnter(PointerEventData& e) override { run(EventTriggerType::PointerEnter, e); }
    void onPointerExit(PointerEventData& e) override { run(EventTriggerType::PointerExit, e); }
    void onPointerDown(PointerEventData& e) override { run(EventTriggerType::PointerDown, e); }
    void onPointerUp(PointerEventData& e) override { run(EventTriggerType::PointerUp, e); }
    void onPointerClick(PointerEventData& e) override { run(EventTriggerType::PointerClick, e); }
    void onInitializePotentialDrag(PointerEventData& e) override {
        run(EventTriggerType::InitializePotentialDrag, e);
    }
    void onBeginDrag(PointerEventData& e) override { run(EventTriggerType::BeginDrag, e); }
    void onDrag(PointerEventData& e) override { run(EventTriggerType::Drag, e); }
    void onEndDrag(PointerEventData& e) override { run(EventTriggerType::EndDrag, e); }
    void onDrop(PointerEventData& e) override { run(EventTriggerType::Drop, e); }
    void onScroll(PointerEventData& e) override { run(EventTriggerType::Scroll, e); }
    void onUpdateSelected(BaseEventData& e) override { run(EventTriggerType::UpdateSelected, e); }
    void onSelect(BaseEventData& e) override { run(EventTriggerType::Select, e); }
    void onDeselect(BaseEventData& e) override { run(EventTriggerType::Deselect, e); }
    void onMove(AxisEventData& e) override { run(EventTriggerType::Move, e); }
    void onSubmit(BaseEventData& e) override { run(EventTriggerType::Submit, e); }
    void onCancel(BaseEventData& e) override { run(EventTriggerType::Cancel, e); }

  private:
    void run(EventTriggerType type, BaseEventData& e);
};

}  // namespace qm::engine
