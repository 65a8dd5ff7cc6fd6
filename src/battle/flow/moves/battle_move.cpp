/*
 * Carries a move from its making to its answer. A move starts either with a game message and no
 * result, or with a result and no game message of its own, so the readers here ask the message
 * first and fall back to the result. The handler is spent by the first call of OnResult.
 */
#include "battle/flow/moves/battle_move.h"

#include "battle/rules/state/card_instance.h"
#include "battle/rules/state/game_instance.h"
#include "core/services/format.h"
#include "engine/time.h"

namespace qm {

BattleMove::BattleMove(std::shared_ptr<GameMessage> message, ResultHandler handler)
    : gameMessage(std::move(message)), resultHandler(std::move(handler)), startTime(now()) {}

BattleMove::BattleMove(std::shared_ptr<GameMessageResult> gmr)
    : result(std::move(gmr)), startTime(now()) {}

float BattleMove::now() {
    return static_cast<float>(engine::Time::realtimeSinceStartup());
}

GameMessageType BattleMove::messageType() const {
    if (gameMessage)
        return gameMessage->messageType;
    if (result && result->gameMessage)
        return result->gameMessage->messageType;
    return GameMessageType::UNKNOWN_MESSAGE;
}

std::int32_t BattleMove::sequenceNumber() const {
    if (gameMessage)
        return gameMessage->sequenceNumber;
    return result ? result->sequenceNumber : -1;
}

std::shared_ptr<AbilityInstance> BattleMove::selectTargetAbility() const {
    return gameMessage ? gameMessage->secondaryTargetAbility : nullptr;
}

// With the 3 second limit, a move made at 10.0 times out from 13.0 on; one that holds a result
// never does.
bool BattleMove::CheckTimeout() const {
    return !result && now() - startTime >= GAME_MESSAGE_TIMEOUT;
}

void BattleMove::OnGameMessageResultReceived(std::shared_ptr<GameMessageResult> gmr) {
    // Read before the std::move below, which leaves gmr empty. A null result counts as a failure.
    const bool success = gmr && gmr->isSuccess();
    result = std::move(gmr);
    OnResult(success);
}

void BattleMove::OnResult(bool success) {
    // Cleared first: a handler may make the next move, which may end here again.
    auto handler = std::move(resultHandler);
    // A moved-from std::function may still hold its target, so it is emptied explicitly; otherwise
    // a nested call could run the handler again.
    resultHandler = nullptr;
    if (handler)
        handler(success);
}

std::shared_ptr<CardInstance> BattleMove::GetCardInstance(const GameInstance* gameInstance) const {
    const GameMessage* message = gameMessage ? gameMessage.get()
                                 : result    ? result->gameMessage.get()
                                             : nullptr;
    if (!message)
        return nullptr;
    if (message->cardInstance)
        return message->cardInstance;
    return gameInstance ? message->TryFindCard(*gameInstance) : nullptr;
}

bool BattleMove::matches(const GameMessageResult& gmr) const {
    if (!gmr.gameMessage)
        return false;
    // A move made here lets its own message decide; one known only by its result can just compare
    // numbers.
    if (gameMessage)
        return gameMessage->isAnsweredBy(*gmr.gameMessage);
    return gmr.gameMessage->sequenceNumber == sequenceNumber();
}

std::string BattleMove::ToString() const {
    if (gameMessage)
        return formatText("{{sequence:{0}, gm:'{1}'}}", sequenceNumber(), gameMessage->ToString());
    return formatText("{{sequence:{0}, result:'{1}'}}", sequenceNumber(),
                      result ? result->ToString() : std::string());
}

}  // namespace qm
