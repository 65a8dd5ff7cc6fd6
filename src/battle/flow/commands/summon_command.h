#pragma once
// The summon step: an ally played from the hand, or summoned by an ability, with every trigger its
// arrival causes, in their fixed order.
#include "battle/flow/commands/abstract_game_command.h"

namespace qm {

class SummonCommand : public AbstractGameCommand {
  public:
    // Parameters: the card, the target field slot, whether to pay mana and blood, and optionally
    // a secondary target slot or the summoning ability.
    void DoCommand(BattleController& battleController, BasicUser* player, GameInstance& instance,
                   const GameParameters* parameters) override;

    bool summonedByUser = true;
    bool forceExecutePlayTime = false;
};

}  // namespace qm
