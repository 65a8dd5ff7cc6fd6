/*
 * Discards a card from a slot, or acts out a discard that a protected card survives. ActionDiscard
 * decides which applies and queues the commands; the real removal is handed to
 * ActionRemoveCardFromSlot, while ActionFakeDiscard only plays the display. makeDiscardAction
 * picks the action class for each source a card can be discarded from.
 */
#include "battle/flow/actions/action_discard.h"

#include "battle/flow/actions/action_discard_from_card_list_base.h"
#include "battle/flow/actions/action_remove_card_from_slot.h"
#include "battle/flow/actions/card_move_support.h"
#include "battle/flow/battle_view.h"
#include "battle/rules/state/ability_instance.h"
#include "core/services/logger.h"

namespace qm {

ActionDiscard::ActionDiscard(BattleFlowContext* controller) : PlayableAction(controller) {
    from = From::SLOT;
}

ActionDiscard::ActionDiscard(BattleFlowContext* controller, GameUser* targetUser,
                             CardSlotPtr cardSlot, AbilityInstancePtr ability)
    : ActionDiscard(controller) {
    side = targetUser;
    slot = std::move(cardSlot);
    abilityInstance = std::move(ability);
}

void ActionDiscard::Execute() {
    BattleContext* rules = cardmoves::rulesOf(battleController);
    GameInstance* instance = battleController ? battleController->flowGameInstance() : nullptr;
    if (!slot || !slot->card) {
        Logger::warn(this, "Attempting to discard empty slot!");
        ActionFinished();
        return;
    }
    if (!rules || !instance || !side) {
        Logger::warn(this, "No battle or side for the discard.");
        ActionFinished();
        return;
    }
    // Holds its own reference, so the card stays valid whatever later happens to the slot.
    const CardInstancePtr card = slot->card;
    const bool isUserOfTurn = instance->IsUserOfTurn(*side);
    if (card->discardProtected) {
        // Shown and undone: the protection runs, the card stays, the field still sees a discard.
        const AbilityInstancePtr protection =
            card->getAttachedAbilityWithTemplate(AbilityTemplateName::DISCARD_PROTECT);
        // The order is what the player sees: the fake discard, the protection's abilities, the
        // card going back to the hand, and last the general discard trigger.
        cardmoves::insertCommands(
            battleController, {rules->AddActionCommand(std::make_shared<ActionFakeDiscard>(
                                   battleController, side, slot, protection)),
                               rules->RunCardSlotAbilitiesCommand(
                                   ExecutionTime::CARD_DISCARD_PROTECTED, instance, slot),
                               rules->AddActionCommand(cardmoves::animateBackToHand(
                                   battleController, side, card, slot)),
                               cardmoves::runAbilityCommand(
                                   battleController, ExecutionTime::CARD_DISCARDED, isUserOfTurn)});
        ActionFinished();
        return;
    }
    // The card's own discard abilities run on a fresh instance in a fake slot, so they do not
    // depend on the original still lying in its slot. The instance has a new id and is built from
    // the definition, so without a definition there is neither copy nor self trigger.
    CardInstancePtr copy;
    if (card->card)
        copy = CardInstance::BuildCardInstance(cardmoves::newCardId(battleController), *card->card,
                                               true);
    cardmoves::insertCommands(battleController,
                              {copy ? rules->RunCardSlotAbilitiesCommand(
                                          ExecutionTime::DISCARDED_SELF, instance,
                                          CardSlot::CreateFakeSlot(0, side->userId(), copy))
                                    : nullptr,
                               cardmoves::runAbilityCommand(
                                   battleController, ExecutionTime::CARD_DISCARDED, isUserOfTurn)});
    // The original decides whether the card cycles, but the copy is what goes to the graveyard.
    if (copy && cardmoves::shouldCycleCard(*instance, *card))
        cardmoves::addCopyToGraveyardInsertActionDirectly(battleController, side, copy, false);
    // The removal is a separate battle action that finds the card by id; the flag marks it as a
    // discard, and the ability that caused the discard travels with it.
    auto removal = std::make_shared<ActionRemoveCardFromSlot>(battleController, card->id);
    removal->discardCard = true;
    removal->abilityInstance = abilityInstance;
    instance->InsertAction(removal);
    ActionFinished();
}

ActionFakeDiscard::ActionFakeDiscard(BattleFlowContext* controller, GameUser* targetUserIn,
                                     CardSlotPtr cardSlotIn, AbilityInstancePtr ability)
    : PlayableAction(controller),
      targetUser(targetUserIn),
      cardSlot(std::move(cardSlotIn)),
      abilityInstance(std::move(ability)) {}

void ActionFakeDiscard::Execute() {
    if (!cardSlot || !cardSlot->card) {
        Logger::warn(this, "Attempting to discard empty slot!");
        ActionFinished();
        return;
    }
    const CardInstance& card = *cardSlot->card;
    // Stays empty when there is no battle view or nothing to show for the card.
    CardObject object;
    if (battleView) {
        // The local player sees the card itself move; for the other side only the card back is
        // used.
        if (cardmoves::isLocalPlayer(battleController, targetUser)) {
            if (battleView->hasCardView(card.id)) {
                object = CardObject::view(card.id);
                battleView->moveCardContentDown(object);
                battleView->putUnderDragPanel(object, CardObject::ABOVE_DRAG_PANEL);
            }
        } else if ((object = battleView->GetBattleCardBack(*cardSlot))) {
            battleView->putUnderDragPanel(object, CardObject::DRAG_PANEL);
        }
    }
    // An object is set only when battleView exists, so this check also covers the battleView call
    // below.
    if (!object) {
        ActionFinished();
        return;
    }
    // Completion is passed on as a callback, so the action is not finished here.
    battleView->fakeDiscardCard(object, card, abilityInstance.get(), cardmoves::finisher(this));
}

// The result carries only the controller: an ActionDiscard made here still needs its slot and side
// before Execute, or it warns and ends.
std::shared_ptr<DiscardCardAction> makeDiscardAction(DiscardCardAction::From from,
                                                     BattleFlowContext& controller) {
    switch (from) {
        case DiscardCardAction::From::PILE:
            return std::make_shared<ActionDiscardFromPile>(&controller);
        case DiscardCardAction::From::VOID:
            return std::make_shared<ActionDiscardFromVoid>(&controller);
        // Leaves the switch for the shared return below, which also serves a value that none of
        // the cases matches.
        case DiscardCardAction::From::SLOT:
            break;
    }
    return std::make_shared<ActionDiscard>(&controller);
}

}  // namespace qm
