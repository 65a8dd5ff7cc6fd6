#pragma once
// The end of a transformation: the new ally is summoned into the emptied slot and the old card
// moves on as a reborn card.
#include <functional>
#include <string>

#include "battle/flow/playable_action.h"
#include "battle/rules/state/battle_action.h"
#include "battle/rules/state/card_instance.h"

namespace qm {

class GameUser;

class ActionSummonTransformedCard : public BattleAction, public PlayableAction {
  public:
    ActionSummonTransformedCard(BattleFlowContext* controller, AbilityInstancePtr abilityInstance,
                                CardSlotPtr targetSlot, CardInstancePtr removedCard,
                                GameUser* targetUser, std::function<void()> summonCallback,
                                std::string summonAlly);

    void Execute() override;
    std::string ToString() const override { return "ActionSummonTransformedCard"; }

    CardSlotPtr targetSlot;
    CardInstancePtr removedCard;
    GameUser* targetUser;
    std::function<void()> summonCallback;
    AbilityInstancePtr abilityInstance;
    std::string summonAlly;
};

}  // namespace qm
