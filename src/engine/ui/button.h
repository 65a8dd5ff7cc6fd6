#pragma once
// A button: a click (or Return while selected) on an interactable button calls onClick and
// records "click" with the button's path in the recorder.
#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace qm::engine {

class Button : public Selectable, public PointerClickHandler, public SubmitHandler {
  public:
    UiEvent<> onClick;

    // What a click does; nothing when not interactable.
    void press();

    void onPointerClick(PointerEventData& e) override;
    void onSubmit(BaseEventData& e) override;
};

}  // namespace qm::engine
