#pragma once
// Draws, discards, void draws, boomerangs and removals: the handler only queues the flow's
// commands and actions; the cards move when those run.
#include <memory>
#include <vector>

#include "battle/rules/handlers/ability_handler.h"

namespace qm {

class DiscardHandler : public AbilityHandler {
  public:
    // -1 when discard actions were appended, otherwise none.
    HandlerResult RunAbilityIn(BattleContext& battleController, const CardSlotPtr& source,
                               const CardSlotPtr& target, const AbilityTemplate& abilityTemplate,
                               const AbilityInstancePtr& ability, GameInstance& instance,
                               ExecutionTime time, GameUser* player, GameUser* enemy) override;

    // The discard actions for the caller to append; every other step is queued here.
    static std::vector<std::shared_ptr<BattleAction>> SetCards(
        BattleContext& battleController, const CardSlotPtr& source, const CardSlotPtr& target,
        Sign sign, const AbilityInstancePtr& ability, GameUser* targetSide, GameInstance& instance);
};

}  // namespace qm
