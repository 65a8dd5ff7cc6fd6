/*
 * Adds an amount to the blood count of a side's champion and shows the result. The side comes
 * either from the constructor or from Init, which finds the owner of the target slot; Execute then
 * changes the number first and updates the view after it.
 */
#include "battle/flow/actions/action_gain_skill.h"

#include <algorithm>
#include <limits>

#include "battle/flow/actions/action_single_target.h"
#include "battle/flow/actions/champion_widgets.h"
#include "battle/flow/battle_view.h"
#include "battle/rules/state/fighting_cards.h"
#include "battle/rules/state/game_instance.h"
#include "core/services/logger.h"

namespace qm {

ActionGainSkill::ActionGainSkill(BattleFlowContext* controller)
    : AbilityAction(BattleActionKind::ActionGainSkill), PlayableAction(controller) {}

ActionGainSkill::ActionGainSkill(BattleFlowContext* controller, GameUser* side,
                                 std::int32_t ammountGained)
    : ActionGainSkill(controller) {
    gameUser = side;
    skillAmount = ammountGained;
}

void ActionGainSkill::Init(std::int32_t value, const AbilityTemplate* abilityTemplate, bool restore,
                           CardSlotPtr slot, GameUser* player, GameUser* enemy,
                           AbilityInstancePtr ability) {
    AbilityAction::Init(value, abilityTemplate, restore, slot, player, enemy, std::move(ability));
    skillAmount = value;
    GameInstance* instance = gameInstanceOf(battleController);
    // targetSlot is the inherited member, not the parameter slot, so the base Init has to run
    // first. With no instance or no slot the side is null and Execute only warns and finishes.
    gameUser = instance && targetSlot ? instance->GetOwnerOfSlot(*targetSlot) : nullptr;
}

void ActionGainSkill::Execute() {
    GameInstance* instance = gameInstanceOf(battleController);
    auto champion = gameUser ? gameUser->champion() : nullptr;
    if (!champion) {
        Logger::warn("ActionGainSkill", "{0}",
                     "The champion of the side was not found when executing ActionGainSkill.");
        ActionFinished();
        return;
    }
    // Added in 64 bits and then clamped: 3 with an amount of -5 gives 0, and a sum past the 32-bit
    // maximum stays at that maximum.
    const std::int64_t blood = std::int64_t{champion->skillCurrent} + skillAmount;
    champion->skillCurrent = static_cast<std::int32_t>(
        std::clamp<std::int64_t>(blood, 0, std::numeric_limits<std::int32_t>::max()));
    const bool isPlayer = isLocalSide(instance, gameUser);
    // Hidden blood abilities stop only the flash; the display update below is made in either case.
    if (!battleView || !battleView->AreBloodAbilitiesHidden(isPlayer))
        flashAtWidget(battleController, "Generic/GainBlood", BattleWidget::BLOOD_ICON, isPlayer);
    updateBloodDisplay(battleView, *champion, isPlayer);
    ActionFinished();
}

}  // namespace qm
