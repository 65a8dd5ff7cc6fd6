/*
 * Covers a move's way through its forms: built locally or read from JSON, written as a frame or a
 * record, resolved against a battle and printed as one line; results, which wrap a move with a
 * code, a number, timer values and random lists, are covered likewise. Reading takes two steps.
 * The constructor takes the header from the JSON, and Decode later turns the ids in that held JSON
 * into the battle's own user, cards and slots. Faults surface as a GameMessageException whose
 * exact text is compared. The static sendSequenceNumber is shared by all messages, so the fixture
 * puts it back.
 */
#include "battle/flow/messages/game_message.h"

#include <gtest/gtest.h>

#include "battle/rules/state/battle_test_fixture.h"
#include "battle/rules/state/castable_cards.h"
#include "core/content/castable_card.h"

namespace qm {
namespace {

using nlohmann::json;
using T = GameMessageType;

class GameMessageTest : public testing::BattleTest {
  protected:
    void SetUp() override {
        BattleTest::SetUp();
        battle = sample::buildBattle(sample::gameBody());
        ASSERT_TRUE(battle);
        me = battle->challenger;
        // Two pile cards into the hand, one into the revealed area.
        for (int i = 0; i < 2; ++i) {
            auto card = me->pileCards.front();
            me->pileCards.erase(me->pileCards.begin());
            battle->AddCardToSlot(card, SlotType::CHALLENGER_HAND, i);
        }
        // The card is revealed while it is still at the front and taken off the pile afterwards;
        // the other way round, front() would already be the next card.
        me->revealCard(me->pileCards.front());
        me->pileCards.erase(me->pileCards.begin());
    }
    void TearDown() override {
        // The encoding test switches this static flag off. Without the reset, later tests in the
        // same process would get frames without a number.
        GameMessage::sendSequenceNumber = true;
        BattleTest::TearDown();
    }

    CardInstancePtr hand(int i) const { return me->cardsInHand[static_cast<std::size_t>(i)]->card; }
    CardSlotPtr field(int i) const { return me->slots[static_cast<std::size_t>(i)]; }

    // Turns an expected exception into its text, so that faults can sit in tables. If nothing is
    // thrown, the fixed text returned at the end makes the comparison fail visibly; an exception
    // of another type passes through and fails the test.
    static std::string raised(const std::function<void()>& f) {
        try {
            f();
        } catch (const GameMessageException& e) {
            return e.what();
        }
        return "(nothing raised)";
    }

