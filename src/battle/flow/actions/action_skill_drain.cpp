/*
 * Lowers a champion's blood and shows the loss. The champion and its owner are settled beforehand,
 * either from the player given to the constructor, as ActionRunEquipment does for a blood cost, or
 * from the target slot in Init. Execute only applies the amount, and gives up with a warning if
 * either is missing.
 */
#include "battle/flow/actions/action_skill_drain.h"

#include <algorithm>

#include "battle/flow/actions/action_single_target.h"
#include "battle/flow/actions/champion_widgets.h"
#include "battle/flow/battle_view.h"
#include "battle/rules/state/fighting_cards.h"
#include "battle/rules/state/game_instance.h"
#include "core/services/logger.h"

namespace qm {

ActionSkillDrain::ActionSkillDrain(BattleFlowContext* controller)
    : AbilityAction(BattleActionKind::ActionSkillDrain), PlayableAction(controller) {}

ActionSkillDrain::ActionSkillDrain(BattleFlowContext* controller, GameUser* player,
                                   std::int32_t skillCost)
    : ActionSkillDrain(controller) {
    amount = skillCost;
    gameUser = player;
    // Fills in both the side and the champion, so this form can be queued without a call to Init.
    championInstance = player ? player->championShared() : nullptr;
}

void ActionSkillDrain::Init(std::int32_t value, const AbilityTemplate* abilityTemplate,
                            bool restore, CardSlotPtr slot, GameUser* playerIn, GameUser* enemyIn,
                            AbilityInstancePtr ability) {
    AbilityAction::Init(value, abilityTemplate, restore, slot, playerIn, enemyIn,
                        std::move(ability));
    amount = value;
    GameInstance* instance = gameInstanceOf(battleController);
    // A missing battle or an empty slot leaves the champion and side as they were, which for a new
    // action is null and makes Execute warn.
    if (instance && targetSlot && targetSlot->card) {
        championInstance = instance->GetChampion(targetSlot->card->id);
        // The side is the champion's owner and not playerIn, because the drained champion may
        // belong to either side.
        gameUser = championInstance ? instance->GetCardOwner(championInstance->id) : nullptr;
    }
}

void ActionSkillDrain::Execute() {
    if (!championInstance) {
        Logger::warn("ActionSkillDrain", "{0}",
                     "The champion was not obtain correctly when executing ActionSkillDrain.");
        ActionFinished();
        return;
    }
    if (!gameUser) {
        const std::string name = championInstance->card ? championInstance->card->name : "";
        Logger::warn("ActionSkillDrain", "{0}",
                     "The game user was not obtain correctly for champion '" + name +
                         "' when executing ActionSkillDrain.");
        ActionFinished();
        return;
    }
    // With 5 blood a drain of 3 leaves 2; with 2 blood it gives max(-1, 0) = 0. An amount of 0 or
    // less changes nothing, though the flash and display below still run.
    if (amount > 0)
        championInstance->skillCurrent = std::max(championInstance->skillCurrent - amount, 0);
    const bool isPlayer = isLocalSide(gameInstanceOf(battleController), gameUser);
    flashAtWidget(battleController, "Generic/SpendBlood", BattleWidget::BLOOD_ICON, isPlayer);
    updateBloodDisplay(battleView, *championInstance, isPlayer);
    ActionFinished();
}

}  // namespace qm
