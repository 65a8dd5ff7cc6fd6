#pragma once
// Keyed values stored on a card for later abilities to look up: one template stores and its undo
// clears, the other clears and its undo stores a freshly computed value.
#include <optional>
#include <string>

#include "battle/rules/handlers/ability_handler.h"
#include "battle/rules/state/card_instance.h"

namespace qm {

class LookupAbilityHandler : public AbilityHandler {
  public:
    HandlerResult RunAbilityIn(BattleContext& battleController, const CardSlotPtr& source,
                               const CardSlotPtr& target, const AbilityTemplate& abilityTemplate,
                               const AbilityInstancePtr& ability, GameInstance& instance,
                               ExecutionTime time, GameUser* player, GameUser* enemy) override;
    void RunRestore(BattleContext& battleController, const CardSlotPtr& target,
                    const AbilityTemplate& abilityTemplate, const AbilityInstancePtr& ability,
                    GameInstance& instance, ExecutionTime time, GameUser* player,
                    GameUser* enemy) override;

    // The definition's name without any "*".
    static std::string GetLookupKey(const AbilityInstance& ability);
    // The value to store; none without a lookup filter.
    virtual std::optional<LookupValue> GetValue(BattleContext& battleController,
                                                const CardSlotPtr& source,
                                                const CardSlotPtr& target,
                                                const AbilityInstancePtr& ability,
                                                const std::string& key);
    void AddLookupAction(BattleContext& battleController, GameInstance& instance,
                         const CardSlotPtr& source, const CardSlotPtr& target,
                         const AbilityInstancePtr& ability, const AbilityTemplate& abilityTemplate,
                         const std::string& key, bool restore);
};

}  // namespace qm
