#pragma once
// The rules steps of a champion's equipment use (ACTIVATE_EQUIPMENT) and relic use
// (ACTIVATE_RELIC): parameters are the equipment's or relic's instance id, then its target slot.
// The user of turn's champion must hold it; a `rust` champion uses no equipment. Each failure is
// a warning and nothing else happens.
#include "battle/flow/commands/abstract_game_command.h"

namespace qm {

class ActivateEquipmentCommand : public AbstractGameCommand {
  public:
    void DoCommand(BattleController& battleController, BasicUser* player, GameInstance& instance,
                   const GameParameters* parameters) override;
};

class ActivateRelicCommand : public AbstractGameCommand {
  public:
    void DoCommand(BattleController& battleController, BasicUser* player, GameInstance& instance,
                   const GameParameters* parameters) override;
};

}  // namespace qm
