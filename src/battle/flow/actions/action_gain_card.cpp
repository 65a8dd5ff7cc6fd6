/*
 * Builds a new card instance and puts it into a side's pile, with a zoom animation in between when
 * there is something to show. Execute creates the card and then either goes straight to
 * drawCardAndFinish or starts a zoom whose end callback calls it, so the action can still be
 * unfinished when Execute returns. The ability's template decides where in the pile the card lands
 * and whether it is drawn. On the animated path getCardOrigin also picks animationType, which is
 * read later when the draw is queued.
 */
#include "battle/flow/actions/action_gain_card.h"

#include "battle/flow/actions/action_peek.h"
#include "battle/flow/actions/card_move_support.h"
#include "battle/flow/battle_view.h"
#include "battle/rules/state/ability_instance.h"
#include "core/content/json_cards_manager.h"
#include "core/services/logger.h"

namespace qm {

ActionGainCard::ActionGainCard(BattleFlowContext* controller, GameUser* gameUserIn,
                               CardSlotPtr sourceSlotIn, AbilityInstancePtr ability,
                               std::string cardIdIn, GainCardSourceLocation locationIn)
    : PlayableAction(controller),
      gameUser(gameUserIn),
      sourceSlot(std::move(sourceSlotIn)),
      abilityInstance(std::move(ability)),
      cardId(std::move(cardIdIn)),
      location(locationIn) {
    // Without a given source the receiver's champion slot stands in, so defaultOrigin has a slot
    // to start from.
    if (!sourceSlot && gameUser)
        sourceSlot = gameUser->GetChampionSlot();
    animationType = DrawAnimationType::NORMAL;
}

// Returns null, after a warning, for an empty id or one with no definition; Execute then finishes
// without touching the pile.
CardInstancePtr ActionGainCard::getCardToGain() {
    if (cardId.empty()) {
        Logger::warn(this, "Ability is null or doesn't have a summonAlly");
        return nullptr;
    }
    const auto definition = JsonCardsManager::getCard(cardId);
    if (!definition) {
        Logger::warn(this, "Card not found with id '{0}'", cardId);
        return nullptr;
    }
    return CardInstance::BuildCardInstance(cardmoves::newCardId(battleController), *definition,
                                           false);
}

void ActionGainCard::Execute() {
    // A missing receiver is treated like a missing card, so the later steps can use gameUser
    // without a null check.
    cardInstance = gameUser ? getCardToGain() : nullptr;
    if (!cardInstance) {
        Logger::warn(this, "The target was not found.");
        ActionFinished();
        return;
    }
    cardInstance->conjured = true;
    if (battleView)
        battleView->loadEffects(*cardInstance,
                                cardmoves::isLocalPlayer(battleController, gameUser));
    displayCard();
    // On the direct path the card has already been handed over and the action finished by now;
    // cardView was never assigned there, so no effect is attached.
    playVFX();
}

void ActionGainCard::displayCard() {
    GameInstance* instance = battleController ? battleController->flowGameInstance() : nullptr;
    const bool local = cardmoves::isLocalPlayer(battleController, gameUser);
    // A local card from the deck skips the zoom, as does a battle without a view or an instance.
    // The other side's card from the deck still takes the animated path.
    if ((local && location == GainCardSourceLocation::DECK) || !battleView || !instance) {
        drawCardAndFinish();
        return;
    }
    cardView =
        battleView->GetNewCard(*cardInstance, instance->getSlotSlotType(gameUser), 0, true, false);
    battleView->placeAt(cardView, getCardOrigin(), STARTING_SCALE);
    zoomInCard();
}

void ActionGainCard::playVFX() {
    if (cardView && battleView && abilityInstance && abilityInstance->ability &&
        !abilityInstance->ability->specialAnimation.empty())
        battleView->playEffectOn(cardView, abilityInstance->ability->specialAnimation,
                                 CardObject::ABOVE_DRAG_PANEL);
}

DrawAnimationType ActionGainCard::getAnimationTypeForCard(const CardInstance* card) {
    return card && card->isChampion() ? DrawAnimationType::FAST : DrawAnimationType::NORMAL;
}

CardOrigin ActionGainCard::getCardOrigin() {
    using K = CardOrigin::Kind;
    GameInstance* instance = battleController ? battleController->flowGameInstance() : nullptr;
    const bool playerSide = cardmoves::isLocalPlayer(battleController, gameUser);
    switch (location) {
        case GainCardSourceLocation::ABILITY_SOURCE: {
            const AbilityInstance* ability = abilityInstance.get();
            // The order of the tests matters: the view of the ability's owner comes first, then
            // the drop zone of the source slot for an attached ability, then the last cast
            // position if the side's last played card is the spell that owns the ability.
            if (ability && !ability->ownerId.empty() && battleView->hasCardView(ability->ownerId)) {
                const CardInstancePtr owner =
                    instance ? instance->GetCard(ability->ownerId) : nullptr;
                animationType = getAnimationTypeForCard(owner.get());
                return {K::CardView, ability->ownerId};
            }
            if (ability && ability->attached && sourceSlot && sourceSlot->card &&
                battleView->hasDropZone(*sourceSlot)) {
                animationType = getAnimationTypeForCard(sourceSlot->card.get());
                return {K::DropZone, sourceSlot->id.value_or(std::string())};
            }
            const CardSlotPtr& lastPlayed = gameUser->lastPlayed;
            if (ability && lastPlayed && lastPlayed->card && lastPlayed->card->isSpell() &&
                lastPlayed->card->id == ability->ownerId) {
                animationType = DrawAnimationType::NORMAL;
                return {K::LocationReference, {}, CardOrigin::LAST_CAST_POSITION};
            }
            return defaultOrigin();
        }
        // This case and the next leave animationType as the constructor set it, NORMAL.
        case GainCardSourceLocation::LAST_KILLED:
            return {K::LocationReference, {}, CardOrigin::LAST_KILLED};
        case GainCardSourceLocation::DECK:
            return {K::CardPile, {}, 0, playerSide};
        case GainCardSourceLocation::DEFAULT:
            break;
    }
    return defaultOrigin();
}

CardOrigin ActionGainCard::defaultOrigin() {
    using K = CardOrigin::Kind;
    // Tries the source card's view, then its drop zone, then the champion slot; reaching the last
    // one overwrites the type chosen from the source card with FAST.
    if (sourceSlot && sourceSlot->card) {
        animationType = getAnimationTypeForCard(sourceSlot->card.get());
        if (battleView->hasCardView(sourceSlot->card->id))
            return {K::CardView, sourceSlot->card->id};
        if (battleView->hasDropZone(*sourceSlot))
            return {K::DropZone, sourceSlot->id.value_or(std::string())};
    }
    animationType = DrawAnimationType::FAST;
    return {K::ChampionSlot, {}, 0, cardmoves::isLocalPlayer(battleController, gameUser)};
}

void ActionGainCard::zoomInCard() {
    cardAlpha = 0;
    battleView->setCardAlpha(cardView, cardAlpha);
    // Both callbacks hold this pointer so that the action outlives the zoom; lock gives null
    // instead of throwing when no shared_ptr owns the action.
    auto keep = weak_from_this().lock();
    battleView->ZoomInCard(
        cardmoves::isLocalPlayer(battleController, gameUser), cardView,
        [this, keep] { onZoomFinished(); }, true, DrawAnimationType::NORMAL,
        [this, keep](float value) { onZoomUpdate(value); });
}

void ActionGainCard::onZoomUpdate(float value) {
    cardAlpha = value;
    if (battleView)
        battleView->setCardAlpha(cardView, value);
}

void ActionGainCard::onZoomFinished() {
    // Forces full opacity, whatever value the last zoom update gave.
    onZoomUpdate(1);
    drawCardAndFinish();
}

void ActionGainCard::drawCardAndFinish() {
    using N = AbilityTemplateName;
    auto& pile = gameUser->pileCards;
    const Ability* ability = abilityInstance ? abilityInstance->ability.get() : nullptr;
    // Index 0 is the top of the pile. The card has to be there before the draw is queued, so that
    // the draw finds it on top.
    if (!ability || ability->templateName == N::GAIN_CARD) {
        pile.insert(pile.begin(), cardInstance);
        cardmoves::queueDraw(battleController, gameUser, animationType);
        ActionFinished();
        return;
    }
    if (ability->templateName == N::GAIN_CARD_BOTTOM_DECK) {
        pile.push_back(cardInstance);
    } else if (ability->templateName == N::GAIN_CARD_TOP_DECK) {
        pile.insert(pile.begin(), cardInstance);
    } else if (ability->templateName == N::GAIN_CARD_RANDOM_DECK) {
        // One more than the size, because the place after the last card counts too: a pile of 3
        // has the insert positions 0 to 3, and an empty pile has only 0.
        const auto at = cardmoves::randomIndex(
            battleController, static_cast<std::int32_t>(pile.size()) + 1, "ActionGainCard");
        pile.insert(pile.begin() + at, cardInstance);
    }
    // The path that draws the card has returned above, so the stop-peeking action is added only
    // for templates that do not draw, and before this action reports that it is finished.
    if (GameInstance* instance = battleController ? battleController->flowGameInstance() : nullptr)
        instance->InsertAction(
            std::make_shared<ActionStopPeeking>(battleController, gameUser, cardInstance));
    ActionFinished();
}

}  // namespace qm
