/*
 * Trades the current strength of two attack cards: the one in the carrier's target slot and the
 * first one the ability's secondary condition resolves to. Init works out the owner of that slot
 * and the owner's enemy, and Execute hands both to the target resolver, so the condition is read
 * from the side of the slot. A failed check leaves both cards as they were, and every path through
 * Execute still reaches ActionFinished.
 */
#include "battle/flow/actions/action_swap_strength.h"

#include <utility>

#include "battle/flow/actions/action_gain_strength.h"
#include "battle/rules/context/battle_context.h"
#include "battle/rules/state/ability_instance.h"
#include "battle/rules/state/fighting_cards.h"
#include "battle/rules/state/game_instance.h"
#include "battle/rules/targets/target_resolver.h"
#include "core/services/logger.h"

namespace qm {

namespace {
constexpr const char* PREFIX = "ActionSwapStrength";
}

ActionSwapStrength::ActionSwapStrength(BattleFlowContext* controller)
    : AbilityAction(BattleActionKind::ActionSwapStrength), PlayableAction(controller) {}

void ActionSwapStrength::Init(std::int32_t value, const AbilityTemplate* abilityTemplate,
                              bool restore, CardSlotPtr slot, GameUser* player, GameUser* enemy,
                              AbilityInstancePtr ability) {
    // Must run first: the lines below read targetSlot, which the carrier's Init fills from the
    // slot argument.
    AbilityAction::Init(value, abilityTemplate, restore, slot, player, enemy, std::move(ability));
    GameInstance* instance = gameInstanceOf(battleController);
    gameUser = instance && targetSlot ? instance->GetOwnerOfSlot(*targetSlot) : nullptr;
    opponent = instance && gameUser ? instance->GetEnemy(gameUser) : nullptr;
}

void ActionSwapStrength::Execute() {
    auto* card = targetSlot ? dynamic_cast<CardInstanceAttack*>(targetSlot->card.get()) : nullptr;
    const Ability* definition = abilityInstance ? abilityInstance->ability.get() : nullptr;
    BattleContext* rules = rulesContextOf(battleController);
    if (!gameUser) {
        Logger::warn(PREFIX, "{0}", "The user is invalid, action ActionSwapStrength.");
    } else if (!card) {
        Logger::warn(PREFIX, "{0}",
                     "The target slot is empty or not valid, action ActionSwapStrength.");
    } else if (!abilityInstance) {
        Logger::warn(PREFIX, "{0}", "There is no AbilityInstance, action ActionSwapStrength.");
    } else if (!definition || !definition->secondaryCondition) {
        Logger::warn(PREFIX, "{0}",
                     "Invalid AbilityInstance, doesn't have secondaryCondition, action "
                     "ActionSwapStrength.");
    } else if (rules) {
        const SlotList slots =
            TargetResolver::GetTargetsFor(*rules, definition->secondaryCondition.get(), targetSlot,
                                          gameUser, opponent, true, false);
        CardInstanceAttack* partner = nullptr;
        // The cast result is assigned inside the test, so partner stays null unless the loop
        // stopped at an attack card; empty slots and other kinds of card are passed over.
        for (const auto& slot : slots)
            if (slot && (partner = dynamic_cast<CardInstanceAttack*>(slot->card.get())))
                break;
        if (!partner) {
            Logger::warn(PREFIX, "{0}",
                         "returned early because no valid target was found to swap strength with.");
        } else {
            // Only strengthCurrent changes hands: with 5 on the card and 2 on the partner, the
            // card ends at 2 and the partner at 5. Both displays are refreshed after the swap so
            // that they show the new values.
            std::swap(card->strengthCurrent, partner->strengthCurrent);
            refreshStrength(battleView, *card);
            refreshStrength(battleView, *partner);
        }
    }
    ActionFinished();
}

}  // namespace qm
