#pragma once
// The number or text an ability works with for one target: a base value from the cost range
// (one draw of the battle's random source), times a property of the card it depends on (or a
// formula over several cards), rounded and cached on the instance.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "battle/rules/state/ability_instance.h"
#include "battle/rules/targets/target_areas.h"

namespace qm {

class BattleContext;
class GameInstance;

class Formula {
  public:
    virtual ~Formula() = default;
    virtual std::int32_t Calculate(const std::vector<std::int32_t>* values) const = 0;
};
class SumFormula final : public Formula {
  public:
    // Wraps like a 32-bit sum.
    std::int32_t Calculate(const std::vector<std::int32_t>* values) const override;
};
class AverageFormula final : public Formula {
  public:
    // Truncates toward zero; the sum is taken in 64 bits, so it never wraps.
    std::int32_t Calculate(const std::vector<std::int32_t>* values) const override;
};
class MinFormula final : public Formula {
  public:
    std::int32_t Calculate(const std::vector<std::int32_t>* values) const override;
};
class MaxFormula final : public Formula {
  public:
    std::int32_t Calculate(const std::vector<std::int32_t>* values) const override;
};

class FormulaFactory {
  public:
    // The shared formula; the average, with a warning, for an unknown operation.
    static const Formula& GetFormula(FormulaOperation operation);
};

// What a value depends on: nothing, one card, or the slots of a calculated target.
using ProperCard = std::variant<std::monostate, CardInstancePtr, SlotList>;

// The value operations of an ability instance.
class AbilityValues {
  public:
    static std::int32_t CalculateAbilityCurrentValue(AbilityInstance& ability,
                                                     BattleContext& battleController,
                                                     const CardSlotPtr& source,
                                                     const CardSlotPtr& targetslot);
    static std::optional<std::string> CalculateAbilityStringValue(AbilityInstance& ability,
                                                                  BattleContext& battleController,
                                                                  const CardSlotPtr& source,
                                                                  const CardSlotPtr& targetslot);
    static bool LookupValueExists(const AbilityInstance& ability, BattleContext& battleController,
                                  const CardSlotPtr& source, const CardSlotPtr& targetslot);
    static bool isFixedPropertyAbility(const AbilityInstance& ability);
    static bool hasBetterValue(const AbilityInstance& ability, std::int32_t restoreValue);
    static std::int32_t getNonFinalRestorationValue() { return 1; }

    static float CalculateValue(const AbilityInstance& ability, BattleContext& battleController);
    static ProperCard GetProperCard(const AbilityInstance& ability, BattleContext& battleController,
                                    const CardSlotPtr& source, const CardSlotPtr& targetSlot,
                                    GameInstance* instance);
    static std::int32_t GetProperValue(const AbilityInstance& ability,
                                       const ProperCard& tarjetValues);
    static std::int32_t GetValueOfSingleCard(const AbilityInstance& ability,
                                             const CardInstance& target);
    static std::int32_t GetValueOfSingleSlot(const AbilityInstance& ability);
    // Nearest integer, halves to even; a positive value never rounds to 0.
    static std::int32_t roundValue(float val);
    static std::optional<std::string> GetProperStringValue(const AbilityInstance& ability,
                                                           const ProperCard& tarjetValues);
    static std::optional<std::string> GetStringValueOfSingleCard(const AbilityInstance& ability,
                                                                 const CardInstance& target);
};

}  // namespace qm
