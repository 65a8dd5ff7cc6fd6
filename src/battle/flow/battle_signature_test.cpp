/*
 * Checks which changes to a battle or to a result move the value of BattleSignature::of and which
 * leave it as it was. The first test signs a sample battle with a sample result, then lets a table
 * of cases edit a copy read back from JSON and compares the two signatures. The other tests sign a
 * state against its own copies, and against a plain walk of the record with a new hash while
 * definitions that cards share are edited in place.
 */
#include "battle/flow/battle_signature.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "battle/flow/messages/game_message.h"
#include "battle/rules/state/battle_test_fixture.h"
#include "battle/rules/state/fighting_cards.h"
#include "battle/rules/state/game_instance.h"
#include "core/content/record_json.h"

namespace qm {
namespace {

using BattleSignatureTest = testing::BattleTest;

// Builds new lists on each call, so a case that edits rngInt or uuids through their shared
// pointers cannot reach the result that gave the expected signature.
GameMessageResult sampleResult() {
    GameMessageResult result;
    result.gameId = "game-1";
    result.sequenceNumber = 3;
    result.gameMessageData = Json{{"type", 2}, {"card", "a1"}, {"slot", "aF1"}, {"userId", 123}};
    result.timerEnd = "2026-01-01T00:00:30Z";
    result.timerDuration = 30;
    result.timerUserId = 123;
    result.rngInt = std::make_shared<std::vector<std::int32_t>>(std::vector<std::int32_t>{4, 1});
    result.uuids = std::make_shared<std::vector<std::string>>(std::vector<std::string>{"u1"});
    return result;
}

// The cast to a reference throws std::bad_cast when the card in slot 1 is of another type. The
// slot and its card are not checked for null, so the battle passed in must have that slot filled.
CardInstanceAttack& fieldCard(GameInstance& battle) {
    return dynamic_cast<CardInstanceAttack&>(*battle.challenger->slots[1]->card);
}

TEST_F(BattleSignatureTest, PacingAndEachClientsOwnValuesLeaveItAlone) {
    struct Case {
        const char* name;
        std::function<void(GameInstance&, GameMessageResult&)> change;
        // True when the signature after the change must still equal that of the unchanged battle
        // and result.
        bool sameSignature;
    };
    const std::vector<Case> cases = {
        {.name = "nothing changed",
         .change = [](GameInstance&, GameMessageResult&) {},
         .sameSignature = true},
        {.name = "when the client ran an ability",
         .change =
             [](GameInstance& b, GameMessageResult&) {
                 // Needs at least one attached ability on the card, as front() on an empty list is
                 // undefined.
                 fieldCard(b).attachedAbilities.front()->lastExecutionTime = 12345;
             },
         .sameSignature = true},
        {.name = "whether this client made the move",
         .change = [](GameInstance& b,
                      GameMessageResult&) { fieldCard(b).executesFromUserAction = true; },
         .sameSignature = true},
        {.name = "the result's timers",
         .change =
             [](GameInstance&, GameMessageResult& r) {
                 r.timerEnd = "2026-01-01T00:01:00Z";
                 r.timerDuration = 60;
                 r.timerUserId = -5;
             },
         .sameSignature = true},
        {.name = "what the frame does not carry back",
         .change =
             [](GameInstance&, GameMessageResult& r) {
                 r.gameId = "game-2";
                 r.destination = "elsewhere";
             },
         .sameSignature = true},
        {.name = "an unset list is an empty one, as in the frame",
         .change =
             [](GameInstance&, GameMessageResult& r) {
                 // sampleResult leaves rngDouble unset, so this puts an empty list where there was
                 // none.
                 r.rngDouble = std::make_shared<std::vector<double>>();
             },
         .sameSignature = true},
        {.name = "a card's health",
         .change = [](GameInstance& b, GameMessageResult&) { fieldCard(b).healthCurrent += 1; },
         .sameSignature = false},
        {.name = "a card moved to the graveyard",
         .change =
             [](GameInstance& b, GameMessageResult&) {
                 // The card stays in slot 1 too, so the longer graveyard is the one difference.
                 b.challenger->graveyard.push_back(b.challenger->slots[1]->card);
             },
         .sameSignature = false},
        {.name = "the turn",
         .change = [](GameInstance& b, GameMessageResult&) { ++b.actualTurn; },
         .sameSignature = false},
        {.name = "a random value of the result",
         .change = [](GameInstance&, GameMessageResult& r) { (*r.rngInt)[1] = 2; },
         .sameSignature = false},
        {.name = "a uuid of the result",
         .change = [](GameInstance&, GameMessageResult& r) { r.uuids->push_back("u2"); },
         .sameSignature = false},
        {.name = "the move of the result",
         .change = [](GameInstance&, GameMessageResult& r) { r.gameMessageData.tree()["slot"] = "aF2"; },
         .sameSignature = false},
        {.name = "the result's code",
         .change = [](GameInstance&,
                      GameMessageResult& r) { r.code = GameMessageCode::INVALID_TARGET; },
         .sameSignature = false},
    };
    const auto base = sample::midGameBattle();
    ASSERT_TRUE(base);
    const std::uint64_t expected = BattleSignature::of({sampleResult()}, *base);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The trip through JSON gives the case a battle of its own, so its edits reach neither the
        // base nor the next case.
        const auto battle = GameInstance::FromJson(toJson(*base));
        GameMessageResult result = sampleResult();
        c.change(*battle, result);
        // Comparing the equality with the flag checks both directions: a change that should count
        // must move the value, and one that should not must keep it.
        EXPECT_EQ(BattleSignature::of({result}, *battle) == expected, c.sameSignature);
    }
}

TEST_F(BattleSignatureTest, ACopyAndTheStateReadBackSignAsTheirSource) {
    const auto battle = sample::midGameBattle();
    ASSERT_TRUE(battle);
    // Signed with an empty result list, so the value depends on the state alone.
    const std::uint64_t signature = BattleSignature::of({}, *battle);
    EXPECT_EQ(BattleSignature::of({}, *battle->DeepClone()), signature);
    EXPECT_EQ(BattleSignature::of({}, *GameInstance::FromJson(toJson(*battle))), signature);
    // A result counts where it stands: no results is not one empty result.
    EXPECT_NE(BattleSignature::of({GameMessageResult()}, *battle), signature);
}

// Hashes the state from the beginning with a new RecordHash that skips the same fields as
// BattleSignature, with the word "state" put in before the record. The test below expects
// BattleSignature::of with no results to equal this value, so the word and the order of the two
// steps have to match.
std::uint64_t walkedEachTime(const GameInstance& battle) {
    RecordHash hash(BattleSignature::LEFT_OUT);
    hash.text("state");
    hashRecord(battle, hash);
    return hash.value();
}

TEST_F(BattleSignatureTest, AChangedSharedDefinitionChangesTheSignatureAnEqualCopyDoesNot) {
    const auto battle = sample::midGameBattle();
    ASSERT_TRUE(battle);
    struct Case {
        const char* name;
        std::function<void(GameInstance&)> change;
        // Whether the plain walk must give another value than it gave after the previous case.
        bool signatureChanges;
    };
    // Each case changes the state the previous one left.
    const std::vector<Case> cases = {
        {.name = "as built", .change = [](GameInstance&) {}, .signatureChanges = false},
        {.name = "a card definition shared by several cards",
         .change = [](GameInstance& b) { fieldCard(b).card->mana += 1; },
         .signatureChanges = true},
        {.name = "an ability definition shared by a card and its instances",
         .change =
             [](GameInstance& b) {
                 fieldCard(b).attachedAbilities.front()->ability->duration += 1;
             },
         .signatureChanges = true},
        {.name = "one card given its own copy of its definition",
         .change =
             [](GameInstance& b) {
                 CardInstance& card = fieldCard(b);
                 // The copy has equal content at a new address, so the signature must not depend
                 // on which object a card points to.
                 card.card = cloneRecord(card.card);
             },
         .signatureChanges = false},
    };
    std::uint64_t previous = walkedEachTime(*battle);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.change(*battle);
        const std::uint64_t expected = walkedEachTime(*battle);
        EXPECT_EQ(expected != previous, c.signatureChanges);
        // Many signatures of one state: the kept forms of its definitions meet more low bytes.
        for (int round = 0; round < 40; ++round)
            ASSERT_EQ(BattleSignature::of({}, *battle), expected) << round;
        // The next case is measured against this state and not against the battle as built.
        previous = expected;
    }
}

}  // namespace
}  // namespace qm
