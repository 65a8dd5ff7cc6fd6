/*
 * Builds a new card from the definition of a targeted one and gives it to the acting player. Init
 * records only the target's id, and Execute looks the card up again, builds the copy, shows it and
 * queues the draw. The display is optional: when it cannot be made, the copy is still drawn.
 */
#include "battle/flow/actions/action_copy.h"

#include "battle/flow/actions/card_move_support.h"
#include "battle/flow/battle_view.h"
#include "battle/rules/state/ability_instance.h"
#include "core/services/logger.h"

namespace qm {

ActionCopy::ActionCopy(BattleFlowContext* controller)
    : AbilityAction(BattleActionKind::ActionCopy), PlayableAction(controller) {}

void ActionCopy::Init(std::int32_t value, const AbilityTemplate* abilityTemplateIn, bool restoreIn,
                      CardSlotPtr targetSlotIn, GameUser* playerIn, GameUser* enemyIn,
                      AbilityInstancePtr ability) {
    AbilityAction::Init(value, abilityTemplateIn, restoreIn, targetSlotIn, playerIn, enemyIn,
                        std::move(ability));
    gameUser = playerIn;
    // Keeping the id and not the slot lets the card be found even if it has moved by the time
    // Execute runs. With no card in the slot the id is empty and Execute only warns.
    target = targetSlot && targetSlot->card ? targetSlot->card->id : std::string();
}

// Returns null when there is no target, no battle, or the card is no longer in play or in a hand.
CardInstancePtr ActionCopy::getCardToAcquire() {
    GameInstance* instance = battleController ? battleController->flowGameInstance() : nullptr;
    if (target.empty() || !instance)
        return nullptr;
    const CardInstancePtr original = instance->GetCardInPlayOrHand(target);
    if (!original || !original->card)
        return nullptr;
    // The definition's values: the original's current stats and attached abilities stay behind.
    CardInstancePtr copy = CardInstance::BuildCardInstance(cardmoves::newCardId(battleController),
                                                           *original->card, false);
    if (copy)
        copy->conjured = true;
    return copy;
}

void ActionCopy::Execute() {
    cardInstance = gameUser ? getCardToAcquire() : nullptr;
    if (!cardInstance) {
        Logger::warn(this, "The target was not found.");
        ActionFinished();
        return;
    }
    show();
    drawAndFinish();
}

// Uses battleController unchecked: Execute gets here only with a copy, and getCardToAcquire makes
// one only when the controller and its battle exist.
void ActionCopy::show() {
    GameInstance* instance = battleController->flowGameInstance();
    const CardSlotPtr slot = instance->GetSlotByCardId(target);
    if (!slot || !battleView)
        return;
    GameUser* owner = instance->GetOwnerOfSlot(*slot);
    const std::string effect = abilityInstance && abilityInstance->ability
                                   ? abilityInstance->ability->specialAnimation
                                   : std::string();
    CardObject source;
    CardObject shown;
    // A card outside the hands, or in the local player's hand, is shown face up. If it has no
    // view, source stays empty and the copy is not placed at the original.
    if (slot->slotArea != SlotArea::HAND || cardmoves::isLocalPlayer(battleController, owner)) {
        if (battleView->hasCardView(target))
            source = CardObject::view(target);
        shown = battleView->GetNewCard(*cardInstance, SlotType::CHALLENGED_SLOT, 0, true, false);
        if (!effect.empty())
            battleView->playEffectOn(shown, effect, CardObject::ABILITY_VFX);
    } else {
        // A card in the enemy's hand is seen only as its card back.
        source = battleView->GetBattleCardBack(*slot);
        const bool ownerIsPlayer = cardmoves::isLocalPlayer(battleController, owner);
        shown = battleView->drawCardBackFromPile(ownerIsPlayer);
        battleView->putUnderDragPanel(shown, CardObject::DRAG_PANEL);
        battleView->playCardBackAnimation(shown, "drawn");
        battleView->refreshCardPile(ownerIsPlayer);
        if (!effect.empty())
            battleView->playEffectOn(shown, effect, CardObject::ABILITY_VFX);
    }
    if (source && shown) {
        CardOrigin place;
        // A card view is located by its card id, a card back by the id of the slot it lies in.
        place.kind = source.isView() ? CardOrigin::Kind::CardView : CardOrigin::Kind::DropZone;
        place.id = source.isView() ? source.cardId : slot->id.value_or(std::string());
        battleView->placeAt(shown, place, 1.0f);
    }
}

void ActionCopy::drawAndFinish() {
    // The copy enters the receiver's pile first and reaches the hand through the queued draw, with
    // the status update after it.
    gameUser->pileCards.insert(gameUser->pileCards.begin(), cardInstance);
    cardmoves::insertCommands(
        battleController,
        {cardmoves::drawCommand(battleController, gameUser, DrawAnimationType::NORMAL),
         cardmoves::updateCardStatusCommand(battleController, cardInstance->id)});
    ActionFinished();
}

}  // namespace qm
