/*
 * Runs the controller's static entry points against a small sample battle: judging a move,
 * executing a local one, replaying numbered server results and taking a client's move as the
 * authority. The fixture puts a BattleController straight into the play state and gives it a
 * recording link that keeps the polls. Two pieces of controller state tie the execution tests
 * together: currentSequenceNumber, which goes up by one on success and stays on refusal, and rng,
 * which notes local draws or hands out the server's values. Table tests rebuild the battle for
 * each row, because a row's setup changes it in place.
 */
#include "battle/flow/messages/game_message_controller.h"

#include <algorithm>
#include <optional>

#include <gtest/gtest.h>

#include "battle/flow/battle_controller.h"
#include "battle/flow/recording_server_link.h"
#include "battle/rules/state/battle_test_fixture.h"
#include "battle/rules/state/castable_cards.h"
#include "battle/rules/state/fighting_cards.h"
#include "engine/log_capture.h"
#include "engine/log_console_filter.h"

namespace qm {
namespace {

using nlohmann::json;
using C = GameMessageCode;
using T = GameMessageType;

// A battle of the sample content in the play state, the challenger (user 123) of turn, with an
// Imp, an Ogre and a Bolt in the challenger's hand; the controller is not started, so no flow
// step runs by itself.
class GameMessageControllerTest : public testing::BattleTest {
  public:
    void SetUp() override {
        BattleTest::SetUp();
        makeBattle(false);
    }
    // The two hooks are static and outlive a test, while several lambdas stored in them refer to
    // locals of a test body. Left set, they could be called from a later test with references to
    // variables that are gone.
    void TearDown() override {
        GameMessageController::userResigned = nullptr;
        GameMessageController::localMoveObserver = nullptr;
        BattleTest::TearDown();
    }

    // Replaces the battle, the user and the controller together, so it can be called again inside
    // a test. Cards, slots and users fetched earlier then belong to the previous battle. `link` is
    // not replaced, so its polls add up over calls.
    void makeBattle(bool localEngine) {
        battle = sample::buildBattle(sample::gameBody(8));
        ASSERT_TRUE(battle);
        battle->turn = Turn::CHALLENGER;
        // The once-per-turn rows rely on this 3: a lastTurnActivated or lastTurnAttacked of 3
        // means "already done this turn".
        battle->actualTurn = 3;
        me = battle->challenger;
        // Taking the front card each time makes hand(0), hand(1) and hand(2) the first three pile
        // cards in their order. The card is erased from the pile before it enters the hand, so it
        // is not in two zones at once.
        for (int i = 0; i < 3; ++i) {
            auto card = me->pileCards.front();
            me->pileCards.erase(me->pileCards.begin());
            battle->AddCardToSlot(card, SlotType::CHALLENGER_HAND, i);
        }
        controller = std::make_unique<BattleController>();
        controller->gameInstance = battle;
        controller->useLocalEngine = localEngine;
        // The generator gets the same flag as useLocalEngine, so that the controller and its
        // source of random numbers agree on whether values are drawn here or come with a server
        // result.
        controller->rng = std::make_unique<RNGGenerator>(*battle, localEngine);
        controller->battleState = BattleState::STATE_PLAY_TURN;
        controller->setServerLink(&link);
    }

