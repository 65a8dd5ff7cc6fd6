/*
 * Turns server results into entries of the current game record and sends the client's moves and
 * polls. Live results and the elements of a poll answer both go through addGameMessageResult,
 * which compares each number with the record's currentSequenceNumber + 1 and then drops, queues or
 * holds the result. Held results wait in the record's aheadOfTurn until the missing number
 * arrives. Queueing moves currentSequenceNumber on, and both the draining loop and the next poll
 * rely on that. The service keeps no game state of its own beyond the poll counter.
 */
#include "net/game_message_service.h"

#include <exception>

#include <nlohmann/json.hpp>

#include "battle/flow/messages/game_message.h"
#include "core/services/logger.h"
#include "net/json_builder.h"
#include "net/node_connector.h"
#include "net/ws_controller.h"
#include "net/ws_game.h"

namespace qm {

namespace {
constexpr std::string_view kPrefix = "GameMessageService";

// The frame of an encoded move, its values taken over as the JSON texts they are.
JsonBuilder builderOf(const GameFrame& frame) {
    JsonBuilder builder(frame.message);
    for (const auto& field : frame.fields)
        builder.addField(field.key, std::string_view(field.value));
    return builder;
}
}  // namespace

void GameMessageService::init(NodeConnector& ws) {
    ws.setCallbackForMessage("gameMessageResult",
                             std::make_shared<MessageHandler>(&onGameMessageResultReceived, true));
    ws.setCallbackForMessage("pollGameMessagesResult",
                             std::make_shared<MessageHandler>(&onPollGameMessagesResult, true));
}

std::shared_ptr<WSGame> GameMessageService::getGame() {
    return WSGame::current();
}

namespace {
void sendIfInGame(JsonBuilder& builder) {
    WSController* controller = WSController::Instance();
    if (!controller || !controller->isInGame())
        return;
    // With false as the last argument the frame carries no "id"; the server's answer comes back as
    // a message with its own name, handled by the callbacks set in init.
    controller->sendMessage(builder, WSMessageLevel::USER, false);
}
}  // namespace

void GameMessageService::sendGameMessage(const GameMessage& gm) {
    WSController* controller = WSController::Instance();
    // Checked before the encoding, so outside a game EncodeJson does not run and none of its
    // exceptions can reach the caller.
    if (!controller || !controller->isInGame())
        return;
    JsonBuilder builder = builderOf(gm.EncodeJson());
    sendIfInGame(builder);
}

void GameMessageService::sendGameMessageFrame(const nlohmann::json& frame) {
    if (!frame.is_object())
        return;
    JsonBuilder builder = JsonBuilder::fromObject(frame);
    sendIfInGame(builder);
}

void GameMessageService::pollGameMessages() {
    const auto game = getGame();
    if (!game) {
        Logger::warn(kPrefix, "Can't poll for game messages, game not in progress", LogColor::RED);
        return;
    }
    Logger::debug(kPrefix, "Polling game messages...", LogColor::TEAL);
    JsonBuilder builder("pollGameMessages");
    // The last admitted number, not the highest one seen: with 1 admitted and 3 held, the poll
    // says 1, so that 2 is covered by the answer.
    builder.addField("lastSequenceNumber", game->currentSequenceNumber);
    if (WSController* controller = WSController::Instance())
        if (controller->sendMessage(builder, WSMessageLevel::USER, false))
            ++pollsSent;
}

void GameMessageService::onGameMessageResultReceived(const nlohmann::json& data,
                                                     const std::string& message) {
    addGameMessageResult(data, message, true);
}

void GameMessageService::onPollGameMessagesResult(const nlohmann::json& data,
                                                  const std::string& message) {
    const auto it = data.is_object() ? data.find("queuedMessages") : data.end();
    if (!data.is_object() || it == data.end() || !it->is_array()) {
        // A list that is no list is as unusable as none.
        handleError(data, message);
        return;
    }
    // Elements are handled one by one, each within its own try, so a malformed one is logged and
    // the rest still count. Passing false keeps a gap inside an answer from causing another poll,
    // which could bring the same gap again without end.
    for (const auto& element : *it)
        addGameMessageResult(element, message, false);
}

void GameMessageService::addGameMessageResult(const nlohmann::json& data,
                                              const std::string& message, bool pollIfError) {
    const auto game = getGame();
    if (!game) {
        Logger::warn(kPrefix, "Received GameMessageResult when not in a game!", LogColor::TEAL);
        return;
    }
    try {
        auto result = std::make_shared<GameMessageResult>(data);
        // Tested before any number is compared: a failed result 9 at number 8 leaves 9 as the
        // number still expected.
        if (!result->isSuccess()) {
            game->onGameMessageResultError(std::move(result));
            return;
        }
        const std::int32_t expected = game->currentSequenceNumber + 1;
        if (result->sequenceNumber < expected) {
            Logger::debug(kPrefix,
                          "GameMessageResult ignored because the sequence number ({0}) is lower "
                          "than the one expected ({1})",
                          result->sequenceNumber, expected);
        } else if (result->sequenceNumber == expected) {
            game->enqueueGameMessageResult(std::move(result));
            // The gap it closed may free results held behind it.
            while (!game->aheadOfTurn.empty()) {
                // The lowest held number comes first. With 3 and 4 held, admitting 2 makes 3 due
                // and then 4; with only 4 held the loop stops at once. An entry at or below the
                // current number is erased without being queued.
                const auto next = game->aheadOfTurn.begin();
                if (next->first > game->currentSequenceNumber + 1)
                    break;
                const bool due = next->first == game->currentSequenceNumber + 1;
                // Moved out and erased before it is queued, because the iterator is invalid after
                // the erase and the record's callback should find the entry gone.
                auto held = std::move(next->second);
                game->aheadOfTurn.erase(next);
                if (due)
                    game->enqueueGameMessageResult(std::move(held));
            }
        } else {
            // A full map lets the result go. The numbering has not moved, so a later poll still
            // asks for it.
            if (game->aheadOfTurn.size() < WSGame::MAX_AHEAD_OF_TURN)
                game->aheadOfTurn.emplace(result->sequenceNumber, std::move(result));
            if (pollIfError)
                pollGameMessages();
        }
    } catch (const std::exception& e) {
        Logger::error(kPrefix, "Failed to process game message result", e);
        handleError(data, message);
    }
}

void GameMessageService::handleError(const nlohmann::json& data, const std::string& message) {
    // The replace handler matters because dump throws on invalid UTF-8 by default, and this also
    // runs inside a catch block, from where an exception would escape to the caller.
    if (data.is_object() && data.contains("result"))
        Logger::error(kPrefix, "Error when processing message. Result = {0}, message = {1}",
                      data["result"].dump(-1, ' ', false, nlohmann::json::error_handler_t::replace),
                      message);
    else
        Logger::error(kPrefix, "Error when processing message. message = {0}", message);
}

}  // namespace qm
