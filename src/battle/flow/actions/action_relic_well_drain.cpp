/*
 * Takes a relic's mana cost out of a champion's relic well. The champion is named by id and looked
 * up only when the action plays, and a failed lookup is logged as an error while the action still
 * finishes.
 */
#include "battle/flow/actions/action_relic_well_drain.h"

#include <algorithm>

#include "battle/rules/state/fighting_cards.h"
#include "battle/rules/state/game_instance.h"
#include "core/services/logger.h"

namespace qm {

ActionRelicWellDrain::ActionRelicWellDrain(BattleFlowContext* controller, std::string championId,
                                           std::int32_t manaCost)
    : ActionSingleTarget(controller), amount(manaCost) {
    target = std::move(championId);
}

void ActionRelicWellDrain::Init(std::int32_t value, const AbilityTemplate*, bool,
                                CardSlotPtr targetSlot, GameUser*, GameUser*, AbilityInstancePtr) {
    // Replaces the champion given to the constructor, so the target slot has to hold the champion
    // whose well pays.
    target = cardIdOf(targetSlot);
    amount = value;
}

void ActionRelicWellDrain::Execute() {
    GameInstance* instance = gameInstanceOf(battleController);
    auto champion = instance ? instance->GetChampion(target) : nullptr;
    // The well stops at 0: 5 minus 3 leaves 2, but 2 minus 3 leaves 0. Whether the well can cover
    // the cost isn't checked here.
    if (champion)
        champion->relicWell = std::max(champion->relicWell - amount, 0);
    else
        Logger::error("ActionRelicWellDrain",
                      "specified champion model and/or view with instance id {0} cannot be found.",
                      target);
    ActionFinished();
}

std::string ActionRelicWellDrain::ToString() const {
    return "ActionRelicWellDrain(" + target + ", " + std::to_string(amount) + ")";
}

}  // namespace qm
