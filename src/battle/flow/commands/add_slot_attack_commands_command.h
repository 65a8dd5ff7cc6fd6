#pragma once
// The commands of one card's attack from its field slot: the queueing step, the set-up of the
// attack fields the BEFORE_ATTACK and BEFORE_DEFENSE targets read, and the start of the attack.
#include <cstdint>
#include <optional>
#include <string>

#include "battle/flow/battle_command.h"
#include "battle/rules/state/card_slot.h"

namespace qm {

class GameInstance;

// Queues the slot attack commands at the head when the slot's card can attack now.
class AddSlotAttackCommandsCommand : public BattleCommand {
  public:
    AddSlotAttackCommandsCommand(BattleFlowContext& battleController, GameInstance* gameInstance,
                                 CardSlotPtr attackerSlot, CardSlotPtr defenderSlot,
                                 bool freeAttack);

    // The effect played on the attacker's card view when the command runs.
    void playEffectOnExecute(std::string effectPath) { this->effectPath = std::move(effectPath); }

    void Execute() override;
    std::string ToString() const override;

    CardSlotPtr attackerSlot;
    CardSlotPtr defenderSlot;  // none: the rules choose
    bool freeAttack = false;
    std::optional<std::string> effectPath;
};

// Points the attacker and the defender at each other before the pre-attack triggers run.
class SetupSlotAttackCommand : public BattleCommand {
  public:
    SetupSlotAttackCommand(BattleFlowContext& battleController, GameInstance* gameInstance,
                           CardSlotPtr attackerSlot, CardSlotPtr defenderSlot);

    void Execute() override;
    std::string ToString() const override;

    CardSlotPtr attackerSlot;
    CardSlotPtr defenderSlot;
};

// Queues the attack of the card now standing in the attacker's slot against the fixed defender
// slot.
class RunSlotAttackCommand : public BattleCommand {
  public:
    RunSlotAttackCommand(BattleFlowContext& battleController, GameInstance* gameInstance,
                         std::int32_t attackerSlotIndex, CardSlotPtr defenderSlot,
                         std::int32_t attackCount, bool freeAttack);

    void Execute() override;
    std::string ToString() const override;

    std::int32_t slotIndex = 0;  // never below 0
    CardSlotPtr defenderSlot;
    std::int32_t attackCount = 0;
    bool freeAttack = false;
};

}  // namespace qm
