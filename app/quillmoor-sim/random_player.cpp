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

std::shared_ptr<GameUser> shared(const GameInstance& instance, const GameUser* side) {
    return side == instance.challenger.get() ? instance.challenger : instance.challenged;
}

// The field slots an ally's second target may be, when one of its abilities aims at a second
// target; a single "none" otherwise.
std::vector<CardSlotPtr> secondTargets(const CardInstance& ally, const GameUser& side,
                                       const GameUser& enemy) {
    for (const auto& instance : ally.attachedAbilities) {
        const auto* ability = instance ? instance->ability.get() : nullptr;
        const Target* target = ability ? ability->getMainTarget() : nullptr;
        if (!target || target->targetArea != TargetAreaType::SECONDARY_TARGET)
            continue;
        std::vector<CardSlotPtr> targets;
        for (const GameUser* owner : {&side, &enemy})
            for (const auto& slot : owner->slots)
                if (slot && ability->isTargetValid(*slot, false, owner == &side))
                    targets.push_back(slot);
        return targets;
    }
    return {nullptr};
}

}  // namespace

RandomPlayer::RandomPlayer(BattleController& battleController, std::uint32_t seed)
    : Opponent(battleController), random_(seed) {}

std::size_t RandomPlayer::below(std::size_t n) {
    return uniformBelow(random_, static_cast<std::uint32_t>(n));
}

engine::Task RandomPlayer::PlayTurn() {
    if (busyOutsidePlayState()) {
        clearTurnTask();
        co_return;
    }
    if (auto move = getNextMove())
        battleController->getMovesController()->ExecuteGameMessage(std::move(move), nullptr);
    clearTurnTask();
}

GameMessagePtr RandomPlayer::getNextMove() {
    auto moves = acceptedMoves();
    if (moves.empty())
        return nullptr;
    return moves[below(moves.size())];
}

std::vector<GameMessagePtr> RandomPlayer::acceptedMoves() {
    InitializePerMove();
    std::vector<GameMessagePtr> accepted;
    if (!gameInstance || !playerOfTurn || !enemyOfTurn)
        return accepted;
    const auto side = shared(*gameInstance, playerOfTurn);
    const BasicUser* user = side->user.get();
    // Each candidate is judged in place; only the accepted ones are kept on the heap.
    const auto consider = [&](GameMessage&& gm) {
        if (GameMessageController::ValidateGameMessage(gm, user, *gameInstance,
                                                       *battleController) == GameMessageCode::OK)
            accepted.push_back(std::make_shared<GameMessage>(std::move(gm)));
    };
    std::vector<CardSlotPtr> field = side->slots;
    field.insert(field.end(), enemyOfTurn->slots.begin(), enemyOfTurn->slots.end());
    const auto targeted = [&](const CardInstancePtr& card, GameMessageType type) {
        if (card->isAutoTarget()) {
            // Sent without a slot; the execution aims it, so it is judged on that aim.
            const auto ability = card->getFirstAbility();
            auto aim = ability ? TargetResolver::getAutoTargetTarget(*ability, *side, *enemyOfTurn)
                               : nullptr;
            const GameMessage probe(side, type, card, aim);
            if (GameMessageController::ValidateGameMessage(
                    probe, user, *gameInstance, *battleController) == GameMessageCode::OK)
                accepted.push_back(std::make_shared<GameMessage>(side, type, card, nullptr));
            return;
        }
        for (const auto& slot : field)
            consider(GameMessage(side, type, card, slot));
    };
    for (const auto& hand : side->cardsInHand) {
        const CardInstancePtr card = hand ? hand->card : nullptr;
        if (!card)
            continue;
        if (card->isAlly()) {
            const auto seconds = secondTargets(*card, *side, *enemyOfTurn);
            for (const auto& slot : side->slots)
                for (const auto& second : seconds)
                    consider(GameMessage(side, GameMessageType::SUMMON_MINION, card, slot, second));
        } else if (card->isSpell())
            targeted(card, GameMessageType::CAST_SORCERY_SPELL);
    }
    for (const auto& slot : side->equipmentSlots)
        if (slot && slot->card)
            targeted(slot->card, GameMessageType::BLOOD_ABILITY);
    for (const auto& slot : side->relicSlots)
        if (slot && slot->card)
            targeted(slot->card, GameMessageType::ACTIVATE_RELIC);
    consider(GameMessage(side, GameMessageType::ATTACK));
    consider(GameMessage(side, GameMessageType::END_TURN));
    return accepted;
}

GameMessagePtr RandomPlayer::selectThreeStartingCards(GameUser* gameUser) {
    if (!gameInstance || !gameUser)
        return nullptr;
    std::vector<CardInstancePtr> putBack;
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
    if (revealed.empty())
        return nullptr;
    return std::make_shared<GameMessage>(shared(*gameInstance, gameUser),
                                         GameMessageType::SELECT_SPELL,
                                         revealed[below(revealed.size())], nullptr);
}

}  // namespace qm::sim
