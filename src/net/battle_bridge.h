#pragma once
// What the request controller asks of the battle areas (battle state, battle info, game-over
// records, the battle screen) and of the friends service when a game played through the server
// starts or ends. Those areas install their own bridge; the default keeps the server's JSON in
// the session (ServerGameState, ServerGameOver) so the flow can be followed headless.
#include <any>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "core/content/json_value.h"

namespace qm {

class WSGame;

// The default bridge's records.
struct ServerGameState {
    JsonValue data;
};
struct ServerGameOver {
    JsonValue data;
};
// The default bridge's battle info: the deck played and the server game it was made for.
struct ServerBattleInfo {
    std::string deckId;
    std::shared_ptr<WSGame> game;
};

class BattleBridge {
  public:
    virtual ~BattleBridge() = default;

    // A "game" body: builds the battle state, resolves its names and stores it in the session.
    // Throws when the body does not read.
    virtual void storeGameInstance(const std::string& body);
    virtual void removeGameInstance();
    virtual bool hasGameInstance() const;
    // A new multiplayer battle info for `game` made from the stored one (deck, champion,
    // leaderboard, challenge), stored in its place; returned as the "WS_GAME_STARTING" argument.
    virtual std::any replaceBattleInfo(const std::shared_ptr<WSGame>& game);
    virtual void removeGameOverNotification();
    // The content's "gameOverNotification" as a record, stored in the session; null when absent.
    virtual std::shared_ptr<void> extractGameOverNotification(const nlohmann::json& content);
    // Merges a game's game-over record into `gameOverInfo`.
    virtual void addRewards(std::any& gameOverInfo, const std::shared_ptr<void>& fromGame);
    // The id of the deck a battle info plays; none without a deck.
    virtual std::optional<std::string> deckIdOf(const std::any& battleInfo) const;
    // Opens the battle view on the stored battle state.
    virtual void goToBattle() {}
    // The friends' states from a "gameStarted" frame (default: the friends service applies it).
    virtual void onGameStartedForFriends(const nlohmann::json& data, const std::string& message);

    static BattleBridge& current();
    // A null bridge restores the default.
    static void set(std::shared_ptr<BattleBridge> bridge);
};

}  // namespace qm
