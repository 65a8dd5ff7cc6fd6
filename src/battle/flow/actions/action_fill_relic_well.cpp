/*
 * Moves a champion's leftover mana into its relic well, cuts the total to the battle's maximum and
 * finishes within the same call; with no champion it only warns and finishes.
 */
#include "battle/flow/actions/action_fill_relic_well.h"

#include <algorithm>
#include <cstdint>

#include "battle/flow/battle_flow_context.h"
#include "battle/rules/state/fighting_cards.h"
#include "battle/rules/state/game_instance.h"
#include "core/services/logger.h"

namespace qm {

ActionFillRelicWell::ActionFillRelicWell(BattleFlowContext* controller,
                                         std::shared_ptr<CardInstanceChampion> champion)
    : PlayableAction(controller), championInstance(std::move(champion)) {}

void ActionFillRelicWell::Execute() {
    if (!championInstance) {
        Logger::warn("ActionFillRelicWell", "{0}", "champion model/view cannot be found");
        ActionFinished();
        return;
    }
    // Without a mana behaviour the well has no room.
    const GameInstance* instance =
        battleController ? battleController->flowGameInstance() : nullptr;
    const auto behaviour = instance ? instance->manaBehaviour() : nullptr;
    // A negative maximum counts as 0, since std::clamp needs an upper bound that is not below the
    // lower one.
    const std::int64_t maxWell = behaviour ? std::max(behaviour->maxRelicWell, 0) : 0;
    // Summed in 64 bits so that two large counts cannot overflow. With 2 mana, 2 in the well and a
    // maximum of 3, the sum 4 is cut to 3 and the extra mana is lost.
    const std::int64_t filled =
        static_cast<std::int64_t>(championInstance->manaCurrent) + championInstance->relicWell;
    championInstance->relicWell =
        static_cast<std::int32_t>(std::clamp<std::int64_t>(filled, 0, maxWell));
    championInstance->manaCurrent = 0;
    ActionFinished();
}

}  // namespace qm
