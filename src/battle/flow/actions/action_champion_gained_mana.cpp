/*
 * Adds a signed amount to a champion's mana and refreshes the side's display. The champion is
 * either handed to the constructor or looked up by Init from the card in the target slot; Execute
 * then changes the model, shows the result and finishes at once.
 */
#include "battle/flow/actions/action_champion_gained_mana.h"

#include <algorithm>
#include <limits>

#include "battle/flow/actions/action_single_target.h"
#include "battle/flow/actions/champion_widgets.h"
#include "battle/flow/battle_view.h"
#include "battle/rules/state/fighting_cards.h"
#include "battle/rules/state/game_instance.h"
#include "core/services/logger.h"

namespace qm {

// Leaves the champion unset, so Init has to find one before Execute can do more than warn.
ActionChampionGainedMana::ActionChampionGainedMana(BattleFlowContext* controller)
    : AbilityAction(BattleActionKind::ActionChampionGainedMana), PlayableAction(controller) {}

ActionChampionGainedMana::ActionChampionGainedMana(BattleFlowContext* controller,
                                                   std::shared_ptr<CardInstanceChampion> champion,
                                                   std::int32_t mana)
    : ActionChampionGainedMana(controller) {
    championInstance = std::move(champion);
    manaAmount = mana;
}

void ActionChampionGainedMana::Init(std::int32_t value, const AbilityTemplate* abilityTemplate,
                                    bool restore, CardSlotPtr slot, GameUser* player,
                                    GameUser* enemy, AbilityInstancePtr ability) {
    AbilityAction::Init(value, abilityTemplate, restore, slot, player, enemy, std::move(ability));
    manaAmount = value;
    GameInstance* instance = gameInstanceOf(battleController);
    // Reads the inherited targetSlot, so the base Init has to run first.
    if (instance && targetSlot && targetSlot->card)
        championInstance = instance->GetChampion(targetSlot->card->id);
}

void ActionChampionGainedMana::Execute() {
    if (!championInstance) {
        Logger::warn("ActionChampionGainedMana", "{0}", "champion model/view cannot be found");
        ActionFinished();
        return;
    }
    // The fixed cap, whatever the battle's maximum: the server caps the same way.
    const std::int64_t mana = std::int64_t{championInstance->manaCurrent} + manaAmount;
    // The sum is made in 64 bits so it cannot overflow before clamping. 95 plus 10 gives 105 and
    // is stored as 100; 30 plus -50 is stored as -20, because the lower bound is the integer range
    // and not zero.
    championInstance->manaCurrent = static_cast<std::int32_t>(
        std::clamp<std::int64_t>(mana, std::numeric_limits<std::int32_t>::min(), MANA_CAP));
    const bool isPlayer = isLocalChampion(gameInstanceOf(battleController), *championInstance);
    flashAtWidget(battleController, "Generic/GainMana", BattleWidget::MANA_ICON, isPlayer);
    updateManaDisplay(battleView, *championInstance, isPlayer, -1);
    ActionFinished();
}

}  // namespace qm
