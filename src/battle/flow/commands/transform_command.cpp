/*
 * Queues the exchange of one ally for another rather than changing the slot itself. Execute adds
 * the animation, removal and summon as playback actions on the game instance, then inserts a
 * command for the old card's GOT_TRANSFORMED abilities. The ability, slot and callback are kept
 * from construction until then.
 */
#include "battle/flow/commands/transform_command.h"

#include "battle/flow/actions/action_play_vfx.h"
#include "battle/flow/actions/action_remove_card_from_slot.h"
#include "battle/flow/actions/action_single_target.h"
#include "battle/flow/actions/action_summon_transformed_card.h"
#include "battle/flow/commands/run_card_slot_abilities_command.h"
#include "battle/rules/state/game_instance.h"

namespace qm {

// The ally's name is read through the member abilityInstance, because the parameter has been moved
// from by then. This relies on abilityInstance being declared before summonAlly; without an
// ability the name is empty.
TransformCommand::TransformCommand(BattleFlowContext& controller, GameInstance*, GameUser* user,
                                   CardSlotPtr target, AbilityInstancePtr ability,
                                   std::function<void()> summon)
    : BattleCommand(controller),
      abilityInstance(std::move(ability)),
      targetSlot(std::move(target)),
      targetUser(user),
      summonCallback(std::move(summon)),
      summonAlly(abilityInstance && abilityInstance->ability ? abilityInstance->ability->summonAlly
                                                             : std::string()) {}

std::string TransformCommand::ToString() const {
    return "TransformCommand " + summonAlly;
}

void TransformCommand::Execute() {
    BattleContext* controller = rulesContextOf(battleController);
    // An empty slot leaves nothing to transform, so the command ends with no action added.
    if (!controller || !gameInstance || !targetSlot || !targetSlot->card) {
        Finish();
        return;
    }
    // Held separately from the slot, since the summon action still needs the old card after the
    // removal.
    const CardInstancePtr oldCard = targetSlot->card;
    gameInstance->affectedTargets.push_back(targetSlot);
    const Ability* definition = abilityInstance ? abilityInstance->ability.get() : nullptr;
    if (definition && !definition->specialAnimation.empty())
        gameInstance->AddAction(
            std::make_shared<ActionPlayVFX>(battleController, abilityInstance.get(),
                                            definition->specialAnimation, targetSlot, targetSlot));
    // Added before the summon action, so the slot is cleared before the new ally arrives.
    gameInstance->AddAction(
        std::make_shared<ActionRemoveCardFromSlot>(battleController, oldCard->id, false));
    gameInstance->AddAction(std::make_shared<ActionSummonTransformedCard>(
        battleController, abilityInstance, targetSlot, oldCard, targetUser, summonCallback,
        summonAlly));
    // The copy still holds the old card, so its abilities run although it is about to leave.
    controller->InsertCommand(
        std::make_shared<RunCardSlotAbilitiesCommand>(
            *battleController, ExecutionTime::GOT_TRANSFORMED, gameInstance, targetSlot->getCopy()),
        gameInstance);
    Finish();
}

}  // namespace qm
