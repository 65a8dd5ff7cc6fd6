/*
 * Chooses a move for the side of turn by listing the moves the battle's rules accept and drawing
 * one by its index. getNextMove and acceptedMoves both refill the same list through
 * collectAccepted, then turn its entries into messages. The entries only point into the battle's
 * card and slot lists, so a message must be made before any move is executed. The choices of
 * starting and revealed cards bypass that list but draw from the same generator, so the order of
 * calls affects what each one gets.
 */
#include "random_player.h"

#include "sim_random.h"

#include "battle/flow/battle_controller.h"
#include "battle/flow/messages/game_message.h"
#include "battle/flow/messages/game_message_controller.h"
#include "battle/flow/moves/battle_moves_controller.h"
#include "battle/rules/state/ability_instance.h"
#include "battle/rules/state/game_instance.h"
#include "battle/rules/targets/target_resolver.h"

namespace qm::sim {
namespace {

// Gives the owning pointer a message needs. A side that is not the challenger is taken for the
// challenged one, so pass only a side of this instance.
std::shared_ptr<GameUser> shared(const GameInstance& instance, const GameUser* side) {
    return side == instance.challenger.get() ? instance.challenger : instance.challenged;
}

// Into `targets`: the field slots an ally's second target may be, when one of its abilities aims
// at a second target; a single "none" otherwise.
void secondTargets(const CardInstance& ally, const GameUser& side, const GameUser& enemy,
                   std::vector<const CardSlotPtr*>& targets) {
    targets.clear();
    for (const auto& instance : ally.attachedAbilities) {
        const auto* ability = instance ? instance->ability.get() : nullptr;
        const Target* target = ability ? ability->getMainTarget() : nullptr;
        if (!target || target->targetArea != TargetAreaType::SECONDARY_TARGET)
            continue;
        for (const GameUser* owner : {&side, &enemy})
            for (const auto& slot : owner->slots)
                if (slot && ability->isTargetValid(*slot, false, owner == &side))
                    targets.push_back(&slot);
        // The first ability with a second target decides alone. If no slot was valid the list
        // stays empty, which the caller reads as "cannot be summoned", unlike the single null
        // below.
        return;
    }
    // One null entry keeps the caller's loop running once per slot for an ally without a second
    // target.
    targets.push_back(nullptr);
}

}  // namespace

RandomPlayer::RandomPlayer(BattleController& battleController, std::uint32_t seed)
    : Opponent(battleController), random_(seed) {}

// Callers rule out an empty list first, since there is no index to draw from zero entries.
std::size_t RandomPlayer::below(std::size_t n) {
    return uniformBelow(random_, static_cast<std::uint32_t>(n));
}

engine::Task RandomPlayer::PlayTurn() {
    if (busyOutsidePlayState()) {
        clearTurnTask();
        co_return;
    }
    // One call makes at most one move. Without an accepted move nothing is executed, but the turn
    // task is still cleared.
    if (auto move = getNextMove())
        battleController->getMovesController()->ExecuteGameMessage(std::move(move), nullptr);
    clearTurnTask();
}

GameMessagePtr RandomPlayer::getNextMove() {
    const GameUser* side = collectAccepted();
    if (candidates_.empty())
        return nullptr;
    // The draw is over moves, not cards: a spell accepted on three slots beside the end of the
    // turn is chosen three times in four.
    return message(*side, candidates_[below(candidates_.size())]);
}

std::vector<GameMessagePtr> RandomPlayer::acceptedMoves() {
    const GameUser* side = collectAccepted();
    std::vector<GameMessagePtr> accepted;
    accepted.reserve(candidates_.size());
    for (const auto& move : candidates_)
        accepted.push_back(message(*side, move));
    return accepted;
}

GameMessagePtr RandomPlayer::message(const GameUser& side, const Candidate& move) const {
    // Turns an absent part into an empty pointer and copies a present one out of the battle's
    // list.
    const auto none = [](const auto* p) { return p ? *p : nullptr; };
    return std::make_shared<GameMessage>(shared(*gameInstance, &side), move.type, none(move.card),
                                         none(move.slot), none(move.second));
}

const GameUser* RandomPlayer::collectAccepted() {
    InitializePerMove();
    // Cleared before the early return, so a null side always comes with an empty list and callers
    // need not test the side itself.
    candidates_.clear();
    if (!gameInstance || !playerOfTurn || !enemyOfTurn)
        return nullptr;
    const GameUser& side = *playerOfTurn;
    const GameUser& enemy = *enemyOfTurn;
    const BasicUser* user = side.user.get();
    const auto judge = [&](const MoveParts& move) {
        return GameMessageController::ValidateMove(move, user, *gameInstance, *battleController) ==
               GameMessageCode::OK;
    };
    const auto accepts = [&](GameMessageType type, const CardInstance* card, const CardSlot* slot) {
        return judge({.type = type, .side = &side, .card = card, .slot = slot});
    };
    // A card refused on any slot is refused on each: its slots need no judging. One accepted so
    // is accepted on exactly the slots that pass the slot's own checks.
    const auto playable = [&](GameMessageType type, const CardInstance* card) {
        return judge({.type = type, .side = &side, .card = card, .anySlot = true});
    };
    // Judges the slot alone, so playable must have accepted the same type and card beforehand.
    const auto slotTakes = [&](GameMessageType type, const CardInstance* card,
                               const CardSlot* slot) {
        return GameMessageController::AcceptsSlot(
            {.type = type, .side = &side, .card = card, .slot = slot}, user, *gameInstance);
    };
    const auto consider = [&](GameMessageType type) {
        if (accepts(type, nullptr, nullptr))
            candidates_.push_back({.type = type});
    };
    // The candidate keeps this reference's address, so the card must be an element of the battle's
    // own lists, not a temporary copy.
    const auto targeted = [&](const CardInstancePtr& card, GameMessageType type) {
        if (!playable(type, card.get()))
            return;
        if (card->isAutoTarget()) {
            // Sent without a slot; the execution aims it, so it is judged on that aim.
            const auto ability = card->getFirstAbility();
            // The aim may be null, and is then judged as no slot.
            const auto aim =
                ability ? TargetResolver::getAutoTargetTarget(*ability, side, enemy) : nullptr;
            if (slotTakes(type, card.get(), aim.get()))
                candidates_.push_back({.type = type, .card = &card});
            return;
        }
        // Own slots come before the enemy's. A fixed order matters because the seed yields only an
        // index, which must mean the same move in a repeated battle.
        for (const GameUser* owner : {&side, &enemy})
            for (const auto& slot : owner->slots)
                if (slotTakes(type, card.get(), slot.get()))
                    candidates_.push_back({.type = type, .card = &card, .slot = &slot});
    };
    for (const auto& hand : side.cardsInHand) {
        const CardInstancePtr* card = hand && hand->card ? &hand->card : nullptr;
        if (!card)
            continue;
        if ((*card)->isAlly()) {
            if (!playable(GameMessageType::SUMMON_MINION, card->get()))
                continue;
            // Each accepted slot is paired with each second target: two slots and three targets
            // give six candidates.
            secondTargets(**card, side, enemy, seconds_);
            if (seconds_.empty())
                continue;
            // The second target is no part of what the rules judge: one judgement per slot.
            for (const auto& slot : side.slots)
                if (slotTakes(GameMessageType::SUMMON_MINION, card->get(), slot.get()))
                    for (const CardSlotPtr* second : seconds_)
                        candidates_.push_back({.type = GameMessageType::SUMMON_MINION,
                                               .card = card,
                                               .slot = &slot,
                                               .second = second});
        } else if ((*card)->isSpell())
            targeted(*card, GameMessageType::CAST_SORCERY_SPELL);
    }
    for (const auto& slot : side.equipmentSlots)
        if (slot && slot->card)
            targeted(slot->card, GameMessageType::BLOOD_ABILITY);
    for (const auto& slot : side.relicSlots)
        if (slot && slot->card)
            targeted(slot->card, GameMessageType::ACTIVATE_RELIC);
    consider(GameMessageType::ATTACK);
    consider(GameMessageType::END_TURN);
    return &side;
}

GameMessagePtr RandomPlayer::selectThreeStartingCards(GameUser* gameUser) {
    if (!gameInstance || !gameUser)
        return nullptr;
    std::vector<CardInstancePtr> putBack;
    // One draw per card held, so three cards have eight equally likely outcomes. Putting none back
    // still yields a message.
    for (const auto& slot : gameUser->cardsInHand)
        if (slot && slot->card && below(2) == 0)
            putBack.push_back(slot->card);
    return std::make_shared<GameMessage>(shared(*gameInstance, gameUser),
                                         GameMessageType::SELECT_STARTING_CARDS, putBack);
}

GameMessagePtr RandomPlayer::selectFromRevealedCards(GameUser* gameUser) {
    if (!gameInstance || !gameUser)
        return nullptr;
    const auto revealed = gameUser->GetRevealedCards();
    // Returning before the draw leaves the generator where it was, so later choices do not shift.
    if (revealed.empty())
        return nullptr;
    return std::make_shared<GameMessage>(shared(*gameInstance, gameUser),
                                         GameMessageType::SELECT_SPELL,
                                         revealed[below(revealed.size())], nullptr);
}

}  // namespace qm::sim
