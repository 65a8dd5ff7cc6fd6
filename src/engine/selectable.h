#pragma once
// UI elements that can hold the selection, with explicit up/down navigation neighbours, and the
// text input field, which also takes the keyboard focus when clicked.
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/object.h"

namespace qm::engine {

class Selectable : public Component {
  public:
    bool interactable = true;
    Ref<Selectable> selectOnUp;
    Ref<Selectable> selectOnDown;

    Selectable* findSelectableOnUp() const { return selectOnUp.get(); }
    Selectable* findSelectableOnDown() const { return selectOnDown.get(); }

    // The selectables of the loaded scenes on active objects, in creation order.
    static std::vector<Selectable*> allSelectables();
};

class InputField : public Selectable {
  public:
    std::string text;

    bool isFocused() const { return focused_; }
    // A click takes the keyboard focus from any other field.
    void onPointerClick();
    void deactivateInputField() { focused_ = false; }

    void onDisable() override { focused_ = false; }

  private:
    bool focused_ = false;
};

}  // namespace qm::engine