    CardInstancePtr hand(int i) const { return me->cardsInHand[static_cast<std::size_t>(i)]->card; }
    CardSlotPtr slot(const std::string& id) const { return battle->GetCardSlot(id); }
    std::shared_ptr<CardInstanceChampion> hero() const { return me->championShared(); }
    std::shared_ptr<EquipmentInstance> equipment(int i) const {
        return hero()->equipmentInstances.at(static_cast<std::size_t>(i));
    }
    std::shared_ptr<RelicInstance> relic(int i) const {
        return hero()->relicInstances.at(static_cast<std::size_t>(i));
    }
    C validate(const GameMessage& gm) const {
        return GameMessageController::ValidateGameMessage(gm, me->user.get(), *battle, *controller);
    }
    // A server result for a move of the challenger, numbered `sequence`.
    static GameMessageResult result(int sequence, json move, json extra = json::object()) {
        // Sets the user on the by-value copy, so a caller's JSON stays as it was. Without a
        // "userId" the move inside the result could not be read at all.
        move["userId"] = 123;
        json data = {{"code", 0}, {"sequenceNumber", sequence}, {"gameMessage", move}};
        // `extra` is merged last: it adds keys such as "rngInt", and a key it shares with the
        // defaults would replace them.
        data.update(extra);
        return GameMessageResult(data);
    }

