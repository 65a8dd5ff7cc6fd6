/*
 * Lowers the durability of a relic found by its id. The id and amount come from the constructor,
 * or Init replaces both from an ability's target slot. The change is made on the rules state
 * alone, with no call to the view.
 */
#include "battle/flow/actions/action_reduce_relic_durability.h"

#include "battle/rules/state/castable_cards.h"
#include "battle/rules/state/game_instance.h"
#include "core/services/logger.h"

namespace qm {

namespace {
constexpr const char* kPrefix = "ActionReduceRelicDurability";
}

ActionReduceRelicDurability::ActionReduceRelicDurability(BattleFlowContext* controller,
                                                         std::string relicId, std::int32_t value)
    : ActionSingleTarget(controller), amount(value) {
    target = std::move(relicId);
}

void ActionReduceRelicDurability::Init(std::int32_t value, const AbilityTemplate*, bool,
                                       CardSlotPtr targetSlot, GameUser*, GameUser*,
                                       AbilityInstancePtr) {
    amount = value;
    // Only the id is kept, not the slot, so the relic is found even if it has left that slot by
    // the time the action plays, as long as the instance still knows it.
    target = cardIdOf(targetSlot);
    playEffect = targetSlot && targetSlot->slotArea == SlotArea::FIELD;
}

void ActionReduceRelicDurability::Execute() {
    if (target.empty()) {
        Logger::warn(kPrefix, "{0}", "The relic id was not received when reducing durability.");
        ActionFinished();
        return;
    }
    GameInstance* instance = gameInstanceOf(battleController);
    auto relic = instance ? instance->GetRelicById(target) : nullptr;
    // The result isn't clamped: durability 1 with an amount of 2 becomes -1. A missing relic or
    // game instance gives a warning.
    if (relic)
        relic->durability -= amount;
    else
        Logger::warn(kPrefix, "The relic {0} was not found when reducing durability.", target);
    ActionFinished();
}

std::string ActionReduceRelicDurability::ToString() const {
    return "ActionReduceRelicDurability(" + target + ", " + std::to_string(amount) + ")";
}

}  // namespace qm
