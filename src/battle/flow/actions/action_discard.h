#pragma once
// The discard of one hand or revealed card (`side` the target user, `slot` the card's slot). It
// only queues: the protection abilities and a shown-only discard for a protected card, otherwise
// the card's own discard abilities on a copy, the copy's way to the void and the removal.
#include <memory>

#include "battle/flow/playable_action.h"
#include "battle/rules/context/ability_actions.h"

namespace qm {

class ActionDiscard : public DiscardCardAction, public PlayableAction {
  public:
    explicit ActionDiscard(BattleFlowContext* controller);
    ActionDiscard(BattleFlowContext* controller, GameUser* targetUser, CardSlotPtr cardSlot,
                  AbilityInstancePtr ability);

    void Execute() override;
    std::string ToString() const override { return "ActionDiscard"; }
};

// Shows a protected card being discarded without changing the state.
class ActionFakeDiscard : public BattleAction,
                          public PlayableAction,
                          public std::enable_shared_from_this<ActionFakeDiscard> {
  public:
    ActionFakeDiscard(BattleFlowContext* controller, GameUser* targetUser, CardSlotPtr cardSlot,
                      AbilityInstancePtr ability);

    GameUser* targetUser = nullptr;
    CardSlotPtr cardSlot;
    AbilityInstancePtr abilityInstance;

    bool IsDataUpdater() const override { return false; }
    void Execute() override;
    std::string ToString() const override { return "ActionFakeDiscard"; }
};

// The playing discard for the carrier's source: a slot, the pile or the void.
std::shared_ptr<DiscardCardAction> makeDiscardAction(DiscardCardAction::From from,
                                                     BattleFlowContext& controller);

}  // namespace qm
