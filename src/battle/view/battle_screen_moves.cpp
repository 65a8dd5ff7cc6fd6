// The card moves' placing of screen objects: card views and card backs put into card backs,
// parented to and settled in hand slots, placed, faded, lifted onto the drag panel and destroyed.
// Each call is still recorded as the headless screen records it; an object the screen does not
// know is left alone.
#include "battle/flow/view/battle_view_layer.h"
#include "battle/view/battle_draggable.h"
#include "battle/view/battle_drop_zone.h"
#include "battle/view/battle_screen.h"
#include "battle/view/battle_view_cards.h"
#include "battle/view/battle_view_references.h"
#include "battle/view/battle_view_slots.h"
#include "battle/view/battle_view_user_references.h"
#include "battle/view/board/battle_card_back.h"
#include "battle/view/board/user_hand_base.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/transform.h"
#include "ui/card_battle_refs.h"

namespace qm {

CardBattleRefs* BattleScreen::viewOf(const CardObject& object) const {
    return object.isView() && cards ? cards->GetCardViewByInstanceId(object.cardId) : nullptr;
}

HandView* BattleScreen::handHolding(const BattleDropZone& zone) const {
    BattleViewReferences* r = refs.get();
    for (const bool isPlayer : {true, false}) {
        BattleViewUserReferences* side = r ? r->getUserRefs(isPlayer) : nullptr;
        HandView* hand = side ? side->hand() : nullptr;
        if (!hand)
            continue;
        for (const BattleDropZone* z : hand->dropZones())
            if (z == &zone)
                return hand;
    }
    return nullptr;
}

void BattleScreen::putCardInCardBack(const CardObject& cardView, const CardObject& cardBack,
                                     bool replace) {
    HeadlessBattleScreen::putCardInCardBack(cardView, cardBack, replace);
    CardBattleRefs* view = viewOf(cardView);
    BattleCardBack* back = cardBacks.find(cardBack);
    if (!view || !back)
        return;
    if (replace) {
        if (BattleViewReferences* r = refs.get(); r && r->DragPanel)
            back->gameObject().setParent(r->DragPanel.get(), true);
        back->transform().setPosition(view->transform().position());
        back->transform().setLocalScale(view->transform().localScale());
    }
    // The card back carries the view from now on, face up only when turned.
    back->setCard(view);
}

void BattleScreen::dropInHandSlot(const CardObject& cardView, SlotType slotType, int slotIndex) {
    HeadlessBattleScreen::dropInHandSlot(cardView, slotType, slotIndex);
    CardBattleRefs* view = viewOf(cardView);
    BattleDropZone* zone = slots ? slots->GetDropZone(slotType, slotIndex) : nullptr;
    if (!view || !zone)
        return;
    zone->DropObject(view->gameObject());
}

void BattleScreen::parentToHandSlot(const CardObject& object, SlotType slotType, int slotIndex) {
    HeadlessBattleScreen::parentToHandSlot(object, slotType, slotIndex);
    engine::GameObject* target = objectOf(object);
    BattleDropZone* zone = slots ? slots->GetDropZone(slotType, slotIndex) : nullptr;
    if (target && zone)
        target->setParent(&zone->gameObject(), true);
}

void BattleScreen::settleInHandSlot(const CardObject& object, SlotType slotType, int slotIndex) {
    HeadlessBattleScreen::settleInHandSlot(object, slotType, slotIndex);
    engine::GameObject* target = objectOf(object);
    BattleDropZone* zone = slots ? slots->GetDropZone(slotType, slotIndex) : nullptr;
    if (!target || !zone)
        return;
    target->setParent(&zone->gameObject(), false);
    target->transform().setLocalScale({1.f, 1.f, 1.f});
    target->transform().setLocalPosition({0.f, 0.f, 0.f});
    HandView* hand = handHolding(*zone);
    if (CardBattleRefs* view = viewOf(object)) {
        if (zone->layer != 0)
            view->updateBattleViewLayer(zone->layer);
        view->moveCardContentUp(false);
    } else if (zone->layer != 0) {
        CardBattleRefs::setBattleViewLayer(target, zone->layer);
    }
    if (hand) {
        // A card that arrived late still finds its slot open.
        hand->displayImmediately(*zone);
        hand->refreshSlotLayers();
    }
}

void BattleScreen::placeAt(const CardObject& object, const CardOrigin& place, float scale) {
    HeadlessBattleScreen::placeAt(object, place, scale);
    engine::GameObject* target = objectOf(object);
    engine::GameObject* at = placeOf(place);
    if (!target || !at)
        return;
    target->transform().setPosition(at->transform().position());
    target->transform().setLocalScale({scale, scale, scale});
}

void BattleScreen::setCardAlpha(const CardObject& cardView, float alpha) {
    HeadlessBattleScreen::setCardAlpha(cardView, alpha);
    if (CardBattleRefs* view = viewOf(cardView))
        view->setComponentsAlpha(alpha);
}

void BattleScreen::setZoomEnabled(const CardObject& cardView, bool enabled) {
    HeadlessBattleScreen::setZoomEnabled(cardView, enabled);
    if (CardBattleRefs* view = viewOf(cardView))
        view->disableZoom = !enabled;
}

void BattleScreen::putUnderDragPanel(const CardObject& object, int layer) {
    HeadlessBattleScreen::putUnderDragPanel(object, layer);
    engine::GameObject* target = objectOf(object);
    BattleViewReferences* r = refs.get();
    if (!target || !r || !r->DragPanel)
        return;
    target->setParent(r->DragPanel.get(), true);
    CardBattleRefs* view = viewOf(object);
    if (!view) {
        CardBattleRefs::setBattleViewLayer(target, layer);
        return;
    }
    view->updateBattleViewLayer(layer);
    // A card shown on the drag panel (copied, stolen, peeked, discarded) draws wholly over
    // the field cards, not only its picture and icons; a later lower layer lowers it again.
    if (layer >= CardObject::DRAG_PANEL)
        view->raiseOverBoard();
}

void BattleScreen::moveCardContentDown(const CardObject& cardView) {
    HeadlessBattleScreen::moveCardContentDown(cardView);
    if (CardBattleRefs* view = viewOf(cardView))
        view->moveCardContentDown(true);
}

void BattleScreen::destroyObject(const CardObject& object) {
    HeadlessBattleScreen::destroyObject(object);
    if (object.isView()) {
        if (cards)
            cards->ClearCardViewByInstanceId(object.cardId, true);
        return;
    }
    BattleCardBack* back = cardBacks.find(object);
    if (!back)
        return;
    // A view still inside it goes with it, as any child does, and leaves the registry; one that
    // already left for its hand slot stays.
    if (CardBattleRefs* carried = back->card.get()) {
        bool inside = false;
        for (const engine::GameObject* o = carried->gameObject().parent(); o && !inside;
             o = o->parent())
            inside = o == &back->gameObject();
        if (inside && carried->cardInstance && cards)
            cards->ClearCardViewByInstanceId(carried->cardInstance->id, true);
    }
    cardBacks.remove(object);
    engine::Engine::current().destroy(&back->gameObject());
}

}  // namespace qm
