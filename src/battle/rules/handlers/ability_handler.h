#pragma once
// The base of the ability handlers: the run entry that applies or undoes an ability on one
// target and leaves the copy that makes its effect last, plus the shared means to build and
// queue template actions, attach and detach copies and reach card fields by name.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "battle/rules/abilities/ability_template.h"
#include "battle/rules/context/ability_actions.h"
#include "battle/rules/state/ability_instance.h"
#include "battle/rules/state/field_table.h"

namespace qm {

class BattleContext;
class GameInstance;
class GameUser;

// What a handler run gives back: nothing, a number, a text, or the ability itself.
using HandlerResult =
    std::variant<std::monostate, std::int32_t, std::string, const AbilityInstance*>;

class AbilityHandler {
  public:
    virtual ~AbilityHandler() = default;

    AbilityHandlerResolverType HandlerName = AbilityHandlerResolverType::SIMPLE_PROPERTY;

    virtual HandlerResult RunAbilityIn(BattleContext& battleController, const CardSlotPtr& source,
                                       const CardSlotPtr& target,
                                       const AbilityTemplate& abilityTemplate,
                                       const AbilityInstancePtr& ability, GameInstance& instance,
                                       ExecutionTime time, GameUser* player, GameUser* enemy);
    virtual void RunRestore(BattleContext& battleController, const CardSlotPtr& target,
                            const AbilityTemplate& abilityTemplate,
                            const AbilityInstancePtr& ability, GameInstance& instance,
                            ExecutionTime time, GameUser* player, GameUser* enemy);
    virtual AbilityInstancePtr AttachAbility(BattleContext& battleController,
                                             const AbilityTemplate& abilityTemplate,
                                             const AbilityInstancePtr& abilityInstance,
                                             const CardSlotPtr& targetSlot, GameInstance& instance,
                                             const CardSlotPtr& sourceSlot, bool assignNewId);
    virtual void DetachAbility(const AbilityTemplate& abilityTemplate,
                               const CardSlotPtr& targetSlot);

    // The life cycle's entry, once per target slot.
    std::int32_t RunAbilitiesIn(BattleContext& battleController, const CardSlotPtr& source,
                                const CardSlotPtr& target, const AbilityTemplate& abilityTemplate,
                                const AbilityInstancePtr& ability, GameInstance& instance,
                                ExecutionTime time, GameUser* player, GameUser* enemy);

    static std::shared_ptr<AbilityAction> CreateAction(BattleContext& battleController,
                                                       const AbilityTemplate* abilityTemplate,
                                                       bool restore, GameInstance& instance,
                                                       const AbilityInstancePtr& abilityInstance);
    static void AddAction(BattleContext& battleController, std::int32_t currentValue,
                          const AbilityTemplate* abilityTemplate, bool restore,
                          const CardSlotPtr& target, GameUser* player, GameUser* enemy,
                          GameInstance& instance, const AbilityInstancePtr& abilityInstance);
    static void AddUpdateStatus(BattleContext& battleController, GameInstance& instance,
                                const AbilityInstancePtr& ability, const CardInstancePtr& card,
                                bool restore);
    // A status update of the card for that ability, queued on the battle.
    static void QueueUpdateStatus(BattleContext& battleController, GameInstance& instance,
                                  const AbilityInstancePtr& ability, const CardInstancePtr& card,
                                  bool restore);
    static AbilityInstancePtr GetAbilityInstanceOrReferenceOf(const AbilityInstancePtr& ability,
                                                              const CardSlotPtr& targetSlot,
                                                              GameUser* player);
    static bool abilityStacks(const AbilityInstance& abilityInstance);

    // The name of the side's champion card, for log lines; empty without one.
    static std::string championName(const GameUser* player);

    // A scalar field of the card by name; empty with a warning when there is no such field.
    static FieldRef GetProperty(CardInstance* sourceObject, std::string_view property);

    using PropertyValue = std::variant<bool, std::int64_t, std::string>;
    // Writes the card field of that name (integers narrowed with a clamp to the field's width).
    // False with a warning when there is no card, no name or no such field, and when the value's
    // kind does not fit the field.
    static bool SetPropertyValue(CardInstance* sourceObject, std::string_view property,
                                 const PropertyValue& value);
};

class AbilityHandlerResolver {
  public:
    // None (with a warning) for a type whose handler is not registered.
    static AbilityHandler* GetHandler(AbilityHandlerResolverType type);
    static const std::vector<AbilityHandler*>& handlers();
};

}  // namespace qm
