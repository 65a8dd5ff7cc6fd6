#pragma once
// The battle screen's card movement and zones, as the flow asks for it: card views and card backs
// created, moved between the piles, the hand, the field and the drag panel, zoomed, dissolved and
// destroyed. Cards are named by instance id or by the CardObject the screen handed out.
// `playerSide` names the local player's side. Each operation with a callback calls it exactly
// once, also when there is nothing to animate.
#include <functional>
#include <string>
#include <vector>

#include "battle/flow/card_object.h"
#include "battle/rules/state/game_enums.h"
#include "core/content/json_enum.h"

namespace qm {

class AbilityInstance;
class CardInstance;
class CardSlot;

// The speed of a draw animation.
QM_ENUM(DrawAnimationType, NORMAL = 0, SLOW = 1, FAST = 2)

class BattleCardMotionView {
  public:
    virtual ~BattleCardMotionView() = default;

    // Whether a view shows the card of that instance id.
    virtual bool hasCardView(const std::string& cardInstanceId) const = 0;

    // The attack of the attacker's card view towards the targets' views: onHit at the moment of
    // impact, then onComplete at the end.
    virtual void StartCardAttackAnimation(const std::string& attackerId,
                                          const std::vector<std::string>& targetIds,
                                          std::function<void()> onHit,
                                          std::function<void()> onComplete) = 0;

    // Card play: summons, casts and their play animation.
    // Whether the card's view is shown on screen (not parked or hidden).
    virtual bool isCardViewOnScreen(const std::string& cardInstanceId) const = 0;
    // A face-down card for the card, from the hand slot of that hand area (or from the drag panel
    // when handSlotIndex < 0), holding the card's view and turned over; false without one.
    virtual bool showPlayCardBack(const CardInstance& card, SlotType handArea,
                                  int handSlotIndex) = 0;
    // The card's view (or its back) onto the drag panel, content moved down, layer DRAG_PANEL.
    virtual void PutCardInDragPanel(const CardInstance& card) = 0;
    // The zoom of the card's back (or view) on the drag panel.
    virtual void SetupBattleZoom(const CardInstance& card, bool cardBack, float zoomTime,
                                 std::function<void()> onComplete) = 0;
    // Takes the view out of its back onto the drag panel, keeping its place, and drops the back.
    virtual void releaseCardFromBack(const CardInstance& card) = 0;
    // Flies the card's back (or view) to the slot's place at scale 1.
    virtual void ApplyZoomIn(const CardInstance& card, const CardSlot& target, bool cardBack,
                             float zoomTime, std::function<void()> onComplete) = 0;
    // Drops the card back and the zoom copy of the play animation.
    virtual void clearPlayAnimation(const CardInstance& card) = 0;
    // Marks the ally's view in play (no highlight) and the slot's drop zone as no longer flying.
    virtual void markCardViewInPlay(const CardInstance& card, const CardSlot& slot) = 0;
    // The ally's view dropped into its field slot's drop zone on the FIELD layer.
    virtual void PlayDropMinionAnimation(const CardInstance& card, const CardSlot& slot,
                                         SlotType slotType, bool createdNewCard, bool doDrop) = 0;
    virtual void DissolveCard(const CardInstance& card) = 0;
    virtual void destroyCardView(const std::string& cardInstanceId) = 0;

