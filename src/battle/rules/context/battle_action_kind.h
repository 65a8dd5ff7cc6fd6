#pragma once
// The battle action kinds that ability templates name, for their run and their undo.
#include "core/content/json_enum.h"

namespace qm {

QM_ENUM(BattleActionKind, ActionHeal, ActionReduceHealth, ActionStagger, ActionChampionGainedMana,
        ActionManaDrain, ActionGainSkill, ActionSkillDrain, ActionLoseStrength, ActionGainStrength,
        ActionDiscard, ActionDraw, ActionUpdateStatus, ActionAllyBlock, ActionCleanse, ActionSummon,
        ActionSummoningSickness, ActionFortify, ActionReduceMaxHealth, ActionUpdateDescription,
        ActionPeek, ActionStopPeeking, ActionReduceManaCost, ActionIncreaseManaCost,
        ActionModifyBloodCost, ActionRestoreWeakened, ActionSwapStrength, ActionSetHealth,
        ActionSetStrength, ActionCopy, ActionSteal, ActionFortifySplitRandom,
        ActionGainStrengthSplitRandom, ActionExecuteAbilities, ActionReactivateEquipment)

// False for the kinds that only show a change their caller has already written.
constexpr bool isDataUpdaterKind(BattleActionKind kind) {
    switch (kind) {
        case BattleActionKind::ActionUpdateStatus:
        case BattleActionKind::ActionAllyBlock:
        case BattleActionKind::ActionSummoningSickness:
        case BattleActionKind::ActionSummon:
        case BattleActionKind::ActionDiscard:
        case BattleActionKind::ActionDraw:
        case BattleActionKind::ActionReduceMaxHealth:
            return false;
        default:
            return true;
    }
}

}  // namespace qm
