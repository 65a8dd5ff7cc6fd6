#pragma once
// A text field with a keyboard-done event. The field never raises it itself (its per-frame step
// does nothing more than the field's); the screens that use it subscribe and raise it.
#include "engine/ui/input_field.h"
#include "engine/ui/ui_event.h"

namespace qm {

class SubmitInputFieldMobile : public engine::InputField {
  public:
    using KeyboardDoneEvent = engine::UiEvent<>;

    KeyboardDoneEvent& onKeyboardDone() { return m_keyboardDone; }
    void setOnKeyboardDone(KeyboardDoneEvent event) { m_keyboardDone = std::move(event); }

  private:
    KeyboardDoneEvent m_keyboardDone;
};

}  // namespace qm
