#pragma once
// One move of a battle, whoever makes it, and the server's answer to it. Both travel as flat JSON
// frames; a move read from JSON names its card and slots by id until Decode resolves them against
// the battle. Encoding and decoding report every fault by raising GameMessageException.
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/content/json_enum.h"
#include "core/content/json_value.h"

namespace qm {

class AbilityInstance;
class CardInstance;
class CardSlot;
class GameInstance;
class GameUser;
struct RngLists;

QM_ENUM(GameMessageType, UNKNOWN_MESSAGE = 0, BLOOD_ABILITY = 1, SUMMON_MINION = 2,
        CAST_SORCERY_SPELL = 3, END_TURN = 4, RESIGN = 5, CHAT = 6, SELECT_SPELL = 7,
        SELECT_STARTING_CARDS = 8, ACTIVATE_RELIC = 9, ATTACK = 10, CHEAT = 100,
        SUMMON_MINION_SELECT_TARGET = 101)

QM_ENUM(GameMessageCode, OK = 0, GAME_ALREADY_OVER = 1, NOT_YOUR_TURN = 2, INVALID_BATTLE_STATE = 3,
        SLOT_FULL = 4, NOT_PLAYER_SLOT = 5, INVALID_TARGET = 6, INCORRECT_CARD_TYPE = 7,
        INSUFFICIENT_MANA = 8, INSUFFICIENT_BLOOD = 9, BLOOD_ABILITY_UNAVAILABLE = 10,
        STARTING_CARDS_ALREADY_SELECTED = 11, ABILITY_IS_PASSIVE = 12, RELIC_BROKEN = 13,
        ALREADY_ATTACKED = 14, DID_NOT_ATTACK = 15, TUTORIAL_INVALID_MOVE = 500,
        DECODE_ERROR = 1000, BATTLE_NOT_STARTED = 1001, INCORRECT_SEQUENCE_NUMBER = 2000,
        INTERNAL_ERROR = 2001)

// The name of a type or code, or its decimal value when it has none (a value off the table).
std::string typeName(GameMessageType type);
std::string codeName(GameMessageCode code);

class GameMessageException : public std::runtime_error {
  public:
    GameMessageException() : std::runtime_error("GameMessageException") {}
    explicit GameMessageException(const std::string& message) : std::runtime_error(message) {}
    GameMessageException(const std::string& message, const std::exception& inner)
        : std::runtime_error(message + " (" + inner.what() + ")") {}
};

// A flat frame as the server reads it: "message" first, then the fields in the order added, each
// value kept as its JSON text, so the sender's frame builder can take the fields over as they are.
struct GameFrame {
    struct Field {
        std::string key;
        std::string value;  // JSON text
    };
    std::string message;
    std::vector<Field> fields;

    void add(std::string key, std::string jsonText) {
        fields.push_back({std::move(key), std::move(jsonText)});
    }
    bool has(std::string_view key) const;
    // The JSON text of a field, none when absent.
    const std::string* find(std::string_view key) const;
    // {"message":"<name>", "key":value, ...}: pairs joined by ", ".
    std::string text() const;
    nlohmann::ordered_json json() const;
};

class GameMessage {
  public:
    static constexpr std::string_view encoding = "UTF-8";
    // When false no move is encoded with a sequence number.
    static inline bool sendSequenceNumber = true;

    GameMessageType messageType = GameMessageType::UNKNOWN_MESSAGE;
    std::string chat;
    std::shared_ptr<GameUser> gameUser;
    std::shared_ptr<CardInstance> cardInstance;
    std::shared_ptr<CardSlot> slot;
    std::shared_ptr<CardSlot> secondarySlot;
    // Unset and empty differ: only a set list is encoded.
    std::optional<std::vector<std::shared_ptr<CardInstance>>> cards;
    std::optional<std::vector<std::string>> parameters;
    std::shared_ptr<AbilityInstance> secondaryTargetAbility;
    std::int32_t sequenceNumber = -1;
    // The move's JSON as it came from the server; null for a move made here.
    JsonValue data;
    std::int64_t userId = 0;
    bool needsDecoding = false;

