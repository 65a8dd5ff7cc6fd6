#pragma once
// A card gained by a side: its gain action goes first on the pending actions.
#include <string>

#include "battle/flow/battle_command.h"
#include "battle/rules/context/ability_actions.h"

namespace qm {

class GameUser;

class GainCardCommand : public BattleCommand {
  public:
    GainCardCommand(BattleFlowContext& controller, GameUser* gameUser, CardSlotPtr sourceSlot,
                    AbilityInstancePtr abilityInstance, std::string cardId,
                    GainCardSourceLocation location);

    void Execute() override;
    std::string ToString() const override;

    GameUser* gameUser;
    CardSlotPtr sourceSlot;
    AbilityInstancePtr abilityInstance;
    std::string cardId;
    GainCardSourceLocation location;
};

}  // namespace qm
