/*
 * Creates the details panel of a zoom view, leads every way of closing to onClickClose, and sorts
 * the view's canvas for battle. The panel made in awake is what setupCardDetails fills and
 * showCardDetails fades in, so those calls belong after awake, in that order; without a panel both
 * do nothing. References and hooks that may be unset are tested before use, so a view can run
 * without them.
 */
#include "ui/zoom_controller.h"

#include "battle/flow/battle_settings.h"
#include "battle/flow/view/battle_view_layer.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "ui/abilities_zoom_controller.h"
#include "ui/cards_zoom_factory.h"
#include "ui/ui_hooks.h"

namespace qm {

void ZoomController::awake() {
    // An empty name gives a zoom without details.
    if (abilitiesZoomTemplate.empty())
        return;
    auto& hook = UiHooks::current().instantiateTemplate;
    // An unset hook and a hook that returns null end the same way: the view stays without a panel.
    engine::GameObject* panel = hook ? hook(abilitiesZoomTemplate, &gameObject()) : nullptr;
    if (!panel)
        return;
    panel->transform().setLocalPosition({0.f, 0.f, 0.f});
    panel->transform().setLocalScale(engine::Vector3::one());
    abilitiesZoomController = panel->getComponent<AbilitiesZoomController>();
    // The card zoom's panel takes the pointer over its boxes, so that its columns scroll under
    // the wheel and the finger; the zoom's own canvas takes none (a zoom in the hand must leave
    // the board its rays), so the panel has its own canvas and raycaster.
    if (auto* group = panel->getComponent<engine::CanvasGroup>())
        group->blocksRaycasts = true;
    // A template that brings its own canvas or raycaster keeps it; otherwise one is added.
    panel->getOrAddComponent<engine::Canvas>();
    panel->getOrAddComponent<engine::GraphicRaycaster>();
}

engine::Canvas* ZoomController::getCanvas() {
    // Looked up on first need and kept. The result is null when the object has no canvas, so
    // callers have to test it.
    if (!canvas)
        canvas = gameObject().getComponent<engine::Canvas>();
    return canvas.get();
}

void ZoomController::setupDestroyOnClick(engine::GameObject& cardZoom) {
    auto& hooks = UiHooks::current();
    // Without this hook only the clicks close the view.
    if (hooks.registerKeyListener) {
        hooks.registerKeyListener(&gameObject(), engine::KeyCode::Escape,
                                  [this](engine::KeyCode k) { onEscapeKeyPressed(k); });
        hooks.registerKeyListener(&gameObject(), engine::KeyCode::Return,
                                  [this](engine::KeyCode k) { onEnterKeyPressed(k); });
    }
    engine::Button* cardButton = cardZoom.getComponent<engine::Button>();
    // An existing button loses its listeners, so that a click on the zoomed card closes the view
    // and does not also trigger the card's former action.
    if (cardButton)
        cardButton->onClick.removeAllListeners();
    else
        cardButton = cardZoom.addComponent<engine::Button>();
    cardButton->onClick.addListener([this] { onClickClose(); });
    // Optional, and unlike the card's button it keeps the listeners it has.
    if (engine::Button* full = fullScreenButton.get())
        full->onClick.addListener([this] { onClickClose(); });
}

void ZoomController::onClickClose() {
    // With no sound hook the view closes silently.
    if (auto& hook = UiHooks::current().playSfx)
        hook("ui_gen_unzoom", "BATTLEFIELD");
    engine::Object::destroy(&gameObject());
}

void ZoomController::setupCardDetails(engine::GameObject& cardRectTransform,
                                      const ZoomOption& options) {
    AbilitiesZoomController* panel = abilitiesZoomController.get();
    if (!panel)
        return;
    const engine::RectTransform* rect = cardRectTransform.rectTransform();
    // An object without a rect counts as width 0.
    const float width = rect ? rect->rect().width : 0.f;
    // An instance takes precedence over the plain card when the options carry both.
    if (options.cardInstance)
        panel->show(width, {0.f, 0.f, 0.f}, options.cardInstance, true);
    else
        panel->show(width, {0.f, 0.f, 0.f}, options.card, AbilitiesZoomContentArrangement::MIXED,
                    true);
}

void ZoomController::showCardDetails() {
    if (AbilitiesZoomController* panel = abilitiesZoomController.get())
        panel->fadeIn(kDetailsFadeTime);
}

void ZoomController::setupBattleZoom(ZoomBattleView& battleView, bool useDragPanel) {
    engine::Canvas* own = getCanvas();
    if (!own)
        return;
    // The zoom joins the battle canvas's sorting layer, then takes its place by the order set
    // below. With no battle canvas it keeps its own layer.
    if (engine::Canvas* battle = battleView.battleCanvas())
        own->setSortingLayerName(battle->sortingLayerName());
    own->overrideSorting = true;
    // True puts the zoom level with the drag panel, false above it.
    own->sortingOrder = useDragPanel ? BattleViewLayer::DRAG_PANEL : BattleViewLayer::ABOVE_DRAG_PANEL;
}

}  // namespace qm
