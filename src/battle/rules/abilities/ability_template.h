#pragma once
// The built-in table of ability templates: for each template name, the handler that runs it, the
// actions it queues for a run and for an undo, the card field it changes and its flags.
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "battle/rules/context/battle_action_kind.h"
#include "core/content/ability.h"

namespace qm {

QM_ENUM(Sign, POSITIVE = 0, NEGATIVE = 1, NONE = 2)
QM_ENUM(AbilityHandlerResolverType, SIMPLE_PROPERTY = 0, ATTACK_HANDLER = 1,
        ATTACHED_ABILITY_PROPERTY = 2, DISCARD_HANDLER = 3, FIXED_PROPERTY = 4, SUMMON_HANDLER = 5,
        STRING_HANDLER = 6, HEALTH_HANDLER = 7, PEEK_HANDLER = 8, CONJURE_HANDLER = 9,
        ENHANCEMENT_HANDLER = 10, EQUIPMENT_HANDLER = 11, GAIN_CARD_HANDLER = 12,
        LOOKUP_HANDLER = 13, CUSTOM_HANDLER = 14)

class AbilityTemplate {
  public:
    // The no-preset marker of predefinedValue.
    static constexpr std::int32_t NoPreset = std::numeric_limits<std::int32_t>::min();

    AbilityTemplateName name;
    std::string property;
    bool accumulate;
    Sign sign;
    AbilityHandlerResolverType handlerType;
    std::optional<BattleActionKind> action;
    std::optional<BattleActionKind> restoreAction;
    bool avoidsShields;
    std::int32_t predefinedValue;
    std::optional<std::int32_t> maxValue;
    bool customMultiAction;
    bool ignoreDeadTargets;

    AbilityTemplate(AbilityTemplateName templateName, std::string templateProperty,
                    bool accumulates, Sign valueSign, AbilityHandlerResolverType handler,
                    std::optional<BattleActionKind> runAction,
                    std::optional<BattleActionKind> undoAction, bool skipsShields = false,
                    std::int32_t preset = NoPreset, bool multiAction = false,
                    std::optional<std::int32_t> maximum = std::nullopt, bool leavesOutDead = false);

    bool hasPredefinedValue() const { return predefinedValue != NoPreset; }
    bool shouldAttachIfNotRestorable() const;
    std::string ToString() const { return std::string(enumName(name)); }
};

class AbilityTemplateFactory {
  public:
    // Builds the table once.
    static const std::vector<AbilityTemplate>& AbilityTemplateList();
    // None for the names without a template.
    static const AbilityTemplate* GetTemplateByName(AbilityTemplateName name);
};

}  // namespace qm
