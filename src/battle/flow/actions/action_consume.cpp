/*
 * Kills the card in a slot so that a summon can take its place. Execute stores a copy for the
 * side, marks the original dead, has the slot validated and then queues the summon.
 */
#include "battle/flow/actions/action_consume.h"

#include "battle/flow/actions/card_move_support.h"
#include "battle/flow/commands/summon_card_command.h"
#include "battle/rules/state/ability_instance.h"
#include "battle/rules/state/fighting_cards.h"

namespace qm {

ActionConsume::ActionConsume(BattleFlowContext* controller, GameUser* gameUserIn,
                             CardSlotPtr slotIn, std::shared_ptr<SummonCardCommand> summon)
    : PlayableAction(controller),
      gameUser(gameUserIn),
      slot(std::move(slotIn)),
      summonCommand(std::move(summon)) {}

void ActionConsume::Execute() {
    GameInstance* instance = battleController ? battleController->flowGameInstance() : nullptr;
    if (slot && slot->card && gameUser && instance) {
        const CardInstancePtr card = slot->card;
        // The side remembers the consumed ally as it was, with its own copies of its abilities.
        CardInstancePtr clone = card->Clone();
        if (clone) {
            // The clone gets deep copies, so stripping abilities from the original below does not
            // change what is remembered.
            clone->attachedAbilities.clear();
            for (const auto& ability : card->attachedAbilities)
                if (ability)
                    clone->AddAttachedAbility(ability->DeepClone());
            gameUser->setLastConsumed(clone);
        }
        // The flag, the zero health and the ability removal all precede validateSlot, which must
        // see the card in its final state.
        card->consumed = true;
        if (auto* fighter = dynamic_cast<CardInstanceAttack*>(card.get()))
            fighter->healthCurrent = 0;
        cardmoves::rememberConsumedView(summonCommand, card->id);
        // A consumed ally is not reborn.
        card->RemoveAttachedAbilities([](const AbilityInstance& ability) {
            return ability.ability && !ability.ability->attachable &&
                   ability.ability->templateName == AbilityTemplateName::REBIRTH;
        });
        cardmoves::validateSlot(battleController, slot);
    }
    // Stands outside the check above, so the summon goes on even when the slot was empty; pending
    // battle actions are queued ahead of it.
    if (BattleContext* rules = cardmoves::rulesOf(battleController); rules && instance)
        cardmoves::insertCommands(battleController,
                                  {rules->ExecuteBattleActionsCommand(instance),
                                   std::static_pointer_cast<Command>(summonCommand)});
    ActionFinished();
}

}  // namespace qm
