#pragma once
// The handlers that change a named integer or flag of the target card and undo the change when the
// ability ends: the property handler adds, subtracts or replaces; the fixed-property handler sets
// a status flag and remembers the earlier value, so that the last of overlapping copies restores
// it.
#include <optional>

#include "battle/rules/handlers/ability_handler.h"

namespace qm {

class PropertyAbilityHandler : public AbilityHandler {
  public:
    HandlerResult RunAbilityIn(BattleContext& battleController, const CardSlotPtr& source,
                               const CardSlotPtr& target, const AbilityTemplate& abilityTemplate,
                               const AbilityInstancePtr& ability, GameInstance& instance,
                               ExecutionTime time, GameUser* player, GameUser* enemy) override;
    void RunRestore(BattleContext& battleController, const CardSlotPtr& target,
                    const AbilityTemplate& abilityTemplate, const AbilityInstancePtr& ability,
                    GameInstance& instance, ExecutionTime time, GameUser* player,
                    GameUser* enemy) override;

    // The number the run passes to its action and records; -1 when the field cannot be used.
    virtual std::int32_t GetValue(BattleContext& battleController, const CardSlotPtr& source,
                                  const CardSlotPtr& targetSlot,
                                  const AbilityTemplate& abilityTemplate,
                                  const AbilityInstancePtr& ability,
                                  std::optional<std::int32_t> maxValueNumber);
    // Writes the field; the amount applied, the previous flag or the previous value; -1 on failure.
    virtual std::int32_t SetValue(BattleContext& battleController, const CardSlotPtr& source,
                                  const CardSlotPtr& targetSlot,
                                  const AbilityTemplate& abilityTemplate,
                                  const AbilityInstancePtr& ability,
                                  std::optional<std::int32_t> maxValueNumber);
    static void SetRestoreValue(const AbilityTemplate& abilityTemplate,
                                const CardSlotPtr& targetSlot, std::int32_t value, Sign sign);

  protected:
    // The template's fixed value, or the ability's value for this target.
    static std::int32_t presetOrValue(BattleContext& battleController, const CardSlotPtr& source,
                                      const CardSlotPtr& targetSlot,
                                      const AbilityTemplate& abilityTemplate,
                                      const AbilityInstancePtr& ability);
};

class FixedPropertyAbilityHandler : public PropertyAbilityHandler {
  public:
    void RunRestore(BattleContext& battleController, const CardSlotPtr& target,
                    const AbilityTemplate& abilityTemplate, const AbilityInstancePtr& ability,
                    GameInstance& instance, ExecutionTime time, GameUser* player,
                    GameUser* enemy) override;
    std::int32_t GetValue(BattleContext& battleController, const CardSlotPtr& source,
                          const CardSlotPtr& targetSlot, const AbilityTemplate& abilityTemplate,
                          const AbilityInstancePtr& ability,
                          std::optional<std::int32_t> maxValueNumber) override;
    std::int32_t SetValue(BattleContext& battleController, const CardSlotPtr& source,
                          const CardSlotPtr& targetSlot, const AbilityTemplate& abilityTemplate,
                          const AbilityInstancePtr& ability,
                          std::optional<std::int32_t> maxValueNumber) override;

    // Among overlapping copies of one flag, only the one that ends last restores the earlier value.
    static void fixRestorationValues(CardInstance& card, AbilityInstance& restoring);
};

}  // namespace qm
