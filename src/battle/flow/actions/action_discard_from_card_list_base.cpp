/*
 * Takes one random card out of the list a subclass supplies, adds a copy to the graveyard if the
 * card cycles, and then plays whatever discard visual the view can offer. Execute makes the state
 * changes first and show only picks the visuals, so the outcome does not depend on the view.
 * Subclass hooks supply the list, a last change to the card, and the answers on cycling and
 * triggers. The action finishes directly when nothing can be shown, otherwise through the callback
 * handed to the view.
 */
#include "battle/flow/actions/action_discard_from_card_list_base.h"

#include "battle/flow/actions/card_move_support.h"
#include "battle/flow/battle_settings.h"
#include "battle/flow/battle_view.h"
#include "core/services/logger.h"
#include "engine/component.h"

namespace qm {

ActionDiscardFromCardListBase::ActionDiscardFromCardListBase(BattleFlowContext* controller,
                                                             GameUser* gameUser,
                                                             AbilityInstancePtr ability, From list)
    : PlayableAction(controller) {
    from = list;
    side = gameUser;
    abilityInstance = std::move(ability);
}

void ActionDiscardFromCardListBase::initialSetup(CardInstance&) {}
// Execute treats a null list like an empty one, so the base class without an override finishes
// without discarding.
std::vector<CardInstancePtr>* ActionDiscardFromCardListBase::getDiscardList() {
    return nullptr;
}
std::string ActionDiscardFromCardListBase::getDiscardListName() const {
    return "INVALID";
}
bool ActionDiscardFromCardListBase::shouldCycleCard(const CardInstance&) const {
    return false;
}
bool ActionDiscardFromCardListBase::shouldRunDiscardTriggers() const {
    return false;
}

void ActionDiscardFromCardListBase::Execute() {
    discardList = getDiscardList();
    discardListName = getDiscardListName();
    if (!side || !discardList || discardList->empty()) {
        Logger::debug(this, "Can't discard card from user {0} because the {1} is empty!",
                      side ? side->ToString() : std::string(), discardListName);
        ActionFinished();
        return;
    }
    const auto count = static_cast<std::int32_t>(discardList->size());
    // The empty check above keeps the count at 1 or more. With three cards and index 1, the second
    // card is taken and the third moves down to index 1.
    const auto at = static_cast<std::size_t>(
        cardmoves::randomIndex(battleController, count, "ActionDiscardFromCardListBase"));
    cardInstance = (*discardList)[at];
    // A null entry is dropped from the list and the action ends, without trying another card.
    if (!cardInstance) {
        discardList->erase(discardList->begin() + static_cast<std::ptrdiff_t>(at));
        ActionFinished();
        return;
    }
    // Must run before show, which reads the `banished` flag that the void discard sets here.
    initialSetup(*cardInstance);
    discardList->erase(discardList->begin() + static_cast<std::ptrdiff_t>(at));

    GameInstance* instance = battleController ? battleController->flowGameInstance() : nullptr;
    BattleContext* rules = cardmoves::rulesOf(battleController);
    // The base answer is no, so a card discarded from the void gets neither a graveyard copy nor
    // triggers.
    if (instance && shouldCycleCard(*cardInstance)) {
        cardmoves::addCopyToGraveyard(battleController, side, cardInstance);
        // The card has left the list and sits in no real slot, so its own triggers get a fake slot
        // at index 0. They are listed ahead of the general CARD_DISCARDED run.
        if (shouldRunDiscardTriggers() && rules)
            cardmoves::insertCommands(
                battleController,
                {rules->RunCardSlotAbilitiesCommand(
                     ExecutionTime::DISCARDED_SELF, instance,
                     CardSlot::CreateFakeSlot(0, side->userId(), cardInstance)),
                 cardmoves::runAbilityCommand(battleController, ExecutionTime::CARD_DISCARDED,
                                              instance->IsUserOfTurn(*side))});
    }
    side->stopRevealingCard(cardInstance.get());
    show();
}

void ActionDiscardFromCardListBase::show() {
    CardObject object;
    if (battleView) {
        if (cardmoves::isLocalPlayer(battleController, side)) {
            if (battleView->hasCardView(cardInstance->id)) {
                battleView->ClearCardViewByInstanceId(cardInstance->id, false);
                object = CardObject::view(cardInstance->id);
            }
        } else if ((object = battleView->getCardBackFromDragPanel())) {
            battleView->putUnderDragPanel(object, CardObject::DRAG_PANEL);
        }
    }
    // Only a banished card without an object gets a back drawn for it; any other card without one
    // finishes with no animation. The callable holds a shared owner beside the raw `this`.
    if (!object && cardInstance->banished && battleView && battleView->taskHost()) {
        battleView->taskHost()->startTask(
            [this, keep = weak_from_this().lock()]() { return banishCardBack(); });
        return;
    }
    if (object) {
        discardObject(object);
        return;
    }
    ActionFinished();
}

// Completion is left to the finisher callback, so callers must not call ActionFinished after this.
void ActionDiscardFromCardListBase::discardObject(const CardObject& object) {
    cardBack = object;
    battleView->discardImmediate(object, *cardInstance, abilityInstance.get(),
                                 cardmoves::finisher(this));
}

engine::Task ActionDiscardFromCardListBase::banishCardBack() {
    // The back comes off the local player's opponent's pile and is shown at the discarding
    // side's pile.
    const CardObject back = battleView->drawCardBackFromPile(false);
    battleView->putUnderDragPanel(back, CardObject::DRAG_PANEL);
    battleView->playCardBackAnimation(back, "banish");
    battleView->placeAt(
        back,
        CardOrigin{
            CardOrigin::Kind::CardPile, {}, 0, cardmoves::isLocalPlayer(battleController, side)},
        1.0f);
    co_await engine::seconds(BattleSettings::ScaleTimeBySpeedSetting(0.5f));
    discardObject(back);
}

// A missing side gives null, which Execute handles as an empty pile.
std::vector<CardInstancePtr>* ActionDiscardFromPile::getDiscardList() {
    return side ? &side->pileCards : nullptr;
}

bool ActionDiscardFromPile::shouldCycleCard(const CardInstance& card) const {
    GameInstance* instance = battleController ? battleController->flowGameInstance() : nullptr;
    return instance && cardmoves::shouldCycleCard(*instance, card);
}

std::vector<CardInstancePtr>* ActionDiscardFromVoid::getDiscardList() {
    return side ? &side->graveyard : nullptr;
}

}  // namespace qm
