/*
 * Splits a pointer gesture between a surrounding scroll view and a card drag, then runs the card
 * drag to its end. onBeginDrag and later onDrag calls both ask CheckBeginDragDeck, so a gesture
 * that began as a scroll can still become a card drag; _isDragginScrollRect records that the
 * scroll view was given a begin and is owed an end. The small card and the row look are built on
 * demand, cached for one drag, and swapped by setCurrentDragging while SetDraggedPosition moves
 * the current one. finishDrag undoes what CheckBeginDragDeck set up. init has to come first, as it
 * supplies the card, the actions and the scroll view.
 */
#include "collection/view/deck_editor/card_drag_on_book_edit_deck.h"

#include <cmath>

#include "collection/view/card_deck_ui.h"
#include "collection/view/card_on_book_ui.h"
#include "collection/view/deck_editor/drag_layer_collection_ui.h"
#include "collection/view/deck_editor/edit_deck_drop.h"
#include "core/content/card.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/input.h"
#include "engine/task.h"
#include "engine/transform.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_rect.h"
#include "platform/device_info.h"
#include "shell/game_platform.h"
#include "ui/card_factory.h"
#include "ui/card_info_refs.h"

namespace qm {

void CardDragOnBookEditDeck::init(std::shared_ptr<Card> aCard, bool onBook,
                                  std::function<void()> onStartDragging,
                                  std::function<void()> onEndDragging,
                                  std::string toInstanceCardDeck, engine::ScrollRect* scrollView) {
    card = std::move(aCard);
    _onBook = onBook;
    _startDragging = std::move(onStartDragging);
    _endDragging = std::move(onEndDragging);
    _toInstanceCardDeck = std::move(toInstanceCardDeck);
    // A null scroll view makes shouldStartDrag accept any movement and turns the sendOn... methods
    // into no-ops.
    _scrollRectContainer = engine::Ref<engine::ScrollRect>(scrollView);
    // The field defaults to true; turned off here, it keeps SetDraggedPosition on the drag layer's
    // plane instead of switching to the object under the pointer.
    _dragOnSurfaces = false;
}

bool CardDragOnBookEditDeck::shouldStartDrag(const engine::PointerEventData& e) const {
    if (!_scrollRectContainer.get())
        return true;
    // The difference runs from the current point back to the press, so its signs are reversed;
    // only absolute values are used. A move of (50, 25) passes both pixel limits, but its length
    // is 55.9 and 50 / 55.9 = 0.894, so it is refused.
    const engine::Vector2 d = e.pressPosition - e.position;
    if (std::abs(d.x) < MIN_SIDEWAYS || std::abs(d.y) > MAX_UPRIGHT)
        return false;
    const float length = std::sqrt(d.x * d.x + d.y * d.y);
    // The length test prevents a division by zero and also refuses NaN, which slips through both
    // comparisons above.
    return length > 0.f && std::abs(d.x / length) >= MIN_NORMALISED_X;
}

bool CardDragOnBookEditDeck::canDrag() {
    return !(platform::Device::info().isMobile() && engine::Input::touchCount() > 1);
}

bool CardDragOnBookEditDeck::CheckBeginDragDeck(engine::PointerEventData& e) {
    if (!shouldStartDrag(e) || !canDrag())
        return false;
    // Visuals left from an earlier drag go before a new one is chosen, since the getters below
    // would otherwise hand back the cached object, built for whatever card was set then.
    destroyDraggingItems();
    if (!card)
        return false;
    if (CardIsNewUI* marker = _cardNewUI.get())
        marker->markAsView();
    // A null visual, for example a row with an empty _toInstanceCardDeck, refuses the card drag
    // before the scroll view or the drop zone has been touched.
    engine::GameObject* visual = _onBook ? getCardToDrag() : getCardDeckToDrag();
    if (!visual)
        return false;
    // A gesture the scroll view took first is over for it now.
    if (_isDragginScrollRect) {
        // The scroll view had a begin from onBeginDrag, so it needs the matching end before the
        // card takes over the same pointer.
        sendOnEndDrag(e);
        _isDragginScrollRect = false;
    }
    setCurrentDragging(visual);
    DragLayerCollectionUI* layer = DragLayerCollectionUI::instance();
    _draggingPlane = engine::Ref<engine::GameObject>(layer ? &layer->gameObject() : nullptr);
    EditDeckDrop::activate(true);
    // Needs both _draggingItem and _draggingPlane, which the lines above have just set.
    SetDraggedPosition(e);
    // Set before the start action, so if that action disables this component, onDisable already
    // sees a running drag and finishes it.
    _isDragging = true;
    if (_startDragging)
        _startDragging();
    return true;
}

void CardDragOnBookEditDeck::sendOnBeingDrag(engine::PointerEventData& e) {
    if (engine::ScrollRect* scroll = _scrollRectContainer.get())
        scroll->onBeginDrag(e);
}

void CardDragOnBookEditDeck::sendOnDrag(engine::PointerEventData& e) {
    if (engine::ScrollRect* scroll = _scrollRectContainer.get())
        scroll->onDrag(e);
}

void CardDragOnBookEditDeck::sendOnEndDrag(engine::PointerEventData& e) {
    if (engine::ScrollRect* scroll = _scrollRectContainer.get())
        scroll->onEndDrag(e);
}

void CardDragOnBookEditDeck::onInitializePotentialDrag(engine::PointerEventData& e) {
    if (engine::ScrollRect* scroll = _scrollRectContainer.get())
        scroll->onInitializePotentialDrag(e);
}

void CardDragOnBookEditDeck::onBeginDrag(engine::PointerEventData& e) {
    if (!enabled() || CheckBeginDragDeck(e))
        return;
    if (_scrollRectContainer.get()) {
        _isDragginScrollRect = true;
        sendOnBeingDrag(e);
    }
}

void CardDragOnBookEditDeck::onDrag(engine::PointerEventData& e) {
    if (!enabled() && !_isDragging)
        return;
    // The distance is measured from the press, not from the last event, so slow moves add up: 10
    // px sideways goes to the scroll view, and a later event at 30 px still starts the card drag.
    if (!_isDragging)
        CheckBeginDragDeck(e);
    if (!_draggingItem.get()) {
        if (_isDragginScrollRect)
            sendOnDrag(e);
        return;
    }
    SetDraggedPosition(e);
}

void CardDragOnBookEditDeck::onEndDrag(engine::PointerEventData& e) {
    if (!_draggingItem.get()) {
        if (_isDragginScrollRect)
            sendOnEndDrag(e);
        _isDragginScrollRect = false;
        return;
    }
    finishDrag();
}

// The flag test keeps a drag that ended normally from being finished a second time when the object
// is later disabled.
void CardDragOnBookEditDeck::onDisable() {
    if (_isDragging)
        finishDrag();
}

void CardDragOnBookEditDeck::finishDrag() {
    destroyDraggingItems();
    // The end action's step runs at once; the task ends at the end of the frame.
    auto end = _endDragging;
    startTask([end]() -> engine::Task {
        if (end)
            end();
        co_await engine::endOfFrame();
    });
    // Cleared after the end action's first step, so that action still sees isDraggin() return
    // true.
    _isDragging = false;
    if (DragLayerCollectionUI* layer = DragLayerCollectionUI::instance())
        layer->stopDragging();
    EditDeckDrop::activate(false);
}

void CardDragOnBookEditDeck::SetDraggedPosition(const engine::PointerEventData& e) {
    engine::GameObject* visual = _draggingItem.get();
    if (!visual)
        return;
    if (_dragOnSurfaces)
        if (engine::GameObject* over = e.pointerEnter.get(); over && over->rectTransform())
            _draggingPlane = engine::Ref<engine::GameObject>(over);
    engine::GameObject* planeObject = _draggingPlane.get();
    engine::RectTransform* plane = planeObject ? planeObject->rectTransform() : nullptr;
    engine::Vector2 local;
    // The screen point is turned into the plane's local coordinates and then back into world
    // space, so the visual lies on the plane. When there is no plane or the conversion fails, the
    // visual stays where it was.
    if (!plane || !engine::RectTransformUtility::screenPointToLocalPointInRectangle(
                      *plane, e.position, nullptr, local))
        return;
    if (!std::isfinite(local.x) || !std::isfinite(local.y))
        return;
    visual->transform().setPosition(plane->transformPoint({local.x, local.y, 0.f}));
    visual->transform().setRotationZ(plane->rotationZ());
}

void CardDragOnBookEditDeck::enterDeckDropZone(const std::string& toInstanceCardDeck) {
    if (!_isDragging)
        return;
    // Stored first because getCardDeckToDrag instantiates this name. A row look already cached for
    // this drag is reused, so a different name takes effect only once the cache has been cleared.
    _toInstanceCardDeck = toInstanceCardDeck;
    setActiveDeckCard();
}

void CardDragOnBookEditDeck::exitDeckDropZone() {
    if (_isDragging)
        setActiveCard();
}

engine::GameObject* CardDragOnBookEditDeck::getCardToDrag() {
    if (engine::GameObject* existing = _cardItem.get())
        return existing;
    DragLayerCollectionUI* layer = DragLayerCollectionUI::instance();
    CardFactory* factory = CardFactory::instance();
    if (!layer || !factory || !card)
        return nullptr;
    CardInfoRefs* view = factory->instantiateCardBookSmall(card, &layer->gameObject(), false);
    if (!view)
        return nullptr;
    engine::GameObject& object = view->gameObject();
    object.setName("DragCard");
    disableAllComponents(object);
    if (GamePlatform::hasToShowSmallScreenUI())
        object.transform().setLocalScale(
            {SCALE_SMALL_SCREEN, SCALE_SMALL_SCREEN, SCALE_SMALL_SCREEN});
    // Handed out inactive; setCurrentDragging switches it on, so a look that is built but not
    // current is not drawn.
    object.setActive(false);
    _cardItem = engine::Ref<engine::GameObject>(&object);
    return &object;
}

engine::GameObject* CardDragOnBookEditDeck::getCardDeckToDrag() {
    if (_toInstanceCardDeck.empty())
        return nullptr;
    if (engine::GameObject* existing = _cardDeckItem.get())
        return existing;
    DragLayerCollectionUI* layer = DragLayerCollectionUI::instance();
    if (!layer || !card)
        return nullptr;
    engine::GameObject* object =
        engine::Engine::current().instantiate(_toInstanceCardDeck, &layer->gameObject());
    if (!object)
        return nullptr;
    object->setName("DragRow");
    if (auto* row = object->getComponent<CardDeckUI>())
        row->setFirstCard(*card);
    disableAllComponents(*object);
    object->setActive(false);
    _cardDeckItem = engine::Ref<engine::GameObject>(object);
    return object;
}

void CardDragOnBookEditDeck::setCurrentDragging(engine::GameObject* visual) {
    // The old visual is hidden but kept in its cache, so crossing the zone's edge repeatedly swaps
    // two objects instead of building new ones.
    showCurrentItem(false);
    _draggingItem = engine::Ref<engine::GameObject>(visual);
    if (DragLayerCollectionUI* layer = DragLayerCollectionUI::instance())
        layer->setDragging(visual);
    showCurrentItem(true);
}

void CardDragOnBookEditDeck::showCurrentItem(bool on) {
    if (engine::GameObject* visual = _draggingItem.get())
        visual->setActive(on);
}

// Only components on the root are disabled, and graphics are spared so that the visual is still
// drawn. Graphics below it lose raycastTarget, because a visual under the pointer would otherwise
// catch the rays meant for the drop zone.
void CardDragOnBookEditDeck::disableAllComponents(engine::GameObject& object) {
    for (std::size_t i = 0; i < object.componentCount(); ++i) {
        engine::Component* component = object.componentAt(i);
        if (!component || dynamic_cast<engine::Graphic*>(component))
            continue;
        component->setEnabled(false);
    }
    for (engine::Graphic* graphic : object.getComponentsInChildren<engine::Graphic>(true))
        graphic->raycastTarget = false;
    object.getOrAddComponent<engine::CanvasGroup>()->blocksRaycasts = false;
}

void CardDragOnBookEditDeck::destroyDraggingItems() {
    // _draggingItem normally refers to the same object as one of the caches. Clearing the three
    // together stops a getter from returning an object that is being destroyed.
    for (auto* ref : {&_cardDeckItem, &_cardItem, &_draggingItem}) {
        if (engine::GameObject* visual = ref->get())
            engine::Object::destroy(visual);
        *ref = {};
    }
    if (DragLayerCollectionUI* layer = DragLayerCollectionUI::instance())
        layer->removeAll();
}

void CardDragOnBookEditDeck::setNewComponenet(CardIsNewUI* marker) {
    _cardNewUI = engine::Ref<CardIsNewUI>(marker);
}

}  // namespace qm
