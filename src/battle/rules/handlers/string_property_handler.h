#pragma once
// Adds or removes a piece of a card's text: a word of its specification, or a coloured ability
// name in its long description. The change is undone by taking the same piece out again.
#include <optional>
#include <string>

#include "battle/rules/handlers/ability_handler.h"

namespace qm {

class StringPropertyHandler : public AbilityHandler {
  public:
    // The text before the change.
    HandlerResult RunAbilityIn(BattleContext& battleController, const CardSlotPtr& source,
                               const CardSlotPtr& target, const AbilityTemplate& abilityTemplate,
                               const AbilityInstancePtr& ability, GameInstance& instance,
                               ExecutionTime time, GameUser* player, GameUser* enemy) override;
    void RunRestore(BattleContext& battleController, const CardSlotPtr& target,
                    const AbilityTemplate& abilityTemplate, const AbilityInstancePtr& ability,
                    GameInstance& instance, ExecutionTime time, GameUser* player,
                    GameUser* enemy) override;

    // An empty old text counts as absent: the piece is added to it in either direction.
    static std::string AddOrRemove(const AbilityInstance& ability, const std::string& oldText,
                                   bool restore, Sign sign);

  private:
    // The old text, or none when the slot, card or text field is missing.
    static std::optional<std::string> change(const CardSlotPtr& target,
                                             const AbilityTemplate& abilityTemplate,
                                             const AbilityInstancePtr& ability, bool restore);
};

}  // namespace qm
