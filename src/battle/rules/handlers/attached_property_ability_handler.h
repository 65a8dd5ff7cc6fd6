#pragma once
// Work on the abilities attached to a card: staggering disables them all until the stagger ends;
// cleansing strips the card's shield and mitigation and its attached effects.
#include "battle/rules/handlers/ability_handler.h"

namespace qm {

class AttachedPropertyAbilityHandler : public AbilityHandler {
  public:
    static constexpr const char* DISABLE_SPECIAL_ABILITY = "disableSpecialAbility";
    static constexpr const char* CLEANSE = "cleanse";

    HandlerResult RunAbilityIn(BattleContext& battleController, const CardSlotPtr& source,
                               const CardSlotPtr& target, const AbilityTemplate& abilityTemplate,
                               const AbilityInstancePtr& ability, GameInstance& instance,
                               ExecutionTime time, GameUser* player, GameUser* enemy) override;
    void RunRestore(BattleContext& battleController, const CardSlotPtr& target,
                    const AbilityTemplate& abilityTemplate, const AbilityInstancePtr& ability,
                    GameInstance& instance, ExecutionTime time, GameUser* player,
                    GameUser* enemy) override;

    // Shield absorb and mitigation to 0.
    static void CleanseTarget(const CardSlotPtr& target);
    // Effects that already ran are removed without their undo; the others are undone through
    // their own handler and stay attached.
    static void CleanseGameUser(BattleContext& battleController, const CardSlotPtr& target,
                                GameInstance& instance, ExecutionTime time, GameUser* player,
                                GameUser* enemy);
};

}  // namespace qm
