/*
 * Turns a click on a type button into a switch of what the button's owner shows. The button hands
 * its type to the owner's virtual onClick, so one button class serves both the collection's books
 * and the market's sub-pages, each through its own activateBook. Both versions store the type in
 * _activeBook and unselect every button before selecting one, because select() leaves the other
 * buttons as they are.
 */
#include "market/screen/cosmetic/cosmetic_buttons.h"

#include "collection/view/collection_controller.h"
#include "collection/view/edit_deck_ui.h"
#include "engine/game_object.h"
#include "engine/ui/image.h"
#include "market/screen/cosmetic/market_panel_cosmetic_ui.h"

namespace qm {

engine::GameObject* CosmeticButtons::getCosmeticBook(Type type) const {
    // The type's number is the index, so a number at or past the end of _books gives null, as an
    // empty entry does.
    const auto index = static_cast<std::size_t>(type);
    return index < _books.size() ? _books[index].get() : nullptr;
}

ComsmeticTypeButton* CosmeticButtons::button(Type type) const {
    for (const auto& ref : _cosmeticButtons)
        if (ComsmeticTypeButton* b = ref.get(); b && b->_type == type)
            return b;
    return nullptr;
}

void CosmeticButtons::unSelectAll() {
    for (const auto& ref : _cosmeticButtons)
        if (ComsmeticTypeButton* b = ref.get())
            b->unSelect();
}

void CosmeticButtons::disableAllBooks() {
    for (const auto& ref : _books)
        if (engine::GameObject* book = ref.get())
            book->setActive(false);
    // activateBook relies on this call to clear the old button before it selects the new one.
    unSelectAll();
}

void CosmeticButtons::activateBook(Type type) {
    // Kept so that activate() can bring back the type shown last.
    _activeBook = type;
    disableAllBooks();
    if (engine::GameObject* book = getCosmeticBook(type))
        book->setActive(true);
    if (EditDeckUI* editor = deckEditor())
        editor->setCosmeticMode(static_cast<int>(type));
    if (ComsmeticTypeButton* b = button(type))
        b->select();
}

EditDeckUI* CosmeticButtons::deckEditor() const {
    auto* collection = getComponentInParent<CollectionController>(true);
    return collection ? collection->gameObject().getComponentInChildren<EditDeckUI>(true) : nullptr;
}

void ComsmeticTypeButton::onClick() {
    if (CosmeticButtons* owner = _cosmetics.get())
        owner->onClick(_type);
}

void ComsmeticTypeButton::select() {
    selected_ = true;
    if (engine::Image* image = _image.get())
        image->setSprite(_selectedSp);
}

void ComsmeticTypeButton::unSelect() {
    selected_ = false;
    if (engine::Image* image = _image.get())
        image->setSprite(_unselectedSp);
}

void CosmeticsMarketHeaderButtons::start() {
    // The market header is built without books, so here this only puts every button into its
    // unselected look. If no type has anything for sale, it stays that way and _activeBook keeps
    // its value.
    disableAllBooks();
    for (const auto& ref : _cosmeticButtons)
        if (ComsmeticTypeButton* b = ref.get();
            b && !CosmeticManager::getCosmeticForMarket(b->_type).empty()) {
            _activeBook = b->_type;
            b->select();
            return;
        }
}

void CosmeticsMarketHeaderButtons::activateBook(Type type) {
    _activeBook = type;
    unSelectAll();
    if (MarketPanelCosmeticUI* market = _market.get())
        market->showCosmetics(type);
    if (ComsmeticTypeButton* b = button(type))
        b->select();
}

}  // namespace qm
