/*
 * Finishes a transformation in a fixed order: the ally's name is written back to the ability, the
 * summon callback runs, and then the removed card is resolved. The actions that result are queued
 * in the battle before this one reports completion.
 */
#include "battle/flow/actions/action_summon_transformed_card.h"

#include "battle/flow/commands/rules_context.h"
#include "battle/flow/draw_service.h"
#include "battle/rules/state/game_instance.h"

namespace qm {

ActionSummonTransformedCard::ActionSummonTransformedCard(
    BattleFlowContext* controller, AbilityInstancePtr ability, CardSlotPtr target,
    CardInstancePtr removed, GameUser* user, std::function<void()> summon, std::string ally)
    : PlayableAction(controller),
      targetSlot(std::move(target)),
      removedCard(std::move(removed)),
      targetUser(user),
      summonCallback(std::move(summon)),
      abilityInstance(std::move(ability)),
      summonAlly(std::move(ally)) {}

void ActionSummonTransformedCard::Execute() {
    // Another run of the ability may have picked a different ally meanwhile.
    if (abilityInstance && abilityInstance->ability)
        abilityInstance->ownAbility().summonAlly = summonAlly;
    if (summonCallback)
        summonCallback();
    BattleController* controller = battleControllerOf(battleController);
    GameInstance* instance = controller ? controller->flowGameInstance() : gameInstance;
    // Without a controller, battle, removed card or target user, the old card is not resolved, but
    // the summon above has already run and the action still completes.
    if (controller && instance && removedCard && targetUser) {
        const auto actions = DrawService::resolveRemovedCard(*controller, targetSlot, removedCard,
                                                             *targetUser, true);
        instance->AddActions(&actions);
    }
    ActionFinished();
}

}  // namespace qm
