#pragma once
// Replaces the card in a slot by another ally: the old card's transform abilities run, then the
// playback removes it and summons the new ally through the callback.
#include <functional>
#include <string>

#include "battle/flow/battle_command.h"
#include "battle/rules/state/card_instance.h"

namespace qm {

class GameUser;

class TransformCommand : public BattleCommand {
  public:
    TransformCommand(BattleFlowContext& controller, GameInstance* gameInstance,
                     GameUser* targetUser, CardSlotPtr targetSlot,
                     AbilityInstancePtr abilityInstance, std::function<void()> summonCallback);

    void Execute() override;
    std::string ToString() const override;

    AbilityInstancePtr abilityInstance;
    CardSlotPtr targetSlot;
    GameUser* targetUser;
    std::function<void()> summonCallback;
    // The ally to summon, as the ability named it when the command was built.
    std::string summonAlly;
};

}  // namespace qm
