/*
 * Moves cards between a side's pile, void (the graveyard list) and limbo, and works out the damage
 * of void draws. Draws are queued as commands by DrawOne; when cards are really taken, drawCard
 * runs the battle's empty-deck action if needed and hands over a card that its caller must place.
 * Pile and void are changed at once, while animations, damage and the return of removed cards
 * become actions or commands that take effect later. Methods that return an action list leave it
 * to the caller to add those actions to the battle. Random picks share the controller's generator,
 * so the number and order of calls to it are part of the result.
 */
#include "battle/flow/draw_service.h"

#include <algorithm>

#include "battle/flow/actions/action_add_to_graveyard.h"
#include "battle/flow/actions/action_add_to_limbo.h"
#include "battle/flow/actions/action_peek.h"
#include "battle/flow/actions/action_play_vfx.h"
#include "battle/flow/actions/action_reduce_health.h"
#include "battle/flow/actions/action_show_starting_cards_selector.h"
#include "battle/flow/battle_controller.h"
#include "battle/flow/battle_view.h"
#include "battle/flow/commands/add_action_command.h"
#include "battle/flow/commands/draw_card_to_hand_slot_command.h"
#include "battle/flow/game_validation_controller.h"
#include "battle/rules/handlers/health_handler.h"
#include "battle/rules/state/fighting_cards.h"
#include "battle/rules/state/game_instance.h"
#include "battle/rules/state/game_user.h"
#include "core/services/logger.h"