    std::shared_ptr<GameInstance> battle;
    std::shared_ptr<GameUser> me;
    std::unique_ptr<BattleController> controller;
    RecordingServerLink link;
};

// The moves here carry neither card nor slot, so the answer has to come from the checks on the
// battle as a whole: game over, state, open card selection, turn and starting cards.
TEST_F(GameMessageControllerTest, ChecksTheBattleBeforeTheMove) {
    struct Case {
        const char* name;
        std::function<void(GameMessageControllerTest&)> setup;
        T type;
        C expected;
        // Empty means the log is not looked at for that row, not that it has to be silent. The
        // text matters for the "selecting" row: an attack without a separate attack step is also
        // refused with INVALID_BATTLE_STATE, so the code alone would not show which check
        // answered.
        std::string warning;
    };
    const Case cases[] = {
        {"over", [](auto& t) { t.battle->gameOver = true; }, T::RESIGN, C::GAME_ALREADY_OVER, ""},
        {"over before the state",
         [](auto& t) {
             // Both faults are present at once. Getting GAME_ALREADY_OVER rather than
             // INVALID_BATTLE_STATE shows that the end of the game is tested first.
             t.battle->gameOver = true;
             t.controller->battleState = BattleState::STATE_ATTACK;
         },
         T::END_TURN, C::GAME_ALREADY_OVER, ""},
        {"not idle", [](auto& t) { t.controller->battleState = BattleState::STATE_BEGIN_TURN; },
         T::END_TURN, C::INVALID_BATTLE_STATE,
         "Received a GameMessage on game game-1 when the game wasn't idle!. Current state = "
         "STATE_BEGIN_TURN"},
        {"selecting",
         [](auto& t) {
             // It is the opponent who selects, not the mover, and the state stays STATE_PLAY_TURN.
             // A selection on the other side is thus enough to hold back the mover.
             auto& enemy = *t.battle->challenged;
             enemy.revealCards({enemy.pileCards.front()}, std::make_shared<SelectCardResolver>());
         },
         T::ATTACK, C::INVALID_BATTLE_STATE,
         "Received a GameMessage on game game-1 while a user is selecting cards!. Current state = "
         "STATE_PLAY_TURN"},
        {"other's turn", [](auto& t) { t.battle->turn = Turn::CHALLENGED; }, T::END_TURN,
         C::NOT_YOUR_TURN, ""},
        {"resign anytime",
         [](auto& t) {
             // Wrong turn and busy state together would refuse an end of turn on either ground; a
             // resignation passes both.
             t.battle->turn = Turn::CHALLENGED;
             t.controller->battleState = BattleState::STATE_ATTACK;
         },
         T::RESIGN, C::OK, ""},
        {"chat", [](auto& t) { t.controller->battleState = BattleState::STATE_INIT; }, T::CHAT,
         C::OK, ""},
        {"starting cards drawn", [](auto& t) { t.me->cardsDrawn = true; }, T::SELECT_STARTING_CARDS,
         C::STARTING_CARDS_ALREADY_SELECTED, ""},
        {"starting cards", [](auto& t) { t.controller->battleState = BattleState::STATE_INIT; },
         T::SELECT_STARTING_CARDS, C::OK, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        makeBattle(false);
        c.setup(*this);
        // Created after the setup, so that just the lines written by the validation are captured.
        engine::LogCapture log;
        EXPECT_EQ(validate(GameMessage(me, c.type)), c.expected);
        if (!c.warning.empty()) {
            EXPECT_TRUE(log.contains(c.warning)) << c.warning;
        }
    }
}

// Judges every row in up to three ways: the full validation, the validation with the slot left
// out, and the slot's own check. Rows that carry two faults fix the order of the rules, because
// the code returned names the one that is tested first.
TEST_F(GameMessageControllerTest, AppliesThePerTypeRulesInOrder) {
    using Setup = std::function<GameMessage(GameMessageControllerTest&)>;
    // Builds a function that makes the message later, not the message itself. Cards and slots
    // exist only once makeBattle has run for the row, so the table keeps a getter and a slot id; a
    // null id gives a move without a slot.
    const auto move = [](T type, auto card, const char* slotId) -> Setup {
        return [=](GameMessageControllerTest& t) {
            return GameMessage(t.me, type, card(t), slotId ? t.slot(slotId) : nullptr);
        };
    };
    const auto handCard = [](int i) {
        return [i](auto& t) -> CardInstancePtr { return t.hand(i); };
    };
    // The return type is spelled out so that the pointer to an EquipmentInstance becomes a
    // CardInstancePtr, the type the message takes. The relic getter does the same.
    const auto equip = [](int i) {
        return [i](auto& t) -> CardInstancePtr { return t.equipment(i); };
    };
    const auto relicOf = [](int i) {
        return [i](auto& t) -> CardInstancePtr { return t.relic(i); };
    };
    // Fills all three resources to 10 so that no cost check can hide the rule a row is after. The
    // blood rules read skillCurrent: setting it to 0 is what brings INSUFFICIENT_BLOOD in the
    // "summon blood" row.
    const auto rich = [](GameMessageControllerTest& t) {
        t.hero()->manaCurrent = 10;
        t.hero()->skillCurrent = 10;
        t.hero()->relicWell = 10;
    };
    struct Case {
        const char* name;
        std::function<void(GameMessageControllerTest&)> setup;
        // Called after `setup`, so the message is built from the battle as the row has changed it.
        Setup gm;
        C expected;
        // Judged on any slot (the slot's checks left out), when that differs.
        std::optional<C> onAnySlot = {};
    };
    const auto none = [](auto&) {};
    const Case cases[] = {
        // Blood abilities: kind, lock, passive, once per turn, target, blood.
        {"equip kind", rich, move(T::BLOOD_ABILITY, handCard(2), "bF0"), C::INCORRECT_CARD_TYPE},
        {"equip locked", rich, move(T::BLOOD_ABILITY, equip(1), "bF0"),
         C::BLOOD_ABILITY_UNAVAILABLE},
        {"equip passive",
         [&](auto& t) {
             // The same equipment as in the row before, which is both locked and passive. While
             // locked it answers BLOOD_ABILITY_UNAVAILABLE; with the lock off, ABILITY_IS_PASSIVE
             // shows, so the lock is tested first.
             rich(t);
             t.equipment(1)->locked = false;
         },
         move(T::BLOOD_ABILITY, equip(1), "bF0"), C::ABILITY_IS_PASSIVE},
        {"equip used",
         [&](auto& t) {
             rich(t);
             t.equipment(0)->lastTurnActivated = 3;
         },
         move(T::BLOOD_ABILITY, equip(0), "bF0"), C::BLOOD_ABILITY_UNAVAILABLE},
        {"equip hand slot", rich, move(T::BLOOD_ABILITY, equip(0), "aH5"), C::INVALID_TARGET,
         C::OK},
        {"equip no slot", rich, move(T::BLOOD_ABILITY, equip(0), nullptr), C::INVALID_TARGET, C::OK},
        {"equip blood", none, move(T::BLOOD_ABILITY, equip(0), "bF0"), C::INSUFFICIENT_BLOOD},
        {"equip ok", rich, move(T::BLOOD_ABILITY, equip(0), "bF0"), C::OK},
        // Summons: occupied slot, own field, mana then blood.
        {"summon full",
         [&](auto& t) {
             // The card merely has to occupy aF3, so it is not taken off the pile. With the slot
             // left out of the judgement the same summon is accepted, hence the second expected
             // code.
             rich(t);
             t.battle->AddCardToSlot(t.me->pileCards.front(), SlotType::CHALLENGER_SLOT, 3);
         },
         move(T::SUMMON_MINION, handCard(0), "aF3"), C::SLOT_FULL, C::OK},
        {"summon enemy slot", rich, move(T::SUMMON_MINION, handCard(0), "bF3"), C::NOT_PLAYER_SLOT,
         C::OK},
        {"summon mana", none, move(T::SUMMON_MINION, handCard(0), "aF3"), C::INSUFFICIENT_MANA},
        {"summon blood",
         [&](auto& t) {
             // With mana at 10 the mana rule passes, and a blood cost of 1 against 0 blood makes
             // the next rule answer.
             rich(t);
             t.hero()->skillCurrent = 0;
             t.hand(0)->bloodCost = 1;
         },
         move(T::SUMMON_MINION, handCard(0), "aF3"), C::INSUFFICIENT_BLOOD},
        {"summon spell", rich, move(T::SUMMON_MINION, handCard(2), "aF3"), C::INCORRECT_CARD_TYPE},
        {"summon ok", rich, move(T::SUMMON_MINION, handCard(0), "aF3"), C::OK},
        // Spells: kind, target, cost.
        {"spell kind", rich, move(T::CAST_SORCERY_SPELL, handCard(0), "bF0"),
         C::INCORRECT_CARD_TYPE},
        {"spell hand slot", rich, move(T::CAST_SORCERY_SPELL, handCard(2), "bH0"),
         C::INVALID_TARGET, C::OK},
        {"spell mana", [](auto& t) { t.hero()->manaCurrent = 1; },
         move(T::CAST_SORCERY_SPELL, handCard(2), "bF0"), C::INSUFFICIENT_MANA},
        {"spell ok", rich, move(T::CAST_SORCERY_SPELL, handCard(2), "bF0"), C::OK},
        // A field slot is one by its id, not by being the battle's own object.
        {"spell at a copy of a field slot", rich,
         [](auto& t) {
             return GameMessage(t.me, T::CAST_SORCERY_SPELL, t.hand(2),
                                std::make_shared<CardSlot>(*t.slot("bF0")));
         },
         C::OK},
        {"spell at a field slot without an id", rich,
         [](auto& t) {
             // Clears the id on the slot that the battle handed out, which spoils that battle for
             // later rows. The rebuild at the start of the next row takes care of it.
             auto target = t.slot("bF0");
             target->id.reset();
             return GameMessage(t.me, T::CAST_SORCERY_SPELL, t.hand(2), target);
         },
         C::INVALID_TARGET, C::OK},
        // Relics: kind, durability, passive, target, well.
        {"relic kind", rich, move(T::ACTIVATE_RELIC, equip(0), "bF0"), C::INCORRECT_CARD_TYPE},
        {"relic broken",
         [&](auto& t) {
             rich(t);
             t.relic(1)->durability = 0;
         },
         move(T::ACTIVATE_RELIC, relicOf(1), "bF0"), C::RELIC_BROKEN},
        {"relic passive", rich, move(T::ACTIVATE_RELIC, relicOf(0), "bF0"), C::ABILITY_IS_PASSIVE},
        {"relic hand slot", rich, move(T::ACTIVATE_RELIC, relicOf(1), "aH0"), C::INVALID_TARGET,
         C::OK},
        {"relic well",
         [&](auto& t) {
             // An empty relic well is reported with INSUFFICIENT_MANA, the code that summons and
             // spells use for missing mana.
             rich(t);
             t.hero()->relicWell = 0;
         },
         move(T::ACTIVATE_RELIC, relicOf(1), "bF0"), C::INSUFFICIENT_MANA},
        {"relic ok", rich, move(T::ACTIVATE_RELIC, relicOf(1), "bF0"), C::OK},
        // End of turn and attack with and without a separate attack step.
        {"end turn", none, [](auto& t) { return GameMessage(t.me, T::END_TURN); }, C::OK},
        {"end turn before attacking", [](auto& t) { t.battle->config->separateAttack = true; },
         [](auto& t) { return GameMessage(t.me, T::END_TURN); }, C::DID_NOT_ATTACK},
        {"end turn after attacking",
         [](auto& t) {
             // 3 equals actualTurn, so the attack counts as made. The same value lets the turn end
             // here and turns a second attack into ALREADY_ATTACKED further down.
             t.battle->config->separateAttack = true;
             t.me->lastTurnAttacked = 3;
         },
         [](auto& t) { return GameMessage(t.me, T::END_TURN); }, C::OK},
        {"attack not separate", none, [](auto& t) { return GameMessage(t.me, T::ATTACK); },
         C::INVALID_BATTLE_STATE},
        {"attack twice",
         [](auto& t) {
             t.battle->config->separateAttack = true;
             t.me->lastTurnAttacked = 3;
         },
         [](auto& t) { return GameMessage(t.me, T::ATTACK); }, C::ALREADY_ATTACKED},
        {"attack", [](auto& t) { t.battle->config->separateAttack = true; },
         [](auto& t) { return GameMessage(t.me, T::ATTACK); }, C::OK},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        makeBattle(false);
        c.setup(*this);
        const GameMessage gm = c.gm(*this);
        EXPECT_EQ(validate(gm), c.expected);
        // Leaves out the slot's checks but keeps the rest: "summon mana" still gives
        // INSUFFICIENT_MANA, while "summon full" changes from SLOT_FULL to OK. A row without
        // onAnySlot expects the same code both ways.
        MoveParts anySlot = MoveParts::of(gm);
        anySlot.anySlot = true;
        EXPECT_EQ(GameMessageController::ValidateMove(anySlot, me->user.get(), *battle, *controller),
                  c.onAnySlot.value_or(c.expected));
        // Accepted on any slot, the move stands or falls by its slot's own checks.
        if (c.onAnySlot.value_or(c.expected) == C::OK) {
            // Ties the two halves to the whole. "summon full" is OK on any slot but its slot is
            // refused, so the full answer is not OK; "summon ok" passes both. If the halves
            // drifted apart from ValidateGameMessage, this would fail.
            EXPECT_EQ(GameMessageController::AcceptsSlot(MoveParts::of(gm), me->user.get(), *battle),
                      c.expected == C::OK);
        }
        // makeBattle does not set this flag, so it is put back by hand to keep one row's `true`
        // from reaching the next through a config that battles might share.
        battle->config->separateAttack = false;
    }
}

// A move's information lines reach a sink that reads them, with the move's text and its draws;
// one that reads only errors gets none.
TEST_F(GameMessageControllerTest, MoveLinesGoToASinkThatReadsInformation) {
    for (const auto lowest : {engine::LogSeverity::Log, engine::LogSeverity::Error}) {
        SCOPED_TRACE(static_cast<int>(lowest));
        makeBattle(true);
        // Draws one number so that the result has something for getRNGString to print; without a
        // draw the second count below would have no text to look for.
        GameMessageController::userResigned = [](BattleController& bc, GameInstance&, BasicUser*,
                                                 const std::vector<std::string>&) {
            bc.rng->range(0, 100);
        };
        std::vector<std::string> lines;
        // setLogSink hands back the sink it replaces, which has to be kept to restore it. The new
        // sink holds a reference to `lines`, so it must not stay installed beyond this pass of the
        // loop.
        auto previous = engine::setLogSink(
            [&lines](engine::LogSeverity, std::string_view line) { lines.emplace_back(line); },
            lowest);
        GameMessage resign(me, T::RESIGN, std::vector<std::string>{"afk"});
        const auto done =
            GameMessageController::ExecuteGameMessage(resign, me->user.get(), *battle, *controller);
        // Restored before the assertion on purpose: a failing ASSERT leaves the test at once, and
        // the sink would go on writing into a vector that no longer exists.
        engine::setLogSink(std::move(previous));
        ASSERT_TRUE(done.isSuccess());
        const auto count = [&lines](std::string_view text) {
            return std::count_if(lines.begin(), lines.end(), [text](const std::string& line) {
                return line.find(text) != std::string::npos;
            });
        };
        const bool read = lowest == engine::LogSeverity::Log;
        // The move's text is expected in two lines and its draws in one. For the sink that reads
        // errors alone, both counts must be 0.
        EXPECT_EQ(count("INFO GMC - " + me->ToString() + " " + resign.ToString()), read ? 2 : 0);
        EXPECT_EQ(count(" - " + done.getRNGString()), read ? 1 : 0);
    }
}

TEST_F(GameMessageControllerTest, LocalMovesAreNumberedAndCarryWhatTheyDrew) {
    makeBattle(true);
    std::vector<std::int32_t> drawn;
    // The hook stands for the game's reaction to the move. It checks that user and parameters
    // arrive unchanged and keeps its draws for comparison with the list in the result.
    GameMessageController::userResigned = [&](BattleController& bc, GameInstance&, BasicUser* user,
                                              const std::vector<std::string>& parameters) {
        EXPECT_EQ(user, me->user.get());
        EXPECT_EQ(parameters, (std::vector<std::string>{"afk"}));
        drawn.push_back(bc.rng->range(0, 100));
        drawn.push_back(bc.rng->range(0, 100));
    };
    GameMessage resign(me, T::RESIGN, std::vector<std::string>{"afk"});
    const auto done =
        GameMessageController::ExecuteGameMessage(resign, me->user.get(), *battle, *controller);
    ASSERT_TRUE(done.isSuccess());
    // A new controller is at 0, so the first accepted move becomes number 1, both in the result
    // and in the controller.
    EXPECT_EQ(done.sequenceNumber, 1);
    EXPECT_EQ(controller->currentSequenceNumber, 1);
    ASSERT_TRUE(done.rngInt);
    EXPECT_EQ(*done.rngInt, drawn);
    // The draws have moved into the result. Were they left in the generator, the next move's
    // result would carry them a second time.
    EXPECT_EQ(controller->rng->getIntsCount(), 0);
    // The move travels with the result in the form a server result carries it.
    EXPECT_EQ(done.gameMessageData, (json{{"userId", 123}, {"type", 5}, {"parameters", {"afk"}}}));

    // A refused move keeps the numbering.
    battle->turn = Turn::CHALLENGED;
    GameMessage endTurn(me, T::END_TURN);
    const auto refused =
        GameMessageController::ExecuteGameMessage(endTurn, me->user.get(), *battle, *controller);
    EXPECT_EQ(refused.code, C::NOT_YOUR_TURN);
    EXPECT_EQ(controller->currentSequenceNumber, 1);
}

// The JSON record and the copy of the move are made when the caller asks for the whole result or
// when an observer is set. With neither, just the code and the number are filled in.
TEST_F(GameMessageControllerTest, ALocalMoveGetsItsRecordFormOnlyWhenTheResultIsRead) {
    using Use = GameMessageController::ResultUse;
    struct Case {
        const char* name;
        Use use;
        bool observed;
        bool recorded;
    };
    const Case cases[] = {
        {"the whole result", Use::WHOLE, false, true},
        {"the code alone", Use::CODE, false, false},
        {"the code alone, watched", Use::CODE, true, true},
    };
    const json record = {{"userId", 123}, {"type", 5}, {"parameters", {"afk"}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        makeBattle(true);
        GameMessageController::userResigned = [](BattleController&, GameInstance&, BasicUser*,
                                                 const std::vector<std::string>&) {};
        std::vector<json> seen;
        // The observer of an earlier row refers to that row's `seen`, which has ended, so the
        // static hook is cleared before this row's move runs.
        GameMessageController::localMoveObserver = nullptr;
        if (c.observed)
            GameMessageController::localMoveObserver = [&](const GameMessage&,
                                                           const GameMessageResult* result) {
                // The observer takes a pointer that may be null, so calls without a result are
                // passed over. The comparison further down then expects exactly one record for the
                // move.
                if (result)
                    seen.push_back(result->gameMessageData.tree());
            };
        GameMessage resign(me, T::RESIGN, std::vector<std::string>{"afk"});
        const auto done = GameMessageController::ExecuteGameMessage(resign, me->user.get(),
                                                                    *battle, *controller, c.use);
        ASSERT_TRUE(done.isSuccess());
        EXPECT_EQ(done.sequenceNumber, 1);  // numbered either way
        EXPECT_EQ(done.gameMessageData == record, c.recorded);
        EXPECT_EQ(done.gameMessage != nullptr, c.recorded);
        if (c.observed) {
            EXPECT_EQ(seen, std::vector<json>{record});
        }
    }
}

// In a replay the hook's calls to range return the values sent by the server, in order, which
// keeps the client's battle equal to the server's.
TEST_F(GameMessageControllerTest, ServerResultsRunInSequenceWithTheServersValues) {
    std::vector<std::int32_t> drawn;
    GameMessageController::userResigned = [&](BattleController& bc, GameInstance&, BasicUser*,
                                              const std::vector<std::string>&) {
        drawn.push_back(bc.rng->range(0, 100));
        drawn.push_back(bc.rng->range(5, 6));  // no choice: takes nothing
        drawn.push_back(bc.rng->range(0, 100));
    };
    // Number 4 counts as the last one done, so 5 is the next that may run.
    controller->currentSequenceNumber = 4;

    // Ahead of its turn: not executed, one poll, 2000, number unchanged.
    {
        engine::LogCapture log;
        auto ahead = result(6, {{"type", 5}}, {{"rngInt", {1, 2}}});
        const auto refused =
            GameMessageController::ExecuteGameMessageResult(ahead, *battle, *controller);
        EXPECT_EQ(refused.code, C::INCORRECT_SEQUENCE_NUMBER);
        EXPECT_TRUE(log.contains("Incorrect sequence number! Expected 5 but was 6"));
        // The poll carries 4, the last number done, so that the server can tell that 5 is what is
        // missing.
        EXPECT_EQ(link.polls, (std::vector<std::int32_t>{4}));
        EXPECT_EQ(controller->currentSequenceNumber, 4);
        EXPECT_TRUE(drawn.empty());
    }

    // Traced through the hook: the first range takes 42, range(5, 6) can only be 5 and takes
    // nothing, and the third takes 7. That leaves 99 unused, one value more than the move needed.
    auto next = result(5, {{"type", 5}}, {{"rngInt", {42, 7, 99}}});
    const auto done = GameMessageController::ExecuteGameMessageResult(next, *battle, *controller);
    EXPECT_TRUE(done.isSuccess());
    EXPECT_EQ(controller->currentSequenceNumber, 5);
    EXPECT_EQ(drawn, (std::vector<std::int32_t>{42, 5, 7}));
    EXPECT_EQ(controller->rng->getGeneratedIntsCount(), 0);
    // Executing the result also resolved its move: user id 123 has become the battle's own user
    // object.
    EXPECT_EQ(next.gameMessage->gameUser, me);

    // The surplus value is reported before the next result's values are loaded.
    engine::LogCapture log;
    auto chat = result(6, {{"type", 100}}, {{"rngInt", {3}}});
    EXPECT_TRUE(
        GameMessageController::ExecuteGameMessageResult(chat, *battle, *controller).isSuccess());
    EXPECT_TRUE(log.contains(
        "Incorrect rngInt count left after processing GameMessageResult. Should be 0 but was 1"));
    // The leftover 99 has been dropped rather than put in front of the new list. Otherwise every
    // later draw would be off by one value.
    EXPECT_EQ(controller->rng->ints(), (std::vector<std::int32_t>{3}));
    EXPECT_EQ(controller->currentSequenceNumber, 6);
}

TEST_F(GameMessageControllerTest, ARefusedResultLeavesTheNumberSoTheNextIsRefusedToo) {
    // The attack state refuses an end of turn, so a result with the right number still fails the
    // rules.
    controller->battleState = BattleState::STATE_ATTACK;
    auto endTurn = result(1, {{"type", 4}});
    EXPECT_EQ(GameMessageController::ExecuteGameMessageResult(endTurn, *battle, *controller).code,
              C::INVALID_BATTLE_STATE);
    EXPECT_EQ(controller->currentSequenceNumber, 0);
    auto following = result(2, {{"type", 100}});
    EXPECT_EQ(GameMessageController::ExecuteGameMessageResult(following, *battle, *controller).code,
              C::INCORRECT_SEQUENCE_NUMBER);
    // One poll for two refusals: the rule refusal did not ask the server, the gap in the numbers
    // did, starting from 0.
    EXPECT_EQ(link.polls, (std::vector<std::int32_t>{0}));

    // A move that cannot be resolved reaches the caller as an exception.
    auto ghost = result(1, {{"type", 2}, {"card", "ghost"}, {"slot", "aF3"}});
    EXPECT_THROW(GameMessageController::ExecuteGameMessageResult(ghost, *battle, *controller),
                 GameMessageException);
}

// A client's move may state the number it expects to get. The authority compares it with its own
// next number before it runs the move.
TEST_F(GameMessageControllerTest, TheAuthorityChecksTheClientsNumber) {
    controller->currentSequenceNumber = 2;
    struct Case {
        bool machine;
        int sequence;
        C expected;
    };
    // The controller is at 2, so the next number is 3. A stated 4 is refused, 3 fits, and -1
    // states no number and passes. The 9 comes from the machine's side, where it is not compared.
    for (const auto& c : {Case{false, 4, C::INCORRECT_SEQUENCE_NUMBER}, Case{false, 3, C::OK},
                          Case{false, -1, C::OK}, Case{true, 9, C::OK}}) {
        makeBattle(true);
        // makeBattle has just made a new controller that starts at 0, so the number has to be set
        // again for this row.
        controller->currentSequenceNumber = 2;
        auto side = c.machine ? battle->challenged : me;
        // The turn goes with the side that moves, so that a refusal cannot come from the turn
        // rule.
        battle->turn = c.machine ? Turn::CHALLENGED : Turn::CHALLENGER;
        GameMessage cheat(side, T::CHEAT, std::vector<std::string>{"x"});
        cheat.sequenceNumber = c.sequence;
        engine::LogCapture log;
        const auto r = GameMessageController::ExecuteGameMessageFromGameserver(
            cheat, side->user.get(), *battle, *controller);
        EXPECT_EQ(r.code, c.expected) << c.sequence;
        EXPECT_EQ(controller->currentSequenceNumber, c.expected == C::OK ? 3 : 2);
        EXPECT_EQ(log.contains("Incorrect sequence number! Expected 3 but was 4"),
                  c.expected != C::OK);
    }
}

}  // namespace
}  // namespace qm
