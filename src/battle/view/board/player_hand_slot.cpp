/*
 * Moves a hand slot between rest and zoom through a single progress value. doZoomLerp fixes the
 * direction, sets the card's stats and rarity parts moving and starts a tween; its updates pass
 * through interpolateZoom to updateZoomProgress, which places the slot, its cell and the card
 * parts, and the tween ends in zoomInterpolationFinished. zoomingIn tells that a tween runs, in
 * either direction, while zoomedIn holds the direction. start has to run first, because it sets
 * the height the zoom rises to.
 */
#include "battle/view/board/player_hand_slot.h"

#include <algorithm>
#include <cmath>
#include <variant>

#include "battle/flow/view/battle_view_layer.h"
#include "battle/view/battle_draggable.h"
#include "battle/view/battle_drop_zone.h"
#include "core/services/logger.h"
#include "engine/anim/tween.h"
#include "engine/game_object.h"
#include "engine/transform.h"
#include "ui/card_battle_refs.h"
#include "ui/card_stats_refs.h"
#include "ui/card_rarity_refs.h"
#include "ui/card_size.h"

namespace qm {

namespace {

std::string describe(engine::Vector3 v) {
    return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) +
           ")";
}

}  // namespace

// Falls back to the slot's own position without a container, so the zoom arithmetic has a base
// point either way.
engine::Vector3 PlayerHandSlot::containerPosition() const {
    const HandSlotContainer* c = container.get();
    return c ? c->gameObject().transform().position() : gameObject().transform().position();
}

void PlayerHandSlot::start() {
    // A parent assigned beforehand is kept; otherwise the parent at this moment becomes the one a
    // zoom returns to.
    if (!originalParent)
        originalParent = gameObject().parent();
    normalScale = NORMAL_SCALE;
    zoomedScale = ZOOMED_SCALE;
    // The height is read from zoomInRef once, here, so the reference has to be in its final place
    // before this runs. Without a reference the zoomed height equals the cell's and the card grows
    // without rising.
    zoomedPosition = containerPosition();
    if (const engine::GameObject* ref = zoomInRef.get())
        zoomedPosition.y = ref->transform().position().y;
}

CardBattleRefs* PlayerHandSlot::cardView() const {
    const BattleDropZone* zone = dropZone.get();
    if (!zone)
        return nullptr;
    // Looks at direct children of the drop zone and passes over a view whose object is already
    // marked destroyed.
    for (engine::GameObject* child : zone->gameObject().children())
        if (auto* view = child->getComponent<CardBattleRefs>(); view && !child->isDestroyed())
            return view;
    return nullptr;
}

IDraggable* PlayerHandSlot::draggable() const {
    CardBattleRefs* view = cardView();
    return view ? view->iDraggable : nullptr;
}

void PlayerHandSlot::shortZoomIn(CardBattleRefs* cardRefs) {
    stopZoom();
    if (IDraggable* d = draggable())
        if (CardBattleRefs* view = d->cardObject())
            view->replaceAssetsForSize(CardSize::LARGE);
    doZoomLerp(true, cardRefs);
}

void PlayerHandSlot::shortZoomOut(bool startingDrag, CardBattleRefs* cardRefs) {
    stopZoom();
    if (!startingDrag) {
        doZoomLerp(false, cardRefs);
        return;
    }
    // Clearing the animated card first keeps the jump to 0 away from its stats and rarity parts.
    // This path bypasses zoomInterpolationFinished, so the return to originalParent is made here.
    cardToAnimate = nullptr;
    zoomedIn = false;
    updateZoomProgress(0.f);
    if (engine::GameObject* parent = originalParent.get()) {
        gameObject().setParent(parent, true);
        if (cardRefs)
            takeDropZoneLayer(*cardRefs);
    }
}

void PlayerHandSlot::beganDraggingCard() {
    // stopZoom clears zoomingIn, so the running state is saved first. A slot caught while
    // shrinking already has zoomedIn false, and without the saved flag it would stay at its
    // partial progress.
    const bool wasRunning = zoomingIn;
    stopZoom();
    if (wasRunning || zoomedIn)
        shortZoomOut(true, nullptr);
}

// Leaves zoomProgress where it stands, which lets the next doZoomLerp start from there.
void PlayerHandSlot::stopZoom() {
    if (!zoomingIn)
        return;
    engine::anim::Tweens::stop(gameObject());
    zoomingIn = false;
}

void PlayerHandSlot::updateZoomedPositionX() {
    if (zoomedIn)
        zoomedPosition.x = containerPosition().x;
}

// Chooses by zoomedIn, so the direction has to be stored before the call.
void PlayerHandSlot::setZoomParent() {
    engine::GameObject* parent = zoomedIn ? zoomInParent.get() : zoomOutParent.get();
    if (parent)
        gameObject().setParent(parent, true);
}

void PlayerHandSlot::takeDropZoneLayer(CardBattleRefs& view) const {
    if (const BattleDropZone* zone = dropZone.get())
        view.updateBattleViewLayer(zone->layer);
}

