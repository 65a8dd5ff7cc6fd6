/*
 * Applies a player's choice among revealed cards, following the select card resolver stored on
 * their side. A resolver of type PLAY casts the chosen card on each target slot, and any other
 * type puts cards on the pile and queues a draw for each. The first target uses the chosen card
 * itself and the rest use copies, so one choice can serve several targets. Afterwards the action
 * that closes the selection is inserted and the service handler is told to go on.
 */
#include "battle/flow/commands/select_revealed_card_command.h"

#include "battle/flow/actions/action_cast_spell.h"
#include "battle/flow/actions/action_select_revealed_card.h"
#include "battle/flow/battle_controller.h"
#include "battle/flow/commands/draw_card_to_hand_slot_command.h"
#include "battle/rules/state/castable_cards.h"
#include "battle/rules/state/game_instance.h"
#include "battle/rules/state/game_user.h"
#include "battle/rules/state/select_card_resolver.h"
#include "core/services/logger.h"

namespace qm {

namespace {

// The card used for target slot `index`: the chosen card for the first, a copy with a new id
// for the others.
CardInstancePtr cardForSlot(BattleController& battleController, const CardInstancePtr& chosen,
                            std::size_t index) {
    if (index == 0)
        return chosen;
    // The new id keeps the copy distinct from the chosen card wherever cards are compared by id.
    // Without a random generator the copy keeps the id it got from DeepClone.
    CardInstancePtr copy = chosen->DeepClone();
    if (copy && battleController.rng)
        copy->id = battleController.rng->getUUID();
    return copy;
}

void castOnTargets(BattleController& battleController, GameInstance& instance, GameUser* side,
                   const CardInstancePtr& chosen, const SelectCardResolver& resolver) {
    // Both the instance class and the card's type must say spell. Otherwise the error is logged
    // and nothing is cast, but DoCommand still goes on to close the selection.
    auto spell = std::dynamic_pointer_cast<CardInstanceSpell>(chosen);
    if (!spell || !chosen->card || chosen->card->cardType != CardType::SPELL) {
        Logger::error("SelectRevealedCardCommand",
                      "Invalid card selected for play. Card '{0}' is of type {1}, was expecting a "
                      "SPELL.",
                      chosen->card ? chosen->card->name : chosen->id,
                      chosen->card ? enumName(chosen->card->cardType) : "unknown");
        return;
    }
    const bool slowZoom = resolver.templateName == AbilityTemplateName::CURSE ||
                          resolver.templateName == AbilityTemplateName::TRAIN;
    // Counts down from the last target to the first: three targets give 2, 1, 0, and an empty list
    // gives no pass at all. Testing before the decrement keeps the unsigned index from wrapping
    // inside the loop.
    for (std::size_t i = resolver.targetSlots.size(); i-- > 0;) {
        auto card =
            std::dynamic_pointer_cast<CardInstanceSpell>(cardForSlot(battleController, chosen, i));
        if (card)
            instance.InsertAction(std::make_shared<ActionCastSpell>(
                &battleController, side, card, resolver.targetSlots[i], false, slowZoom));
    }
}

void drawForTargets(BattleController& battleController, GameInstance& instance, GameUser* side,
                    const CardInstancePtr& chosen, const SelectCardResolver& resolver) {
    // Only the number of target slots matters here, since the slots themselves are not read. Going
    // backwards leaves the chosen card at the front of the pile: for three targets it is followed
    // by copy 1 and copy 2.
    for (std::size_t i = resolver.targetSlots.size(); i-- > 0;) {
        CardInstancePtr card = cardForSlot(battleController, chosen, i);
        if (!card)
            continue;
        // The card has to be on the pile before its draw command is queued, as the command is
        // given the side and not the card.
        side->pileCards.insert(side->pileCards.begin(), card);
        auto draw = std::make_shared<DrawCardToHandSlotCommand>(battleController, side);
        draw->normalDrawing = false;
        draw->peekIfNoSpace = true;
        battleController.InsertCommand(draw, &instance);
        battleController.insertExecuteBattleActions(&instance);
    }
}

}  // namespace

void SelectRevealedCardCommand::DoCommand(BattleController& battleController, BasicUser* player,
                                          GameInstance& instance,
                                          const GameParameters* parameters) {
    const CardInstancePtr chosen = gameParameterAs<CardInstancePtr>(parameters, 0);
    GameUser* side = player ? instance.GetGameUser(*player) : nullptr;
    if (!chosen || !side || !side->selectCardResolver)
        return;
    // A shared copy keeps the resolver alive to the end of this method, even if the side's own
    // pointer is reset meanwhile.
    const std::shared_ptr<SelectCardResolver> resolver = side->selectCardResolver;
    if (resolver->type == SelectCardResolverType::PLAY)
        castOnTargets(battleController, instance, side, chosen, *resolver);
    else
        drawForTargets(battleController, instance, side, chosen, *resolver);
    instance.InsertAction(std::make_shared<ActionSelectRevealedCard>(
        &battleController, side, chosen, resolver->effectOwnerId));
    // Called last, when the casts or draws and the closing action are all in place.
    battleController.serviceHandler.HandleExecuteActionResponse(&instance);
}

}  // namespace qm