    std::shared_ptr<GameInstance> battle;
    std::shared_ptr<GameUser> me;
};

// The record is the frame's fields read back, plus "userId": the same keys, values and kinds of
// value (the signature hashes a text and a number differently).
void expectRecordReadsBackTheFrame(const GameMessage& gm) {
    json expected = json::object();
    expected["userId"] = gm.userId;
    // A field's value is JSON text, so it is parsed to get back the kind of value: "7" in the
    // frame's field becomes the number 7, a quoted one a string.
    for (const auto& field : gm.EncodeJson().fields)
        expected[field.key] = json::parse(field.value);
    const json record = gm.EncodeRecord();
    SCOPED_TRACE(expected.dump());
    EXPECT_EQ(record, expected);
    // Comparing the trees is not enough, because the JSON library treats 7 and 7.0 as equal; the
    // dumped texts differ.
    EXPECT_EQ(record.dump(), expected.dump());
    // Has to stop the function on a mismatch: the loop below moves both iterators together and
    // tests just the record's end, so a shorter `expected` would be read past its end.
    ASSERT_EQ(record.size(), expected.size());
    auto other = expected.cbegin();
    for (auto it = record.cbegin(); it != record.cend(); ++it, ++other) {
        EXPECT_EQ(it.key(), other.key());
        EXPECT_EQ(it->is_string(), other->is_string()) << it.key();
        EXPECT_EQ(it->is_number(), other->is_number()) << it.key();
        EXPECT_EQ(it->is_null(), other->is_null()) << it.key();
    }
}

// Pins the exact text of the frames, including what is left out: a null slot gives no "slot" key,
// whereas a slot object without an id gives "slot":null. SELECT_SPELL drops a slot it was given,
// and an empty parameter or card list leaves its key out.
TEST_F(GameMessageTest, EncodesEveryTypeWithItsKeys) {
    auto card = std::make_shared<CardInstanceSpell>();
    card->id = "c1";
    auto s3 = std::make_shared<CardSlot>(3, "s3", 123, SlotArea::FIELD);
    auto s4 = std::make_shared<CardSlot>(4, "s4", 123, SlotArea::FIELD);
    auto c2 = std::make_shared<CardInstanceSpell>();
    // The quotation mark inside the id shows that texts are escaped, both as a single value and
    // inside a list.
    c2->id = "c\"2";
    // Not UTF-8: the frame writes a replacement character.
    auto notText = std::make_shared<CardInstanceSpell>();
    // The byte FF cannot occur in UTF-8. The frame carries EF BF BD in its place, the encoding of
    // the replacement character, so the text can still be parsed as JSON.
    notText->id = "c\xFF";
    struct Case {
        GameMessage gm;
        // -1 stands for "no number" and leaves the key out, while 0 is a number like any other and
        // is written.
        int sequence;
        std::string frame;
    };
    const Case cases[] = {
        {GameMessage(me, T::SUMMON_MINION, card, s3), 7,
         R"({"message":"gameMessage", "type":2, "sequenceNumber":7, "card":"c1", "slot":"s3"})"},
        {GameMessage(me, T::BLOOD_ABILITY, card, nullptr), 0,
         R"({"message":"gameMessage", "type":1, "sequenceNumber":0, "card":"c1"})"},
        {GameMessage(me, T::CAST_SORCERY_SPELL, card, s3, s4), 2,
         R"({"message":"gameMessage", "type":3, "sequenceNumber":2, "card":"c1", "slot":"s3", "secondarySlot":"s4"})"},
        {GameMessage(me, T::ACTIVATE_RELIC, card, s3, s4), 3,
         R"({"message":"gameMessage", "type":9, "sequenceNumber":3, "card":"c1", "slot":"s3", "secondarySlot":"s4"})"},
        {GameMessage(me, T::END_TURN), 4,
         R"({"message":"gameMessage", "type":4, "sequenceNumber":4})"},
        {GameMessage(me, T::ATTACK), 5,
         R"({"message":"gameMessage", "type":10, "sequenceNumber":5})"},
        {GameMessage(me, T::SELECT_SPELL, c2, s3), 6,
         R"({"message":"gameMessage", "type":7, "sequenceNumber":6, "card":"c\"2"})"},
        {GameMessage(me, T::RESIGN, std::vector<std::string>{"afk", "x"}), -1,
         R"({"message":"gameMessage", "type":5, "parameters":["afk", "x"]})"},
        {GameMessage(me, T::RESIGN), -1, R"({"message":"gameMessage", "type":5})"},
        {GameMessage(me, T::CHEAT, std::vector<std::string>{"draw"}), 8,
         R"({"message":"gameMessage", "type":100, "sequenceNumber":8, "parameters":["draw"]})"},
        {GameMessage(me, T::SELECT_STARTING_CARDS, std::vector<CardInstancePtr>{card, c2}), -1,
         R"({"message":"gameMessage", "type":8, "cardIds":["c1", "c\"2"]})"},
        {GameMessage(me, T::SELECT_STARTING_CARDS), -1, R"({"message":"gameMessage", "type":8})"},
        {GameMessage(me, T::SUMMON_MINION, card, std::make_shared<CardSlot>()), 9,
         R"({"message":"gameMessage", "type":2, "sequenceNumber":9, "card":"c1", "slot":null})"},
        {GameMessage(me, T::SELECT_SPELL, notText, nullptr), 10,
         "{\"message\":\"gameMessage\", \"type\":7, \"sequenceNumber\":10, "
         "\"card\":\"c\xEF\xBF\xBD\"}"},
        {GameMessage(me, T::SELECT_STARTING_CARDS, std::vector<CardInstancePtr>{notText}), -1,
         "{\"message\":\"gameMessage\", \"type\":8, \"cardIds\":[\"c\xEF\xBF\xBD\"]}"},
    };
    for (const auto& c : cases) {
        GameMessage gm = c.gm;
        gm.sequenceNumber = c.sequence;
        const auto frame = gm.EncodeJson();
        EXPECT_EQ(frame.text(), c.frame);
        // Parses the expected text into a tree that keeps the order of keys, which shows that
        // json() and text() describe the same frame.
        EXPECT_EQ(frame.json(), nlohmann::ordered_json::parse(c.frame)) << c.frame;
        expectRecordReadsBackTheFrame(gm);
    }
    // With the switch off the key disappears even though the message holds number 4.
    GameMessage::sendSequenceNumber = false;
    GameMessage endTurn(me, T::END_TURN);
    endTurn.sequenceNumber = 4;
    EXPECT_EQ(endTurn.EncodeJson().text(), R"({"message":"gameMessage", "type":4})");
}

