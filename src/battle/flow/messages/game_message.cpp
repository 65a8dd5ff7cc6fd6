/*
 * Converts battle moves and their results between JSON and objects. A GameMessage built from JSON
 * keeps the raw tree and reads only its plain values; Decode then resolves card and slot ids
 * against a GameInstance, so it has to run before those pointers are used. In the other direction,
 * encodeMove walks one field list and feeds it to a sink that builds either frame text or a JSON
 * record. GameMessageResult wraps a move with a result code, timer values and lists of random
 * values. Missing required fields and unknown ids raise GameMessageException.
 */
#include "battle/flow/messages/game_message.h"

#include <algorithm>
#include <charconv>
#include <limits>

#include <nlohmann/json.hpp>

#include "battle/rules/rng/rng_generator.h"
#include "battle/rules/state/ability_instance.h"
#include "battle/rules/state/card_instance.h"
#include "battle/rules/state/card_slot.h"
#include "battle/rules/state/castable_cards.h"
#include "battle/rules/state/fighting_cards.h"
#include "battle/rules/state/game_instance.h"
#include "battle/rules/state/game_user.h"
#include "core/services/logger.h"
#include "core/services/numeric.h"

namespace qm {

namespace {

using nlohmann::json;

// A value without a name is printed as its number, so error texts stay useful for a type or code
// that came in over JSON and matches no enumerator.
template <class E>
std::string nameOrNumber(E value) {
    const auto name = enumName(value);
    return name.empty() ? std::to_string(static_cast<long long>(value)) : std::string(name);
}

// A value's text: a string's own characters, anything else its JSON text.
std::string textOf(const json& value) {
    return value.is_string() ? value.get<std::string>() : value.dump();
}

// With the replace handler, bytes that are not valid UTF-8 become replacement characters; the
// default handler of dump would throw on them.
std::string jsonQuote(std::string_view text) {
    return json(std::string(text)).dump(-1, ' ', false, json::error_handler_t::replace);
}

// A JSON number or a string of decimal digits, within the type's range.
template <std::integral I>
I readInteger(const json& value, std::string_view key) {
    // Built as a lambda so that the message text is only put together when a branch really throws.
    const auto fail = [&] {
        return GameMessageException("Decode: '" + std::string(key) + "' is not an integer.");
    };
    // A floating-point number is converted through clampToInt instead of being put through the
    // range checks below.
    if (value.is_number_float())
        return clampToInt<I>(value.get<double>());
    // Has to come before the is_number_integer test, which is also true for unsigned values; read
    // as int64, a value above the int64 maximum would turn negative. For int32, 2147483648 is one
    // above the maximum and throws.
    if (value.is_number_unsigned()) {
        const auto v = value.get<std::uint64_t>();
        if (v > static_cast<std::uint64_t>(std::numeric_limits<I>::max()))
            throw fail();
        return static_cast<I>(v);
    }
    // Parsed negative numbers arrive here, as the parser stores non-negative ones as unsigned.
    // Both bounds are tested because a tree built in code can hold a signed positive value.
    if (value.is_number_integer()) {
        const auto v = value.get<std::int64_t>();
        if (v < std::numeric_limits<I>::min() || v > std::numeric_limits<I>::max())
            throw fail();
        return static_cast<I>(v);
    }
    if (value.is_string()) {
        const auto& text = value.get_ref<const std::string&>();
        I v{};
        const auto* end = text.data() + text.size();
        // from_chars takes no leading blank or plus sign and stops at the first character it
        // cannot use. "12" is accepted; "12a" stops at the 'a', so `ptr` is not `end` and it
        // throws. An empty string or an overflow is refused through `ec`.
        const auto [ptr, ec] = std::from_chars(text.data(), end, v);
        if (ec == std::errc() && ptr == end && !text.empty())
            return v;
    }
    throw fail();
}

// Accepts numbers of each JSON kind and numeric strings. from_chars ignores the locale, so the
// decimal separator is a point: "1.5" reads, while "1,5" stops at the comma and throws.
double readDouble(const json& value, std::string_view key) {
    if (value.is_number())
        return value.get<double>();
    if (value.is_string()) {
        const auto& text = value.get_ref<const std::string&>();
        double v = 0;
        const auto* end = text.data() + text.size();
        const auto [ptr, ec] = std::from_chars(text.data(), end, v);
        if (ec == std::errc() && ptr == end && !text.empty())
            return v;
    }
    throw GameMessageException("Decode: '" + std::string(key) + "' is not a number.");
}

// Returns null both for a missing key and for a value that is not an object, so callers handle the
// two alike. A key holding JSON null counts as present. The pointer refers into `object` and must
// not outlive it or the removal of that entry.
const json* member(const json& object, std::string_view key) {
    if (!object.is_object())
        return nullptr;
    const auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

// ["a", "b"]: the move frame's array form.
std::string stringArray(const std::vector<std::string>& items) {
    std::string out = "[";
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i > 0)
            out += ", ";
        out += jsonQuote(items[i]);
    }
    return out + "]";
}

// A null card becomes an empty string instead of being skipped, so the ids keep the positions and
// the count of the cards.
std::vector<std::string> cardIds(const std::vector<std::shared_ptr<CardInstance>>& cards) {
    std::vector<std::string> ids;
    ids.reserve(cards.size());
    for (const auto& card : cards)
        ids.push_back(card ? card->id : std::string());
    return ids;
}

// [1,2,3]: the result frame's array form, without blanks.
template <class T>
std::string compactArray(const std::vector<T>& items) {
    return json(items).dump(-1, ' ', false, json::error_handler_t::replace);
}

// Gives an empty name when the card or its definition is missing, so ToString can describe a
// message whose card has not been resolved.
std::string cardName(const std::shared_ptr<CardInstance>& card) {
    return card && card->card ? card->card->name : std::string();
}

// The id goes through textOf, so a numeric 3 and the string "3" find the same slot. Never returns
// null: an unknown id raises.
std::shared_ptr<CardSlot> findSlot(const GameInstance& gameInstance, const json& id) {
    const auto slotId = textOf(id);
    auto slot = gameInstance.GetCardSlot(slotId);
    if (!slot)
        throw GameMessageException("Decode: slot with id '" + slotId + "' not found");
    return slot;
}

}  // namespace

