/*
 * Decides which hand card the pointer enlarges, which one a drag would take, and where the ability
 * boxes of the enlarged card appear. showMouseOverZone runs on pointer movement: it finds the
 * slot, zooms the old one out, zooms the new one in and then shows or hides the boxes. zoomInSlot,
 * zoomInDraggable and zoomInCard describe the current zoom, and firstZoomIn tells a fresh zoom
 * from a move between cards. resetZoom ends the zoom and makes the next one a first one again.
 */
#include "battle/view/board/player_hand.h"

#include "battle/flow/tutorial_hooks.h"
#include "battle/rules/state/card_instance.h"
#include "battle/view/battle_draggable.h"
#include "core/services/general_utility.h"
#include "engine/game_object.h"
#include "engine/transform.h"
#include "ui/abilities_zoom_controller.h"
#include "ui/card_battle_refs.h"
#include "ui/helpers/menu_resolution_tools.h"
#include "ui/ui_hooks.h"

namespace qm {

namespace {

// False for null and for a draggable that is not a BattleDraggable.
bool beingDragged(const IDraggable* draggable) {
    const auto* d = dynamic_cast<const BattleDraggable*>(draggable);
    return d && d->dragging;
}

bool pointerIn(const engine::GameObject& object, engine::Vector2 pointer) {
    const engine::RectTransform* rect = object.rectTransform();
    return rect && GeneralUtility::isPointerInside(*rect, pointer);
}

}  // namespace

void PlayerHand::onInit() {
    if (engine::GameObject* ref = zoomInRef.get()) {
        engine::Vector3 p = ref->transform().localPosition();
        p.y += ZOOM_REF_RISE;
        ref->transform().setLocalPosition(p);
    }
    hideAbilityDetails();
}

// The layer follows a card's place among the visible cells, so it has to be refreshed when that
// order changes. Cells without a card are passed on as null and skipped.
void PlayerHand::refreshSlotLayers() {
    for (std::size_t i = 0; i < visibleContainers.size(); ++i) {
        HandSlotContainer* c = visibleContainers[i].get();
        auto* slot = c ? dynamic_cast<PlayerHandSlot*>(c->slot.get()) : nullptr;
        IDraggable* d = slot ? slot->draggable() : nullptr;
        updateCardEffectsLayer(d ? d->cardObject() : nullptr, c, static_cast<int>(i));
    }
}

void PlayerHand::updateCardEffectsLayer(CardBattleRefs* cardView, HandSlotContainer* container,
                                        int index) {
    if (!cardView || !container || index < 0)
        return;
    // The card view picks the layer for its index and the cell takes over the same one, which
    // keeps the drop zone and canvas in step with the card.
    container->updateBattleViewLayer(cardView->updateBattleViewLayerForHandIndex(index));
}

void PlayerHand::updateCardEffectsLayer(CardBattleRefs* cardView, const BattleDropZone* dropZone) {
    if (!cardView || !dropZone)
        return;
    for (std::size_t i = 0; i < visibleContainers.size(); ++i)
        if (HandSlotContainer* c = visibleContainers[i].get(); c && c->dropZone.get() == dropZone) {
            updateCardEffectsLayer(cardView, c, static_cast<int>(i));
            return;
        }
}

bool PlayerHand::isPointerInsideContainer(const PlayerHandSlot* slot, engine::Vector2 pointer) {
    const HandSlotContainer* c = slot ? slot->container.get() : nullptr;
    return c && pointerIn(c->gameObject(), pointer);
}

bool PlayerHand::isPointerInsideCard(const PlayerHandSlot* slot, engine::Vector2 pointer) {
    return slot && pointerIn(slot->gameObject(), pointer);
}

// Tests cells before cards, because an enlarged card can reach over its neighbours: with the
// pointer in a neighbour's cell, the neighbour wins. The zoomed slot goes first in each round, so
// the zoom does not flicker where areas overlap.
PlayerHandSlot* PlayerHand::getMouseOverZone(engine::Vector2 pointer) const {
    PlayerHandSlot* zoomed = zoomInSlot.get();
    if (zoomed && isPointerInsideContainer(zoomed, pointer))
        return zoomed;
    for (const auto& ref : visibleContainers) {
        HandSlotContainer* c = ref.get();
        auto* slot = c ? dynamic_cast<PlayerHandSlot*>(c->slot.get()) : nullptr;
        if (slot && isPointerInsideContainer(slot, pointer))
            return slot;
    }
    if (zoomed && isPointerInsideCard(zoomed, pointer))
        return zoomed;
    // Cards further right are drawn on top.
    for (auto it = visibleContainers.rbegin(); it != visibleContainers.rend(); ++it) {
        HandSlotContainer* c = it->get();
        auto* slot = c ? dynamic_cast<PlayerHandSlot*>(c->slot.get()) : nullptr;
        if (slot && isPointerInsideCard(slot, pointer))
            return slot;
    }
    return nullptr;
}

IDraggable* PlayerHand::getZoomInDraggable(engine::Vector2 pointer) const {
    PlayerHandSlot* slot = getMouseOverZone(pointer);
    return slot ? slot->draggable() : nullptr;
}

// Prefers the slot that is zoomed furthest, since that is the card the player sees enlarged. With
// progress 0.3 and 0.6 the second is chosen; on a tie the later slot wins.
IDraggable* PlayerHand::getDragDraggable(engine::Vector2 pointer) const {
    PlayerHandSlot* best = nullptr;
    for (const auto& ref : slots) {
        PlayerHandSlot* slot = ref.get();
        if (!slot || !slot->draggable() || slot->zoomProgress <= 0.f)
            continue;
        if (!best || slot->zoomProgress >= best->zoomProgress)
            best = slot;
    }
    if (best) {
        // After the pointer moved on to another card, a card still growing cannot be dragged yet.
        if (!firstZoomIn && best->zoomedIn && best->zoomProgress < 1.f)
            return nullptr;
        return best->draggable();
    }
    // No slot shows any zoom progress here. Without a current zoom the card under the pointer is
    // taken; with one, it can be dragged only if it is the first zoom.
    if (!zoomInDraggable)
        return getZoomInDraggable(pointer);
    return firstZoomIn ? zoomInDraggable : nullptr;
}

// Leaves the zoom fields untouched when the slot is empty, its card is being dragged, or the card
// has zooming disabled. The caller has already zoomed the old slot out, so nothing is zoomed then.
void PlayerHand::checkZoomIn(PlayerHandSlot* slot) {
    if (!slot || slot->gameObject().childCount() == 0)
        return;
    IDraggable* d = slot->draggable();
    CardBattleRefs* view = d ? d->cardObject() : nullptr;
    if (!d || beingDragged(d) || !view || view->disableZoom)
        return;
    if (BattleTutorialHooks::isActive())
        if (auto& hook = UiHooks::current().onUIAction)
            hook();
    zoomInSlot = slot;
    zoomInDraggable = d;
    zoomInCard = view;
    // The last sibling is drawn on top, so the enlarged card covers its neighbours;
    // zoomOutCurrentZone gives the slot its place back.
    slot->gameObject().setAsLastSibling();
    slot->shortZoomIn(view);
}

// Answers false when nothing was zoomed, and resetZoom then leaves the sibling order alone.
// zoomInCard is not cleared, so it counts only while zoomInSlot is set; its readers check both.
bool PlayerHand::zoomOutCurrentZone() {
    PlayerHandSlot* slot = zoomInSlot.get();
    if (!slot)
        return false;
    for (std::size_t i = 0; i < slots.size(); ++i)
        if (slots[i].get() == slot) {
            slot->gameObject().setSiblingIndex(static_cast<int>(i) + 1);
            break;
        }
    CardBattleRefs* card = zoomInCard.get();
    // When the zoom ends because a drag begins, the card is left out of the zoom-out and only the
    // slot goes back.
    const bool startingDrag = card && card->iDraggable && beingDragged(card->iDraggable);
    if (card && !startingDrag && !slot->zoomedIn)
        card->moveCardContentUp(true);
    if (slot->zoomedIn)
        slot->shortZoomOut(startingDrag, startingDrag ? nullptr : card);
    zoomInSlot = nullptr;
    zoomInDraggable = nullptr;
    firstZoomIn = false;
    hideAbilityDetails();
    return true;
}

void PlayerHand::showMouseOverZone(engine::Vector2 pointer) {
    pointerInside = true;
    PlayerHandSlot* slot = getMouseOverZone(pointer);
    // With no slot under the pointer the current zoom stays; onPointerExit or resetZoom ends it.
    // The old slot must be zoomed out first, as checkZoomIn overwrites the fields that name it.
    if (slot && slot != zoomInSlot.get()) {
        zoomOutCurrentZone();
        checkZoomIn(slot);
    }
    AbilitiesZoomController* details = abilitiesZoomController.get();
    if (!zoomInSlot)
        hideAbilityDetails();
    else if (!details || !details->gameObject().activeSelf())
        showAbilityDetails();
}

void PlayerHand::showAbilityDetails() {
    AbilitiesZoomController* details = abilitiesZoomController.get();
    CardBattleRefs* card = zoomInCard.get();
    PlayerHandSlot* slot = zoomInSlot.get();
    engine::GameObject* ref = zoomInRef.get();
    if (!details || !card || !slot || !ref)
        return;
    const engine::GameObject* parent = details->gameObject().parent();
    const engine::Vector3 world = ref->transform().position();
    // The height comes from the zoom reference, converted from world space into the space of the
    // panel's parent. The x comes from the cell, so the boxes follow the card along the row.
    const engine::Vector3 p = parent ? parent->transform().inverseTransformPoint(world) : world;
    const HandSlotContainer* cell = slot->container.get();
    const float x = cell ? cell->gameObject().transform().localPosition().x : p.x;
    const engine::RectTransform* rect = slot->gameObject().rectTransform();
    const float width = rect ? rect->sizeDelta().x * PlayerHandSlot::HAND_ZOOM_SCALE : 0.f;
    // The instance, not its definition: abilities given in the battle get their boxes too.
    details->show(width, {x, p.y + ABILITY_DETAILS_RISE, p.z}, card->cardInstance,
                  getAbilitiesZoomArrangement(), false);
}

// Places the boxes on the side with more room. On a wide screen with 5 cells, indexes 0 and 1 give
// 0 and 0.2, below 0.3, so the boxes go right; 2 and 3 give 0.4 and 0.6 and are mixed; 4 gives
// 0.8, at least 0.7, and goes left. The early return for few cells also keeps the division from
// meeting a count of 0.
AbilitiesZoomContentArrangement PlayerHand::getAbilitiesZoomArrangement() const {
    const PlayerHandSlot* slot = zoomInSlot.get();
    const HandSlotContainer* cell = slot ? slot->container.get() : nullptr;
    const int index = cell ? visibleIndexOf(*cell) : -1;
    const int count = static_cast<int>(visibleContainers.size());
    const bool wide = MenuResolutionTools::isIn16_9();
    if (count < (wide ? 3 : 1))
        return AbilitiesZoomContentArrangement::MIXED;
    const float edge = wide ? 0.3f : 0.4f;
    const float r = static_cast<float>(index) / static_cast<float>(count);
    if (r < edge)
        return AbilitiesZoomContentArrangement::ALL_RIGHT;
    if (r >= 1.f - edge)
        return AbilitiesZoomContentArrangement::ALL_LEFT;
    return AbilitiesZoomContentArrangement::MIXED;
}

void PlayerHand::hideAbilityDetails() {
    if (AbilitiesZoomController* details = abilitiesZoomController.get())
        if (details->gameObject().activeSelf())
            details->fadeOut();
}

PlayerHandSlot* PlayerHand::getSlot(const BattleDropZone* zone) const {
    for (const auto& ref : slots)
        if (PlayerHandSlot* slot = ref.get(); slot && slot->dropZone.get() == zone)
            return slot;
    return nullptr;
}

// Acts only if the discarded object is the zoomed card. It is put back to normal size at its cell
// before the zoom is reset.
void PlayerHand::willFakeDiscard(const engine::GameObject* discardObject) {
    PlayerHandSlot* slot = zoomInSlot.get();
    CardBattleRefs* card = zoomInCard.get();
    if (!slot || !card || &card->gameObject() != discardObject)
        return;
    card->transform().setLocalScale({1.f, 1.f, 1.f});
    if (const HandSlotContainer* cell = slot->container.get())
        card->transform().setPosition(cell->gameObject().transform().position());
    resetZoom();
}

// Compares ids rather than pointers, so another instance object of the same card matches as well.
void PlayerHand::stopZoomingCard(const CardInstance& card) {
    const CardBattleRefs* zoomed = zoomInCard.get();
    if (zoomInSlot && zoomed && zoomed->cardInstance && zoomed->cardInstance->id == card.id)
        resetZoom();
}

void PlayerHand::resetZoom() {
    if (zoomOutCurrentZone())
        resetSiblingIndexes();
    hideAbilityDetails();
    // Must come last: zoomOutCurrentZone sets this flag to false, which would make the next zoom
    // count as a move from another card.
    firstZoomIn = true;
}

// Numbers the slots in hand order from 0. A slot still zoomed in is passed over and uses up no
// number.
void PlayerHand::resetSiblingIndexes() {
    int index = 0;
    for (const auto& ref : slots)
        if (PlayerHandSlot* slot = ref.get(); slot && !slot->zoomedIn)
            slot->gameObject().setSiblingIndex(index++);
}

void PlayerHand::onPointerExit() {
    pointerInside = false;
    firstZoomIn = true;
    slotToIgnoreZoom = nullptr;
    resetZoom();
}

// Lays this object over the hand by copying its position and size; later changes of the hand are
// not followed. Without a rectTransform of its own it uses its game object.
void PlayerHandZoomContent::start() {
    if (!rectTransform)
        rectTransform = &gameObject();
    engine::GameObject* own = rectTransform.get();
    engine::GameObject* hand = handRectTransform.get();
    if (!own || !hand)
        return;
    own->transform().setPosition(hand->transform().position());
    if (engine::RectTransform* from = hand->rectTransform())
        own->ensureRectTransform().setSizeDelta(from->sizeDelta());
}

}  // namespace qm
