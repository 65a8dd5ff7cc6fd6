/*
 * Builds game and player records from server JSON, passes move results to the battle through a
 * queue, and writes the request that seeks a game. Results enter through enqueueGameMessageResult,
 * and the battle takes them out with the static receiveGameMessage. That call looks up the record
 * in the session's data store, so it does not reach a record that is not stored there.
 */
#include "net/ws_game.h"

#include <nlohmann/json.hpp>

#include "battle/flow/messages/game_message.h"
#include "core/services/data_store.h"
#include "net/message_handler.h"
#include "net/session_hooks.h"

namespace qm {

WSGamePlayer::WSGamePlayer(const nlohmann::json& data) {
    name = jsonText(data, "name").value_or("");
    nickname = jsonText(data, "nickname").value_or("");
}

std::shared_ptr<WSGamePlayer> WSGamePlayer::fromJsonData(const nlohmann::json& data) {
    // Checked here because the constructor would turn a missing name into an empty one.
    if (!data.is_object() || !jsonText(data, "name"))
        return nullptr;
    return std::make_shared<WSGamePlayer>(data);
}

std::vector<std::shared_ptr<WSGamePlayer>> WSGamePlayer::toList(const nlohmann::json& array) {
    std::vector<std::shared_ptr<WSGamePlayer>> out;
    if (!array.is_array())
        return out;
    for (const auto& element : array)
        if (auto player = fromJsonData(element))
            out.push_back(std::move(player));
    return out;
}

std::string WSGamePlayer::getDisplayName() const {
    return nickname.empty() ? name : nickname;
}

std::string WSGamePlayer::ToString() const {
    // The name 7 with the nickname Ann gives 7[Ann].
    return nickname.empty() ? name : name + "[" + nickname + "]";
}

std::shared_ptr<WSGame> WSGame::fromJsonData(const nlohmann::json& data) {
    const auto id = jsonText(data, "gameId");
    if (!id)
        return nullptr;
    auto game = std::make_shared<WSGame>();
    game->uuid = *id;
    game->data = data;
    return game;
}

std::shared_ptr<WSGame> WSGame::current() {
    return DataStore::session().GetData<WSGame>();
}

std::shared_ptr<GameMessageResult> WSGame::receiveGameMessage() {
    const auto game = current();
    return game ? game->internalReceiveGameMessage() : nullptr;
}

std::shared_ptr<GameMessageResult> WSGame::internalReceiveGameMessage() {
    if (queuedMessages.empty())
        return nullptr;
    // Moved out first, since pop_front destroys the slot.
    auto next = std::move(queuedMessages.front());
    queuedMessages.pop_front();
    return next;
}

void WSGame::enqueueGameMessageResult(std::shared_ptr<GameMessageResult> gmr) {
    if (!gmr)
        return;
    // Failures move the number on too, and it is not compared with the previous one here.
    currentSequenceNumber = gmr->sequenceNumber;
    if (gmr->isSuccess()) {
        // A resign ends the battle: what was queued before it will never be played.
        if (gmr->gameMessage && gmr->gameMessage->messageType == GameMessageType::RESIGN)
            queuedMessages.clear();
        // Copied, not moved, because the handler below still needs the result. It is queued first,
        // so the handler can already find it there.
        queuedMessages.push_back(gmr);
    }
    if (messageHandler)
        messageHandler(std::move(gmr));
}

// Only tells the handler: the sequence number and the queue stay as they are.
void WSGame::onGameMessageResultError(std::shared_ptr<GameMessageResult> gmr) {
    if (messageHandler)
        messageHandler(std::move(gmr));
}

int WSGame::getIndexOf(const std::string& userId) const {
    // Null entries are passed over but still count as positions, so the index fits the players
    // list.
    for (std::size_t i = 0; i < players.size(); ++i)
        if (players[i] && players[i]->name == userId)
            return static_cast<int>(i);
    return -1;
}

std::string WSGame::ToString() const {
    std::string list;
    for (const auto& player : players) {
        if (!list.empty())
            list += ", ";
        list += player ? player->ToString() : std::string("null");
    }
    return "UUID: " + uuid + ", players: [" + list + "]";
}

JsonBuilder WSSeek::getJsonBuilder() const {
    JsonBuilder seekData;
    // Without a deck the field is sent empty instead of being left out.
    seekData.addStringField("deckId", deck ? deck->idString : std::string());
    if (const auto configId = SessionHooks::current().configId())
        seekData.addStringField("configId", *configId);
    JsonBuilder frame("seekGame");
    if (!leaderboardId.empty())
        frame.addStringField("leaderboardId", leaderboardId);
    frame.addField("seekData", seekData);
    return frame;
}

}  // namespace qm
