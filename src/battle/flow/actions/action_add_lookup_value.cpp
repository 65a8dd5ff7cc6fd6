/*
 * Adds a lookup value to the card in a slot, or clears the values under a key, as steps that
 * complete within Execute(). Both call ActionFinished() even when there is no card to work on, but
 * only the add logs a warning then.
 */
#include "battle/flow/actions/action_add_lookup_value.h"

#include "core/services/logger.h"

namespace qm {

ActionAddLookupValue::ActionAddLookupValue(BattleFlowContext* controller)
    : ActionSingleTarget(controller) {}

ActionAddLookupValue::ActionAddLookupValue(BattleFlowContext* controller, CardSlotPtr slotIn,
                                           std::string keyIn, std::optional<LookupValue> valueIn)
    : ActionSingleTarget(controller) {
    slot = std::move(slotIn);
    key = std::move(keyIn);
    value = std::move(valueIn);
    // Reads the member and not slotIn, which the move above has left empty.
    target = cardIdOf(slot);
}

void ActionAddLookupValue::Execute() {
    if (slot && slot->card)
        slot->card->AddLookupValue(key, value);
    else
        Logger::warn("ActionAddLookupValue", "{0}", "Received empty or null slot");
    ActionFinished();
}

ActionDeleteLookupValues::ActionDeleteLookupValues(BattleFlowContext* controller)
    : PlayableAction(controller) {}

ActionDeleteLookupValues::ActionDeleteLookupValues(BattleFlowContext* controller,
                                                   CardSlotPtr slotIn, std::string keyIn)
    : PlayableAction(controller) {
    slot = std::move(slotIn);
    key = std::move(keyIn);
}

void ActionDeleteLookupValues::Execute() {
    if (slot && slot->card)
        slot->card->ClearLookupValues(key);
    ActionFinished();
}

}  // namespace qm
