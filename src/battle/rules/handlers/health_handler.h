#pragma once
// The handler of the health templates, and the two rules by which every hit and every health
// change of a battle is computed: what gets through a defender's protection, shield and
// mitigation, and how a fighting card's health is written with death protection and its triggers.
#include <cstdint>

#include "battle/rules/context/battle_context.h"
#include "battle/rules/handlers/property_ability_handler.h"

namespace qm {

class CardInstanceAttack;

struct HealthResult {
    bool protect = false;
    bool invulnerable = false;
    bool absorb = false;
    bool mitigate = false;
    std::int32_t damage = 0;
    std::int32_t damageAbsorbed = 0;

    std::int32_t getTotalDamage() const;
};

class HealthHandler : public PropertyAbilityHandler {
  public:
    std::int32_t GetValue(BattleContext& battleController, const CardSlotPtr& source,
                          const CardSlotPtr& targetSlot, const AbilityTemplate& abilityTemplate,
                          const AbilityInstancePtr& ability,
                          std::optional<std::int32_t> maxValueNumber) override;
    // Applies the value to the target directly, for a run action that does not write the battle.
    std::int32_t SetValue(BattleContext& battleController, const CardSlotPtr& source,
                          const CardSlotPtr& targetSlot, const AbilityTemplate& abilityTemplate,
                          const AbilityInstancePtr& ability,
                          std::optional<std::int32_t> maxValueNumber) override;

    // Consumes shield as a side effect.
    static HealthResult InflictDamageThroughShields(const CardInstanceAttack* source,
                                                    CardInstanceAttack& target,
                                                    std::int32_t damage);
    // False when death protection kept the card alive. `commands` receives the triggers that go to
    // a list (the attack's hit commands); without it they go to the head of the queue.
    static bool SetNewHealth(BattleContext& battleController, GameInstance& instance,
                             CardInstanceAttack& card, std::int32_t newHealth, bool isDamage,
                             CommandList* commands, bool setMaxHealth);
};

}  // namespace qm