std::string typeName(GameMessageType type) {
    return nameOrNumber(type);
}

std::string codeName(GameMessageCode code) {
    return nameOrNumber(code);
}

// ---- GameFrame

const std::string* GameFrame::find(std::string_view key) const {
    // The first field wins when a key was added twice. The returned pointer refers into `fields`
    // and can dangle once fields are added.
    for (const auto& field : fields)
        if (field.key == key)
            return &field.value;
    return nullptr;
}

bool GameFrame::has(std::string_view key) const {
    return find(key) != nullptr;
}

// Field values are already JSON text and go in unquoted, while the message name and the keys are
// quoted here. A frame "gameMessage" with the field type 3 becomes {"message":"gameMessage",
// "type":3}. A value added as plain text would break the frame.
std::string GameFrame::text() const {
    std::string out = "{\"message\":" + jsonQuote(message);
    for (const auto& field : fields)
        out += ", " + jsonQuote(field.key) + ":" + field.value;
    return out + "}";
}

// Uses ordered_json because the ordinary json type sorts its keys, which would lose the frame's
// field order. Parsing throws if a field's value is not valid JSON.
nlohmann::ordered_json GameFrame::json() const {
    return nlohmann::ordered_json::parse(text());
}

// ---- GameMessage

GameMessage::GameMessage(const nlohmann::json& json) : data(json) {
    // `userId` and `type` are required. As member finds nothing in a non-object, passing this
    // check also proves that `data` holds an object, which the operator[] call further down
    // depends on.
    const auto* user = member(data, "userId");
    if (!user)
        throw GameMessageException("Decode: no 'userId' found.");
    userId = readInteger<std::int64_t>(*user, "userId");
    const auto* type = member(data, "type");
    if (!type)
        throw GameMessageException("Decode: no 'type' found.");
    messageType = static_cast<GameMessageType>(readInteger<std::int32_t>(*type, "type"));
    // Optional: without it the member keeps its initial value.
    if (const auto* sequence = member(data, "sequenceNumber"))
        sequenceNumber = readInteger<std::int32_t>(*sequence, "sequenceNumber");
    // operator[] inserts a null entry when the key is absent, and that is then replaced by an
    // empty array. The kept tree therefore has a `parameters` array from here on, even if the
    // input had none. Other non-array values are refused.
    auto& held = data.tree()["parameters"];
    if (held.is_null())
        held = json::array();
    if (!held.is_array())
        throw GameMessageException("Decode: no 'parameters' found.");
    // The optional is engaged even for an empty array, so a message from JSON has a parameter
    // list, possibly with no entries.
    parameters.emplace();
    for (const auto& parameter : held)
        parameters->push_back(textOf(parameter));
    // Card and slot ids cannot be resolved here without a GameInstance; this flag lets Decode do
    // it later.
    needsDecoding = true;
}