void PlayerHandSlot::doZoomLerp(bool isZoomIn, CardBattleRefs* cardRefs) {
    cardToAnimate = cardRefs;
    zoomingIn = true;
    zoomedIn = isZoomIn;
    updateZoomedPositionX();
    if (cardRefs) {
        // A zoom out changes parent and layer before the first tween step, while a zoom in leaves
        // both to interpolateZoom.
        if (!isZoomIn && cardRefs->currentLayer > BattleViewLayer::HAND_ZOOM_OUT) {
            setZoomParent();
            cardRefs->updateBattleViewLayer(BattleViewLayer::HAND_ZOOM_OUT);
        }
        calculateStatsTargetPositions();
        CardStatsRefs* stats = cardRefs->statsRefs.get();
        CardRarityRefs* rarity = cardRefs->rarityRefs.get();
        if (isZoomIn) {
            if (stats)
                stats->moveDownInDropZoneWorld(statsZoomedOutTargetWorldPos,
                                               statsZoomedInTargetWorldPos);
            if (rarity)
                rarity->moveDownInDropZone();
        } else {
            if (stats)
                stats->moveUpInDropZoneWorld(statsZoomedOutTargetWorldPos,
                                             statsZoomedInTargetWorldPos);
            if (rarity)
                rarity->moveUpInDropZone();
        }
    }
    const float target = isZoomIn ? 1.f : 0.f;
    // A reversal at progress 0.5 lasts 0.5 x 0.1 = 0.05 s; a start at the target itself gives 0.
    const float duration =
        std::max(HAND_ZOOM_DURATION_MIN, std::fabs(zoomProgress - target) * HAND_ZOOM_DURATION);
    engine::anim::TweenRequest request;
    request.time = duration;
    request.easeType = engine::anim::EaseType::easeOutCirc;
    request.updateCallback = [this](const engine::anim::Tweenable& v) {
        if (const float* f = std::get_if<float>(&v))
            interpolateZoom(*f);
    };
    request.completeCallback = [this] { zoomInterpolationFinished(); };
    engine::anim::Tweens::valueTo(gameObject(), zoomProgress, target, std::move(request));
}

void PlayerHandSlot::interpolateZoom(float value) {
    // An update arriving after stopZoom must not move the slot again.
    if (!zoomingIn)
        return;
    // Holds on the step that leaves rest: zoomProgress still has the previous value, because
    // updateZoomProgress runs after this test.
    if (value > 0.f && zoomProgress <= 0.f) {
        setZoomParent();
        if (CardBattleRefs* view = cardToAnimate.get()) {
            view->replaceAssetsForSize(CardSize::LARGE);
            view->updateBattleViewLayer(BattleViewLayer::ABOVE_DRAG_PANEL);
        }
    }
    updateZoomProgress(value);
}

void PlayerHandSlot::updateZoomProgress(float value) {
    zoomProgress = value;
    const float c = std::clamp(value, 0.f, 1.f);
    const engine::Vector3 base = containerPosition();
    engine::Transform& t = gameObject().transform();
    t.setPosition({base.x, base.y + c * (zoomedPosition.y - base.y),
                   base.z + c * (zoomedPosition.z - base.z)});
    t.setLocalScale(normalScale + (zoomedScale - normalScale) * c);
    if (HandSlotContainer* cell = container.get())
        cell->overstretch(value);
    if (CardBattleRefs* view = cardToAnimate.get()) {
        if (CardStatsRefs* stats = view->statsRefs.get())
            stats->onDropZoneLerpUpdate(value);
        if (CardRarityRefs* rarity = view->rarityRefs.get())
            rarity->onDropZoneLerpUpdate(value);
    }
}

void PlayerHandSlot::zoomInterpolationFinished() {
    zoomingIn = false;
    if (!zoomedIn)
        if (engine::GameObject* parent = originalParent.get()) {
            gameObject().setParent(parent, true);
            if (CardBattleRefs* view = cardToAnimate.get())
                takeDropZoneLayer(*view);
        }
    zoomProgress = zoomedIn ? 1.f : 0.f;
    if (CardBattleRefs* view = cardToAnimate.get()) {
        if (CardStatsRefs* stats = view->statsRefs.get())
            stats->onDropZoneLerpFinish();
        if (CardRarityRefs* rarity = view->rarityRefs.get())
            rarity->onDropZoneLerpFinish();
        cardToAnimate = nullptr;
    }
    if (!zoomedIn)
        if (IDraggable* d = draggable())
            if (CardBattleRefs* view = d->cardObject()) {
                // Local zero means the middle of the cell once the slot is back under
                // originalParent, hence after the parent change above.
                gameObject().transform().setLocalPosition({0.f, 0.f, 0.f});
                view->replaceAssetsForSize(CardSize::SMALL);
            }
}

// Measures where the stats end up in both poses by putting the slot into each, reading the world
// position and restoring the slot, all within one call. The result is kept for later zooms; a call
// without stats leaves the flag unset, so a later one can still measure.
void PlayerHandSlot::calculateStatsTargetPositions() {
    CardBattleRefs* view = cardToAnimate.get();
    CardStatsRefs* stats = view ? view->statsRefs.get() : nullptr;
    if (zoomPositionsCalculated || !stats)
        return;
    engine::Transform& t = gameObject().transform();
    const engine::Vector3 position = t.position();
    const engine::Vector3 scale = t.localScale();
    t.setLocalScale(zoomedScale);
    t.setPosition(zoomedPosition);
    stats->moveDown(false);
    statsZoomedInTargetWorldPos = stats->gameObject().transform().position();
    t.setLocalScale(normalScale);
    t.setPosition(position);
    stats->moveUp(false);
    statsZoomedOutTargetWorldPos = stats->gameObject().transform().position();
    t.setLocalScale(scale);
    zoomPositionsCalculated = true;
}

void PlayerHandSlot::printPosition(const std::string& prefix) const {
    Logger::debug(*this, "{0} position = {1}, container.position = {2}", prefix,
                  describe(gameObject().transform().position()), describe(containerPosition()));
}

}  // namespace qm
