#pragma once
// Gives a side new cards, named by the ability or picked by its card filter; the gain commands
// build and place them when they run.
#include "battle/rules/handlers/filter_cards_handler.h"

namespace qm {

class GainCardHandler : public FilterCardsHandler {
  public:
    // Always none.
    HandlerResult RunAbilityIn(BattleContext& battleController, const CardSlotPtr& source,
                               const CardSlotPtr& target, const AbilityTemplate& abilityTemplate,
                               const AbilityInstancePtr& ability, GameInstance& instance,
                               ExecutionTime time, GameUser* player, GameUser* enemy) override;

    // LAST_KILLED exactly when the card filter's area is LAST_KILLED.
    static GainCardSourceLocation GetSourceLocation(const AbilityInstance* ability);
};

}  // namespace qm