GameMessage::GameMessage(std::shared_ptr<GameUser> user) {
    setUser(std::move(user));
}

GameMessage::GameMessage(std::shared_ptr<GameUser> user, GameMessageType type) {
    setUser(std::move(user));
    messageType = type;
}

GameMessage::GameMessage(std::shared_ptr<GameUser> user, GameMessageType type,
                         std::vector<std::shared_ptr<CardInstance>> cardList) {
    setUser(std::move(user));
    messageType = type;
    cards = std::move(cardList);
}

GameMessage::GameMessage(std::shared_ptr<GameUser> user, GameMessageType type,
                         std::shared_ptr<CardInstance> card, std::shared_ptr<CardSlot> targetSlot,
                         std::shared_ptr<CardSlot> secondaryTarget) {
    // Has to run before the card and slot are assigned, since setUser clears both.
    setUser(std::move(user));
    messageType = type;
    cardInstance = std::move(card);
    slot = std::move(targetSlot);
    secondarySlot = std::move(secondaryTarget);
}

GameMessage::GameMessage(std::shared_ptr<GameUser> user, GameMessageType type,
                         const std::vector<std::string>& parameterList) {
    setUser(std::move(user));
    messageType = type;
    parameters = parameterList;
}

// Changing the user drops the card and target slot, which were chosen for the previous one. The
// secondary slot, type and parameters are kept.
void GameMessage::setUser(std::shared_ptr<GameUser> user) {
    cardInstance.reset();
    slot.reset();
    initGameUser(std::move(user));
}

// Keeps `userId` in step with `gameUser`; without a user the id is 0. Unlike setUser it leaves the
// card and slot alone.
void GameMessage::initGameUser(std::shared_ptr<GameUser> user) {
    gameUser = std::move(user);
    userId = gameUser ? gameUser->userId() : 0;
}

void GameMessage::SetupSelectTarget(GameMessageType type,
                                    std::shared_ptr<AbilityInstance> ability) {
    messageType = type;
    secondaryTargetAbility = std::move(ability);
}

