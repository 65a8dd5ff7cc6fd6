/*
 * Fills a book item with its cosmetic, reacts to clicks on it and runs its drag onto the deck.
 * init() stores the cosmetic, then updateData() works out the favourite mark, ownership and
 * whether dragging is on; setOnEditMode() later repeats only the last step. The item and its
 * CosmeticDrag each hold a reference to the same deck bar, and updateDrag() copies it from the
 * item to the drag. A drag runs from onBeginDrag through onDrag to endDrag, with dragging_ marking
 * the time between.
 */
#include "market/screen/cosmetic/cosmetic_item_on_book_ui.h"

#include "collection/view/collection_controller.h"
#include "core/content/cosmetic.h"
#include "core/services/utf8.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "market/buying/buying_hooks.h"
#include "market/screen/cosmetic/cosmetic_book_ui.h"
#include "market/screen/cosmetic/cosmetic_image_ui.h"
#include "market/screen/cosmetic/cosmetic_zoom_controller.h"
#include "platform/device_info.h"
#include "shell/toast_text.h"
#include "shell/view_type.h"

namespace qm {

void CosmeticItemUI::setCosmetic(std::shared_ptr<Cosmetic> cosmetic) {
    _cosmetic = std::move(cosmetic);
    // A null cosmetic is passed on too, and the name is then emptied, so a reused item keeps no
    // text of its former cosmetic.
    if (CosmeticImageUI* image = _itemImage.get())
        image->init(_cosmetic.get());
    if (engine::Text* name = _nameText.get())
        name->setText(_cosmetic ? _cosmetic->nameTranslated() : std::string());
}

std::optional<CosmeticManager::Type> CosmeticItemUI::getCosmeticType() const {
    return _cosmetic ? _cosmetic->getCosmeticType() : std::nullopt;
}

// ---- the book item

void CosmeticItemOnBookUI::init(std::shared_ptr<Cosmetic> cosmetic,
                                std::function<void()> updateBookEvent) {
    // The book item template sets _cosmeticDrag but not _canvasGroup, so the group is normally
    // found here, on the item's own object. References already set are kept.
    if (!_canvasGroup)
        _canvasGroup = getComponent<engine::CanvasGroup>();
    if (!_cosmeticDrag)
        _cosmeticDrag = getComponent<CosmeticDrag>();
    // Dragging is off while the cosmetic changes; updateData() turns it on again only for an owned
    // cosmetic with a deck being edited.
    if (CosmeticDrag* drag = _cosmeticDrag.get())
        drag->setEnabled(false);
    setCosmetic(std::move(cosmetic));
    _updateBookEvent = std::move(updateBookEvent);
    updateData();
    if (CosmeticDrag* drag = _cosmeticDrag.get())
        drag->init(_cosmetic);
}

void CosmeticItemOnBookUI::updateData() {
    checkShowIsFavorite();
    // Must come before updateDrag(), which reads the _onInventory set here.
    checkOnInventory();
    updateDrag();
}

void CosmeticItemOnBookUI::updateDrag() {
    if (CosmeticDrag* drag = _cosmeticDrag.get()) {
        drag->_editDeck = _editDeck;
        drag->setEnabled(_editDeck && _onInventory);
    }
}

void CosmeticItemOnBookUI::checkShowIsFavorite() {
    const auto type = getCosmeticType();
    // The favourite is asked for without a champion, which fits types that have one favourite
    // each; SkinItemOnBookUI overrides this for skins.
    const auto favourite = type ? CosmeticManager::getSelectedFavorite(*type, std::nullopt) : nullptr;
    if (engine::GameObject* mark = _favorite.get())
        mark->setActive(favourite && _cosmetic && favourite->idString == _cosmetic->idString);
}

void CosmeticItemOnBookUI::checkOnInventory() {
    setOnInventory(_cosmetic && CosmeticManager::hasCosmetic(*_cosmetic));
}

void CosmeticItemOnBookUI::setOnInventory(bool owned) {
    _onInventory = owned;
    if (engine::CanvasGroup* group = _canvasGroup.get())
        group->alpha = owned ? kOwnedAlpha : kNotOwnedAlpha;
}

void CosmeticItemOnBookUI::setOnEditMode(EditDeckCosmeticTarget* editDeck) {
    _editDeck = editDeck;
    updateDrag();
}

bool CosmeticItemOnBookUI::isClickedZoom(const engine::PointerEventData& e) {
    return platform::Device::info().handheld || e.button == engine::InputButton::Right;
}

void CosmeticItemOnBookUI::onPointerClick(engine::PointerEventData& e) {
    // A click that arrives while the item is being dragged belongs to the drag and must not open
    // the zoom or change the deck.
    if (const CosmeticDrag* drag = _cosmeticDrag.get(); drag && drag->isDragging())
        return;
    if (isClickedZoom(e))
        showZoom();
    else if (isOnEditDeckMode())
        onSetItem();
    else
        checkShowToastLeftClick();
}

void CosmeticItemOnBookUI::onSetItem() {
    EditDeckCosmeticTarget* bar = _editDeck.get();
    if (bar && _onInventory && _cosmetic)
        bar->setCosmetic(_cosmetic);
}

void CosmeticItemOnBookUI::checkShowToastLeftClick() {
    const auto type = getCosmeticType();
    if (!type)
        return;
    // The key is built from the type's name in lower case, so each type needs a text under its own
    // key, and renaming a type changes the key that is looked up.
    ToastText::showById("toast_right_click_" + utf8::toLower(enumName(*type)) + "_zoom");
}

void CosmeticItemOnBookUI::openZoom(bool skin) {
    auto& goToDialog = BuyingHooks::current().goToDialog;
    if (!goToDialog || !_cosmetic)
        return;
    // The callback copies the cosmetic and the refresh function instead of capturing this, so it
    // does not depend on the item still existing when the popup is handed over.
    goToDialog(skin ? ViewType::SKIN_ZOOM : ViewType::CARD_BACK_ZOOM,
               [cosmetic = _cosmetic, callback = _updateBookEvent, skin](engine::GameObject* popup) {
                   CosmeticZoomController* zoom = nullptr;
                   if (popup)
                       zoom = skin ? popup->getComponent<SkinZoomController>()
                                   : popup->getComponent<CosmeticZoomController>();
                   if (zoom)
                       zoom->init(cosmetic, callback, false);
               });
}

void CosmeticItemOnBookUI::showZoom() {
    openZoom(false);
}

void SkinItemOnBookUI::init(std::shared_ptr<Cosmetic> cosmetic, std::function<void()> updateBookEvent) {
    CosmeticItemOnBookUI::init(std::move(cosmetic), std::move(updateBookEvent));
}

void SkinItemOnBookUI::checkShowIsFavorite() {
    // refId() stands where the deck's bar item passes its champion id. A favourite is looked up
    // only when _cosmetic is set, so the comparison below can use _cosmetic without testing it
    // again.
    const auto favourite =
        _cosmetic ? CosmeticManager::getSelectedFavorite(CosmeticManager::Type::Skin, _cosmetic->refId())
                  : nullptr;
    if (engine::GameObject* mark = _favorite.get())
        mark->setActive(favourite && favourite->idString == _cosmetic->idString);
}

void SkinItemOnBookUI::showZoom() {
    openZoom(true);
}

// ---- dragging

void CosmeticDrag::onBeginDrag(engine::PointerEventData& e) {
    if (!enabled() || !_cosmetic)
        return;
    auto* controller = getComponentInParent<CollectionController>(true);
    // The collection's drag layer is preferred as parent; with no controller or no layer set, the
    // view goes under the nearest canvas found above the item.
    engine::GameObject* layer = controller && controller->dragLayer ? controller->dragLayer.get() : nullptr;
    if (!layer)
        if (auto* canvas = getComponentInParent<engine::Canvas>(true))
            layer = &canvas->gameObject();
    engine::GameObject* view = engine::Engine::current().instantiate(draggingTemplate, layer);
    if (!view)
        return;
    _draggingItem = view;
    if (auto* dragging = view->getComponent<CosmeticDragging>(); dragging && dragging->_cosmeticImage)
        dragging->_cosmeticImage->init(_cosmetic.get());
    // A plane that is already set is kept. It has to be there before the onDrag call below, which
    // places the view for the first time and needs a rectangle to convert the pointer position in.
    if (layer && !_draggingPlane)
        _draggingPlane = layer;
    // Set before onDrag, which returns at once unless a drag is running.
    dragging_ = true;
    if (EditDeckCosmeticTarget* bar = _editDeck.get())
        bar->showDropArea(true);
    onDrag(e);
}

void CosmeticDrag::onDrag(engine::PointerEventData& e) {
    engine::GameObject* view = _draggingItem.get();
    if (!dragging_ || !view)
        return;
    // The plane follows the object under the pointer, so the view takes on the position and
    // rotation of the surface it is over. When the pointer is over nothing with a rectangle, the
    // last plane stays in use.
    if (_dragOnSurfaces)
        if (engine::GameObject* over = e.pointerEnter.get(); over && over->rectTransform())
            _draggingPlane = over;
    engine::RectTransform* plane = _draggingPlane ? _draggingPlane->rectTransform() : nullptr;
    engine::Vector2 local;
    if (!plane || !engine::RectTransformUtility::screenPointToLocalPointInRectangle(*plane, e.position, nullptr, local))
        return;
    // The pointer position, now local to the plane, is turned back into the space setPosition
    // takes. If the conversion above fails, the view stays where it was.
    view->transform().setPosition(plane->transformPoint({local.x, local.y, 0.f}));
    view->transform().setRotationZ(plane->rotationZ());
}

void CosmeticDrag::onEndDrag(engine::PointerEventData&) {
    endDrag();
}

void CosmeticDrag::onDisable() {
    endDrag();
}

// Reached from the end of the drag and from onDisable, so a drag cut short also removes its view.
// A second call finds no view and dragging_ false, and does nothing.
void CosmeticDrag::endDrag() {
    if (engine::GameObject* view = _draggingItem.get())
        engine::Object::destroy(view);
    _draggingItem = nullptr;
    if (dragging_)
        if (EditDeckCosmeticTarget* bar = _editDeck.get())
            bar->showDropArea(false);
    dragging_ = false;
}

}  // namespace qm
