/*
 * Places one card in a hand slot and queues the abilities and animation that follow from it. The
 * card is either supplied at construction or drawn through DrawService once the hand is known to
 * have room. The slot is filled before any command is built, because the triggers and the
 * animation all refer to that slot. The early exits and the normal path each end in
 * ActionFinished, and a card that was taken but not placed goes through putBack.
 */
#include "battle/flow/actions/action_draw_card_to_hand_slot.h"

#include <algorithm>

#include "battle/flow/actions/action_animate_card_to_hand_slot.h"
#include "battle/flow/actions/action_open_void.h"
#include "battle/flow/battle_controller.h"
#include "battle/flow/battle_view.h"
#include "battle/flow/commands/add_action_command.h"
#include "battle/flow/commands/run_ability_command.h"
#include "battle/flow/commands/run_card_slot_abilities_command.h"
#include "battle/flow/draw_service.h"
#include "battle/rules/state/game_instance.h"
#include "battle/rules/state/game_user.h"
#include "core/services/logger.h"

namespace qm {

namespace {
constexpr const char* kPrefix = "ActionDrawCardToHandSlot";
}

ActionDrawCardToHandSlot::ActionDrawCardToHandSlot(BattleController* battleController,
                                                   GameUser* user, CardInstancePtr drawnCard)
    : PlayableAction(battleController),
      gameUser(user),
      drawnCard(std::move(drawnCard)),
      controller_(battleController) {}

// Safe to call for a card that never left its place: if the pile, the graveyard or a slot already
// holds it, nothing is added, so the card cannot end up in two places.
void ActionDrawCardToHandSlot::putBack(const CardInstancePtr& card) const {
    if (!card || !gameUser)
        return;
    auto& pile = gameUser->pileCards;
    auto& graveyard = gameUser->graveyard;
    const GameInstance* instance = controller_ ? controller_->flowGameInstance() : nullptr;
    if (std::find(pile.begin(), pile.end(), card) != pile.end() ||
        std::find(graveyard.begin(), graveyard.end(), card) != graveyard.end() ||
        (instance && instance->GetSlotByCardId(card->id)))
        return;
    // A void draw carries its damage flag; the card returns to the void without it.
    if (card->drawVoidDamage) {
        card->drawVoidDamage = false;
        graveyard.push_back(card);
    } else {
        // The front of the vector is the top of the pile, so this card goes in ahead of the
        // others.
        pile.insert(pile.begin(), card);
    }
}

void ActionDrawCardToHandSlot::Execute() {
    GameInstance* instance = controller_ ? controller_->flowGameInstance() : nullptr;
    if (!gameUser || !instance) {
        Logger::warn(kPrefix, "The user is invalid, action ActionDrawCardToHandSlot.");
        ActionFinished();
        return;
    }
    // Checked before drawing, so a full hand takes nothing from the pile; only a card supplied
    // from outside has to be put back.
    if (gameUser->IsHandFull()) {
        Logger::warn(kPrefix, "Could not draw card to slot because hand is full.");
        putBack(drawnCard);
        ActionFinished();
        return;
    }
    // A card passed to the constructor skips the draw service, and `specificCard` is then ignored.
    if (!drawnCard)
        drawnCard = DrawService::drawCard(*controller_, *instance, *gameUser, specificCard);
    if (!drawnCard) {
        Logger::warn(kPrefix, "There is no card to draw");
        ActionFinished();
        return;
    }
    const CardInstancePtr card = drawnCard;
    // A card already marked as in play is not placed a second time.
    if (card->inPlay) {
        putBack(card);
        ActionFinished();
        return;
    }
    const SlotType slotType = instance->getHandSlotType(gameUser);
    destinationSlot = instance->NextAvailableHandSlot(slotType);
    if (destinationSlot >= 0) {
        // Only one side holds a last drawn slot at a time: a draw into slot 2 stores 2 here and
        // resets the enemy to -1.
        gameUser->lastDrawnSlot = destinationSlot;
        if (GameUser* enemy = instance->GetEnemy(gameUser))
            enemy->lastDrawnSlot = -1;
        // Removes the card if the pile still holds it, as a supplied card may not have been taken
        // out yet; otherwise this does nothing.
        std::erase(gameUser->pileCards, card);
        const CardSlotPtr cardSlot = instance->AddCardToSlot(card, slotType, destinationSlot);
        // Without a user of turn the comparison falls back to the id -1.
        const bool isUserOfTurn =
            gameUser->userId() ==
            (instance->GetUserOfTurn() ? instance->GetUserOfTurn()->userId() : -1);
        auto animate = std::make_shared<ActionAnimateCardToHandSlot>(
            controller_, gameUser, card, cardSlot, animationType, slotType);
        animate->drawingFromRevealed = isMulliganDraw;
        animate->forcePause = forcePause;

        // The order of this list matters: surface triggers, animation, draw trigger, then the two
        // hand-entry runs. A normal draw from the pile with a draw effect gives five commands
        // (SURFACE, animation, DRAW_CARDS, ENTERED_HAND, CARD_ENTER_HAND), one from the void gives
        // six, and a draw that is not normal gives only the last two.
        CommandList commands;
        commands.reserve(6);  // two draw triggers, the animation, three runs
        bool animateQueued = false;
        if (normalDrawing) {
            if (card->hasOnDrawEffect()) {
                if (card->inGraveyard) {
                    commands.push_back(std::make_shared<RunCardSlotAbilitiesCommand>(
                        *controller_, ExecutionTime::CARD_EXIT_VOID, instance, cardSlot));
                    commands.push_back(std::make_shared<RunCardSlotAbilitiesCommand>(
                        *controller_, ExecutionTime::SURFACE_VOID, instance, cardSlot));
                } else {
                    commands.push_back(std::make_shared<RunCardSlotAbilitiesCommand>(
                        *controller_, ExecutionTime::SURFACE, instance, cardSlot));
                }
                // Queued behind the surface triggers, and flagged so that the same animation is
                // not inserted again below.
                commands.push_back(std::make_shared<AddActionCommand>(*controller_, animate));
                animateQueued = true;
            }
            commands.push_back(std::make_shared<RunAbilityCommand>(
                *controller_, ExecutionTime::DRAW_CARDS, instance, isUserOfTurn));
        }
        commands.push_back(std::make_shared<RunCardSlotAbilitiesCommand>(
            *controller_, ExecutionTime::ENTERED_HAND, instance, cardSlot));
        commands.push_back(std::make_shared<RunAbilityCommand>(
            *controller_, ExecutionTime::CARD_ENTER_HAND, instance, isUserOfTurn));
        controller_->InsertCommand(&commands, instance);
        // Cleared only now, because the choice between the void triggers and SURFACE above reads
        // it.
        card->inGraveyard = false;
        if (!animateQueued)
            instance->InsertAction(animate);
    } else {
        putBack(card);
    }
    const auto behaviour = instance->drawBehaviour();
    // Tested after placement or putBack, so taking the last pile card opens the void at once,
    // while a card returned to the pile keeps it closed.
    if (gameUser->pileCards.empty() && behaviour && behaviour->drawFromVoid)
        ActionOpenVoid::OpenVoid(*controller_, *gameUser);
    if (BattleView* view = controller_->flowView())
        view->refreshCardPile(gameUser->isPlayer());
    ActionFinished();
}

std::string ActionDrawCardToHandSlot::ToString() const {
    return "ActionDrawCardToHandSlot(" + (drawnCard ? drawnCard->id : std::string("none")) + ")";
}

}  // namespace qm