namespace {

// The move's fields in frame order, given to a sink (number, text, null, texts): the one list
// behind both the frame text and the record tree. Raises for a type that is never sent.
template <class Sink>
void encodeMove(const GameMessage& gm, Sink& sink) {
    // The type is written before the switch can raise, so a sink may be left partly filled. Both
    // callers use a local frame or record, which is discarded when the exception passes through.
    sink.number("type", static_cast<std::int32_t>(gm.messageType));
    // A negative number means that none was assigned, and it is left out. The static switch
    // suppresses the field for all messages.
    if (GameMessage::sendSequenceNumber && gm.sequenceNumber >= 0)
        sink.number("sequenceNumber", gm.sequenceNumber);
    const auto addCard = [&] {
        if (!gm.cardInstance)
            throw GameMessageException("Encode: no card for messageType:" +
                                       typeName(gm.messageType));
        sink.text("card", gm.cardInstance->id);
    };
    const auto addSlot = [&](std::string_view key, const std::shared_ptr<CardSlot>& slot) {
        // A slot without an id goes out as null, so the frame stays valid JSON.
        if (!slot)
            return;
        if (slot->id)
            sink.text(key, *slot->id);
        else
            sink.null(key);
    };
    switch (gm.messageType) {
        case GameMessageType::BLOOD_ABILITY:
        case GameMessageType::SUMMON_MINION:
        case GameMessageType::CAST_SORCERY_SPELL:
        case GameMessageType::ACTIVATE_RELIC:
            addCard();
            addSlot("slot", gm.slot);
            addSlot("secondarySlot", gm.secondarySlot);
            break;
        case GameMessageType::END_TURN:
        case GameMessageType::ATTACK:
            break;
        case GameMessageType::RESIGN:
        // Sent only when a list was set: an unset list omits the field, while an empty one goes
        // out as [].
        case GameMessageType::CHEAT:
            if (gm.parameters)
                sink.texts("parameters", *gm.parameters);
            break;
        case GameMessageType::SELECT_SPELL:
            addCard();
            break;
        case GameMessageType::SELECT_STARTING_CARDS:
            if (gm.cards)
                sink.texts("cardIds", cardIds(*gm.cards));
            break;
        default:
            throw GameMessageException("Encode: Unsupported messageType:" +
                                       typeName(gm.messageType));
    }
}

// Stores each value as finished JSON text, as GameFrame::text inserts values unchanged. That is
// why null is the bare word and strings are quoted here.
struct FrameSink {
    GameFrame& frame;
    void number(std::string_view key, std::int64_t value) {
        frame.add(std::string(key), std::to_string(value));
    }
    void text(std::string_view key, std::string_view value) {
        frame.add(std::string(key), jsonQuote(value));
    }
    void null(std::string_view key) { frame.add(std::string(key), "null"); }
    void texts(std::string_view key, const std::vector<std::string>& values) {
        frame.add(std::string(key), stringArray(values));
    }
};

// What the frame's text of a string reads back as: itself, unless it is not UTF-8 (the frame
// writes replacement characters then). Ids are ASCII, so the round trip is rarely taken.
std::string readBack(std::string_view text) {
    // The cast matters where char is signed: a byte such as 0xC3 would then be negative, compare
    // below 0x80 and pass for ASCII.
    if (std::all_of(text.begin(), text.end(),
                    [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
        return std::string(text);
    return json::parse(jsonQuote(text)).get<std::string>();
}

// The frame's values as they read back, without writing and parsing their text.
struct TreeSink {
    json& record;
    void number(std::string_view key, std::int64_t value) { record[std::string(key)] = value; }
    void text(std::string_view key, std::string_view value) {
        record[std::string(key)] = readBack(value);
    }
    void null(std::string_view key) { record[std::string(key)] = nullptr; }
    void texts(std::string_view key, const std::vector<std::string>& values) {
        // The array is stored first and filled through a reference to the stored element, so an
        // empty list is still recorded as [].
        json& list = record[std::string(key)] = json::array();
        for (const auto& value : values)
            list.push_back(readBack(value));
    }
};

}  // namespace

GameFrame GameMessage::EncodeJson() const {
    GameFrame frame;
    frame.message = "gameMessage";
    FrameSink sink{frame};
    encodeMove(*this, sink);
    return frame;
}

// Unlike the text frame, the record also carries `userId`. Together with `type` from encodeMove,
// that is what the JSON constructor demands, so a record can be read back into a message.
nlohmann::json GameMessage::EncodeRecord() const {
    auto record = json::object();
    record["userId"] = userId;
    TreeSink sink{record};
    encodeMove(*this, sink);
    return record;
}

// A sent number decides alone: a move numbered 7 is answered by any result move numbered 7,
// whatever its type or user. Without a number, the result must have none either, and its type and
// user must both match.
bool GameMessage::isAnsweredBy(const GameMessage& resultMove) const {
    if (sequenceNumber >= 0)
        return resultMove.sequenceNumber == sequenceNumber;
    return resultMove.sequenceNumber < 0 && resultMove.messageType == messageType &&
           resultMove.userId == userId;
}

// Does nothing for messages built from objects, whose pointers are set directly. The flag is not
// cleared here, so a second call looks the ids up again in the instance given. An exception can
// leave the message partly resolved.
void GameMessage::Decode(const GameInstance& gameInstance) {
    if (!needsDecoding)
        return;
    cardInstance.reset();
    slot.reset();
    // Set before any card lookup, because hand, reveal area and mulligan searches go through this
    // user. An id that is not the challenger's selects the challenged side.
    gameUser = gameInstance.challenger && userId == gameInstance.challenger->userId()
                   ? gameInstance.challenger
                   : gameInstance.challenged;
    // The message type decides where the id is searched. The default branch means relics: findCard
    // is called for five types, and ACTIVATE_RELIC is the only one without its own case. On return
    // `cardInstance` is not null, since a failed lookup raises.
    const auto findCard = [&] {
        const auto* id = member(data, "card");
        if (!id)
            throw GameMessageException("Decode: no 'card' found.");
        const auto cardId = textOf(*id);
        switch (messageType) {
            case GameMessageType::BLOOD_ABILITY:
                cardInstance = gameInstance.GetEquipmentById(cardId);
                break;
            case GameMessageType::SUMMON_MINION:
            case GameMessageType::CAST_SORCERY_SPELL:
                cardInstance = GameInstance::GetCardInHand(gameUser.get(), cardId);
                break;
            case GameMessageType::SELECT_SPELL:
                cardInstance = GameInstance::GetCardInRevealAreaById(gameUser.get(), cardId);
                break;
            default:
                cardInstance = gameInstance.GetRelicById(cardId);
        }
        if (!cardInstance)
            throw GameMessageException("Decode: card with id '" + cardId + "' not found");
    };
    switch (messageType) {
        case GameMessageType::BLOOD_ABILITY:
        case GameMessageType::SUMMON_MINION:
        case GameMessageType::CAST_SORCERY_SPELL:
        case GameMessageType::ACTIVATE_RELIC:
            findCard();
            // A slot that is given must exist. Leaving it out is accepted only for a card that
            // picks its own target, which is why the card has to be found first.
            if (const auto* slotId = member(data, "slot"))
                slot = findSlot(gameInstance, *slotId);
            else if (!cardInstance->isAutoTarget())
                throw GameMessageException("Decode: no 'slot' found.");
            if (const auto* secondaryId = member(data, "secondarySlot"))
                secondarySlot = findSlot(gameInstance, *secondaryId);
            break;
        case GameMessageType::END_TURN:
        case GameMessageType::RESIGN:
        case GameMessageType::ATTACK:
        case GameMessageType::CHEAT:
            break;
        case GameMessageType::SELECT_SPELL:
            findCard();
            break;
        case GameMessageType::SELECT_STARTING_CARDS: {
            // Engaged before the ids are read, so a missing `cardIds` field gives an empty
            // selection rather than an unset one. A field that is present but not an array is an
            // error.
            cards.emplace();
            const auto* ids = member(data, "cardIds");
            if (!ids)
                break;
            if (!ids->is_array())
                throw GameMessageException("Decode: no 'cardIds' found.");
            // The order of the ids is kept, and one unknown id rejects the whole message.
            for (const auto& id : *ids) {
                const auto cardId = textOf(id);
                auto card = GameInstance::GetMulliganCard(gameUser.get(), cardId);
                if (!card)
                    throw GameMessageException("Decode: card with id '" + cardId + "' not found");
                cards->push_back(std::move(card));
            }
            break;
        }
        default:
            throw GameMessageException("Decode: Unknown messageType:" + typeName(messageType));
    }
}

// A lookup that changes nothing in the message and reports a missing `card` field or an unhandled
// type as null instead of raising. It searches through `gameUser` as it stands, so that must
// already be set; Decode does this for messages read from JSON. Relics are not covered.
std::shared_ptr<CardInstance> GameMessage::TryFindCard(const GameInstance& gameInstance) const {
    const auto* id = member(data, "card");
    if (!id)
        return nullptr;
    const auto cardId = textOf(*id);
    switch (messageType) {
        case GameMessageType::SUMMON_MINION:
        case GameMessageType::CAST_SORCERY_SPELL:
            return GameInstance::GetCardInHand(gameUser.get(), cardId);
        case GameMessageType::BLOOD_ABILITY:
            return gameInstance.GetEquipmentById(cardId);
        case GameMessageType::SELECT_SPELL:
            return GameInstance::GetCardInRevealAreaById(gameUser.get(), cardId);
        default:
            return nullptr;
    }
}

// Builds a readable description and does not raise for an unknown type, unlike encoding and
// decoding. A summon of a card named Wolf to slot 2 reads "Summons Wolf to slot 2".
std::string GameMessage::ToString() const {
    std::string text;
    switch (messageType) {
        case GameMessageType::BLOOD_ABILITY:
            text = "Plays " + cardName(cardInstance);
            break;
        case GameMessageType::SUMMON_MINION:
            text = "Summons " + cardName(cardInstance);
            break;
        case GameMessageType::CAST_SORCERY_SPELL:
            text = "Casts " + cardName(cardInstance);
            break;
        case GameMessageType::END_TURN:
            text = "Ends turn";
            break;
        case GameMessageType::RESIGN:
            text = "Resigns";
            break;
        case GameMessageType::CHAT:
            text = "\"" + chat + "\"";
            break;
        case GameMessageType::SELECT_SPELL:
            text = "Selects " + cardName(cardInstance);
            break;
        case GameMessageType::SELECT_STARTING_CARDS:
            text = "Discards starting cards " + (cards ? stringArray(cardIds(*cards)) : "");
            break;
        case GameMessageType::ACTIVATE_RELIC:
            text = "Activates " + cardName(cardInstance);
            break;
        case GameMessageType::ATTACK:
            text = "Attacks";
            break;
        case GameMessageType::CHEAT:
            text = "Cheats " + (parameters ? stringArray(*parameters) : "");
            break;
        default:
            text = "???";
    }
    // A slot held alongside an auto-target card is not printed, as the player did not choose it.
    if (slot && !(cardInstance && cardInstance->isAutoTarget()))
        text += " to slot " + std::to_string(slot->slot);
    if (secondarySlot && secondarySlot->slot > 0)
        text += ", secondarySlot " + std::to_string(secondarySlot->slot);
    return text;
}

// ---- GameMessageResult

GameMessageResult::GameMessageResult(const nlohmann::json& json) {
    // The code is read first because isSuccess, further down, decides from it how much of the rest
    // is required.
    const auto* resultCode = member(json, "code");
    if (!resultCode)
        throw GameMessageException("Decode error: no 'code' in GameMessageResult");
    code = static_cast<GameMessageCode>(readInteger<std::int32_t>(*resultCode, "code"));
    // Kept as text without parsing, so a number and a string are both accepted.
    if (const auto* value = member(json, "timerEnd"))
        timerEnd = textOf(*value);
    // A duration that does not read leaves the end date alone to count, not the whole result lost.
    if (const auto* value = member(json, "timerDuration")) {
        try {
            timerDuration = readDouble(*value, "timerDuration");
        } catch (const GameMessageException& e) {
            Logger::warn("GameMessageResult", "{0}", e.what());
        }
    }
    if (const auto* value = member(json, "timerUserId"))
        timerUserId = readInteger<std::int64_t>(*value, "timerUserId");
    const auto* move = member(json, "gameMessage");
    if (!move || !move->is_object())
        throw GameMessageException("Decode error: no 'gameMessage' in GameMessageResult");
    // The raw move is kept next to the decoded message, so EncodeFrame can write it out without
    // encoding it again. Ids inside `gameMessage` remain unresolved until its Decode is called.
    gameMessageData.tree() = *move;
    gameMessage = std::make_shared<GameMessage>(gameMessageData);
    // A failed result carries only the number its move was sent with.
    if (!isSuccess())
        return;
    // Required for a successful result, whereas the timer fields above are optional.
    const auto* sequence = member(json, "sequenceNumber");
    if (!sequence)
        throw GameMessageException("Decode error: no 'sequenceNumber' in GameMessageResult");
    sequenceNumber = readInteger<std::int32_t>(*sequence, "sequenceNumber");
    RngLists values = readRandomValues(json);
    rngInt = std::move(values.rngInt);
    rngDouble = std::move(values.rngDouble);
    uuids = std::move(values.uuids);
}

// A missing key leaves its list pointer null, while an empty array gives an allocated empty list.
// One unreadable entry raises and rejects all three lists.
RngLists GameMessageResult::readRandomValues(const nlohmann::json& json) {
    const auto readList = [&](std::string_view key, auto& list, auto readOne) {
        const auto* values = member(json, key);
        if (!values)
            return;
        if (!values->is_array())
            throw GameMessageException("Decode error: '" + std::string(key) +
                                       "' is not an array in GameMessageResult");
        // `list` is a reference to a shared_ptr, so the reference has to be stripped by decay_t
        // before element_type can be named. This lets one lambda serve all three list types.
        list = std::make_shared<typename std::decay_t<decltype(list)>::element_type>();
        for (const auto& value : *values)
            list->push_back(readOne(value));
    };
    RngLists lists;
    readList("rngInt", lists.rngInt,
             [](const nlohmann::json& v) { return readInteger<std::int32_t>(v, "rngInt"); });
    readList("rngDouble", lists.rngDouble,
             [](const nlohmann::json& v) { return readDouble(v, "rngDouble"); });
    readList("uuids", lists.uuids, [](const nlohmann::json& v) { return textOf(v); });
    return lists;
}

// Null and empty lists are both left out, so an empty list written here reads back as null. Keys
// already in `frame` are not removed.
void GameMessageResult::writeRandomValues(nlohmann::json& frame, const RngLists& values) {
    if (values.rngInt && !values.rngInt->empty())
        frame["rngInt"] = *values.rngInt;
    if (values.rngDouble && !values.rngDouble->empty())
        frame["rngDouble"] = *values.rngDouble;
    if (values.uuids && !values.uuids->empty())
        frame["uuids"] = *values.uuids;
}

// An allocated but empty list counts as no random values, in line with what the writers leave out.
bool GameMessageResult::containsRNG() const {
    return (rngInt && !rngInt->empty()) || (rngDouble && !rngDouble->empty()) ||
           (uuids && !uuids->empty());
}

GameFrame GameMessageResult::EncodeFrame() const {
    GameFrame frame;
    frame.message = "gameMessageResult";
    frame.add("gameId", jsonQuote(gameId));
    frame.add("code", std::to_string(static_cast<std::int32_t>(code)));
    // A tree that was never filled is null, and the field is then omitted instead of being sent as
    // null.
    if (!gameMessageData.tree().is_null())
        frame.add("gameMessage",
                  gameMessageData.tree().dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
    if (!timerEnd.empty())
        frame.add("timerEnd", jsonQuote(timerEnd));
    // Dumped through json to get a short form that reads back to the same double: 12.5 gives 12.5,
    // where std::to_string would give 12.500000. Zero and negative durations are left out.
    if (timerDuration > 0)
        frame.add("timerDuration", nlohmann::json(timerDuration).dump());
    // Two frame shapes part here. A number below 1 closes the frame with `destination` and leaves
    // out the sequence number, timer user and random values. From 1 upward those follow and
    // `destination` is not written.
    if (sequenceNumber < 1) {
        frame.add("destination", jsonQuote(destination));
        return frame;
    }
    frame.add("sequenceNumber", std::to_string(sequenceNumber));
    // Zero is a valid id here; only a negative one counts as unset.
    if (timerUserId >= 0)
        frame.add("timerUserId", std::to_string(timerUserId));
    if (rngInt && !rngInt->empty())
        frame.add("rngInt", compactArray(*rngInt));
    if (rngDouble && !rngDouble->empty())
        frame.add("rngDouble", compactArray(*rngDouble));
    if (uuids && !uuids->empty())
        frame.add("uuids", compactArray(*uuids));
    return frame;
}

// Each list present adds its own trailing separator, which is not trimmed. With only the ints 3
// and 5 the text is "RNG - ints:[3,5], "; with no values just the prefix remains.
std::string GameMessageResult::getRNGString() const {
    std::string text = "RNG - ";
    if (rngInt && !rngInt->empty())
        text += "ints:" + compactArray(*rngInt) + ", ";
    if (rngDouble && !rngDouble->empty())
        text += "doubles:" + compactArray(*rngDouble) + ", ";
    if (uuids && !uuids->empty())
        text += "uuids" + compactArray(*uuids) + ", ";
    return text;
}

// The code is printed only when there is no move to describe, so a failed result that holds a move
// does not show its code here.
std::string GameMessageResult::ToString() const {
    if (gameMessage)
        return "sequence:" + std::to_string(sequenceNumber) + " gm:" + gameMessage->ToString();
    return "sequence:" + std::to_string(sequenceNumber) + " code:" + codeName(code);
}

}  // namespace qm
