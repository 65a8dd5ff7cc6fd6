/*
 * Opens the enlarged view of a card: it builds the large card, lays it over the clicked one and
 * moves it to its target, darkening the backdrop if the options ask for it. The book, battle and
 * champion entries fill a ZoomOption and pass it to SetupZoom, which makes the zoom view and then
 * calls ApplyZoomIn; battle cards go through SetupBattleZoom, which finishes the battle set-up
 * once the view exists. The movement is a task on a host component, and it outlives these calls,
 * so it keeps its own copy of the options and holds the objects by Ref. Sounds, the modal parent,
 * the zoom view and the task host all come from UiHooks.
 */
#include "ui/cards_zoom_factory.h"

#include <cmath>
#include <numbers>

#include "battle/flow/battle_settings.h"
#include "battle/flow/view/battle_view_layer.h"
#include "battle/rules/state/ability_instance.h"
#include "battle/rules/state/card_instance.h"
#include "battle/rules/state/fighting_cards.h"
#include "core/content/card.h"
#include "core/services/logger.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/task.h"
#include "engine/time.h"
#include "engine/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "ui/card_battle_refs.h"
#include "ui/card_factory.h"
#include "ui/click_buttons.h"
#include "ui/ui_hooks.h"
#include "ui/abilities_zoom_controller.h"
#include "ui/zoom_controller.h"
#include "ui/zoomed_card.h"

