/*
 * Moves a battle object through a drag: beginDrag lifts it under the drag parent, onDragCard
 * follows the pointer, and onEndDrag either returns it or leaves it in place. lastParent and the
 * saved anchors carry what is needed to undo the lift. The link with a drop zone is held on both
 * sides, here as zone_ and there as draggable, so SetNewZone and DettachFromPreviousZone update
 * the two together.
 */
#include "battle/view/battle_draggable.h"

#include "battle/flow/tutorial_hooks.h"
#include "battle/flow/view/battle_view_layer.h"
#include "battle/rules/state/card_instance.h"
#include "battle/view/battle_drop_zone.h"
#include "battle/view/battle_hud_widgets.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/transform.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/canvas_system.h"
#include "ui/card_battle_refs.h"
#include "ui/ui_hooks.h"

namespace qm {

DropZone* BattleDraggable::currentZone() const {
    return zone_.get();
}

void BattleDraggable::setZone(BattleDropZone* zone) {
    zone_ = zone;
}

void BattleDraggable::DettachFromPreviousZone() {
    if (BattleDropZone* zone = zone_.get()) {
        // The zone may already hold another object; clearing it then would drop that one's link.
        if (zone->draggable.get() == this)
            zone->clearObject();
    }
    zone_ = {};
}

void BattleDraggable::setDragAllowed(bool allowed, std::optional<std::string> reason) {
    allowed_ = allowed;
    reason_ = std::move(reason);
}

bool BattleDraggable::validates(const BattleDropZone& zone) const {
    // Calling an empty std::function throws, so it is tested first and a missing validation counts
    // as a refusal.
    return dragValidationCallBack && dragValidationCallBack(zone);
}

void BattleDraggable::setBlocksRaycasts(bool blocks) {
    if (auto* group = gameObject().getComponent<engine::CanvasGroup>())
        group->blocksRaycasts = blocks;
}

void BattleDraggable::beginDrag(BattleScreen&) {
    dragging = true;
    // While carried, the object must not catch the pointer's raycasts itself; resetDrag turns this
    // back on.
    setBlocksRaycasts(false);
    // Has to be read before SetDragParent, which would otherwise make the drag parent the place to
    // return to.
    lastParent = gameObject().parent();
    SetDragParent(&gameObject());
    transform().setLocalScale(dragScale);
    if (CardBattleRefs* view = card.get()) {
        view->replaceAssetsForSize(CardSize::SMALL);
        view->moveCardContentDown(false);
    }
    if (BattleDropZone* zone = zone_.get())
        zone->beganDraggingCard();
    if (dragBeganCallback)
        dragBeganCallback();
    if (BattleTutorialHooks::isActive())
        if (auto& hook = UiHooks::current().onUIAction)
            hook();
}

void BattleDraggable::SetDragParent(engine::GameObject* element) {
    engine::GameObject* parent = dragParent.get();
    if (!element || !parent)
        return;
    element->setParent(parent, false);
    element->setAsLastSibling();
    element->transform().setLocalScale(dragScale);
    element->transform().setLocalRotationZ(0.f);
    CardBattleRefs::setBattleViewLayer(element, BattleViewLayer::DRAG_PANEL);
    if (DisableStretch) {
        engine::RectTransform& rect = element->ensureRectTransform();
        lastAnchorMin = rect.anchorMin();
        lastAnchorMax = rect.anchorMax();
        lastSizeDelta = rect.sizeDelta();
        // The laid-out size is measured while the old anchors still apply, then set again once
        // both anchors sit at the centre, so the object keeps its size under a parent of another
        // size.
        const engine::Vector2 size = rect.rect().size();
        rect.setAnchorMin(halfVector);
        rect.setAnchorMax(halfVector);
        rect.setSizeDelta(size);
        anchorChanged = true;
    }
}

void BattleDraggable::onDragCard(engine::Vector2 pointer) {
    if (!allowed_ || !dragging)
        return;
    engine::GameObject* parent = gameObject().parent();
    engine::Vector2 local;
    // The pointer is converted into the current parent's space because the position set is local
    // to it; if the conversion fails, the object stays where it was.
    if (parent && engine::Engine::current().canvases().screenToLocal(*parent, pointer, local))
        transform().setLocalPosition({local.x, local.y, 0.f});
}

void BattleDraggable::onEndDrag(bool cardPlayed) {
    if (!dragging)
        return;
    // An unplayed drag goes home. A played card only gets its drag state reset, while a played
    // DraggableEquipment, which answers true here, goes home as well.
    if (!cardPlayed || callFinishDraggingIfCardPlayed())
        finishDragging();
    else
        resetDrag();
}

void BattleDraggable::resetDrag() {
    dragging = false;
    setBlocksRaycasts(true);
}

void BattleDraggable::finishDragging() {
    resetDrag();
    // DropObject empties lastParent, so an object already placed in a zone is not parented again
    // here.
    if (engine::GameObject* parent = lastParent.get()) {
        gameObject().setParent(parent, true);
        transform().setLocalPosition({0.f, 0.f, 0.f});
        transform().setLocalRotationZ(0.f);
    }
    if (BattleDropZone* zone = zone_.get()) {
        transform().setLocalScale(zone->DroppedScale);
        gameObject().setAsLastSibling();
        CardBattleRefs::setBattleViewLayer(&gameObject(), zone->layer);
    }
    ZoneAwareness();
}

// Undoes the anchor change of SetDragParent. Both finishDragging and DropObject call it, and the
// flag makes the later call do nothing.
void BattleDraggable::ZoneAwareness() {
    if (!anchorChanged)
        return;
    engine::RectTransform& rect = gameObject().ensureRectTransform();
    rect.setAnchorMin(lastAnchorMin);
    rect.setAnchorMax(lastAnchorMax);
    // The size set for the drag goes with the anchors it was set for.
    rect.setSizeDelta(lastSizeDelta);
    transform().setLocalPosition({0.f, 0.f, 0.f});
    anchorChanged = false;
}

void BattleDraggable::SetNewZone(BattleDropZone& zone) {
    lastParent = &zone.gameObject();
    transform().setLocalScale(zone.DroppedScale);
    // Detaching comes before zone_ is set because it empties zone_. When the zone is the one
    // already held, detaching also empties its draggable, and the check below puts this object
    // back; another occupant is left alone.
    DettachFromPreviousZone();
    zone_ = &zone;
    if (!zone.draggable)
        zone.draggable = this;
}

void BattleDraggable::moveCardContentUp(bool animated) {
    if (CardBattleRefs* view = card.get())
        view->moveCardContentUp(animated);
}

void BattleDraggable::moveCardContentDown(bool animated) {
    if (CardBattleRefs* view = card.get())
        view->moveCardContentDown(animated);
}

// Decided by the type of the zone it belongs to, not by bloodAbilityObject, so without a zone the
// answer is false.
bool BattleDraggable::isBloodAbility() const {
    const BattleDropZone* zone = zone_.get();
    return zone && zone->DropType == ZoneType::AbilitySlot;
}

bool BattleDraggable::isAlly() const {
    const CardBattleRefs* view = card.get();
    return view && view->cardInstance && view->cardInstance->isAlly();
}

bool BattleDraggable::hasConsume() const {
    const CardBattleRefs* view = card.get();
    return view && view->cardInstance && view->cardInstance->hasConsume();
}

std::string BattleDraggable::getLogName() const {
    if (const BattleBloodAbility* ability = bloodAbilityObject.get())
        return ability->getLogName();
    const CardBattleRefs* view = card.get();
    if (view && view->cardInstance && view->cardInstance->card)
        return view->cardInstance->card->name;
    return "<null>";
}

// zone_ and lastParent are left as they were, so finishDragging still takes the ability back to
// its own place.
void DraggableEquipment::SetNewZone(BattleDropZone& zone) {
    TargetZone = &zone;
}

void DraggableEquipment::SetDragParent(engine::GameObject* element) {
    if (!element)
        return;
    // The fader replaces dragParent on each drag; without one, the dragParent already set is used.
    if (fader)
        dragParent = fader;
    BattleDraggable::SetDragParent(element);
}

}  // namespace qm
