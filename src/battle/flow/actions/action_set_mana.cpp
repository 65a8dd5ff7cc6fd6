/*
 * Writes a side's mana to its champion and updates the icon flash and the mana display. Bad input
 * or a missing champion is logged and leaves the mana untouched, and every path ends in
 * ActionFinished. The income is only passed to the display; it is not added to the mana here.
 */
#include "battle/flow/actions/action_set_mana.h"

#include <algorithm>

#include "battle/flow/actions/action_single_target.h"
#include "battle/flow/actions/champion_widgets.h"
#include "battle/flow/battle_turn_rules.h"
#include "battle/flow/battle_view.h"
#include "battle/rules/state/fighting_cards.h"
#include "battle/rules/state/game_instance.h"
#include "core/services/logger.h"

namespace qm {

ActionSetMana::ActionSetMana(BattleFlowContext* controller, GameUser* side, std::int32_t mana,
                             std::int32_t income)
    : PlayableAction(controller), gameUser(side), currentMana(mana), manaIncome(income) {}

void ActionSetMana::Execute() {
    GameInstance* instance = gameInstanceOf(battleController);
    auto champion = gameUser ? gameUser->champion() : nullptr;
    if (!gameUser) {
        Logger::warn("ActionSetMana", "[ActionSetMana]: gameUser is null", LogColor::RED);
    } else if (currentMana < 0) {
        Logger::warn("ActionSetMana", "[ActionSetMana]: negative mana is invalid ({0})",
                     LogColor::RED, currentMana);
    } else if (!champion || !instance) {
        Logger::warn("ActionSetMana", "{0}", "The side's champion was not found.");
    } else {
        // The given value replaces the old mana rather than adding to it. With a maximum of 10,
        // for example, 12 is stored as 10 and 7 stays 7; 0 is accepted.
        champion->manaCurrent = std::min(currentMana, BattleTurnRules::GetMaxMana(*instance));
        const bool isPlayer = isLocalSide(instance, gameUser);
        flashAtWidget(battleController, "Generic/GainMana", BattleWidget::MANA_ICON, isPlayer);
        updateManaDisplay(battleView, *champion, isPlayer, manaIncome);
    }
    ActionFinished();
}

}  // namespace qm