TEST_F(GameMessageTest, RefusesToEncodeMovesThatAreNeverSent) {
    for (auto type :
         {T::UNKNOWN_MESSAGE, T::CHAT, T::SUMMON_MINION_SELECT_TARGET, static_cast<T>(42)}) {
        // 42 belongs to no named type. The error must still say which type was refused, so
        // typeName falls back to the digits.
        GameMessage gm(me, type);
        EXPECT_EQ(raised([&] { gm.EncodeJson(); }),
                  "Encode: Unsupported messageType:" + typeName(type));
    }
    EXPECT_EQ(typeName(static_cast<T>(42)), "42");
    EXPECT_EQ(typeName(T::SUMMON_MINION_SELECT_TARGET), "SUMMON_MINION_SELECT_TARGET");
}

TEST_F(GameMessageTest, ReadsTheMoveHeaderOrNamesWhatIsMissing) {
    // The user id arrives as text and is read as the number 123. The card stays a mere id at this
    // stage, which is why needsDecoding is set.
    GameMessage gm(json{{"userId", "123"}, {"type", 2}, {"sequenceNumber", 9}, {"card", "x"}});
    EXPECT_EQ(gm.userId, 123);
    EXPECT_EQ(gm.messageType, T::SUMMON_MINION);
    EXPECT_EQ(gm.sequenceNumber, 9);
    ASSERT_TRUE(gm.parameters);
    EXPECT_TRUE(gm.parameters->empty());
    // The missing list is also added to the held JSON, so the tree and the `parameters` field tell
    // the same story.
    EXPECT_EQ(gm.data.tree()["parameters"], json::array());
    EXPECT_TRUE(gm.needsDecoding);

    GameMessage resign(json{{"userId", 7}, {"type", 5}, {"parameters", {"afk", 3}}});
    EXPECT_EQ(resign.sequenceNumber, -1);
    // Parameters are kept as texts, so the number 3 becomes "3".
    EXPECT_EQ(*resign.parameters, (std::vector<std::string>{"afk", "3"}));

    // Numbers are read strictly. "1x" is refused instead of being cut to 1, and 5000000000 is
    // refused as too large for 32 bits, whose signed limit is 2147483647, instead of wrapping
    // round. An array fails like an object without keys, at "userId", the first key asked for.
    const std::pair<json, std::string> faults[] = {
        {{{"type", 2}}, "Decode: no 'userId' found."},
        {{{"userId", 1}}, "Decode: no 'type' found."},
        {{{"userId", 1}, {"type", 5}, {"parameters", "afk"}}, "Decode: no 'parameters' found."},
        {{{"userId", "1x"}, {"type", 5}}, "Decode: 'userId' is not an integer."},
        {{{"userId", 1}, {"type", 5000000000LL}}, "Decode: 'type' is not an integer."},
        {json::array(), "Decode: no 'userId' found."},
    };
    for (const auto& [data, text] : faults)
        EXPECT_EQ(raised([&] { GameMessage{data}; }), text) << data;
}

// A result carries a copy of its move (the controller copies the move it executed), so a copy
// must own its JSON: a change to one tree must not show in the other.
TEST_F(GameMessageTest, CopiesOwnTheirJson) {
    const GameMessage move(json{{"userId", 1}, {"type", 2}, {"card", "a"}});
    GameMessage copy = move;
    copy.data.tree()["card"] = "b";
    EXPECT_EQ(move.data.tree()["card"], "a");
    EXPECT_EQ(copy.data.tree()["card"], "b");

    GameMessageResult result(GameMessageCode::OK);
    result.gameMessageData.tree() = json{{"type", 4}};
    GameMessageResult resultCopy = result;
    resultCopy.gameMessageData.tree()["type"] = 5;
    EXPECT_EQ(result.gameMessageData.tree()["type"], 4);

    // A moved-from result reads as unset, as a moved-from tree does.
    GameMessageResult moved = std::move(resultCopy);
    EXPECT_EQ(moved.gameMessageData.tree()["type"], 5);
    EXPECT_TRUE(resultCopy.gameMessageData.tree().is_null());
    // A null tree leaves the "gameMessage" key out of the frame rather than writing a null value.
    EXPECT_EQ(resultCopy.EncodeFrame().find("gameMessage"), nullptr);
}

