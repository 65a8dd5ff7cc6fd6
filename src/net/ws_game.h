#pragma once
// The game played through the server: created by the "gameStarted" announcement and dropped when
// it ends. Its flags tell the battle screens whether the game was joined, started, finished or
// cancelled; it admits the move results in sequence order into its queue, which the battle flow
// drains, and calls the flow's result callback for every admitted or failed result. The current
// one is kept in the session's data store under its type. Main thread only.
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "battle/rules/rng/rng_generator.h"
#include "core/content/json_value.h"
#include "core/user/user_deck.h"
#include "net/json_builder.h"

namespace qm {

class GameMessageResult;

// The battle flow's callback for each result the game record hands on.
using GameMessageResultHandler = std::function<void(std::shared_ptr<GameMessageResult>)>;

class WSGamePlayer {
  public:
    WSGamePlayer() = default;
    explicit WSGamePlayer(const nlohmann::json& data);

    std::string name;
    std::string nickname;

    // Null without "name".
    static std::shared_ptr<WSGamePlayer> fromJsonData(const nlohmann::json& data);
    // The players of an array; elements that give none are skipped, a non-array gives none.
    static std::vector<std::shared_ptr<WSGamePlayer>> toList(const nlohmann::json& array);
    std::string getDisplayName() const;
    std::string ToString() const;
};

class WSGame {
  public:
    // Null when the frame carries no "gameId".
    static std::shared_ptr<WSGame> fromJsonData(const nlohmann::json& data);
    // The next result of the session's current record; null without one or with its queue empty.
    static std::shared_ptr<GameMessageResult> receiveGameMessage();
    // The session's current record, or null.
    static std::shared_ptr<WSGame> current();

    // Takes the result's number; a success is queued (a resign empties the queue first); then the
    // handler is called with it.
    void enqueueGameMessageResult(std::shared_ptr<GameMessageResult> gmr);
    void onGameMessageResultError(std::shared_ptr<GameMessageResult> gmr);
    void setMessageCallback(GameMessageResultHandler handler) {
        messageHandler = std::move(handler);
    }
    // The first player whose name is the id; -1 when none.
    int getIndexOf(const std::string& userId) const;
    std::string ToString() const;

    std::string leaderboardId;
    std::string uuid;
    std::vector<std::shared_ptr<WSGamePlayer>> players;
    bool joined = false;
    bool started = false;
    bool finished = false;
    bool cancelled = false;
    // The game-over record the battle area filed for this game (its own type); null until then.
    std::shared_ptr<void> gameOverNotification;
    std::int32_t currentSequenceNumber = 0;
    // The random values the battle's start drew on the server, from its start push; unset lists
    // when it sent none.
    RngLists startDraws;
    std::deque<std::shared_ptr<GameMessageResult>> queuedMessages;
    // Successful results that came ahead of their turn, by number: each is admitted once the
    // ones before it are, so results the server delivers out of order are applied in order.
    std::map<std::int32_t, std::shared_ptr<GameMessageResult>> aheadOfTurn;
    static constexpr std::size_t MAX_AHEAD_OF_TURN = 256;
    GameMessageResultHandler messageHandler;

    // The announcement that made the record.
    JsonValue data;

  private:
    std::shared_ptr<GameMessageResult> internalReceiveGameMessage();
};

// A matchmaking request: the deck to play and the leaderboard to seek on.
class WSSeek {
  public:
    WSSeek(std::shared_ptr<UserDeck> deck, std::string leaderboardId)
        : deck(std::move(deck)), leaderboardId(std::move(leaderboardId)) {}

    std::shared_ptr<UserDeck> deck;
    std::string leaderboardId;

    // "seekGame": "leaderboardId" only when not empty, then "seekData" {"deckId", and "configId"
    // when the developer console chose one}.
    JsonBuilder getJsonBuilder() const;
};

}  // namespace qm
