#pragma once
// The card zoom: a large view of a card grows from the clicked card to its target over a
// darkening backdrop, with the details panel fading in near the end.
//
// Contract: every zoom makes a new zoom view (from the popup factory's templates, under the
// modal views unless a parent is given) and a new card view. The zoom-in runs as a task on the
// session object (through the hook table), so it outlives the screen that asked: one frame
// after the start, each frame moves the card by e = sin(p x pi / 2) of the way (p the elapsed
// share of ZoomTime) and darkens the backdrop to alpha 0.5 x e; the details show on the first
// frame with p > 0.9. At the end the card stands at its target, the backdrop at 0.5, then the
// optional wait, then the callback. A ZoomTime that is not a positive number puts the card at
// its target with no frame between. A card destroyed meanwhile ends the task without calling
// back. Menu zooms close on a click, Escape or Return; battle zooms never close on a click.
#include <functional>
#include <memory>
#include <string>

#include "engine/object.h"

namespace qm {

namespace engine {
class Canvas;
class GameObject;
class Component;
class TaskHandle;
}  // namespace engine
class Card;
class CardBattleRefs;
class CardInstance;
class CardInstanceChampion;
struct ZoomOption;

// What a battlefield zoom needs of the battle screen (BattleView.refs and the battle's users).
class ZoomBattleView {
  public:
    virtual ~ZoomBattleView() = default;
    // refs.fieldZoomContainer: the parent of zoomed field cards.
    virtual engine::GameObject* fieldZoomContainer() = 0;
    // BattleView.getDragPanel.
    virtual engine::GameObject* zoomDragPanel() = 0;
    // refs.canvas: the battle canvas, whose sorting layer zooms take.
    virtual engine::Canvas* battleCanvas() = 0;
    // The skinId of the player (isPlayer) or of the opponent.
    virtual std::string skinIdOf(bool isPlayer) = 0;
};

class CardsZoomFactory {
  public:
    // A click on a view with zoom: through the hook table (whose default opens the zoom below).
    static void OnCardSelected(const std::shared_ptr<Card>& card, engine::GameObject* view);

    // A card definition in the menus; returns the zoom view (none when nothing could be built).
    static engine::GameObject* OnCardSelected(const std::shared_ptr<Card>& card,
                                              engine::GameObject* selectedCard,
                                              ZoomOption* options);
    // An ally on the battlefield, and a champion.
    static engine::GameObject* OnCardSelected(ZoomBattleView& battleView,
                                              const std::shared_ptr<CardInstance>& cardInstance,
                                              engine::GameObject* selectedCard,
                                              ZoomOption* options);
    static engine::GameObject* OnChampionSelected(
        ZoomBattleView& battleView, const std::shared_ptr<CardInstanceChampion>& championCard,
        engine::GameObject* selectedCard, ZoomOption* options, bool isPlayer);
    static engine::GameObject* SetupBattleZoom(ZoomBattleView& battleView,
                                               engine::GameObject* cardZoom,
                                               engine::GameObject* selectedCard,
                                               ZoomOption* options, bool blockRaycasts,
                                               bool destroyOnclick, engine::GameObject* viewParent,
                                               std::function<void()> onZoomFinished,
                                               float deltaSize);
    static engine::GameObject* SetupZoom(engine::GameObject* cardZoom,
                                         engine::GameObject* selectedCard, ZoomOption* options,
                                         bool blockRaycasts, bool destroyOnclick,
                                         engine::GameObject* viewParent,
                                         std::function<void()> onZoomFinished, float deltaSize);
    // Started on the session object; a battle action also runs it alone (no zoom view) to move
    // a card to its target.
    static void ApplyZoomIn(engine::GameObject& zoomObject, const ZoomOption& options,
                            std::function<void()> onZoomFinished, engine::GameObject* zoomView);
    static void setupZoomOptionsForBattleCard(ZoomBattleView& battleView, ZoomOption& zoomOptions,
                                              CardBattleRefs* cardBattle,
                                              const std::shared_ptr<CardInstance>& cardInstance);
    // False without a card; true for a spell or a champion, or when an ability of the card (or
    // an ability attached to the battle card) is shown in the detail box.
    static bool hasDescriptionText(const ZoomOption& options);
};

}  // namespace qm
