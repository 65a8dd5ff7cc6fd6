#pragma once
// The last level of an ability trigger: one ability instance handed to the rules engine, but only
// while its card is still in the source slot.
#include <optional>
#include <string>

#include "battle/flow/battle_command.h"
#include "battle/rules/state/ability_instance.h"
#include "battle/rules/state/card_slot.h"
#include "core/content/ability.h"

namespace qm {

class GameUser;

class RunSingleAbilityCommand : public BattleCommand {
  public:
    explicit RunSingleAbilityCommand(BattleFlowContext& battleController);
    // `cardInstanceId`: the card that held the ability when the command was built; none runs the
    // ability whatever the slot holds.
    RunSingleAbilityCommand(BattleFlowContext& battleController, ExecutionTime executionTime,
                            GameInstance* gameInstance, AbilityInstancePtr abilityInstance,
                            CardSlotPtr sourceSlot, GameUser* owner, GameUser* opponent,
                            std::optional<std::string> cardInstanceId);

    void Execute() override;
    std::string ToString() const override;

    ExecutionTime executionTime = ExecutionTime::IMMEDIATE;
    GameUser* owner = nullptr;
    GameUser* opponent = nullptr;
    AbilityInstancePtr abilityInstance;
    CardSlotPtr sourceSlot;
    std::optional<std::string> cardInstanceId;
};

}  // namespace qm
