/*
 * Subtracts mana from one champion and updates the mana display. The target id and the amount come
 * from the cost constructor or from Init, and the champion is looked up by id only when Execute
 * runs. One that cannot be found by then is logged, and the action still finishes so that the list
 * can go on.
 */
#include "battle/flow/actions/action_mana_drain.h"

#include <algorithm>
#include <limits>

#include "battle/flow/actions/champion_widgets.h"
#include "battle/flow/battle_view.h"
#include "battle/rules/state/fighting_cards.h"
#include "battle/rules/state/game_instance.h"
#include "core/services/logger.h"

namespace qm {

ActionManaDrain::ActionManaDrain(BattleFlowContext* controller)
    : AbilityAction(BattleActionKind::ActionManaDrain), ActionSingleTarget(controller) {}

ActionManaDrain::ActionManaDrain(BattleFlowContext* controller,
                                 const CardInstanceChampion& championInstance,
                                 std::int32_t manaCost)
    : ActionManaDrain(controller) {
    target = championInstance.id;
    amount = manaCost;
}

void ActionManaDrain::Init(std::int32_t value, const AbilityTemplate* abilityTemplate, bool restore,
                           CardSlotPtr slot, GameUser* player, GameUser* enemy,
                           AbilityInstancePtr ability) {
    AbilityAction::Init(value, abilityTemplate, restore, slot, player, enemy, std::move(ability));
    amount = value;
    target = cardIdOf(targetSlot);
}

void ActionManaDrain::Execute() {
    GameInstance* instance = gameInstanceOf(battleController);
    auto champion = instance ? instance->GetChampion(target) : nullptr;
    if (!champion) {
        Logger::error("ActionManaDrain",
                      "specified champion model and/or view with instance id {0} cannot be found.",
                      target);
        ActionFinished();
        return;
    }
    // Computed in 64 bits so that the subtraction cannot overflow before the clamp. With 3 mana
    // and an amount of 5 the result is -2, stored as 0; a negative amount adds mana, up to the
    // 32-bit maximum.
    const std::int64_t mana = std::int64_t{champion->manaCurrent} - amount;
    champion->manaCurrent = static_cast<std::int32_t>(
        std::clamp<std::int64_t>(mana, 0, std::numeric_limits<std::int32_t>::max()));
    const bool isPlayer = isLocalChampion(instance, *champion);
    // An amount of 0 or less plays no spending effect, but the display is refreshed either way.
    if (amount > 0)
        flashAtWidget(battleController, "Generic/SpendMana", BattleWidget::MANA_ICON, isPlayer);
    updateManaDisplay(battleView, *champion, isPlayer, -1);
    ActionFinished();
}

}  // namespace qm
