/*
 * Carries one drag from the marking of its targets to the drop. The start marks the legal zones
 * and runs the first step; each later step judges the place under the pointer, swaps between
 * object and arrow where the card allows it, and plays an effect on a swap. `highlightedDropZone`
 * and `moveValid` hold the last judgement between steps, and `showingArrow` says which form is in
 * use. The release passes the drop on, and cleanup takes back marks, highlights and effects,
 * returning a card that was not released.
 */
#include "battle/view/input/battle_drag_gestures.h"

#include "battle/flow/view/battle_view_layer.h"
#include "battle/view/battle_draggable.h"
#include "battle/view/battle_drop_zone.h"
#include "battle/view/battle_screen.h"
#include "battle/view/battle_view_references.h"
#include "battle/view/battle_view_user_references.h"
#include "battle/view/board/player_hand.h"
#include "battle/view/effects/battle_card_fader.h"
#include "battle/view/effects/battle_effects_manager.h"
#include "battle/view/input/battle_arrow_pointer.h"
#include "battle/view/input/battle_input_manager.h"
#include "engine/game_object.h"
#include "ui/battle_effect.h"
#include "ui/card_battle_refs.h"
#include "ui/card_highlight.h"

namespace qm {

namespace {

void showHighlight(BattleDraggable& d, CardHighlightColor color) {
    if (CardHighlight* h = d.highlight.get())
        h->SetFlat(color);
}

void hideHighlight(BattleDraggable& d) {
    if (CardHighlight* h = d.highlight.get())
        h->Hide(false);
}

}  // namespace

BattleDragDraggableGestureBase::BattleDragDraggableGestureBase(BattleScreen& view,
                                                               BattlePointerData start,
                                                               BattlePointerData current,
                                                               BattleDraggable& dragged)
    : BattleGestureBase(view, start, current), draggable(&dragged) {}

std::string BattleDragDraggableGestureBase::getLogName() const {
    const BattleDraggable* d = draggable.get();
    return named(className(), d ? d->getLogName() : std::string("<null>"));
}

// When this holds, the object never starts a drag of its own, and the step skips the swap between
// card and arrow.
bool BattleDragDraggableGestureBase::showArrowPermanently() const {
    const BattleDraggable* d = draggable.get();
    return d && d->isBloodAbility() && !d->autoTarget;
}

// Old marks and the hand's zoom are cleared before the new zones are marked. Without a draggable
// or the view references nothing starts at all.
void BattleDragDraggableGestureBase::beginDrag() {
    BattleDraggable* d = draggable.get();
    BattleViewReferences* r = refs();
    if (!d || !r)
        return;
    r->stopHighlight();
    if (BattleInputManager* input = inputManager())
        if (PlayerHand* hand = input->playerHand.get())
            hand->resetZoom();
    const std::vector<BattleDropZone*> marked = r->highlightValidSlots(*d);
    if (BattleCardFader* fader = cardFader())
        fader->showFixed(false);
    if (showArrowPermanently())
        showArrow();
    else
        d->beginDrag(*battleView);
    // Among the marked zones the occupied ones are those whose card would be consumed; an empty
    // one is just a place to land and gets no effect.
    if (d->hasConsume())
        if (BattleEffectsManager* effects = r->effectsManager.get())
            for (BattleDropZone* zone : marked)
                if (zone->IsFull()) {
                    // The name is recorded even when no effect comes back from the manager. Two
                    // occupied zones give two entries.
                    battleView->effectsPlayed.push_back(CONSUME_EFFECT);
                    if (BattleEffect* effect =
                            effects->playEffectAtPosition(nullptr, CONSUME_EFFECT, &zone->gameObject(),
                                                          false, BattleViewLayer::FIELD))
                        consumeEffects.emplace_back(effect);
                }
    // The first step runs now, so the zone under the pointer is coloured without waiting for the
    // next update.
    doDrag();
}

BattleGestureBase::Ptr BattleDragDraggableGestureBase::onUpdate() {
    doDrag();
    return self();
}

// The order matters: the place is judged first, then card and arrow are swapped, then the one in
// use is moved, and last the effect of the swap is played.
void BattleDragDraggableGestureBase::doDrag() {
    BattleDraggable* d = draggable.get();
    BattleInputManager* input = inputManager();
    if (!d || !input)
        return;
    const engine::Vector2 p = pressCurrentData.screen();
    // An auto-target card ignores the zones: only its own highlight changes, and `moveValid` is
    // left as it was.
    if (d->autoTarget) {
        showHighlight(*d, input->isValidAutoCastLocation(*d, p) ? CardHighlightColor::VALID
                                                                : CardHighlightColor::INVALID);
    } else if (BattleDropZone* zone = input->getPointerFieldDropZone(p)) {
        // The zone is asked only when the pointer enters it, and its answer is kept in `moveValid`
        // until the pointer leaves. The old zone must be left first, because that resets
        // `moveValid` and would wipe out the new answer.
        if (zone != highlightedDropZone.get()) {
            stopHighlightedDropZone();
            highlightedDropZone = zone;
            moveValid = zone->onPointerEnter(d);
        }
        // An ally over a champion's slot shows no highlight at all, instead of an invalid one.
        if (d->isAlly() && zone->championSlot)
            hideHighlight(*d);
        else
            showHighlight(*d, moveValid ? CardHighlightColor::VALID : CardHighlightColor::INVALID);
    } else {
        stopHighlightedDropZone();
        hideHighlight(*d);
    }

    const char* effect = nullptr;
    bool arrowJustShown = false;
    if (d->dragsWithArrow && !showArrowPermanently()) {
        // The test for an auto-cast place serves here as the test for having left the hand.
        // Comparing it with `showingArrow` makes the swap and its effect happen once per crossing,
        // not once per frame.
        const bool away = input->isValidAutoCastLocation(*d, p);
        BattleCardFader* fader = cardFader();
        if (away && !showingArrow) {
            showArrow();
            if (fader)
                fader->hide(true);
            effect = VANISH_EFFECT;
            arrowJustShown = true;
        } else if (!away && showingArrow) {
            hideArrow();
            if (fader)
                fader->showFixed(true);
            effect = APPEAR_EFFECT;
        }
    }
    // The arrow is aimed in every step that shows it, also when the move is not valid, since
    // `update` is evaluated as an argument before the call.
    if (showingArrow)
        if (BattleArrowPointer* arrow = input->arrowPointer.get())
            arrow->setTargetEffectVisible(moveValid, arrow->update(p));
    // In the step where the arrow appears the card still gets its pointer position, before the
    // vanish effect is placed on its object. After that the card is left alone until the arrow is
    // hidden.
    if (!showingArrow || arrowJustShown)
        d->onDragCard(p);
    if (effect) {
        // A quick return over the edge of the hand would otherwise leave the vanish effect running
        // beside the appear effect.
        stopEffect();
        CardBattleRefs* view = d->card.get();
        BattleViewReferences* r = refs();
        BattleEffectsManager* effects = r ? r->effectsManager.get() : nullptr;
        if (view && effects) {
            battleView->effectsPlayed.push_back(effect);
            // `showingArrow` already holds the new state: true means the card has just vanished,
            // so the effect plays at its position; false means it is back, so the effect plays in
            // the card.
            currentEffect = showingArrow
                                ? effects->playEffectAtPosition(nullptr, effect, &view->gameObject(),
                                                                false, BattleViewLayer::ABOVE_DRAG_PANEL)
                                : effects->playEffectInCard(nullptr, effect, view,
                                                            BattleViewLayer::ABOVE_DRAG_PANEL);
        }
    }
}

// The flag is set even without an arrow object, so that the swap in the step still alternates. The
// origin is null when a blood ability has no zone or the champion cannot be reached.
void BattleDragDraggableGestureBase::showArrow() {
    BattleDraggable* d = draggable.get();
    BattleInputManager* input = inputManager();
    BattleArrowPointer* arrow = input ? input->arrowPointer.get() : nullptr;
    showingArrow = true;
    if (!d || !arrow)
        return;
    engine::GameObject* origin = nullptr;
    if (d->isBloodAbility()) {
        if (BattleDropZone* zone = d->zone())
            origin = &zone->gameObject();
    } else if (BattleViewReferences* r = refs(); r && r->player && r->player->champion) {
        origin = &r->player->champion->gameObject();
    }
    arrow->show(origin, d->isBloodAbility() ? BattleArrowPointer::FadeMode::BY_DISTANCE
                                            : BattleArrowPointer::FadeMode::FADE_ONCE);
}

void BattleDragDraggableGestureBase::hideArrow() {
    BattleInputManager* input = inputManager();
    if (BattleArrowPointer* arrow = input ? input->arrowPointer.get() : nullptr)
        arrow->hide(true);
    showingArrow = false;
}

// Leaves the validity false and no zone remembered, so coming back to the same zone counts as a
// new entry and asks it again.
void BattleDragDraggableGestureBase::stopHighlightedDropZone() {
    moveValid = false;
    if (BattleDropZone* zone = highlightedDropZone.get())
        zone->onPointerExit();
    highlightedDropZone = nullptr;
}

void BattleDragDraggableGestureBase::stopEffect() {
    if (BattleEffect* effect = currentEffect.get())
        effect->hide();
    currentEffect = nullptr;
}

void BattleDragDraggableGestureBase::stopConsumeHighlight() {
    for (const auto& ref : consumeEffects)
        if (BattleEffect* effect = ref.get())
            effect->hide();
    consumeEffects.clear();
}

// The zone under the pointer is left while the marks still stand, and only then are all marks
// cleared.
void BattleDragDraggableGestureBase::cleanup() {
    stopHighlightedDropZone();
    BattleViewReferences* r = refs();
    if (r)
        r->stopHighlight();
    if (BattleCardFader* fader = cardFader())
        fader->hide(false);
    stopEffect();
    if (BattleDraggable* d = draggable.get())
        hideHighlight(*d);
    if (r)
        r->resetAvailableTargets();
    battleView->refreshMoves();
    stopConsumeHighlight();
}

// For a draggable that was already selected nothing is marked here; its first step comes with the
// next update.
void BattleDragDraggableGesture::onStart() {
    if (!draggableWasSelected)
        beginDrag();
}

BattleGestureBase::Ptr BattleDragDraggableGesture::onPointerUp() {
    // Set before the checks, so that cleanup does not return the card a second time once the
    // release has been handled, even when there was nothing to drop.
    draggablePlayed = true;
    BattleDraggable* d = draggable.get();
    BattleInputManager* input = inputManager();
    if (!d || !input)
        return nullptr;
    // An ability aimed with the arrow never leaves its place.
    if (d->gameObject().activeInHierarchy() && !d->dragsWithArrow && !showArrowPermanently()) {
        // The card is put under the drag panel, on that panel's layer, before the input manager
        // decides about the drop.
        engine::GameObject* panel = battleView->getDragPanel();
        if (panel) {
            d->gameObject().setParent(panel, true);
            if (CardBattleRefs* view = d->card.get())
                view->updateBattleViewLayer(BattleViewLayer::DRAG_PANEL);
        }
    }
    input->dropDraggable(*d, pressCurrentData.screen());
    return nullptr;
}

void BattleDragDraggableGesture::cleanup() {
    BattleDragDraggableGestureBase::cleanup();
    hideArrow();
    // Only a drag that ended without a release goes on from here: the card is reported as not
    // played. A blood ability is left out of that.
    if (draggablePlayed)
        return;
    BattleDraggable* d = draggable.get();
    if (d && !d->isBloodAbility())
        if (BattleInputManager* input = inputManager())
            input->onEndDraggingDraggable(d, false);
}

}  // namespace qm
