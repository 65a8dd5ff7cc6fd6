/*
 * Changes the battle model first and shows the result afterwards. Execute refuses a summon that
 * lacks a slot, card or side, or whose slot is taken; otherwise placeCard updates the model in one
 * go and present picks an animation. The animated ways end in OnActionComplete, while refusals and
 * missing views go directly to finishSummon. Both therefore pass through finishSummon, where
 * moveExecuted tells a placed card from a refused one.
 */
#include "battle/flow/actions/action_summon_card.h"

#include "battle/flow/actions/action_single_target.h"
#include "battle/flow/battle_flow_context.h"
#include "battle/flow/battle_view.h"
#include "battle/flow/commands/rules_context.h"
#include "battle/flow/tutorial_hooks.h"
#include "battle/rules/state/fighting_cards.h"
#include "battle/rules/state/game_instance.h"
#include "battle/rules/state/game_user.h"
#include "core/services/logger.h"

namespace qm {

namespace {
constexpr const char* LOG_PREFIX = "ActionSummonCard";

// Without a battle the challenger's slot type is returned; Execute then refuses the summon before
// the value is used.
SlotType fieldSlotType(BattleFlowContext* controller, const GameUser* player) {
    const GameInstance* instance = controller ? controller->flowGameInstance() : nullptr;
    return instance ? instance->getSlotSlotType(player) : SlotType::CHALLENGER_SLOT;
}
}  // namespace

ActionSummonCard::ActionSummonCard(BattleFlowContext* controller, GameUser* player,
                                   CardInstancePtr card, CardSlotPtr slot)
    : ActionPlayCardBase(controller, player, std::move(card), std::move(slot)),
      slotType(fieldSlotType(controller, player)) {}

std::string ActionSummonCard::ToString() const {
    return "ActionSummonCard " + (cardInstance ? cardInstance->ToString() : std::string("-")) +
           " -> " + (targetSlot ? targetSlot->ToString() : std::string("-"));
}

void ActionSummonCard::Execute() {
    if (!targetSlot) {
        Logger::warn(LOG_PREFIX, "Summon failed because the slot is null");
        finishSummon();
        return;
    }
    if (!cardInstance || !gameUser || !battle()) {
        Logger::warn(LOG_PREFIX, "Summon failed because the card or its side is missing");
        finishSummon();
        return;
    }
    // Only a living card blocks the slot, and a card with consume may enter even then.
    if (targetSlot->hasCardAlive() && !cardInstance->hasConsume()) {
        Logger::warn(LOG_PREFIX, "Summon card failed because the slot is already full");
        finishSummon();
        return;
    }
    placeCard();
    present();
}

void ActionSummonCard::placeCard() {
    GameInstance& instance = *battle();
    GameUser* enemy = instance.GetEnemy(gameUser);
    CardInstance& card = *cardInstance;
    // Set before the changes below, because finishSummon resets the mana cost only for a card that
    // was really placed.
    moveExecuted = true;
    // Cards summoned by an ability skip this block: they leave no move in the log and do not alter
    // either side's last played card, though they do count as last summoned.
    if (card.summonedByUser) {
        if (BattleContext* rules = rulesContextOf(battleController))
            instance.log.addMove(*rules, card, *targetSlot, isLocalSide(gameUser));
        gameUser->setLastPlayed(cardInstance);
        if (enemy)
            enemy->setLastPlayed(nullptr);
    }
    gameUser->setLastSummoned(cardInstance);
    if (enemy)
        enemy->setLastSummoned(nullptr);
    if (auto* attacking = dynamic_cast<CardInstanceAttack*>(&card))
        attacking->setSummoningSickness();
    // With one CREATE and one END_TURN ability, doubleWarcry leaves three: two CREATE and the
    // single END_TURN.
    if (const auto champion = gameUser->champion(); champion && champion->doubleWarcry)
        card.duplicateAbilitiesWithExecutionTime(ExecutionTime::CREATE);
    // Runs after the duplication so that copies without an owner get one too; abilities that
    // already have an owner keep it.
    for (const auto& ability : card.attachedAbilities)
        if (ability && !ability->hasOwner())
            ability->setOwner(card);
    gameUser->RemoveLibraryCard(&card);
    gameUser->stopRevealingCard(&card);
    instance.AddCardToSlot(cardInstance, slotType, targetSlot->slot);
}

// A view made just for this summon has no earlier place to fly from, so it drops directly. Cards
// not summoned by the user fly, and the base class decides for the rest.
bool ActionSummonCard::shouldAnimateToTarget() const {
    if (createdNewCard)
        return false;
    if (cardInstance && cardInstance->summonedByUser)
        return ActionPlayCardBase::shouldAnimateToTarget();
    return true;
}

void ActionSummonCard::present() {
    if (!battleView) {
        finishSummon();
        return;
    }
    const CardInstance& card = *cardInstance;
    if (!battleView->hasCardView(card.id)) {
        battleView->GetNewCard(card, slotType, targetSlot->slot, playingFromHand(), false);
        createdNewCard = true;
    }
    // Asked again after GetNewCard: if there is still no view, the summon completes with the card
    // placed but nothing animated.
    cardView = battleView->hasCardView(card.id);
    const bool localSide = isLocalSide(gameUser);
    battleView->hideEmptyHandSlots(localSide);
    if (!cardView) {
        finishSummon();
        return;
    }
    battleView->markCardViewInPlay(card, *targetSlot);
    if (localSide) {
        if (shouldAnimateToTarget()) {
            zoomTime = scaledZoomTime();
            battleView->PutCardInDragPanel(card);
            MoveCardToTarget();
        } else {
            completeOnce();
        }
    } else if (playingFromHand()) {
        startPlayAnimation();
    } else {
        completeOnce();
    }
}

void ActionSummonCard::OnActionComplete() {
    if (battleView && cardInstance && targetSlot) {
        battleView->PlayDropMinionAnimation(*cardInstance, *targetSlot, slotType, createdNewCard,
                                            true);
        // The consumed card's view goes only after the drop animation has been requested.
        if (consumedCardView)
            battleView->destroyCardView(*consumedCardView);
    }
    clearAnimationObjects();
    finishSummon();
}

// Refused summons come here too, so the tutorial calls may concern a card that was never placed,
// and the hook may receive a null slot.
void ActionSummonCard::finishSummon() {
    if (battleView && cardInstance && targetSlot)
        battleView->tutorialCardPlayed(*cardInstance, *targetSlot);
    if (BattleController* controller = battleControllerOf(battleController); controller && cardInstance)
        BattleTutorialHooks::current().cardPlayed(*controller, *cardInstance, targetSlot.get());
    // Drops any cost change once the card is on the field: a card changed to cost 9 returns to its
    // template's mana, while a refused one keeps the 9.
    if (moveExecuted && cardInstance && cardInstance->card)
        cardInstance->manaCost = cardInstance->card->mana;
    ActionFinished();
}

}  // namespace qm