    // Card moves (discards, removals, gains, copies, steals, peeks).
    // Takes the card's view out of the registry: with `destroyCard` it goes (an ally on the field
    // dissolves first), otherwise it stays on screen for the caller; false without a view.
    virtual bool ClearCardViewByInstanceId(const std::string& id, bool destroyCard) = 0;
    // Moves the card's view into the consumed-card container.
    virtual void SetCardConsumed(const std::string& cardId) = 0;
    // The first card back lying on the drag panel; none without one.
    virtual CardObject getCardBackFromDragPanel() = 0;
    // The card back shown in that slot; none without one.
    virtual CardObject GetBattleCardBack(const CardSlot& slot) = 0;
    // Takes the top card back of a side's pile view and refreshes the pile view.
    virtual CardObject drawCardBackFromPile(bool playerSide) = 0;
    virtual bool hasCardPile(bool playerSide) = 0;
    virtual void refreshCardPile(bool playerSide) = 0;
    virtual bool hasDropZone(const CardSlot& slot) = 0;
    // Parents the object to the drag panel on that layer, keeping its place on screen.
    virtual void putUnderDragPanel(const CardObject& object, int layer) = 0;
    virtual void moveCardContentDown(const CardObject& cardView) = 0;
    // A card back's animation trigger: "banish", "drawn", "turn", "peek", "stopPeeking".
    virtual void playCardBackAnimation(const CardObject& cardBack, const std::string& trigger) = 0;
    virtual void placeAt(const CardObject& object, const CardOrigin& place, float scale) = 0;
    virtual void destroyObject(const CardObject& object) = 0;
    virtual void setCardAlpha(const CardObject& cardView, float alpha) = 0;
    virtual void setZoomEnabled(const CardObject& cardView, bool enabled) = 0;
    virtual void hideEmptyHandSlots(bool playerSide) = 0;
    // The immediate discard (the banish for a banished card); calls back at its end.
    virtual void discardImmediate(const CardObject& object, const CardInstance& card,
                                  const AbilityInstance* ability,
                                  std::function<void()> onFinish) = 0;
    // The discard of a hand card's view or card back.
    virtual void discardCard(const CardObject& cardView, const CardInstance& card,
                             const AbilityInstance* ability) = 0;
    virtual void discardCardBack(const CardObject& cardBack, const CardInstance& card,
                                 const AbilityInstance* ability) = 0;
    // The shown-only discard of a protected card; calls back at its end.
    virtual void fakeDiscardCard(const CardObject& object, const CardInstance& card,
                                 const AbilityInstance* ability,
                                 std::function<void()> callback) = 0;
    // A new registered view of the card in that zone, not dropped unless asked.
    virtual CardObject GetNewCard(const CardInstance& card, SlotType slotType, int slotIndex,
                                  bool fullCard, bool doDrop) = 0;
    // Puts the view inside the card back (`replace`: the card back first takes the view's place).
    virtual void putCardInCardBack(const CardObject& cardView, const CardObject& cardBack,
                                   bool replace) = 0;
    // Grows the card in place in the fixed draw time, reporting progress 0..1.
    virtual void ZoomInCard(bool playerSide, const CardObject& cardView,
                            std::function<void()> onComplete, bool scaleByTime,
                            DrawAnimationType animationType,
                            std::function<void(float)> onUpdate) = 0;
    // The spell zoom of an object (the battle settings' spell zoom options, zoom time scaled by
    // the animation speed, drag panel as parent), held `waitTime` seconds.
    virtual void zoomCard(const CardObject& object, float waitTime,
                          std::function<void()> onComplete) = 0;
    // Moves the object to the place at the battle's animation speed.
    virtual void RunAnimation(const CardObject& object, const CardOrigin& destination,
                              std::function<void()> onComplete, float speedOverwrite,
                              float waitTime, bool resetScale) = 0;

    // Draws. A side's pile view and its void, by `playerSide` (the local player's side).
    virtual bool isVoidActivated(bool playerSide) const = 0;
    virtual bool isVoidOpened(bool playerSide) const = 0;
    // With the side's pile empty: closes the deck holder, then opens the void display.
    virtual void closeCardHolderAndOpenVoid(bool playerSide) = 0;
    // Flies the object from where it stands into the hand slot's drop zone (after 0.3 s with
    // `pause`); calls back at once when there is nothing to move.
    virtual void StartDrawCardAnimation(bool playerSide, const CardObject& card, SlotType slotType,
                                        int slotIndex, std::function<void()> onComplete,
                                        bool scaleByTime, bool pause,
                                        DrawAnimationType animationType) = 0;
    // Drops the card's view into the hand slot's drop zone.
    virtual void dropInHandSlot(const CardObject& cardView, SlotType slotType, int slotIndex) = 0;
    // Parents the object to the hand slot's drop zone, keeping its place on screen.
    virtual void parentToHandSlot(const CardObject& object, SlotType slotType, int slotIndex) = 0;
    // Parents the object to the hand slot's drop zone at unit scale and zero local position; a
    // card view also takes the hand's effects layer and moves its content up.
    virtual void settleInHandSlot(const CardObject& object, SlotType slotType, int slotIndex) = 0;
    // The card back shows its card face up.
    virtual void setCardBackTurned(const CardObject& cardBack) = 0;

    // Feedback of the player's moves.
    // A refused play undone on the view: dissolving stopped, failure animation, the hand slot it
    // was dropped back on shown at once, an ally's content moved back up, hand slot layers.
    virtual void showPlayCardFailed(const CardInstance& card) = 0;
    // Feedback of moves: the ally's view placed at the slot's drop zone; slid to it; a cast card
    // dissolved (calling back at the end); parked hidden in the drag panel; the input told that the
    // card was played with its success animation.
    virtual void placeCardViewAtDropZone(const CardInstance& card, const CardSlot& slot) = 0;
    virtual void SlideMinionToSlot(const CardInstance& card, const CardSlot& slot) = 0;
    virtual void dissolvePlayedCard(const CardInstance& card, std::function<void()> onFinish) = 0;
    virtual void parkCardView(const CardInstance& card) = 0;
    virtual void showCardPlayed(const CardInstance& card) = 0;
};

}  // namespace qm
