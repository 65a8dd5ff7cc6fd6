/*
 * Shows an enlarged card next to a deck row, by hover or by long tap. Hover either starts a
 * delayed task or goes straight to showZoomCard, and the long tap has a task of its own; the paths
 * meet in showZoomCard, which builds the zoom on first use and later just switches it back on.
 * Leaving the row cancels the pending hover and hides the zoom. The time of the last hide is
 * static, so the rows share it, and ZoomCardOnDeck fills the zoom with the card and its keyword
 * panel.
 */
#include "collection/view/deck_editor/card_deck_rollover.h"

#include "collection/view/deck_editor/drag_layer_collection_ui.h"
#include "core/content/card.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/time.h"
#include "engine/transform.h"
#include "platform/device_info.h"
#include "ui/abilities_zoom_content_arrangement.h"
#include "ui/abilities_zoom_controller.h"
#include "ui/card_battle_refs.h"
#include "ui/card_factory.h"

namespace qm {

void ZoomCardOnDeck::init(const std::shared_ptr<Card>& card) {
    CardFactory* factory = CardFactory::instance();
    if (!factory || !card)
        return;
    CardBattleRefs* view = factory->instantiateBattleCardLarge(card, &gameObject());
    if (!view)
        return;
    engine::GameObject& object = view->gameObject();
    object.setActive(true);
    object.transform().setLocalScale({1.f, 1.f, 1.f});
    object.transform().setPosition(transform().position());
    _card = engine::Ref<engine::GameObject>(&object);
    if (card->getKeywords().empty())
        return;
    engine::GameObject* panel =
        engine::Engine::current().instantiate(_abilitiesZoomTemplate, &gameObject());
    auto* abilities = panel ? panel->getComponent<AbilitiesZoomController>() : nullptr;
    if (!abilities)
        return;
    _abilities = engine::Ref<engine::GameObject>(panel);
    abilities->show(&object, object.transform().localPosition() + KEYWORDS_OFFSET, card,
                    AbilitiesZoomContentArrangement::ALL_LEFT, false);
}

void CardDeckRollover::onPointerEnter(engine::PointerEventData&) {
    if (DragLayerCollectionUI* layer = DragLayerCollectionUI::instance();
        layer && layer->isDragging())
        return;
    const double now = engine::Time::time();
    // With a zoom hidden at 10.0, entering a row at 10.5 shows at once and at 11.0 waits. The
    // start value of -1.0e9 makes the first hover wait.
    if (now - _timeLasZoomOut < FOLLOW_WINDOW && !platform::Device::info().isMobile()) {
        showZoomCard();
        return;
    }
    _zoomTask.stop();
    _zoomTask = startTask(showZoomCardDelayed());
}

engine::Task CardDeckRollover::showZoomCardDelayed() {
    _isZooming = true;
    co_await engine::seconds(ZOOM_DELAY);
    showZoomCard();
}

void CardDeckRollover::showZoomCard() {
    _isZooming = true;
    engine::GameObject* zoom = _zoomedCard.get();
    if (!zoom) {
        DragLayerCollectionUI* layer = DragLayerCollectionUI::instance();
        zoom = layer ? engine::Engine::current().instantiate(zoomCardToInstance,
                                                             &layer->gameObject())
                     : nullptr;
        if (!zoom)
            return;
        zoom->transform().setLocalScale({1.f, 1.f, 1.f});
        // Beside the row, at the layer's height centre: our canvas's world origin is the screen's
        // corner, not its centre.
        const engine::Vector3 offset =
            transform().transformPoint(ZOOM_OFFSET) - transform().transformPoint({});
        // Subtracting the transformed origin left the offset without the row's position but with
        // its scale: at a world scale of 0.5, -450 becomes -225.
        const engine::Vector3 centre = layer->gameObject().transform().position();
        float x = transform().position().x + offset.x;
        // A bar at the screen's left edge would put the zoom off the screen: it goes the
        // same way to the right of the row instead.
        if (const engine::RectTransform* area = layer->gameObject().rectTransform()) {
            engine::Vector3 corners[4];
            area->getWorldCorners(corners);
            // For an unscaled row at x 200 and a left edge at 0, 200 - 450 = -250 is outside, so x
            // becomes 650.
            if (x < corners[0].x)
                x = transform().position().x - offset.x;
        }
        zoom->transform().setPosition({x, centre.y + offset.y, offset.z});
        _zoomedCard = engine::Ref<engine::GameObject>(zoom);
        // The content is filled just once, on creation, so _userCard must be set before the first
        // zoom.
        if (auto* content = zoom->getComponent<ZoomCardOnDeck>())
            content->init(_userCard);
    }
    zoom->setActive(true);
}

void CardDeckRollover::stopShowingZoomCard() {
    _zoomTask.stop();
    // Only a zoom that showed counts as the last zoom-out: a pointer merely passing over a
    // row keeps the next row waiting.
    engine::GameObject* zoom = _zoomedCard.get();
    // _isZooming is already true during the delay, so activeSelf is what tells a visible zoom from
    // a pending one; it must be read before the zoom is switched off.
    if (_isZooming && zoom && zoom->activeSelf())
        _timeLasZoomOut = engine::Time::time();
    if (zoom)
        zoom->setActive(false);
    _isZooming = false;
}

void CardDeckRollover::onPointerExit(engine::PointerEventData&) {
    stopShowingZoomCard();
}

void CardDeckRollover::onPointerDown(engine::PointerEventData&) {
    if (!platform::Device::info().isMobile())
        return;
    _longTapTask.stop();
    _longTapTask = startTask([this]() -> engine::Task {
        co_await engine::seconds(LONG_TAP);
        onLongTap();
    });
}

void CardDeckRollover::onPointerUp(engine::PointerEventData&) {
    // A release within 0.5 s cancels the long tap; a zoom already showing stays until the pointer
    // leaves the row.
    _longTapTask.stop();
}

void CardDeckRollover::onDestroy() {
    // The zoom hangs under the drag layer, not under the row, so it would outlive the row without
    // this.
    if (engine::GameObject* zoom = _zoomedCard.get())
        engine::Object::destroy(zoom);
}

}  // namespace qm
