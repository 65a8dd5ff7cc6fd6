/*
 * Turns pointer events over the zone into calls on the deck editor or on the dragged card. What
 * the pointer drags is looked up from the event each time, so the zone keeps no drag state of its
 * own. The zone is found through a static reference set in awake, and activate does nothing while
 * that is empty.
 */
#include "collection/view/deck_editor/edit_deck_drop.h"

#include "collection/view/collection_view_hooks.h"
#include "collection/view/deck_editor/card_drag_on_book_edit_deck.h"
#include "collection/view/edit_deck_ui.h"
#include "core/content/card.h"
#include "core/content/cosmetic.h"
#include "engine/game_object.h"

namespace qm {

void EditDeckDrop::awake() {
    _instance = engine::Ref<EditDeckDrop>(this);
}

void EditDeckDrop::onDestroy() {
    if (_instance.get() == this)
        _instance = {};
}

void EditDeckDrop::activate(bool on) {
    if (EditDeckDrop* zone = instance())
        zone->gameObject().setActive(on);
}

CardDragOnBookEditDeck* EditDeckDrop::GetDragCard(const engine::PointerEventData& e) {
    engine::GameObject* dragged = e.pointerDrag.get();
    auto* drag = dragged ? dragged->getComponent<CardDragOnBookEditDeck>() : nullptr;
    // Carrying the component is not enough: an object whose drag is not running gives null, like
    // an event that drags nothing.
    return drag && drag->isDraggin() ? drag : nullptr;
}

std::shared_ptr<Cosmetic> EditDeckDrop::GetCosmetic(const engine::PointerEventData& e) {
    engine::GameObject* dragged = e.pointerDrag.get();
    auto& cosmeticOf = CollectionViewHooks::current().draggedCosmetic;
    return dragged && cosmeticOf ? cosmeticOf(dragged) : nullptr;
}

void EditDeckDrop::onDrop(engine::PointerEventData& e) {
    EditDeckUI* editor = _editDeckUI.get();
    if (!editor)
        return;
    if (CardDragOnBookEditDeck* drag = GetDropCard(e)) {
        // A card drag ends here even when its card is null, so it is not looked up as a cosmetic.
        if (drag->card)
            editor->addCard(*drag->card);
        return;
    }
    if (auto cosmetic = GetCosmetic(e))
        editor->dropCosmetic(cosmetic);
}

void EditDeckDrop::onPointerEnter(engine::PointerEventData& e) {
    if (CardDragOnBookEditDeck* drag = GetDragCard(e))
        if (EditDeckUI* editor = _editDeckUI.get())
            drag->enterDeckDropZone(editor->cardDeckToInstance);
}

void EditDeckDrop::onPointerExit(engine::PointerEventData& e) {
    if (CardDragOnBookEditDeck* drag = GetDragCard(e))
        drag->exitDeckDropZone();
}

}  // namespace qm
