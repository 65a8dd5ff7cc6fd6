#pragma once
// Sends a card back to the top of its owner's pile as a fresh copy, drawn at once when the ability
// asks.
#include <string>

#include "battle/flow/battle_command.h"
#include "battle/rules/state/card_instance.h"

namespace qm {

class GameUser;

class BoomerangCommand : public BattleCommand {
  public:
    BoomerangCommand(BattleFlowContext& controller, GameInstance* gameInstance,
                     GameUser* targetUser, CardSlotPtr targetSlot,
                     AbilityInstancePtr abilityInstance);

    void Execute() override;
    std::string ToString() const override;

    AbilityInstancePtr abilityInstance;
    CardSlotPtr targetSlot;
    GameUser* targetUser;
};

}  // namespace qm
