#pragma once
// A button whose look follows the pointer: pressed while down (the highlight look when there is
// no pressed look), highlight while over, normal otherwise. A look shows its objects after
// hiding those of all three.
#include <vector>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/ui/event_data.h"

namespace qm {

class ButtonTransitions : public engine::Component,
                          public engine::PointerEnterHandler,
                          public engine::PointerExitHandler,
                          public engine::PointerDownHandler,
                          public engine::PointerUpHandler {
  public:
    ButtonTransitions() = default;
    ButtonTransitions(const ButtonTransitions&) = default;

    using Look = std::vector<engine::Ref<engine::GameObject>>;
    Look _normal;
    Look _highlight;
    Look _pressed;
    bool _mouseOver = false;
    bool _mouseDown = false;

    void onPointerEnter(engine::PointerEventData&) override { set(_mouseOver, true); }
    void onPointerExit(engine::PointerEventData&) override { set(_mouseOver, false); }
    void onPointerDown(engine::PointerEventData&) override { set(_mouseDown, true); }
    void onPointerUp(engine::PointerEventData&) override { set(_mouseDown, false); }

    // The look the pointer state asks for.
    const Look& chosenLook() const;

  private:
    void set(bool& flag, bool value) {
        flag = value;
        showLook(chosenLook());
    }
    void showLook(const Look& look);
};

}  // namespace qm
