/*
 * Links the deck being edited to the bar that shows its cosmetic. setDeck stores the deck, shows
 * the container, registers this object with the cosmetic book and draws the bar; setCosmetic then
 * changes the deck and redraws. The deck is shared, so its other holders see the change too.
 */
#include "collection/view/deck_editor/edit_deck_cosmetic_ui.h"

#include "collection/model/deck_for_edit.h"
#include "collection/view/collection_view_hooks.h"
#include "collection/view/deck_editor/edit_deck_drop.h"
#include "engine/game_object.h"

namespace qm {

void EditDeckCosmeticUI::setDeck(std::shared_ptr<DeckForEdit> deck) {
    _deck = std::move(deck);
    show(true);
    setOnEditMode(true);
    if (auto& draw = CollectionViewHooks::current().setCosmeticBarDeck; draw && _deck)
        draw(_item.get(), *_deck);
}

void EditDeckCosmeticUI::show(bool on) {
    if (engine::GameObject* container = _container.get())
        container->setActive(on);
}

void EditDeckCosmeticUI::setOnEditMode(bool on) {
    // Passing null ends the mode for this cosmetic type. show(false) does not do so, so hiding the
    // bar leaves the book's mode as it was.
    if (auto& mode = CollectionViewHooks::current().cosmeticBookEditDeckMode)
        mode(type, on ? this : nullptr);
}

bool EditDeckCosmeticUI::isActive() const {
    // A container switched on under an inactive parent still counts as inactive.
    const engine::GameObject* container = _container.get();
    return container && container->activeInHierarchy();
}

void EditDeckCosmeticUI::setCosmetic(std::shared_ptr<Cosmetic> cosmetic) {
    if (!cosmetic)
        return;
    if (_deck)
        _deck->setCosmetic(*cosmetic);
    if (auto& draw = CollectionViewHooks::current().setCosmeticBarCosmetic)
        draw(_item.get(), cosmetic);
}

std::string EditDeckCosmeticUI::editedChampionId() const {
    return _deck ? _deck->championId() : std::string();
}

void EditDeckCosmeticUI::showDropArea(bool on) {
    EditDeckDrop::activate(on);
}

}  // namespace qm