    GameMessage() = default;
    // A move as it came from the server; raises on a missing "userId" or "type" or bad
    // "parameters".
    explicit GameMessage(const nlohmann::json& json);
    explicit GameMessage(std::shared_ptr<GameUser> user);
    GameMessage(std::shared_ptr<GameUser> user, GameMessageType type);
    GameMessage(std::shared_ptr<GameUser> user, GameMessageType type,
                std::vector<std::shared_ptr<CardInstance>> cardList);
    GameMessage(std::shared_ptr<GameUser> user, GameMessageType type,
                std::shared_ptr<CardInstance> card, std::shared_ptr<CardSlot> targetSlot,
                std::shared_ptr<CardSlot> secondaryTarget = nullptr);
    GameMessage(std::shared_ptr<GameUser> user, GameMessageType type,
                const std::vector<std::string>& parameterList);

    // The "gameMessage" frame; raises for a type that is never sent.
    GameFrame EncodeJson() const;
    // Resolves side, card, slots and card list from the held JSON; nothing unless needsDecoding.
    // A failure keeps what was resolved before it.
    void Decode(const GameInstance& gameInstance);
    // The card named by the held "card" key in the zone of the type, or none; never raises.
    std::shared_ptr<CardInstance> TryFindCard(const GameInstance& gameInstance) const;

    void SetupSelectTarget(GameMessageType type, std::shared_ptr<AbilityInstance> ability);
    bool IsSelectTargetMessage() const {
        return messageType == GameMessageType::SUMMON_MINION_SELECT_TARGET;
    }
    bool shouldIncludeSequenceNumber() const {
        return messageType != GameMessageType::SELECT_STARTING_CARDS &&
               messageType != GameMessageType::RESIGN;
    }
    void initGameUser(std::shared_ptr<GameUser> user);

    // The move as a result carries it back: the frame's keys without "message", plus "userId".
    nlohmann::json EncodeRecord() const;
    // Whether the move of a result answers this move: by sequence number, or, for a move sent
    // without one (a resign, a starting-card choice), by message type and user.
    bool isAnsweredBy(const GameMessage& resultMove) const;

    // The one-line text of log lines about moves.
    std::string ToString() const;

  private:
    void setUser(std::shared_ptr<GameUser> user);
};

class GameMessageResult {
  public:
    GameMessageCode code = GameMessageCode::OK;
    std::string gameId;
    std::int32_t sequenceNumber = 0;
    std::string destination;
    std::string timerEnd;
    double timerDuration = 0;
    std::int64_t timerUserId = 0;
    JsonValue gameMessageData;  // null when unset
    std::shared_ptr<GameMessage> gameMessage;
    // Null when unset, which is not the same as empty.
    std::shared_ptr<std::vector<std::int32_t>> rngInt;
    std::shared_ptr<std::vector<double>> rngDouble;
    std::shared_ptr<std::vector<std::string>> uuids;

    GameMessageResult() = default;
    explicit GameMessageResult(GameMessageCode resultCode) : code(resultCode) {}
    // Raises GameMessageException with the decode texts.
    explicit GameMessageResult(const nlohmann::json& json);

    // The "rngInt", "rngDouble" and "uuids" lists of a frame, read as a result reads them: a
    // list without its key stays unset. The battle-started push carries the random values of
    // the battle's start in the same keys. Raises GameMessageException for a list that is not
    // an array of its kind.
    static RngLists readRandomValues(const nlohmann::json& json);
    // Adds the lists to a frame in those keys, each only when it is set and not empty.
    static void writeRandomValues(nlohmann::json& frame, const RngLists& values);

    bool isSuccess() const { return code == GameMessageCode::OK; }
    bool containsRNG() const;
    // The "gameMessageResult" frame, for logging failed results.
    GameFrame EncodeFrame() const;
    std::string Encode() const { return EncodeFrame().text(); }
    std::string getRNGString() const;
    std::string getDisplayError() const { return "Error code: " + codeName(code); }
    std::string ToString() const;
};

}  // namespace qm