TEST_F(GameMessageTest, ResolvesCardsAndSlotsAgainstTheBattle) {
    const auto relic = battle->challenger->champion()->relicInstances.at(1);
    // Belongs to the opponent, although the messages below come from user 123. Decode still finds
    // it by its id.
    const auto equipment = battle->challenged->champion()->equipmentInstances.at(0);
    const auto revealed = me->GetRevealedCards().at(0);
    struct Case {
        json data;
        CardInstancePtr card;
        std::string slot, secondary;
    };
    const Case cases[] = {
        {{{"type", 2}, {"card", hand(1)->id}, {"slot", "aF3"}}, hand(1), "aF3", ""},
        {{{"type", 3}, {"card", hand(0)->id}, {"slot", "bF0"}, {"secondarySlot", "aF2"}},
         hand(0),
         "bF0",
         "aF2"},
        {{{"type", 9}, {"card", relic->id}, {"slot", "aF0"}}, relic, "aF0", ""},
        {{{"type", 1}, {"card", equipment->id}, {"slot", "aF1"}}, equipment, "aF1", ""},
        {{{"type", 7}, {"card", revealed->id}}, revealed, "", ""},
        {{{"type", 4}}, nullptr, "", ""},
        {{{"type", 10}}, nullptr, "", ""},
    };
    for (const auto& c : cases) {
        auto data = c.data;
        // The rows leave the user out because it is the same for all of them; the constructor
        // would refuse the JSON without it.
        data["userId"] = 123;
        GameMessage gm(data);
        gm.Decode(*battle);
        EXPECT_EQ(gm.gameUser, me) << data;
        // Compares pointers: the message must refer to the very card the battle holds, since a
        // look-alike copy would take changes that the battle does not see.
        EXPECT_EQ(gm.cardInstance, c.card) << data;
        EXPECT_EQ(gm.slot ? *gm.slot->id : "", c.slot) << data;
        EXPECT_EQ(gm.secondarySlot ? *gm.secondarySlot->id : "", c.secondary) << data;
    }

    // The id -5 leads to the challenged side, so negative user ids are valid ones and not a mark
    // for "missing".
    GameMessage theirs(json{{"userId", -5}, {"type", 4}});
    theirs.Decode(*battle);
    EXPECT_EQ(theirs.gameUser, battle->challenged);

    const auto pile = me->pileCards;
    // Asks for pile cards 2 and 0 in that order. The resolved list has to follow the message's
    // order, not the pile's.
    GameMessage discard(
        json{{"userId", 123}, {"type", 8}, {"cardIds", {pile.at(2)->id, pile.at(0)->id}}});
    discard.Decode(*battle);
    ASSERT_TRUE(discard.cards);
    EXPECT_EQ(*discard.cards, (std::vector<CardInstancePtr>{pile.at(2), pile.at(0)}));
    // For this type a missing "cardIds" means that nothing is discarded and gives an empty list. A
    // "cardIds" of the wrong kind is an error, as the table of faults below shows.
    GameMessage none(json{{"userId", 123}, {"type", 8}});
    none.Decode(*battle);
    ASSERT_TRUE(none.cards);
    EXPECT_TRUE(none.cards->empty());
}

TEST_F(GameMessageTest, DecodingAgainResolvesFromTheHeldJson) {
    GameMessage gm(json{{"userId", 123}, {"type", 2}, {"card", hand(0)->id}, {"slot", "aF3"}});
    gm.Decode(*battle);
    // Changing the JSON between two calls shows that Decode reads it afresh each time and does not
    // keep to the card it found before.
    gm.data.tree()["card"] = hand(1)->id;
    gm.Decode(*battle);
    EXPECT_EQ(gm.cardInstance, hand(1));

    GameMessage local(me, T::SUMMON_MINION, hand(0), field(2));
    local.Decode(*battle);  // built locally: nothing to resolve
    EXPECT_EQ(local.cardInstance, hand(0));
}

