#include "battle/flow/actions/action_single_target.h"

#include "battle/flow/battle_flow_context.h"
#include "battle/rules/context/battle_context.h"
#include "battle/rules/state/card_instance.h"
#include "battle/rules/state/card_slot.h"

namespace qm {

std::string ActionSingleTarget::cardIdOf(const std::shared_ptr<CardSlot>& slot) {
    return slot && slot->card ? slot->card->id : std::string();
}

BattleContext* rulesContextOf(BattleFlowContext* controller) {
    return dynamic_cast<BattleContext*>(controller);
}

GameInstance* gameInstanceOf(BattleFlowContext* controller) {
    return controller ? controller->flowGameInstance() : nullptr;
}

}  // namespace qm