namespace qm {

namespace {

constexpr const char* kPrefix = "DrawService";

// The battle's behaviour, or the built-in one when the battle names none.
const DrawBehaviour& behaviourOf(const GameInstance& instance) {
    // Static because a reference is returned; a plain local would be gone before the caller reads
    // it.
    static const DrawBehaviour builtIn;
    const auto behaviour = instance.drawBehaviour();
    return behaviour ? *behaviour : builtIn;
}

// r = range(0, n) of the battle's generator.
int randomIndex(BattleController& battleController, int count) {
    // Index 0 is valid for the callers, which ask only about lists with at least one card. Without
    // a generator a shuffle therefore takes the first card each time and keeps the old order.
    if (!battleController.rng) {
        Logger::error(kPrefix, "The battle has no random generator.");
        return 0;
    }
    return battleController.rng->range(0, count);
}

// Must name the same actions that reach DrawOne in executeDrawAction. If a new queueing action is
// missing here, drawCard runs it on a side with nothing left, and each queued draw queues another.
bool queuesDraws(DrawAction action) {
    return action == DrawAction::DRAW_FULL_CARDS || action == DrawAction::DRAW_ONE_CARD ||
           action == DrawAction::DRAW_FREE_CARD || action == DrawAction::DRAW_THREE_CARDS;
}

// Without a view the void counts as not activated, so callers pick the effects meant for that
// state.
bool voidShowsActivated(BattleController& battleController, const GameUser& gameUser) {
    BattleView* view = battleController.flowView();
    return view && view->isVoidActivated(gameUser.isPlayer());
}

}  // namespace

bool DrawService::hasCardsToDraw(BattleController&, GameInstance& instance, GameUser& gameUser) {
    if (!gameUser.pileCards.empty())
        return true;
    // Void cards count only if the rules can reach them, either directly or by a shuffle into the
    // pile. With an empty pile, three void cards, drawFromVoid off and DO_NOTHING, the answer is
    // false.
    const DrawBehaviour& behaviour = behaviourOf(instance);
    return (behaviour.drawFromVoid || behaviour.onEmptyDeck == DrawAction::SHUFFLE) &&
           !gameUser.graveyard.empty();
}

void DrawService::gameOver(BattleController& battleController, GameInstance& gameInstance,
                           GameUser& gameUser) {
    const auto champion = gameUser.champion();
    const CardSlotPtr championSlot = gameUser.GetChampionSlot();
    // Both the card and its slot are needed below; if either is missing, the error is logged and
    // no health changes.
    if (!champion || !championSlot) {
        Logger::error(kPrefix, "The side {0} has no champion to lose the game with.",
                      gameUser.userId());
        return;
    }
    // The slot is validated only after SetNewHealth returns true, so a refused change to 0 has no
    // further effect here.
    if (HealthHandler::SetNewHealth(battleController, gameInstance, *champion, 0, true, nullptr,
                                    false))
        GameValidationController::ValidateSlot(battleController, gameInstance, championSlot, true,
                                               nullptr);
}

CardInstancePtr DrawService::drawCard(BattleController& battleController, GameInstance& instance,
                                      GameUser& gameUser,
                                      const std::optional<std::string>& specificCard) {
    const DrawBehaviour& behaviour = behaviourOf(instance);
    // SHUFFLE refills the pile within this call, so the same draw can use it. Actions that queue
    // draws leave the pile empty for now, and this draw goes on to the void or to nothing.
    if (gameUser.pileCards.empty()) {
        // An empty-deck action that queues draws would queue them again from each of those draws
        // while nothing is left; it only runs while there is something to draw.
        if (!queuesDraws(behaviour.onEmptyDeck) ||
            hasCardsToDraw(battleController, instance, gameUser))
            executeDrawAction(battleController, instance, gameUser, behaviour.onEmptyDeck);
    }
    // Tested again because the empty-deck action may have refilled the pile. The front card is the
    // top: after a shuffle of three void cards one is taken here and two remain.
    if (!gameUser.pileCards.empty())
        return pullCard(gameUser.pileCards, 0, specificCard);
    if (!behaviour.drawFromVoid || gameUser.graveyard.empty())
        return nullptr;
    // The random value is used up even when specificCard then overrides the index, so a named draw
    // advances the generator like an unnamed one.
    const int r = randomIndex(battleController, static_cast<int>(gameUser.graveyard.size()));
    CardInstancePtr card = pullCard(gameUser.graveyard, r, specificCard);
    // Marks the card as drawn straight from the void; cards that went through the pile by SHUFFLE
    // don't get this mark. The check covers a null entry in the list.
    if (card)
        card->drawVoidDamage = true;
    return card;
}

CardInstancePtr DrawService::pullCard(std::vector<CardInstancePtr>& cardList, int index,
                                      const std::optional<std::string>& specificCard) {
    // The name wins over the index, but an unknown name leaves the index in force. For the names
    // Imp, Ogre, Ogre, index 0 with "Ogre" takes position 1, and index 2 with "Nobody" takes
    // position 2.
    if (specificCard) {
        const auto found = std::find_if(cardList.begin(), cardList.end(), [&](const auto& c) {
            return c && c->card && c->card->name == *specificCard;
        });
        if (found != cardList.end())
            index = static_cast<int>(found - cardList.begin());
    }
    const int count = static_cast<int>(cardList.size());
    // Also catches an empty list, where even index 0 is out of range. The list stays untouched on
    // failure.
    if (index < 0 || index >= count) {
        Logger::error(kPrefix, "Tried to draw card at index {0} when there are only {1} cards.",
                      index, count);
        return nullptr;
    }
    // The card is kept before its entry is erased. Erasing shifts the rest instead of swapping,
    // which preserves the draw order.
    CardInstancePtr card = cardList[static_cast<std::size_t>(index)];
    cardList.erase(cardList.begin() + index);
    return card;
}

// Takes no card yet: pile and hand are the same on return. The command receives a pointer to the
// side, so the side must still exist when it executes.
void DrawService::DrawOne(BattleController& battleController, GameInstance& instance,
                          GameUser& gameUser, const std::optional<std::string>& specificCard) {
    auto command = std::make_shared<DrawCardToHandSlotCommand>(battleController, &gameUser);
    command->specificCard = specificCard;
    const CommandList commands{command};
    battleController.AddCommand(&commands, &instance);
}

void DrawService::executeDrawAction(BattleController& battleController, GameInstance& instance,
                                    GameUser& gameUser, DrawAction action) {
    switch (action) {
        case DrawAction::DRAW_FULL_CARDS: {
            gameUser.cardsDrawn = true;
            // Counted once before the loop, since queued draws fill no slot until they execute.
            // Five cards in a hand of eight give three draws, and a full hand gives none.
            const int free = gameUser.CountFreeHandSlots();
            for (int i = 0; i < free; ++i)
                DrawOne(battleController, instance, gameUser);
            break;
        }
        case DrawAction::DRAW_ONE_CARD:
        case DrawAction::DRAW_FREE_CARD:
            DrawOne(battleController, instance, gameUser);
            break;
        case DrawAction::DRAW_THREE_CARDS:
            for (int i = 0; i < 3; ++i)
                DrawOne(battleController, instance, gameUser);
            break;
        // Works at once, unlike the queued draws above; drawCard relies on that to take a card
        // right after it.
        case DrawAction::SHUFFLE:
            ReshuffleGraveyard(battleController, gameUser);
            break;
        case DrawAction::SELECT_THREE:
            selectThree(battleController, instance, gameUser);
            break;
        case DrawAction::END_OF_DAYS:
        case DrawAction::DO_NOTHING:
            break;
    }
}

void DrawService::ReshuffleGraveyard(BattleController& battleController, GameUser& gameUser) {
    // A pile that still has cards is never mixed with the void; such a call only refreshes the
    // view.
    if (gameUser.pileCards.empty()) {
        auto& graveyard = gameUser.graveyard;
        while (!graveyard.empty()) {
            // The range shrinks with the list: three cards ask for range(0, 3), range(0, 2) and
            // range(0, 1). Each card leaves the void as it enters the pile, so none is lost or
            // doubled.
            const int r = randomIndex(battleController, static_cast<int>(graveyard.size()));
            gameUser.pileCards.push_back(graveyard[static_cast<std::size_t>(r)]);
            graveyard.erase(graveyard.begin() + r);
        }
    }
    if (BattleView* view = battleController.flowView())
        view->refreshCardPile(gameUser.isPlayer());
}

void DrawService::ShufflePile(BattleController& battleController, GameUser& gameUser) {
    if (gameUser.pileCards.empty())
        return;
    // A moved-from vector has no guaranteed content, hence the clear before the cards are pushed
    // back.
    std::vector<CardInstancePtr> work = std::move(gameUser.pileCards);
    gameUser.pileCards.clear();
    while (!work.empty()) {
        // The last card has only one possible place and skips the generator, so seven cards ask it
        // six times.
        const int r =
            work.size() == 1 ? 0 : randomIndex(battleController, static_cast<int>(work.size()));
        gameUser.pileCards.push_back(work[static_cast<std::size_t>(r)]);
        work.erase(work.begin() + r);
    }
}

void DrawService::selectThree(BattleController& battleController, GameInstance& instance,
                              GameUser& gameUser) {
    // Draws nothing itself; the choice starts when the battle plays this action.
    instance.AddAction(
        std::make_shared<ActionShowStartingCardsSelector>(&battleController, &gameUser));
}

BattleActionList DrawService::takeVoidDamage(BattleController& battleController,
                                             GameInstance& gameInstance, GameUser& gameUser) {
    BattleActionList actions;
    const DrawBehaviour& behaviour = behaviourOf(gameInstance);
    if (!behaviour.drawFromVoid)
        return actions;
    // Raised before the amount is read, because escalating damage depends on it: the first void
    // draw counts as 1 and costs 1, the second costs 2. The draw counts even if no target is found
    // below.
    ++gameUser.voidDraws;
    const int amount = behaviour.GetVoidDamage(gameUser);
    const CardSlotPtr target = getVoidDamageTarget(gameUser);
    if (!target) {
        Logger::error(kPrefix, "The side {0} has no slot to take the void damage.",
                      gameUser.userId());
        return actions;
    }
    if (target->card && target->card->isAlly()) {
        // The target was chosen by HasVoidProtect, which doesn't promise a matching ability with
        // an animation. Without one the ally still takes the damage, only without the extra
        // effect.
        const auto protection =
            target->card->GetAbilityByTemplate(AbilityTemplateName::VOID_PROTECT);
        if (protection && protection->ability && !protection->ability->specialAnimation.empty())
            actions.push_back(std::make_shared<ActionPlayVFX>(&battleController, protection.get(),
                                                              protection->ability->specialAnimation,
                                                              target, target));
    }
    actions.push_back(std::make_shared<ActionPlayVFX>(&battleController, nullptr,
                                                      voidShowsActivated(battleController, gameUser)
                                                          ? "VoidFX_Damage_Projectile"
                                                          : "VoidFX_WithDeck_Projectile",
                                                      target, target));
    // Comes last in the list, after the protection effect and the projectile that announce the
    // hit.
    actions.push_back(
        std::make_shared<ActionReduceHealth>(&battleController, target, &gameUser, amount, true));
    return actions;
}

// With several protecting allies the slot order decides, and only that one is hit. The result can
// be null when the side has no champion slot, which takeVoidDamage checks.
CardSlotPtr DrawService::getVoidDamageTarget(const GameUser& gameUser) {
    for (const CardSlotPtr& slot : gameUser.slots)
        if (slot && slot->card && slot->card->isAlly() && slot->card->HasVoidProtect())
            return slot;
    return gameUser.GetChampionSlot();
}

BattleActionList DrawService::peekVoidCard(BattleController& battleController, GameUser& gameUser,
                                           const CardInstancePtr& cardInstance,
                                           const std::shared_ptr<AbilityInstance>& abilityInstance,
                                           bool revealToBothPlayers) {
    BattleActionList actions;
    // The effect that shows a card leaving the void is needed only while the void isn't displayed
    // as activated. The peek itself is added in either case.
    if (cardInstance && cardInstance->inGraveyard &&
        !voidShowsActivated(battleController, gameUser))
        actions.push_back(std::make_shared<ActionPlayVFX>(
            &battleController, abilityInstance.get(), "VoidFX_WithDeck_DeckSource",
            gameUser.GetChampionSlot(), gameUser.GetChampionSlot()));
    actions.push_back(std::make_shared<ActionPeek>(&battleController, &gameUser, cardInstance,
                                                   revealToBothPlayers));
    return actions;
}

// The returned list is not the whole outcome: a return to the void is inserted as a command
// instead, so an empty list can still mean that the card comes back.
BattleActionList DrawService::resolveRemovedCard(BattleController& battleController,
                                                 const CardSlotPtr& cardSlot,
                                                 const CardInstancePtr& card, GameUser& cardOwner,
                                                 bool hasRevived) {
    BattleActionList actions;
    if (!card)
        return actions;
    GameInstance* instance = battleController.flowGameInstance();
    // A card its user didn't summon can still stand for one that was: limbo links the reborn
    // instance's id to the original card. Without such an entry nothing returns to the void.
    if (!card->summonedByUser) {
        auto& limbo = cardOwner.limbo;
        const auto element = std::find_if(limbo.begin(), limbo.end(), [&](const LimboElement& e) {
            return e.rebirthedInstanceId == card->id;
        });
        if (element == limbo.end())
            return actions;
        // Reborn again, the entry stays in limbo and is updated for the slot. Otherwise the entry
        // ends and the original, not the reborn instance, goes to the void.
        if (hasRevived) {
            actions.push_back(std::make_shared<ActionUpdateLimboElement>(
                &battleController, &cardOwner, *element, cardSlot));
        } else {
            // Copied out first, because erasing the entry invalidates the iterator.
            const CardInstancePtr original = element->originalCard;
            limbo.erase(element);
            if (original)
                addCopyToGraveyard(battleController, cardOwner, original, true);
        }
    } else if (instance && shouldCycleCard(*instance, *card)) {
        // A revived card waits in limbo under its owner rather than entering the void while it is
        // still in play.
        if (hasRevived)
            actions.push_back(
                std::make_shared<ActionAddToLimbo>(&battleController, card, cardSlot, &cardOwner));
        else
            addCopyToGraveyard(battleController, cardOwner, card, true);
    }
    return actions;
}

bool DrawService::shouldCycleCard(const GameInstance& gameInstance,
                                  const CardInstance& cardInstance) {
    if (cardInstance.conjured || cardInstance.banished)
        return false;
    // Where the battle draws from the void, a card that has been there once doesn't return, so the
    // void can run out. Without drawFromVoid the same card may cycle repeatedly.
    return !(behaviourOf(gameInstance).drawFromVoid && cardInstance.wasInGraveyard);
}

// The graveyard list is unchanged on return; the card arrives when the queued command's action
// plays. insertAction chooses between inserting the command and adding it at the tail.
void DrawService::addCopyToGraveyard(BattleController& battleController, GameUser& gameUser,
                                     const CardInstancePtr& cardInstance, bool insertAction) {
    GameInstance* instance = battleController.flowGameInstance();
    CommandPtr command = std::make_shared<AddActionCommand>(
        battleController,
        std::make_shared<ActionAddToGraveyard>(&battleController, &gameUser, cardInstance, true));
    if (insertAction) {
        battleController.InsertCommand(command, instance);
    } else {
        const CommandList commands{command};
        battleController.AddCommand(&commands, instance);
    }
}

// Skips the command queue and puts the action straight into the battle's action list. It does
// nothing without a battle, and the caller decides whether a new card is built.
void DrawService::addCopyToGraveyardInsertActionDirectly(BattleController& battleController,
                                                         GameUser& gameUser,
                                                         const CardInstancePtr& cardInstance,
                                                         bool buildNewCard) {
    if (GameInstance* instance = battleController.flowGameInstance())
        instance->InsertAction(std::make_shared<ActionAddToGraveyard>(&battleController, &gameUser,
                                                                      cardInstance, buildNewCard));
}

}  // namespace qm
