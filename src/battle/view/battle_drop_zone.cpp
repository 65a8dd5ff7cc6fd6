/*
 * Keeps a board place's occupant, background colour and highlights in step with the drag going on
 * over it. setAvailable marks the zone, onPointerEnter overrides that look while an object hovers,
 * and onPointerExit falls back to it through ResetColor. DropObject and clearObject change the
 * occupant, with BattleDraggable holding the other end of the link.
 */
#include "battle/view/battle_drop_zone.h"

#include "battle/view/battle_draggable.h"
#include "battle/view/board/hand_slot_container.h"
#include "battle/view/drop_zone_animator.h"
#include "engine/game_object.h"
#include "engine/transform.h"
#include "engine/ui/image.h"
#include "ui/card_battle_refs.h"
#include "ui/card_highlight.h"

namespace qm {

namespace {

CardHighlight* highlightOf(const BattleDraggable* d) {
    return d ? d->highlight.get() : nullptr;
}

void show(CardHighlight* h, CardHighlightColor color) {
    if (h)
        h->SetFlat(color);
}

void hide(CardHighlight* h) {
    if (h)
        h->Hide(false);
}

}  // namespace

void BattleDropZone::takeBackground() {
    if (backgroundTaken_)
        return;
    // The colour is read once, before the first tint; a later read would take a tint for the
    // original. background() comes through here too, so a zone coloured before start() still keeps
    // the right one.
    backgroundTaken_ = true;
    if (!BackgroundImage)
        BackgroundImage = gameObject().getComponent<engine::Image>();
    if (engine::Image* image = BackgroundImage.get())
        originalColor_ = image->color();
}

engine::Image* BattleDropZone::background() {
    takeBackground();
    return BackgroundImage.get();
}

void BattleDropZone::setBackground(engine::Color color) {
    if (engine::Image* image = background())
        image->setColor(color);
}

void BattleDropZone::ResetColor() {
    if (!UseValidation || !background())
        return;
    // A marked zone goes back to its marking, not to its original colour, so the hint lasts until
    // setAvailable(false).
    setBackground(available_ ? AvailableColor : originalColor_);
}

void BattleDropZone::setAvailable(BattleView*, bool available) {
    if (!UseValidation)
        return;
    available_ = available;
    if (engine::GameObject* h = highlight.get())
        h->setActive(available);
    ResetColor();
    if (CardHighlight* occupant = highlightOf(draggable.get())) {
        if (available)
            show(occupant, CardHighlightColor::VALID);
        else
            hide(occupant);
    }
}

bool BattleDropZone::onPointerEnter(BattleDraggable* dragged) {
    if (!UseValidation || !dragged)
        return false;
    CardHighlight* occupant = highlightOf(draggable.get());
    // Without a validation the colour follows occupancy alone: an empty zone or the object's own
    // zone turns ValidColor, a zone filled by another turns InvalidColor. The drop is still
    // reported as not valid.
    if (!dragged->CanValidate()) {
        const bool own = dragged->zone() == this;
        setBackground(!IsFull() || own ? ValidColor : InvalidColor);
        return false;
    }
    if (dragged->validates(*this)) {
        setBackground(ValidColor);
        show(dragged->highlight.get(), CardHighlightColor::VALID);
        show(occupant, CardHighlightColor::VALID);
        return true;
    }
    setBackground(InvalidColor);
    // An ally refused by a champion slot gets no INVALID highlight on either card; the background
    // alone shows the refusal.
    if (dragged->isAlly() && championSlot) {
        hide(dragged->highlight.get());
        hide(occupant);
    } else {
        show(dragged->highlight.get(), CardHighlightColor::INVALID);
        show(occupant, CardHighlightColor::INVALID);
    }
    return false;
}

void BattleDropZone::onPointerExit() {
    ResetColor();
    CardHighlight* occupant = highlightOf(draggable.get());
    // A highlight that is not showing stays off, so leaving the zone does not light up an
    // occupant.
    if (occupant && occupant->IsVisible()) {
        if (available_)
            show(occupant, CardHighlightColor::VALID);
        else
            hide(occupant);
    }
}

void BattleDropZone::setFlying(bool flying) {
    if (DropZoneAnimator* a = animator.get())
        a->setFlying(flying);
}

bool BattleDropZone::isFlying() const {
    const DropZoneAnimator* a = animator.get();
    return a && a->flying;
}

void BattleDropZone::DropObject(engine::GameObject& object) {
    setFlying(false);
    auto* d = object.getComponent<BattleDraggable>();
    if (d)
        draggable = d;
    object.setParent(&gameObject(), false);
    object.transform().setLocalPosition({0.f, 0.f, 0.f});
    // Layer 0 means the zone has no layer of its own, and the card view keeps the one it has.
    if (auto* view = object.getComponent<CardBattleRefs>(); view && layer != 0)
        view->updateBattleViewLayer(layer);
    // The occupant knows its zone too, so that what it shows later (a flier's look) reaches it.
    if (d) {
        d->SetNewZone(*this);
        // The base SetNewZone has just pointed lastParent at this zone. Emptying it keeps a
        // following finishDragging from parenting the object again; the anchors are then restored
        // under the new parent.
        d->lastParent = {};
        d->ZoneAwareness();
    }
}

void BattleDropZone::clearObject() {
    draggable = {};
    setFlying(false);
}

void BattleDropZone::beganDraggingCard() {
    if (DropType != ZoneType::HandSlot)
        return;
    // Climbs from the zone through its parents to the nearest container and stops there, even when
    // that container has no slot to tell.
    for (engine::GameObject* o = &gameObject(); o; o = o->parent())
        if (auto* container = o->getComponent<HandSlotContainer>()) {
            if (HandSlotBase* slot = container->slot.get())
                slot->beganDraggingCard();
            return;
        }
}

}  // namespace qm
