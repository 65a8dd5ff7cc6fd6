#pragma once
// Reveals a card of a side, normally the top card of its pile, in its revealed slot, and shows it
// zoomed; the enemy's reveal is shown only when it is revealed to both players. A side reveals one
// card at a time.
#include <memory>

#include "battle/flow/card_object.h"
#include "battle/flow/playable_action.h"
#include "battle/rules/context/ability_actions.h"

namespace qm {

class ActionPeek : public AbilityAction,
                   public PlayableAction,
                   public std::enable_shared_from_this<ActionPeek> {
  public:
    // The template PEEK: Init names the side (the owner of the target slot).
    explicit ActionPeek(BattleFlowContext* controller);
    // A given card, or the top pile card when none.
    ActionPeek(BattleFlowContext* controller, GameUser* gameUser, CardInstancePtr peekCard,
               bool revealToBothPlayers);

    GameUser* gameUser = nullptr;
    bool revealToBothPlayers = false;
    CardInstancePtr peekCard;
    CardObject cardBack;
    CardObject cardView;
    bool isPlayerCard = false;
    CardObject zoomView;

    void Init(std::int32_t value, const AbilityTemplate* abilityTemplate, bool restore,
              CardSlotPtr targetSlot, GameUser* player, GameUser* enemy,
              AbilityInstancePtr ability) override;
    void Execute() override;
    void OnAnimationComplete();
    std::string ToString() const override { return "ActionPeek"; }

  private:
    void show();
};

// Ends a reveal: the card goes back onto the pile (or, for a card in the enemy's hand, into its
// hand slot), shown from its view or from a card back.
class ActionStopPeeking : public AbilityAction,
                          public PlayableAction,
                          public std::enable_shared_from_this<ActionStopPeeking> {
  public:
    // The restore of the template PEEK: Init names the acting side and the target side.
    explicit ActionStopPeeking(BattleFlowContext* controller);
    // `conjuredCard`: the card to put back is the top card of the target's pile.
    ActionStopPeeking(BattleFlowContext* controller, GameUser* targetUser, bool conjuredCard);
    ActionStopPeeking(BattleFlowContext* controller, GameUser* targetUser,
                      CardInstancePtr cardInstance);

    GameUser* gameUser = nullptr;
    GameUser* targetUser = nullptr;
    CardInstancePtr cardInstance;
    bool conjuredCard = false;
    bool cardPile = false;  // the target's pile view was found
    CardObject cardBack;
    bool isPlayerHandPeek = false;

    void Init(std::int32_t value, const AbilityTemplate* abilityTemplate, bool restore,
              CardSlotPtr targetSlot, GameUser* player, GameUser* enemy,
              AbilityInstancePtr ability) override;
    void Execute() override;
    void stopPeekingOne();
    bool tryStopPeekingCard();
    void stopPeekingCard(const CardObject& cardView);
    void stopPeekingCardBack();
    void OnAnimationComplete();
    std::string ToString() const override { return "ActionStopPeeking"; }

  private:
    // The card back's stop-peeking animation and its way back to the target's pile.
    void moveCardBackToPile();
    CardInstancePtr shownCard;  // the card being put back
};

}  // namespace qm