namespace qm {

namespace {

void playSfx(const char* clip, const char* category) {
    if (auto& hook = UiHooks::current().playSfx)
        hook(clip, category);
}

// Null when no hook is set, so callers must be ready to go on without a parent.
engine::GameObject* modalViews() {
    auto& hook = UiHooks::current().modalViews;
    return hook ? hook() : nullptr;
}

engine::Vector3 vec(const ViewPoint& p) { return {p.x, p.y, p.z}; }

bool movesPosition(ZoomOption::ZoomType t) {
    return t == ZoomOption::ZoomType::ScaleAndPosition || t == ZoomOption::ZoomType::Position;
}
bool movesScale(ZoomOption::ZoomType t) {
    return t == ZoomOption::ZoomType::ScaleAndPosition || t == ZoomOption::ZoomType::Scale;
}

// Does nothing without a controller or when the options don't ask for a black background, so the
// task can call it in every frame without checking.
void setBackdrop(ZoomController* controller, const ZoomOption& options, float alpha) {
    if (!options.setBlackBackground || !controller)
        return;
    if (engine::Image* blocker = controller->blockerImage.get())
        blocker->setColor({0.f, 0.f, 0.f, alpha});
}

// Both anchors to the centre, the object staying where it is.
void centreAnchors(engine::GameObject& object) {
    engine::RectTransform* rect = object.rectTransform();
    if (!rect)
        return;
    // Read before the anchors change, because a rect is placed relative to its anchors and moving
    // them can shift the object. Writing the world position back undoes that shift.
    const engine::Vector3 world = object.transform().position();
    rect->setAnchorMin({0.5f, 0.5f});
    rect->setAnchorMax({0.5f, 0.5f});
    object.transform().setPosition(world);
}

// The parameters are taken by value because the coroutine goes on after its caller has returned,
// when a reference or a caller's local would be gone. Card, view, controller and canvas group are
// Refs, which must be looked up again after each suspension, since the player can close the view
// at any frame.
engine::Task zoomIn(engine::Ref<engine::GameObject> card, ZoomOption options,
                    std::function<void()> onZoomFinished, engine::Ref<engine::GameObject> view) {
    double elapsed = 0.0;
    const double duration = options.ZoomTime;
    engine::GameObject* object = card.get();
    if (!object)
        co_return;
    // The start is read once and each frame is computed from it, not from the frame before, so
    // rounding doesn't add up. From x 300 to x 10, e = 0.5 gives 300 - 290 x 0.5 = 155.
    const engine::Vector3 startScale = object->transform().localScale();
    const engine::Vector3 startPos = object->transform().localPosition();
    const engine::Vector3 zoomPos = vec(options.ZoomPos);
    const engine::Vector3 zoomScale = vec(options.ZoomScale);
    engine::Ref<engine::CanvasGroup> alpha;
    if (options.fadeIn) {
        alpha = object->getOrAddComponent<engine::CanvasGroup>();
        alpha->alpha = 0.f;
    }
    engine::Ref<ZoomController> controller(view ? view->getComponent<ZoomController>() : nullptr);
    bool detailsPending = false;
    // Only a zoom with a controller has details to prepare, and only then does the task give up a
    // frame before moving. Without one it goes straight on to the loop.
    if (ZoomController* c = controller.get()) {
        c->setupCardDetails(*object, options);
        detailsPending = true;
        co_await engine::nextFrame();
    }
    // A NaN or negative time never enters the loop: the card goes straight to its target.
    while (elapsed < duration) {
        object = card.get();
        // A card found destroyed here ends the task at once: the details, the wait and the
        // callback are all skipped.
        if (!object)
            co_return;
        elapsed += engine::Time::deltaTime();
        const double p = elapsed / duration;
        // The details appear in the last tenth of the movement, after 0.45 s of a 0.5 s zoom.
        // Clearing the flag makes this happen once, even if the controller has gone.
        if (p > 0.9 && detailsPending) {
            if (ZoomController* c = controller.get())
                c->showCardDetails();
            detailsPending = false;
        }
        // A quarter sine wave, quick at first and slowing towards the target: half the time
        // already covers 0.707 of the way.
        const auto e = static_cast<float>(std::sin(p * std::numbers::pi / 2.0));
        if (e >= 1.f)
            break;
        if (movesPosition(options.zoomType))
            object->transform().setLocalPosition(startPos + (zoomPos - startPos) * e);
        if (movesScale(options.zoomType))
            object->transform().setLocalScale(startScale + (zoomScale - startScale) * e);
        setBackdrop(controller.get(), options, 0.5f * e);
        // The fade runs at twice the pace of the movement and is capped at 1. The card is fully
        // opaque at e = 0.5, which is reached after a third of the time.
        if (engine::CanvasGroup* group = alpha.get())
            group->alpha = std::min(2.f * e, 1.f);
        co_await engine::nextFrame();
    }
    // Writes the exact targets, because the frame that breaks out of the loop has drawn nothing.
    // With four frames to a zoom the last one drawn is p = 0.75, which leaves a scale going from
    // 0.43 to 1 at 0.957.
    if ((object = card.get())) {
        if (movesPosition(options.zoomType))
            object->transform().setLocalPosition(zoomPos);
        if (movesScale(options.zoomType))
            object->transform().setLocalScale(zoomScale);
    }
    setBackdrop(controller.get(), options, 0.5f);
    if (engine::CanvasGroup* group = alpha.get())
        group->alpha = 1.f;
    // Still pending only if the loop never ran, since a loop that reaches its end has passed 0.9
    // on the way.
    if (detailsPending)
        if (ZoomController* c = controller.get())
            c->showCardDetails();
    // Delays only the callback; by now the card, the backdrop and the details are in their final
    // state.
    if (options.waitTime > 0.f)
        co_await engine::seconds(options.waitTime);
    if (onZoomFinished)
        onZoomFinished();
}

}  // namespace

// Unlike the overloads below it builds nothing itself: the hook decides what selecting a card
// does, and without a hook nothing happens.
void CardsZoomFactory::OnCardSelected(const std::shared_ptr<Card>& card, engine::GameObject* view) {
    if (auto& hook = UiHooks::current().onCardSelected)
        hook(card, view);
}

// The book zoom, which closes on a click. It returns null if the factory, the card or either view
// is missing. A caller's options are filled in place; with null a local set is used, parented to
// the modal views.
engine::GameObject* CardsZoomFactory::OnCardSelected(const std::shared_ptr<Card>& card,
                                                     engine::GameObject* selectedCard,
                                                     ZoomOption* options) {
    playSfx("ui_gen_zoom", "UI_GAME");
    ZoomOption made;
    const bool madeHere = options == nullptr;
    if (madeHere) {
        options = &made;
        if (engine::GameObject* modal = modalViews())
            made.overrideParent = &modal->transform();
    }
    CardFactory* factory = CardFactory::instance();
    if (!factory || !card) {
        Logger::error("CardsZoomFactory", "OnCardSelected");
        return nullptr;
    }
    engine::GameObject* parent =
        options->overrideParent ? &options->overrideParent->gameObject() : nullptr;
    CardBattleRefs* view = factory->instantiateBattleCardLarge(card, 1, parent);
    if (!view)
        return nullptr;
    view->gameObject().getOrAddComponent<RightClickButton>();
    options->card = card;
    options->_cardBattle = view;
    options->setBlackBackground = true;
    engine::GameObject* zoomView =
        SetupZoom(&view->gameObject(), selectedCard, options, true, true, nullptr, {}, 0.f);
    // Done only now because the zoom view didn't exist when the card was made, and SetupZoom moves
    // only battle cards under it. As a child the card is destroyed along with the view. With a
    // caller's own options the card stays under the parent they name.
    if (madeHere && zoomView)
        view->gameObject().setParent(zoomView, true);
    return zoomView;
}

engine::GameObject* CardsZoomFactory::OnCardSelected(
    ZoomBattleView& battleView, const std::shared_ptr<CardInstance>& cardInstance,
    engine::GameObject* selectedCard, ZoomOption* options) {
    playSfx("UI_card_zoom_in", "UI_GAME");
    ZoomOption made;
    if (!options)
        options = &made;
    CardFactory* factory = CardFactory::instance();
    if (!factory || !cardInstance) {
        Logger::error("CardsZoomFactory", "OnCardSelected");
        return nullptr;
    }
    engine::GameObject* parent =
        options->overrideParent ? &options->overrideParent->gameObject() : nullptr;
    CardBattleRefs* view = factory->instantiateBattleCardLarge(cardInstance, parent);
    if (!view)
        return nullptr;
    view->ClearAbilityStatus();
    // The card has been made under the caller's parent, if any. This call replaces overrideParent
    // with the battle container, which SetupZoom uses for the view before moving the card under
    // that view.
    setupZoomOptionsForBattleCard(battleView, *options, view, cardInstance);
    // The two true flags have no effect here, as SetupZoom sets both to false once the options say
    // battleZoom.
    return SetupBattleZoom(battleView, &view->gameObject(), selectedCard, options, true, true,
                           nullptr, {}, 0.f);
}

engine::GameObject* CardsZoomFactory::OnChampionSelected(
    ZoomBattleView& battleView, const std::shared_ptr<CardInstanceChampion>& championCard,
    engine::GameObject* selectedCard, ZoomOption* options, bool isPlayer) {
    playSfx("UI_card_zoom_in", "UI_GAME");
    ZoomOption made;
    if (!options)
        options = &made;
    CardFactory* factory = CardFactory::instance();
    if (!factory || !championCard) {
        Logger::error("CardsZoomFactory", "OnChampionSelected");
        return nullptr;
    }
    engine::GameObject* parent =
        options->overrideParent ? &options->overrideParent->gameObject() : nullptr;
    auto& getCosmetic = UiHooks::current().getCosmetic;
    const std::string skinId = battleView.skinIdOf(isPlayer);
    // The lookup needs both a hook and a skin id; otherwise the champion is built with a null
    // skin.
    std::shared_ptr<Cosmetic> skin =
        getCosmetic && !skinId.empty() ? getCosmetic(skinId) : nullptr;
    CardBattleRefs* view = factory->instantiateChampionLarge(championCard, parent, isPlayer, skin);
    if (!view)
        return nullptr;
    view->ClearAbilityStatus();
    setupZoomOptionsForBattleCard(battleView, *options, view, championCard);
    return SetupBattleZoom(battleView, &view->gameObject(), selectedCard, options, true, true,
                           nullptr, {}, 0.f);
}

// Overwrites the caller's values for these fields. A null instance gives no card and level 0 and
// counts as not in play.
void CardsZoomFactory::setupZoomOptionsForBattleCard(
    ZoomBattleView& battleView, ZoomOption& zoomOptions, CardBattleRefs* cardBattle,
    const std::shared_ptr<CardInstance>& cardInstance) {
    zoomOptions.cardInstance = cardInstance;
    zoomOptions.card = cardInstance ? cardInstance->card : nullptr;
    zoomOptions.level = cardInstance ? cardInstance->currentLevel : 0;
    zoomOptions._cardBattle = cardBattle;
    zoomOptions.battleZoom = true;
    const bool inPlay = cardInstance && cardInstance->inPlay;
    zoomOptions.useDragPanel = !inPlay;
    // A card in play zooms in the field's container and any other card in the drag panel, in step
    // with useDragPanel above. If the view has no such container the parent is null, and SetupZoom
    // falls back to the modal views.
    engine::GameObject* parent = inPlay ? battleView.fieldZoomContainer() : battleView.zoomDragPanel();
    zoomOptions.overrideParent = parent ? &parent->transform() : nullptr;
}

engine::GameObject* CardsZoomFactory::SetupBattleZoom(
    ZoomBattleView& battleView, engine::GameObject* cardZoom, engine::GameObject* selectedCard,
    ZoomOption* options, bool blockRaycasts, bool destroyOnclick, engine::GameObject* viewParent,
    std::function<void()> onZoomFinished, float deltaSize) {
    engine::GameObject* zoomView = SetupZoom(cardZoom, selectedCard, options, blockRaycasts,
                                             destroyOnclick, viewParent, std::move(onZoomFinished),
                                             deltaSize);
    // Must follow SetupZoom, because the controller belongs to the view made there. Null options
    // count as not using the drag panel.
    if (zoomView)
        if (auto* controller = zoomView->getComponent<ZoomController>())
            controller->setupBattleZoom(battleView, options && options->useDragPanel);
    return zoomView;
}

// Makes the zoom view, places the card at its starting point, settles who receives clicks and
// starts the movement. It returns null for a missing card, before a view is made, or when the hook
// gives no view.
engine::GameObject* CardsZoomFactory::SetupZoom(engine::GameObject* cardZoom,
                                                engine::GameObject* selectedCard,
                                                ZoomOption* options, bool blockRaycasts,
                                                bool destroyOnclick, engine::GameObject* viewParent,
                                                std::function<void()> onZoomFinished,
                                                float deltaSize) {
    ZoomOption made;
    if (!options)
        options = &made;
    // The options win over the arguments here: a battle zoom lets the pointer through and doesn't
    // close on a click, and its overrideParent replaces viewParent.
    if (options->battleZoom) {
        if (options->overrideParent)
            viewParent = &options->overrideParent->gameObject();
        blockRaycasts = false;
        destroyOnclick = false;
    }
    if (!cardZoom)
        return nullptr;
    if (!viewParent)
        viewParent = modalViews();
    auto& instantiate = UiHooks::current().instantiateZoomView;
    engine::GameObject* zoomView = instantiate ? instantiate(options->battleZoom, viewParent) : nullptr;
    if (!zoomView) {
        Logger::error("CardsZoomFactory", "SetupZoom");
        return nullptr;
    }
    // Later siblings draw on top, so a new zoom covers those already under the same parent.
    zoomView->setAsLastSibling();
    ZoomController* controller = zoomView->getComponent<ZoomController>();
    // Comes before the placing below, because the local scale set there is measured against the
    // parent. The card keeps its world position during the move.
    if (options->battleZoom)
        cardZoom->setParent(zoomView, true);
    CardBattleRefs::setBattleViewLayer(cardZoom, options->useDragPanel
                                                     ? BattleViewLayer::DRAG_PANEL
                                                     : BattleViewLayer::ABOVE_DRAG_PANEL);
    centreAnchors(*cardZoom);
    cardZoom->getOrAddComponent<ZoomedCard>();
    // The zoom grows out of the clicked card: same world position, and its local scale times
    // ScaleFactor, such as 1 x 0.43. Without a clicked card it starts from wherever it stands.
    if (selectedCard) {
        cardZoom->transform().setPosition(selectedCard->transform().position());
        cardZoom->transform().setLocalScale(selectedCard->transform().localScale() *
                                            options->ScaleFactor);
    }
    // Zero means that the card keeps its own size.
    if (deltaSize != 0.f)
        if (engine::RectTransform* rect = cardZoom->rectTransform())
            rect->setSizeDelta({deltaSize, deltaSize});
    if (destroyOnclick && controller) {
        controller->setupDestroyOnClick(*cardZoom);
    } else if (controller) {
        // Clears whatever the button already listens to, so that pressing it can't close a view
        // that isn't meant to close on a click.
        if (engine::Button* button = controller->fullScreenButton.get())
            button->onClick.removeAllListeners();
    }
    if (!blockRaycasts) {
        // The view's first child carries the backdrop image, which would otherwise catch the
        // pointer. This relies on the order of children in the zoom view.
        if (engine::GameObject* first = zoomView->child(0))
            if (auto* image = first->getComponent<engine::Image>())
                image->setEnabled(false);
        if (auto* group = cardZoom->getComponent<engine::CanvasGroup>()) {
            group->interactable = false;
            group->blocksRaycasts = false;
        }
        // Nor do the ability boxes beside it.
        AbilitiesZoomController* panel =
            controller ? controller->abilitiesZoomController.get() : nullptr;
        if (engine::CanvasGroup* group = panel ? panel->canvasGroup.get() : nullptr)
            group->blocksRaycasts = false;
    }
    // Stays last, since the task takes the card's current position and scale as the start of the
    // movement.
    ApplyZoomIn(*cardZoom, *options, std::move(onZoomFinished), zoomView);
    return zoomView;
}

// Starts the movement on the session's host component and returns without waiting for it. With no
// host it logs an error, the card stays at its starting point and the callback isn't called.
void CardsZoomFactory::ApplyZoomIn(engine::GameObject& zoomObject, const ZoomOption& options,
                                   std::function<void()> onZoomFinished,
                                   engine::GameObject* zoomView) {
    auto& hook = UiHooks::current().sessionTaskHost;
    engine::Component* host = hook ? hook() : nullptr;
    if (!host) {
        Logger::error("CardsZoomFactory", "ApplyZoomIn");
        return;
    }
    host->startTask(zoomIn(engine::Ref<engine::GameObject>(&zoomObject), options,
                           std::move(onZoomFinished), engine::Ref<engine::GameObject>(zoomView)));
}

// Spells and champions have a description whatever their abilities. Other cards need at least one
// ability that shows in the detail box, either printed on the card or, when there is a battle
// instance, attached to it. Null entries are skipped, and no card means false.
bool CardsZoomFactory::hasDescriptionText(const ZoomOption& options) {
    const Card* card = options.card.get();
    if (!card)
        return false;
    if (card->cardType == CardType::SPELL || card->cardType == CardType::CHAMPION)
        return true;
    for (const auto& ability : card->abilities)
        if (ability && ability->showInDetailBox())
            return true;
    if (options.cardInstance)
        for (const auto& attached : options.cardInstance->attachedAbilities)
            if (attached && attached->showInDetailBox())
                return true;
    return false;
}

}  // namespace qm
