/*
 * Shared lookups for actions that remember a card by id and resolve it when they run. They answer
 * a missing controller, battle or card with null, so callers test the result instead of each step.
 */
#include "battle/flow/actions/action_single_target.h"

#include "battle/flow/battle_flow_context.h"
#include "battle/rules/context/battle_context.h"
#include "battle/rules/state/card_instance.h"
#include "battle/rules/state/card_slot.h"
#include "battle/rules/state/fighting_cards.h"
#include "battle/rules/state/game_instance.h"
#include "core/services/logger.h"

namespace qm {

std::string ActionSingleTarget::cardIdOf(const std::shared_ptr<CardSlot>& slot) {
    return slot && slot->card ? slot->card->id : std::string();
}

std::shared_ptr<CardInstanceAttack> ActionSingleTarget::findTargetCard(
    CardZone zone, const char* prefix, const std::string& whenEmpty,
    const std::string& whenMissing) const {
    // An empty id stops here only if a text was given for it; otherwise it goes on to the lookup
    // and can end in the whenMissing warning.
    if (target.empty() && !whenEmpty.empty()) {
        Logger::warn(prefix, "{0}", whenEmpty);
        return nullptr;
    }
    GameInstance* instance = gameInstanceOf(battleController);
    CardInstancePtr found;
    if (instance)
        found = zone == CardZone::ANY ? instance->GetCard(target) : instance->GetCardInPlay(target);
    // A card that exists but is not a CardInstanceAttack becomes null here and is reported like a
    // missing one.
    auto card = std::dynamic_pointer_cast<CardInstanceAttack>(found);
    if (!card && !whenMissing.empty())
        Logger::warn(prefix, "{0}", whenMissing);
    return card;
}

BattleContext* rulesContextOf(BattleFlowContext* controller) {
    return dynamic_cast<BattleContext*>(controller);
}

GameInstance* gameInstanceOf(BattleFlowContext* controller) {
    return controller ? controller->flowGameInstance() : nullptr;
}

}  // namespace qm
