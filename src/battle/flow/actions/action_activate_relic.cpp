/*
 * Runs one use of a relic in two stages: Execute() refreshes the view on the player's own turn and
 * hands over to play(), while runUse() logs the move and queues what the use costs and does. The
 * mana and durability costs are not applied directly but added to the battle as actions, before
 * the relic's ability runs are appended.
 */
#include "battle/flow/actions/action_activate_relic.h"

#include "battle/flow/actions/action_reduce_relic_durability.h"
#include "battle/flow/actions/action_relic_well_drain.h"
#include "battle/flow/battle_flow_context.h"
#include "battle/flow/battle_view.h"
#include "battle/rules/context/battle_context.h"
#include "battle/rules/state/castable_cards.h"
#include "battle/rules/state/fighting_cards.h"
#include "battle/rules/state/game_instance.h"

namespace qm {

ActionActivateRelic::ActionActivateRelic(BattleFlowContext* controller)
    : ActionEquipmentUseBase(controller, "ActionActivateRelic",
                             "Insufficient parameters to run the relic.", true) {}

ActionActivateRelic::ActionActivateRelic(BattleFlowContext* controller,
                                         std::shared_ptr<RelicInstance> relic, CardSlotPtr target,
                                         GameUser* user)
    : ActionActivateRelic(controller) {
    // These fields are inherited, so they are assigned in the body and not in an initializer list.
    gameUser = user;
    relicInstance = std::move(relic);
    targetSlot = std::move(target);
}

CastableInstance* ActionActivateRelic::usedCard() const {
    return relicInstance.get();
}

bool ActionActivateRelic::hasParameters() const {
    return gameUser && targetSlot && relicInstance && relicInstance->relic;
}

std::string ActionActivateRelic::ToString() const {
    return "ActionActivateRelic(" + (relicInstance ? relicInstance->id : std::string()) + ")";
}

void ActionActivateRelic::Execute() {
    const GameInstance* instance = battle();
    if (hasParameters() && instance && instance->IsPlayerTurn() && battleView)
        battleView->RefreshAvailableActions();
    play();
}

// Dereferences the relic, the target and the user without a check, so it must run only when
// hasParameters() holds.
void ActionActivateRelic::runUse() {
    GameInstance* instance = battle();
    auto* rules = dynamic_cast<BattleContext*>(battleController);
    if (!instance)
        return;
    // The log entry needs the rules interface. A controller that is not a BattleContext skips the
    // entry but still uses the relic.
    if (rules)
        instance->log.addMove(*rules, *relicInstance, *targetSlot, userIsLocal());
    const auto champion = gameUser->champion();
    // With a mana cost of 2 and a champion, a drain of 2 is added first and then a durability loss
    // of 1. At cost 0, or without a champion, only the durability loss is added.
    if (relicInstance->manaCost > 0 && champion)
        instance->AddAction(std::make_shared<ActionRelicWellDrain>(battleController, champion->id,
                                                                   relicInstance->manaCost));
    instance->AddAction(
        std::make_shared<ActionReduceRelicDurability>(battleController, relicInstance->id, 1));
    appendAbilityRuns(*relicInstance, targetSlot);
}

}  // namespace qm
