/*
 * Turns the gain of a card into an ActionGainCard at the front of the battle's pending list; the
 * gain itself is left to that action. The constructor stores all that the action needs.
 */
#include "battle/flow/commands/gain_card_command.h"

#include "battle/flow/actions/action_gain_card.h"
#include "battle/rules/state/game_instance.h"

namespace qm {

GainCardCommand::GainCardCommand(BattleFlowContext& controller, GameUser* user, CardSlotPtr source,
                                 AbilityInstancePtr ability, std::string id,
                                 GainCardSourceLocation from)
    : BattleCommand(controller),
      gameUser(user),
      sourceSlot(std::move(source)),
      abilityInstance(std::move(ability)),
      cardId(std::move(id)),
      location(from) {}

std::string GainCardCommand::ToString() const {
    return "GainCardCommand " + cardId;
}

void GainCardCommand::Execute() {
    // First on the pending list: the playback that follows shows the gain before anything else.
    if (!cardId.empty() && gameInstance)
        gameInstance->InsertAction(std::make_shared<ActionGainCard>(
            battleController, gameUser, sourceSlot, abilityInstance, cardId, location));
    // Outside the condition, so an empty card id or a missing battle queues nothing but still
    // finishes the command.
    Finish();
}

}  // namespace qm