TEST_F(GameMessageTest, NamesWhatCannotBeResolved) {
    const auto card = hand(0)->id;
    // The rows follow the order of the work: the card, then the slot, then the secondary slot. The
    // last three are types that Decode does not take; 77, which has no name, is reported by its
    // number.
    const std::pair<json, std::string> faults[] = {
        {{{"type", 2}, {"slot", "aF3"}}, "Decode: no 'card' found."},
        {{{"type", 2}, {"card", "ghost"}, {"slot", "aF3"}},
         "Decode: card with id 'ghost' not found"},
        // A card in the hand is not a relic.
        {{{"type", 9}, {"card", card}, {"slot", "aF3"}},
         "Decode: card with id '" + card + "' not found"},
        {{{"type", 2}, {"card", card}, {"slot", "zz"}}, "Decode: slot with id 'zz' not found"},
        {{{"type", 2}, {"card", card}, {"slot", "aF3"}, {"secondarySlot", "yy"}},
         "Decode: slot with id 'yy' not found"},
        {{{"type", 2}, {"card", card}}, "Decode: no 'slot' found."},
        {{{"type", 8}, {"cardIds", "x"}}, "Decode: no 'cardIds' found."},
        {{{"type", 8}, {"cardIds", {"nope"}}}, "Decode: card with id 'nope' not found"},
        {{{"type", 6}}, "Decode: Unknown messageType:CHAT"},
        {{{"type", 101}}, "Decode: Unknown messageType:SUMMON_MINION_SELECT_TARGET"},
        {{{"type", 77}}, "Decode: Unknown messageType:77"},
    };
    for (const auto& [data, text] : faults) {
        auto withUser = data;
        withUser["userId"] = 123;
        GameMessage gm(withUser);
        EXPECT_EQ(raised([&] { gm.Decode(*battle); }), text) << withUser;
    }
    // What was resolved before the failure stays.
    GameMessage partly(json{{"userId", 123}, {"type", 2}, {"card", card}, {"slot", "zz"}});
    // Used here just to swallow the exception. User and card are filled before the slot "zz" is
    // looked up, so callers that catch the error may meet a half-resolved message.
    raised([&] { partly.Decode(*battle); });
    EXPECT_EQ(partly.cardInstance, hand(0));
    EXPECT_EQ(partly.gameUser, me);
}

// A gentle lookup for a message that has not been decoded: it answers null where Decode would
// throw. The type chooses the zone, so an equipment id sent as a summon is not found.
TEST_F(GameMessageTest, TryFindCardLooksInTheZoneOfTheType) {
    const auto equipment = battle->challenger->champion()->equipmentInstances.at(0);
    const auto revealed = me->GetRevealedCards().at(0);
    // A relic gives null here under type 9, though Decode does resolve relics for that type. The
    // two lookups therefore cannot stand in for each other. Type 4 has no card, so even a valid
    // hand id gives null.
    const std::tuple<int, std::string, CardInstancePtr> cases[] = {
        {2, hand(0)->id, hand(0)},
        {3, hand(1)->id, hand(1)},
        {1, equipment->id, equipment},
        {7, revealed->id, revealed},
        {9, battle->challenger->champion()->relicInstances.at(0)->id, nullptr},
        {2, equipment->id, nullptr},
        {4, hand(0)->id, nullptr},
    };
    for (const auto& [type, id, expected] : cases) {
        GameMessage gm(json{{"userId", 123}, {"type", type}, {"card", id}});
        // Supplies the user by hand, since Decode, which would otherwise set it, is not called.
        gm.initGameUser(me);
        EXPECT_EQ(gm.TryFindCard(*battle), expected) << type << " " << id;
    }
    GameMessage noCard(json{{"userId", 123}, {"type", 2}});
    noCard.initGameUser(me);
    EXPECT_EQ(noCard.TryFindCard(*battle), nullptr);
}

