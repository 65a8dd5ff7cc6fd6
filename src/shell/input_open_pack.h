#pragma once
// The mouse flags of the pack opening screen: pressedMouse follows the first mouse button, and
// overCardOnLastClick (set by a card back the pointer enters with the button held) is cleared
// by a release over this object, so that a press begun on a card is not taken for a click on
// the background. Static flags; main thread only.
#include "engine/ui/event_data.h"
#include "engine/ui/ui_behaviour.h"

namespace qm {

class InputOpenPack : public engine::UIBehaviour,
                      public engine::PointerDownHandler,
                      public engine::PointerUpHandler {
  public:
    static inline bool overCardOnLastClick = false;
    static inline bool pressedMouse = false;

    void start() override;
    void update() override;
    // Taking the press is what sends its release here.
    void onPointerDown(engine::PointerEventData&) override {}
    void onPointerUp(engine::PointerEventData& e) override;
};

}  // namespace qm
