/*
 * Runs one battle cheat as an action: Execute picks the side, run matches the word, and a helper
 * changes the battle state. Parameter 0 is the word, parameter 1 the side, and arguments start at
 * index 2. The helpers report bad input by throwing, and Execute logs what run throws before it
 * finishes the action. Champion values are written directly and then shown through the view if
 * there is one, while drawn and gained cards become commands that run only when executeQueue is
 * called.
 */
#include "devtools/cheat/action_cheat.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>

#include "battle/flow/actions/action_update_status.h"
#include "battle/flow/battle_controller.h"
#include "battle/flow/battle_view.h"
#include "battle/flow/commands/draw_card_to_hand_slot_command.h"
#include "battle/flow/commands/gain_card_command.h"
#include "battle/flow/draw_service.h"
#include "battle/flow/game_validation_controller.h"
#include "battle/rules/handlers/health_handler.h"
#include "battle/rules/state/fighting_cards.h"
#include "battle/rules/state/game_instance.h"
#include "battle/rules/state/game_user.h"
#include "core/services/logger.h"
#include "devtools/console/command_line.h"

namespace qm {
namespace {

// Upper bound for mana after the cheat, whatever amount was asked for.
constexpr std::int64_t kManaCap = 100;

}  // namespace

ActionCheat::ActionCheat(BattleController* controller, GameUser* user,
                         std::vector<std::string> params)
    : PlayableAction(controller),
      gameUser(user),
      parameters(std::move(params)),
      controller_(controller) {}

// Finishing is what lets the battle move on, so the early return calls ActionFinished as well. A
// word without a side parameter ends there and changes nothing.
void ActionCheat::Execute() {
    if (parameters.size() <= 1 || !controller_ || !gameUser) {
        ActionFinished();
        return;
    }
    // Lower-casing matters because CheatCommand writes a true flag as "True". Any text but "true"
    // counts as the other side.
    playerCheat = CommandLine::lowerCase(parameters[1]) == "true";
    // gameUser is overwritten here, so every helper below works on the chosen side without looking
    // at playerCheat again.
    if (!playerCheat)
        gameUser = battle().GetEnemy(gameUser);
    const std::string& word = parameters[0];
    try {
        run(word);
    } catch (const std::exception& e) {
        Logger::error("ActionCheat", "Exception processing cheat '{0}'", e, word);
    }
    ActionFinished();
}

// Words are compared exactly, case included, and an unknown one falls through without effect.
// endGame takes the loser, so "win" passes the enemy of the chosen side: "win false" first turns
// to the other side and then makes that side's enemy lose.
void ActionCheat::run(const std::string& word) {
    if (word == "win")
        endGame(battle().GetEnemy(gameUser));
    else if (word == "lose")
        endGame(gameUser);
    else if (word == "health")
        addHealth();
    else if (word == "mana")
        addMana(amount(2, 100));
    else if (word == "blood")
        addBlood(amount(2, 10));
    else if (word == "relicwell")
        addRelicWell(amount(2, 100));
    else if (word == "draw")
        drawCards(amount(2, 999));
    else if (word == "discard")
        discardCard();
    else if (word == "kill")
        killMinion();
    else if (word == "addcard")
        addCard();
}

// A missing parameter gives the fallback, but one that is present and unreadable throws, so a typo
// never turns into the default. The argument is evaluated before the helper is called, so nothing
// has changed by then.
int ActionCheat::amount(std::size_t index, int fallback) const {
    if (index >= parameters.size())
        return fallback;
    if (const auto number = CommandLine::parseWholeNumber(parameters[index]))
        return *number;
    throw std::invalid_argument("'" + parameters[index] + "' is not a whole number");
}

// Fetches the state from the controller on each call instead of keeping a pointer, and turns a
// missing battle into an exception.
GameInstance& ActionCheat::battle() const {
    GameInstance* instance = controller_->flowGameInstance();
    if (!instance)
        throw std::logic_error("no battle state");
    return *instance;
}

// A null user is accepted and reported like a side without a champion, so endGame can pass on the
// result of GetEnemy unchecked.
CardInstanceChampion& ActionCheat::champion(GameUser* user) const {
    const auto found = user ? user->champion() : nullptr;
    if (!found)
        throw std::logic_error("the side has no champion");
    return *found;
}

// Hands the battle to the service handler to play what has been queued. Callers add their commands
// or actions first.
void ActionCheat::executeQueue() {
    controller_->serviceHandler.HandleExecuteActionResponse(&battle());
}

// Sets the champion's health to zero and has the normal slot validation deal with the result,
// instead of declaring a winner itself. The champion stands in the front slot.
void ActionCheat::endGame(GameUser* loser) {
    CardInstanceChampion& lost = champion(loser);
    lost.healthCurrent = 0;
    if (loser->slots.empty())
        throw std::logic_error("the side has no champion slot");
    GameValidationController::ValidateSlot(*controller_, battle(), loser->slots.front(), true,
                                           nullptr);
}

// Takes the shared pointer because the status action queued below is given the champion too.
// Health goes straight to maxHealth, so this word reads no amount.
void ActionCheat::addHealth() {
    const auto healed = gameUser->championShared();
    if (!healed)
        throw std::logic_error("the side has no champion");
    HealthHandler::SetNewHealth(*controller_, battle(), *healed, healed->maxHealth, false, nullptr,
                                false);
    battle().AddAction(std::make_shared<ActionUpdateStatus>(controller_, nullptr, healed, false));
    executeQueue();
}

void ActionCheat::addMana(int amount) {
    CardInstanceChampion& target = champion(gameUser);
    // The sum is made in 64 bits so that a huge amount cannot overflow before the clamp. From 40,
    // adding 250 gives 290 and is stored as 100; adding -80 gives -40 and is stored as 0.
    target.manaCurrent = static_cast<std::int32_t>(
        std::clamp<std::int64_t>(std::int64_t{target.manaCurrent} + amount, 0, kManaCap));
    if (BattleView* view = controller_->flowView())
        view->UpdateChampionMana(target, gameUser->isPlayer(), -1, false);
}

// Negative amounts are accepted and the total may fall below zero, unlike mana. Only the range of
// the 32-bit counter bounds it.
void ActionCheat::addBlood(int amount) {
    CardInstanceChampion& target = champion(gameUser);
    // No upper limit, but never past what the counter holds.
    target.skillCurrent = static_cast<std::int32_t>(std::clamp<std::int64_t>(
        std::int64_t{target.skillCurrent} + amount, INT32_MIN, INT32_MAX));
    if (BattleView* view = controller_->flowView())
        view->UpdateChampionBlood(target, gameUser->isPlayer(), false);
}

void ActionCheat::addRelicWell(int amount) {
    CardInstanceChampion& target = champion(gameUser);
    const auto behaviour = battle().manaBehaviour();
    // Without a mana behaviour the maximum is 0, so the well ends up empty: 5 + 50 becomes 0. A
    // negative maximum is raised to 0 because std::clamp needs its upper bound to be no lower than
    // its lower one.
    const std::int64_t maxWell = behaviour ? std::max(behaviour->maxRelicWell, 0) : 0;
    target.relicWell = static_cast<std::int32_t>(
        std::clamp<std::int64_t>(std::int64_t{target.relicWell} + amount, 0, maxWell));
}

// Queues one draw for each empty hand slot until count is reached. The slots stay empty while the
// loop runs, since the commands are executed only at the end; queued therefore does the counting.
// With one card held and a count of 2, two draws are queued.
void ActionCheat::drawCards(int count) {
    int queued = 0;
    for (const CardSlotPtr& slot : gameUser->cardsInHand) {
        if (queued >= count)
            break;
        if (!slot || slot->card)
            continue;
        auto draw = std::make_shared<DrawCardToHandSlotCommand>(*controller_, gameUser);
        draw->normalDrawing = false;
        controller_->serviceHandler.InsertCommand(draw, &battle());
        ++queued;
    }
    GameInstance::printCardsInHand(*gameUser, "After cheat draw");
    executeQueue();
}

// With only the side word, the whole hand goes. Otherwise all ids are resolved before the first
// discard, so one unknown id throws while the hand is still complete.
void ActionCheat::discardCard() {
    std::vector<CardSlotPtr> slots;
    if (parameters.size() == 2) {
        slots = gameUser->cardsInHand;
    } else {
        for (std::size_t i = 2; i < parameters.size(); ++i) {
            CardSlotPtr slot = battle().GetHandCardSlot(parameters[i]);
            if (!slot)
                throw std::invalid_argument("no hand slot " + parameters[i]);
            slots.push_back(std::move(slot));
        }
    }
    for (const CardSlotPtr& slot : slots)
        discardCard(slot);
    GameInstance::printCardsInHand(*gameUser, "After cheat discard");
    if (BattleView* view = controller_->flowView()) {
        view->hideEmptyHandSlots(true);
        view->hideEmptyHandSlots(false);
    }
}

// An empty slot is skipped without an error. The view and the graveyard step both need the card,
// so the slot is cleared after them, and the queue then runs once per discarded card.
void ActionCheat::discardCard(const CardSlotPtr& slot) {
    if (!slot || !slot->card)
        return;
    const CardInstancePtr card = slot->card;
    if (BattleView* view = controller_->flowView())
        view->ClearCardViewByInstanceId(card->id, true);
    if (DrawService::shouldCycleCard(battle(), *card))
        DrawService::addCopyToGraveyard(*controller_, *gameUser, card, false);
    slot->card = nullptr;
    executeQueue();
}

// With only the side word, allies on both sides die, whichever side was chosen. Index 0 is the
// champion's slot, so the loop starts at 1. It runs over the chosen side's slots and checks the
// enemy's size separately.
void ActionCheat::killMinion() {
    if (parameters.size() == 2) {
        GameUser* enemy = battle().GetEnemy(gameUser);
        for (std::size_t i = 1; i < gameUser->slots.size(); ++i) {
            killMinion(gameUser->slots[i]);
            if (enemy && i < enemy->slots.size())
                killMinion(enemy->slots[i]);
        }
    } else {
        // Parameter 1 is the side word, which names no slot.
        for (std::size_t i = 2; i < parameters.size(); ++i) {
            // Each slot is killed as soon as it is resolved, so an unknown id throws after the
            // slots named before it have been handled.
            CardSlotPtr slot = battle().GetCardSlot(parameters[i]);
            if (!slot)
                throw std::invalid_argument("no slot " + parameters[i]);
            killMinion(slot);
        }
    }
    executeQueue();
}

void ActionCheat::killMinion(const CardSlotPtr& slot) {
    if (!slot || !slot->card)
        return;
    auto* ally = dynamic_cast<CardInstanceAttack*>(slot->card.get());
    // The champion is also a CardInstanceAttack, so the first cast alone would let it through; the
    // second check keeps this word from ending the battle.
    if (!ally || dynamic_cast<CardInstanceChampion*>(ally))
        throw std::invalid_argument("the card in the slot is no ally");
    ally->healthCurrent = 0;
    GameValidationController::ValidateSlot(*controller_, battle(), slot, true, nullptr);
}

// Needs exactly one card id after the side. With any other number of parameters no card is gained
// and just the queue is run.
void ActionCheat::addCard() {
    if (parameters.size() == 3) {
        if (gameUser->slots.empty())
            throw std::logic_error("the side has no champion slot");
        controller_->serviceHandler.AddCommand(
            std::make_shared<GainCardCommand>(*controller_, gameUser, gameUser->slots.front(),
                                              nullptr, parameters[2],
                                              GainCardSourceLocation::DEFAULT),
            &battle());
    }
    executeQueue();
}

}  // namespace qm
