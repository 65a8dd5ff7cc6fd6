/*
 * Sends left clicks and submits through one press.
 */
#include "engine/ui/button.h"

#include "engine/game_object.h"
#include "engine/recorder.h"

namespace qm::engine {

void Button::press() {
    if (!isInteractable())
        return;
    // Recorded first, so the click comes before anything its handlers record.
    Recorder::current().record("click", gameObject().path());
    onClick.invoke();
}

void Button::onPointerClick(PointerEventData& e) {
    if (e.button == InputButton::Left)
        press();
}

void Button::onSubmit(BaseEventData&) {
    press();
}

}  // namespace qm::engine
