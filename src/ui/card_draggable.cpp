/*
 * Passes presses, releases and drags through forward, which adds the stored view to the event,
 * while clicks choose a delegate by button and hand over the view alone. setCard decides which
 * view later calls carry.
 */
#include "ui/card_draggable.h"

#include "ui/card_battle_refs.h"

namespace qm {

void CardDraggable::setCard(CardBattleRefs* view) {
    card = view;
}

void CardDraggable::onPointerClick(engine::PointerEventData& e) {
    // Stays null for a button other than left or right, so such a click ends at the test below.
    const ClickDelegate* delegate = nullptr;
    if (e.button == engine::InputButton::Left)
        delegate = &primaryClickDelegate;
    else if (e.button == engine::InputButton::Right)
        delegate = &secondaryClickDelegate;
    if (delegate && *delegate)
        (*delegate)(card.get());
}

void CardDraggable::forward(const EventHandler& handler, engine::PointerEventData& e) {
    if (handler)
        handler(card.get(), e);
}

void CardDraggable::onPointerDown(engine::PointerEventData& e) {
    forward(pointerDownHandler, e);
}

void CardDraggable::onPointerUp(engine::PointerEventData& e) {
    forward(pointerUpHandler, e);
}

void CardDraggable::onBeginDrag(engine::PointerEventData& e) {
    forward(beginDragHandler, e);
}

void CardDraggable::onDrag(engine::PointerEventData& e) {
    forward(dragHandler, e);
}

void CardDraggable::onEndDrag(engine::PointerEventData& e) {
    forward(endDragHandler, e);
}

}  // namespace qm
