#pragma once
// The limbo of reborn cards: a card that left its field slot while a reborn card took it waits
// there, tied to the reborn card's id, until that card leaves for good.
#include "battle/flow/playable_action.h"
#include "battle/rules/state/card_instance.h"
#include "battle/rules/state/game_user.h"

namespace qm {

class ActionAddToLimbo : public BattleAction, public PlayableAction {
  public:
    ActionAddToLimbo(BattleFlowContext* controller, CardInstancePtr originalCard,
                     CardSlotPtr cardSlot, GameUser* cardOwner);

    CardInstancePtr originalCard;
    CardSlotPtr cardSlot;
    GameUser* cardOwner;

    void Execute() override;
    std::string ToString() const override { return "ActionAddToLimbo"; }
};

// Points a limbo element at the card now reborn in the slot. The action keeps the element's
// value and finds the owner's entry again when it runs (same original card and reborn id), so a
// limbo changed in between never leaves it pointing at freed memory.
class ActionUpdateLimboElement : public BattleAction, public PlayableAction {
  public:
    ActionUpdateLimboElement(BattleFlowContext* controller, GameUser* cardOwner,
                             LimboElement limboElement, CardSlotPtr cardSlot);

    GameUser* cardOwner;
    LimboElement limboElement;
    CardSlotPtr cardSlot;

    void Execute() override;
    std::string ToString() const override { return "ActionUpdateLimboElement"; }
};

}  // namespace qm