TEST_F(GameMessageTest, WritesTheOneLineTextOfEachMove) {
    const auto imp = hand(0);  // pile card 0 of the sample is an Imp
    auto name = imp->card->name;
    GameMessage chat(me, T::CHAT);
    chat.chat = "gg";
    // A summon names its secondary slot, but a spell does not, even when it has one: the cast
    // below is given field(0) as well and prints slot 1 alone.
    const std::pair<GameMessage, std::string> cases[] = {
        {GameMessage(me, T::BLOOD_ABILITY, imp, nullptr), "Plays " + name},
        {GameMessage(me, T::SUMMON_MINION, imp, field(3), field(2)),
         "Summons " + name + " to slot 3, secondarySlot 2"},
        {GameMessage(me, T::CAST_SORCERY_SPELL, imp, field(1), field(0)),
         "Casts " + name + " to slot 1"},
        {GameMessage(me, T::END_TURN), "Ends turn"},
        {GameMessage(me, T::RESIGN), "Resigns"},
        {chat, "\"gg\""},
        {GameMessage(me, T::SELECT_SPELL, imp, nullptr), "Selects " + name},
        {GameMessage(me, T::SELECT_STARTING_CARDS, std::vector<CardInstancePtr>{imp}),
         "Discards starting cards [\"" + imp->id + "\"]"},
        {GameMessage(me, T::ACTIVATE_RELIC, imp, nullptr), "Activates " + name},
        {GameMessage(me, T::ATTACK), "Attacks"},
        {GameMessage(me, T::CHEAT, std::vector<std::string>{"a", "b"}), "Cheats [\"a\", \"b\"]"},
        {GameMessage(me, T::UNKNOWN_MESSAGE), "???"},
    };
    for (const auto& [gm, text] : cases)
        EXPECT_EQ(gm.ToString(), text);

    // A card that picks its own target does not name the slot.
    auto bolt = CardInstanceSpell::BuildNew("b1", *def("spell_bolt"));
    // autoTarget belongs to the CastableCard behind the instance, so it is reached through a cast.
    // The instance's isAutoTarget then has to follow it.
    auto* castable = dynamic_cast<CastableCard*>(bolt->card.get());
    ASSERT_TRUE(castable);
    castable->autoTarget = true;
    ASSERT_TRUE(bolt->isAutoTarget());
    EXPECT_EQ(GameMessage(me, T::CAST_SORCERY_SPELL, bolt, field(2)).ToString(), "Casts Bolt");
}

// Reads a full result, then a bare one, a failed one and broken ones. Optional parts that are
// absent stay null, which differs from a list that is present but empty, such as "uuids" in the
// first result.
TEST_F(GameMessageTest, ReadsResultsOrNamesWhatIsMissing) {
    const json move = {{"userId", 123}, {"type", 4}, {"sequenceNumber", 6}};
    GameMessageResult ok(json{{"code", 0},
                              {"sequenceNumber", 6},
                              {"timerEnd", "2026-12-27T10:00:00"},
                              {"timerDuration", 30.5},
                              {"timerUserId", 5000000000LL},
                              {"gameMessage", move},
                              {"rngInt", {4, 1}},
                              {"rngDouble", {0.25}},
                              {"uuids", json::array()}});
    EXPECT_TRUE(ok.isSuccess());
    EXPECT_EQ(ok.sequenceNumber, 6);
    EXPECT_EQ(ok.timerEnd, "2026-12-27T10:00:00");
    EXPECT_EQ(ok.timerDuration, 30.5);
    // 5000000000 does not fit in 32 bits, so the timer's user id needs a wider type than the
    // move's type, where the same number is refused.
    EXPECT_EQ(ok.timerUserId, 5000000000LL);
    ASSERT_TRUE(ok.gameMessage);
    EXPECT_EQ(ok.gameMessage->messageType, T::END_TURN);
    EXPECT_EQ(ok.gameMessageData, move);
    EXPECT_EQ(*ok.rngInt, (std::vector<std::int32_t>{4, 1}));
    EXPECT_EQ(*ok.rngDouble, (std::vector<double>{0.25}));
    ASSERT_TRUE(ok.uuids);
    EXPECT_TRUE(ok.uuids->empty());
    EXPECT_TRUE(ok.containsRNG());

    GameMessageResult bare(json{{"code", 0}, {"sequenceNumber", 1}, {"gameMessage", move}});
    EXPECT_FALSE(bare.rngInt);
    // Without any list there is nothing to replay, and containsRNG tells the caller so.
    EXPECT_FALSE(bare.containsRNG());

    // A failed result carries only its move's number, whatever else it holds.
    GameMessageResult failed(
        json{{"code", 6}, {"sequenceNumber", 9}, {"rngInt", {1}}, {"gameMessage", move}});
    EXPECT_EQ(failed.code, GameMessageCode::INVALID_TARGET);
    // The result's own number 9 is passed over and the field keeps 0, while the move inside still
    // has its 6. Code that wants the number of a failed move must take it from the move.
    EXPECT_EQ(failed.sequenceNumber, 0);
    EXPECT_FALSE(failed.rngInt);
    EXPECT_EQ(failed.gameMessage->sequenceNumber, 6);
    EXPECT_EQ(failed.getDisplayError(), "Error code: INVALID_TARGET");

    // A missing "code" is reported first, then a missing "gameMessage", then a missing
    // "sequenceNumber". The move is read even when the code is a failure, so a broken move raises
    // its own error there.
    const std::pair<json, std::string> faults[] = {
        {{{"gameMessage", move}}, "Decode error: no 'code' in GameMessageResult"},
        {{{"code", 0}, {"sequenceNumber", 1}},
         "Decode error: no 'gameMessage' in GameMessageResult"},
        {{{"code", 0}, {"gameMessage", move}},
         "Decode error: no 'sequenceNumber' in GameMessageResult"},
        {{{"code", 6}, {"gameMessage", {{"type", 4}}}}, "Decode: no 'userId' found."},
        {{{"code", 0}, {"sequenceNumber", 1}, {"gameMessage", move}, {"rngInt", {"a"}}},
         "Decode: 'rngInt' is not an integer."},
    };
    for (const auto& [data, text] : faults)
        EXPECT_EQ(raised([&] { GameMessageResult{data}; }), text) << data;
}

