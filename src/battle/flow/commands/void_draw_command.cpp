/*
 * Turns a draw from the void into an ordinary pile draw. Execute picks a card with getCardToDraw,
 * moves it from the graveyard to the front of the pile, and insertNormalDraw queues the reveal and
 * the draw. A full hand or no matching card leaves the piles untouched.
 */
#include "battle/flow/commands/void_draw_command.h"

#include "battle/flow/battle_controller.h"
#include "battle/flow/commands/add_action_command.h"
#include "battle/flow/commands/draw_card_to_hand_slot_command.h"
#include "battle/flow/draw_service.h"
#include "battle/rules/handlers/filter_cards_handler.h"
#include "battle/rules/state/ability_instance.h"
#include "battle/rules/state/game_user.h"
#include "core/services/logger.h"

namespace qm {

VoidDrawCommand::VoidDrawCommand(BattleController& battleController, GameUser* gameUser,
                                 AbilityInstancePtr abilityInstance)
    : BattleCommand(battleController),
      abilityInstance(std::move(abilityInstance)),
      gameUser(gameUser),
      controller_(battleController) {}

void VoidDrawCommand::Execute() {
    if (gameUser && !gameUser->IsHandFull()) {
        if (CardInstancePtr card = getCardToDraw()) {
            card->drawVoidDamage = true;
            std::erase(gameUser->graveyard, card);
            // The draw takes the front of the pile, so the card must be there before the draw
            // command runs.
            gameUser->pileCards.insert(gameUser->pileCards.begin(), card);
            insertNormalDraw(card);
        } else {
            Logger::debug("VoidDrawCommand", "No card in the void to draw.");
        }
    }
    Finish();
}

// Reads gameUser without a check; Execute has already made sure it is set.
CardInstancePtr VoidDrawCommand::getCardToDraw() {
    std::vector<CardInstancePtr> candidates;
    const auto* filter =
        abilityInstance && abilityInstance->ability && abilityInstance->ability->cardFilter
            ? abilityInstance->ability->cardFilter.get()
            : nullptr;
    // Without a filter every non-null card in the graveyard is a candidate.
    for (const CardInstancePtr& card : gameUser->graveyard)
        if (card && (!filter || FilterCardsHandler::applyFilter(filter, abilityInstance.get(),
                                                                *card, -1, false)))
            candidates.push_back(card);
    if (candidates.empty())
        return nullptr;
    // With three candidates this asks for range(0, 3) and uses the result directly as an index.
    // Without a generator the first candidate is taken.
    const int r =
        controller_.rng ? controller_.rng->range(0, static_cast<int>(candidates.size())) : 0;
    return candidates[static_cast<std::size_t>(r)];
}

void VoidDrawCommand::insertNormalDraw(const CardInstancePtr& cardInstance) {
    // The peek actions come first, so the card is shown before it goes to the hand slot.
    CommandList commands{
        std::make_shared<AddActionsCommand>(
            controller_, DrawService::peekVoidCard(controller_, *gameUser, cardInstance,
                                                   abilityInstance, false)),
        std::make_shared<DrawCardToHandSlotCommand>(controller_, gameUser)};
    controller_.InsertCommand(&commands, gameInstance);
}

std::string VoidDrawCommand::ToString() const {
    return "VoidDrawCommand(" + std::to_string(gameUser ? gameUser->userId() : -1) + ")";
}

}  // namespace qm