TEST_F(GameMessageTest, WritesResultsWithCompactRandomLists) {
    GameMessageResult result(GameMessageCode::OK);
    result.gameId = "g1";
    result.gameMessageData.tree() = {{"type", 4}, {"userId", 1}};
    result.sequenceNumber = 3;
    result.timerEnd = "soon";
    result.timerDuration = 20;
    result.rngInt =
        std::make_shared<std::vector<std::int32_t>>(std::vector<std::int32_t>{3, 10, 7});
    result.rngDouble = std::make_shared<std::vector<double>>(std::vector<double>{0.5, 0.125});
    result.uuids = std::make_shared<std::vector<std::string>>(std::vector<std::string>{"u1", "u2"});
    // The outer frame puts a space after each comma, while the move and the random lists are
    // written without spaces. The duration 20 appears as 20.0 because it is a floating-point
    // value, and the empty destination has no key.
    EXPECT_EQ(
        result.Encode(),
        R"({"message":"gameMessageResult", "gameId":"g1", "code":0, "gameMessage":{"type":4,"userId":1}, "timerEnd":"soon", "timerDuration":20.0, "sequenceNumber":3, "timerUserId":0, "rngInt":[3,10,7], "rngDouble":[0.5,0.125], "uuids":["u1","u2"]})");
    EXPECT_EQ(result.getRNGString(),
              R"(RNG - ints:[3,10,7], doubles:[0.5,0.125], uuids["u1","u2"], )");
    // An emptied list is left out of the log text just like one that was not set.
    result.rngDouble->clear();
    EXPECT_EQ(result.getRNGString(), R"(RNG - ints:[3,10,7], uuids["u1","u2"], )");

    GameMessageResult unnumbered(GameMessageCode::NOT_YOUR_TURN);
    unnumbered.destination = "d";
    // The refused result holds a random list and a timer user, yet neither reaches the frame
    // below: it ends after the code and the destination. "gameId" is written even when it is
    // empty.
    unnumbered.rngInt = result.rngInt;
    unnumbered.timerUserId = -1;
    EXPECT_EQ(unnumbered.Encode(),
              R"({"message":"gameMessageResult", "gameId":"", "code":2, "destination":"d"})");
    EXPECT_EQ(unnumbered.ToString(), "sequence:0 code:NOT_YOUR_TURN");
    // Once a move is attached, its one-line text takes the place of the code in the result's text.
    unnumbered.gameMessage = std::make_shared<GameMessage>(me, T::END_TURN);
    EXPECT_EQ(unnumbered.ToString(), "sequence:0 gm:Ends turn");
}

}  // namespace
}  // namespace qm
