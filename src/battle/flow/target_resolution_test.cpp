// Target resolution over small boards: each case is a board, a target, the init point, and the
// slots expected (in order, or one of a set for random picks) with the integer draws made.
#include <gtest/gtest.h>

#include <algorithm>

#include "battle/flow/rules_fixture.h"
#include "battle/rules/targets/target_resolver.h"
#include "core/content/record_json.h"
#include "engine/log_capture.h"

namespace qm {
namespace {

// Used by rows that bring no board. Side a has health 3, 1, 1 and 6 in slots 1, 2, 3 and 5, with 4
// and 6 empty; side b has 5, 2 and 4 in slots 1 to 3. The tie at 1 on side a and the single lowest
// value 2 on side b are what the two lowest-health rows rely on, so changing a health here can
// change their picks and draw counts.
const char* kDefaultBoard = R"({
  "a": {"field": {"1": {"set": {"healthCurrent": 3}}, "2": {"card": "ally_ogre", "set": {"healthCurrent": 1}},
                  "3": {"set": {"healthCurrent": 1}}, "5": {"set": {"healthCurrent": 6}}}},
  "b": {"field": {"1": {"set": {"healthCurrent": 5}}, "2": {"set": {"healthCurrent": 2}}, "3": {"set": {"healthCurrent": 4}}}}
})";

// Slot names are a side, a zone letter and an index: aF2 is field slot 2 of side a, bH0 the first
// hand slot of b, aE0 an equipment slot, and F0 the champion. A row has either "expect", an exact
// ordered list, or "oneOf", the allowed single picks; "draws" is checked only where given. Void
// slots are named by index alone, so "0", "1", "0" means two of b's cards and then one of a's. For
// BURST from aF4, the neighbours 3 and 5 are looked at on both sides, and the empty bF5 drops out.
const char* kCases = R"([
 {"name": "any allies: the enemy's first, each side in slot order",
  "target": {"objects": ["ALLY"], "affiliation": "ANY", "targetArea": "ALL"}, "from": "aF1",
  "expect": ["bF1", "bF2", "bF3", "aF1", "aF2", "aF3", "aF5"]},
 {"name": "champions before allies, grouped by kind",
  "target": {"objects": ["CHAMPION", "ALLY"], "affiliation": "ANY", "targetArea": "ALL"}, "from": "aF1",
  "expect": ["bF0", "aF0", "bF1", "bF2", "bF3", "aF1", "aF2", "aF3", "aF5"]},
 {"name": "blast: neighbours of both sides, then the lane",
  "target": {"objects": ["ALLY"], "affiliation": "ANY", "targetArea": "BLAST"}, "from": "aF2",
  "expect": ["bF1", "bF3", "aF1", "aF3", "bF2", "aF2"]},
 {"name": "fuse: the neighbour, then the init point",
  "board": {"a": {"field": {"2": {}, "3": {}}}},
  "target": {"objects": ["ALLY"], "affiliation": "FRIENDLY", "targetArea": "FUSE"}, "from": "aF2",
  "expect": ["aF3", "aF2"]},
 {"name": "adjacent one takes the earlier neighbour",
  "target": {"objects": ["ALLY"], "affiliation": "FRIENDLY", "targetArea": "ADJACENT_ONE"}, "from": "aF2",
  "expect": ["aF1"]},
 {"name": "adjacent right and left",
  "target": {"objects": ["ALLY"], "affiliation": "FRIENDLY", "targetArea": "ADJACENT_RIGHT"}, "from": "aF2",
  "expect": ["aF3"]},
 {"name": "burst from slot 4 of the other side",
  "target": {"objects": ["ALLY"], "affiliation": "ANY", "targetArea": "BURST"}, "from": "aF4",
  "expect": ["bF3", "aF3", "aF5"]},
 {"name": "slots: empty ones and fighters at exactly 0 health",
  "board": {"a": {"field": {"1": {"set": {"healthCurrent": 0}}, "2": {"set": {"healthCurrent": -1}}, "3": {}}}},
  "target": {"objects": ["SLOT"], "affiliation": "FRIENDLY", "targetArea": "ALL"}, "from": "aF3",
  "expect": ["aF1", "aF4", "aF5", "aF6"]},
 {"name": "opposing: the other side's card in the lane",
  "target": {"objects": ["ALLY"], "affiliation": "ANY", "targetArea": "OPPOSING"}, "from": "aF2",
  "expect": ["bF2"]},
 {"name": "defender: the enemy ally in the lane",
  "target": {"objects": ["CHAMPION", "ALLY"], "affiliation": "ENEMY", "targetArea": "DEFENDER"}, "from": "aF2",
  "expect": ["bF2"]},
 {"name": "defender: an empty lane leaves the champion",
  "board": {"a": {"field": {"2": {}}}, "b": {"field": {"1": {}}}},
  "target": {"objects": ["CHAMPION", "ALLY"], "affiliation": "ENEMY", "targetArea": "DEFENDER"}, "from": "aF2",
  "expect": ["bF0"]},
 {"name": "all others leaves out the init point",
  "target": {"objects": ["ALLY"], "affiliation": "FRIENDLY", "targetArea": "ALL_OTHERS"}, "from": "aF2",
  "expect": ["aF1", "aF3", "aF5"]},
 {"name": "single on an enemy target from the own side is nothing",
  "target": {"objects": ["ALLY"], "affiliation": "ENEMY", "targetArea": "SINGLE"}, "from": "aF2", "expect": []},
 {"name": "single on itself",
  "target": {"objects": ["ALLY"], "affiliation": "FRIENDLY", "targetArea": "SINGLE"}, "from": "aF2", "expect": ["aF2"]},
 {"name": "hand: the friendly side is the init point's owner",
  "board": {"a": {"hand": {"1": {}}}, "b": {"hand": {"0": {}, "2": {"card": "spell_bolt"}}}},
  "target": {"objects": ["ALLY", "SORCERY"], "affiliation": "FRIENDLY", "targetArea": "HAND"}, "from": "bH0",
  "expect": ["bH0", "bH2"]},
 {"name": "equipment: unlocked ones, the player's first",
  "target": {"objects": ["EQUIPMENT"], "affiliation": "ANY", "targetArea": "BLAST"}, "from": "aF1",
  "expect": ["aE0", "bE0"]},
 {"name": "random over one candidate draws nothing",
  "board": {"b": {"field": {"4": {}}}},
  "target": {"objects": ["ALLY"], "affiliation": "ENEMY", "targetArea": "RANDOM"}, "from": "aF1",
  "expect": ["bF4"], "draws": 0},
 {"name": "random over none picks nothing",
  "board": {},
  "target": {"objects": ["ALLY"], "affiliation": "ENEMY", "targetArea": "RANDOM"}, "from": "aF1",
  "expect": [], "draws": 0},
 {"name": "random over three draws once",
  "target": {"objects": ["ALLY"], "affiliation": "ENEMY", "targetArea": "RANDOM"}, "from": "aF1",
  "oneOf": ["bF1", "bF2", "bF3"], "draws": 1},
 {"name": "random others never the init point; one left draws nothing",
  "board": {"a": {"field": {"1": {}, "2": {}}}},
  "target": {"objects": ["ALLY"], "affiliation": "FRIENDLY", "targetArea": "RANDOM_OTHERS"}, "from": "aF1",
  "expect": ["aF2"], "draws": 0},
 {"name": "lowest health with a tie draws once",
  "target": {"objects": ["ALLY"], "affiliation": "FRIENDLY", "targetArea": "LOWEST_HEALTH"}, "from": "aF5",
  "oneOf": ["aF2", "aF3"], "draws": 1},
 {"name": "lowest health without a tie draws nothing",
  "target": {"objects": ["ALLY"], "affiliation": "ENEMY", "targetArea": "LOWEST_HEALTH"}, "from": "aF5",
  "expect": ["bF2"], "draws": 0},
 {"name": "lowest power counts a weakened card as 0",
  "board": {"a": {"field": {"1": {"set": {"strengthCurrent": 3}}, "2": {"set": {"strengthCurrent": 5, "weakened": true}}}}},
  "target": {"objects": ["ALLY"], "affiliation": "FRIENDLY", "targetArea": "LOWEST_POWER"}, "from": "aF1",
  "expect": ["aF2"], "draws": 0},
 {"name": "highest mana in the void with a tie draws once",
  "board": {"a": {"void": [{"set": {"manaCost": 2}}, {"set": {"manaCost": 5}}, {"set": {"manaCost": 5}}]}},
  "target": {"objects": ["ALLY"], "affiliation": "FRIENDLY", "targetArea": "HIGHEST_MANA_VOID"}, "from": "aF1",
  "oneOf": ["1", "2"], "draws": 1},
 {"name": "void lists fake slots per side, the enemy's first",
  "board": {"a": {"void": [{}]}, "b": {"void": [{}, {}]}},
  "target": {"objects": ["ALLY"], "affiliation": "ANY", "targetArea": "VOID"}, "from": "aF1",
  "expect": ["0", "1", "0"]},
 {"name": "a condition removes the failing cards",
  "board": {"b": {"field": {"1": {"set": {"specification": "Loyal"}}, "2": {"set": {"specification": "Vast"}}}}},
  "target": {"objects": ["ALLY"], "affiliation": "ENEMY", "targetArea": "ALL",
             "conditions": [{"specification": ["Loyal"], "condition": "DOES_NOT_CONTAIN"}]}, "from": "aF1",
  "expect": ["bF2"]}
])";

// Turns slots into names so that a mismatch prints readably. A null slot or one without an id
// becomes a placeholder text, so it fails the comparison instead of crashing the test.
std::vector<std::string> ids(const SlotList& slots) {
    std::vector<std::string> out;
    for (const auto& s : slots)
        out.push_back(s ? s->id.value_or("?") : "null");
    return out;
}

// Resolves each row on a board of its own, so health changes and random draws cannot leak from one
// row into the next.
TEST(TargetResolution, Cases) {
    for (const Json& c : Json::parse(kCases)) {
        SCOPED_TRACE(c["name"].get<std::string>());
        fixture::Board board =
            fixture::makeBoard(c.contains("board") ? c["board"] : Json::parse(kDefaultBoard));
        const Target target = fromJson<Target>(c["target"]);
        const CardSlotPtr from = board.slot(c["from"]);
        // The acting player is the owner of the init point, so "FRIENDLY" in a row means the side
        // named by the first letter of "from".
        GameUser* player = board.ownerOf(c["from"]);
        const SlotList got = TargetResolver::GetTargetsFor(
            *board.ctx, &target, from, player, board.battle->GetEnemy(player), true, false);
        if (c.contains("expect")) {
            EXPECT_EQ(ids(got), c["expect"].get<std::vector<std::string>>());
        } else {
            const auto allowed = c["oneOf"].get<std::vector<std::string>>();
            // Has to be an ASSERT, because the next check reads the first element and must not run
            // on an empty list.
            ASSERT_EQ(got.size(), 1u);
            EXPECT_NE(std::find(allowed.begin(), allowed.end(), ids(got)[0]), allowed.end())
                << ids(got)[0];
        }
        if (c.contains("draws")) {
            EXPECT_EQ(board.ctx->rng->getGeneratedIntsCount(), c["draws"].get<int>());
        }
        // Leaving dead targets out does not change the answer.
        const int drawn = board.ctx->rng->getGeneratedIntsCount();
        // The second call repeats the query with the last flag turned on. After a random pick it
        // could choose another of the tied cards, so the two lists are compared only when nothing
        // was drawn.
        if (drawn == 0) {
            EXPECT_EQ(
                ids(TargetResolver::GetTargetsFor(*board.ctx, &target, from, player,
                                                  board.battle->GetEnemy(player), true, true)),
                ids(got));
        }
    }
}

// Goes through the whole enum, so an area added later is expected to draw nothing until it is
// listed in the chance vector.
TEST(TargetResolution, OnlyTheNineChanceAreasDrawAndOnlyForTwoOrMore) {
    const std::vector<TargetAreaType> chance{
        TargetAreaType::RANDOM,           TargetAreaType::RANDOM_HAND,
        TargetAreaType::RANDOM_VOID,      TargetAreaType::RANDOM_OTHERS,
        TargetAreaType::LOWEST_HEALTH,    TargetAreaType::LOWEST_POWER,
        TargetAreaType::LOWEST_MANA_HAND, TargetAreaType::LOWEST_MANA_FIELD,
        TargetAreaType::HIGHEST_MANA_VOID};
    // Every zone holds equal cards, so the chance areas always have a tie to break.
    const Json full = Json::parse(R"({
      "a": {"field": {"1": {}, "2": {}, "3": {}}, "hand": {"0": {}, "1": {}}, "void": [{}, {}]},
      "b": {"field": {"1": {}, "2": {}, "3": {}}, "hand": {"0": {}, "1": {}}, "void": [{}, {}]}})");
    // A new board for every area gives each one its own random source, so the count below belongs
    // to that area alone.
    for (const auto& entry : enumEntries<TargetAreaType>()) {
        const auto area = static_cast<TargetAreaType>(entry.value);
        fixture::Board board = fixture::makeBoard(full);
        Target target;
        target.objects = {AffiliationObject::ALLY};
        // Both sides are allowed, which together with the equal cards on the board gives a chance
        // area several candidates to choose from.
        target.affiliation = Affiliation::ANY;
        target.targetArea = area;
        const SlotList got = TargetResolver::GetTargetsFor(*board.ctx, &target, board.slot("aF2"),
                                                           board.a, board.b, true, false);
        const bool isChance = std::find(chance.begin(), chance.end(), area) != chance.end();
        // One draw is expected however many cards are tied. For the other areas only the absence
        // of draws is checked, since many of them may return several slots or none.
        EXPECT_EQ(board.ctx->rng->getGeneratedIntsCount(), isChance ? 1 : 0) << entry.name;
        if (isChance) {
            EXPECT_EQ(got.size(), 1u) << entry.name;
        }
    }
}

// Both failures give an empty list and a log entry and do not throw, so callers can treat them
// like a target without candidates.
TEST(TargetResolution, MissingTargetAndUnknownArea) {
    fixture::Board board = fixture::makeBoard(Json::parse(kDefaultBoard));
    engine::LogCapture log;
    EXPECT_TRUE(TargetResolver::GetTargetsFor(*board.ctx, nullptr, board.slot("aF1"), board.a,
                                              board.b, true, false)
                    .empty());
    EXPECT_TRUE(log.contains("Tried to get targets, but 'target' was null."));
    Target target;
    target.objects = {AffiliationObject::ALLY};
    target.affiliation = Affiliation::ANY;
    // The cast makes a value outside the known areas, as bad data might, and the number has to
    // show up in the log.
    target.targetArea = static_cast<TargetAreaType>(99);
    EXPECT_TRUE(TargetResolver::GetTargetsFor(*board.ctx, &target, board.slot("aF1"), board.a,
                                              board.b, true, false)
                    .empty());
    EXPECT_TRUE(log.contains("Target area 99 is not supported."));
}

// Side b has no allies here. An ENEMY ally target therefore finds nobody and the answer is a's own
// champion aF0, while ANY also accepts a's ally in aF2 and needs no fallback.
TEST(TargetResolution, AutoTargetFallsBackToTheOwnChampion) {
    fixture::Board board = fixture::makeBoard(Json::parse(R"({"a": {"field": {"2": {}}}})"));
    Target enemyAlly;
    enemyAlly.objects = {AffiliationObject::ALLY};
    enemyAlly.affiliation = Affiliation::ENEMY;
    EXPECT_EQ(TargetResolver::getAutoTargetTarget(&enemyAlly, *board.a, *board.b)->id, "aF0");
    enemyAlly.affiliation = Affiliation::ANY;
    EXPECT_EQ(TargetResolver::getAutoTargetTarget(&enemyAlly, *board.a, *board.b)->id, "aF2");
}

}  // namespace
}  // namespace qm

namespace qm {
namespace {

// Short form of the query used in the table test: builds the target from its parts, resolves it
// for the owner of the "from" slot and returns slot names. The object kind is ALLY unless the
// caller passes others.
std::vector<std::string> resolve(fixture::Board& board, TargetAreaType area,
                                 Affiliation affiliation, const char* from,
                                 std::vector<AffiliationObject> objects = {
                                     AffiliationObject::ALLY}) {
    Target target;
    target.objects = std::move(objects);
    target.affiliation = affiliation;
    target.targetArea = area;
    GameUser* player = board.ownerOf(from);
    return ids(TargetResolver::GetTargetsFor(*board.ctx, &target, board.slot(from), player,
                                             board.battle->GetEnemy(player), true, false));
}

// These areas depend on what happened earlier in the battle, so the test sets the remembered
// values by hand. The steps share one board and build on each other: the card removed from aF1
// halfway through stays gone for the checks after it.
TEST(TargetResolution, AreasThatRememberTheBattle) {
    fixture::Board board = fixture::makeBoard(Json::parse(R"({
      "a": {"field": {"1": {}, "2": {}}, "hand": {"0": {}, "3": {}}},
      "b": {"field": {"1": {}, "2": {}, "3": {}}}})"));
    // A reference to the card in aF2, so the changes below act on the board's own card. It stays
    // usable because aF2 is not emptied in this test.
    auto& attacker = board.card<CardInstanceAttack>("aF2");
    using T = TargetAreaType;

    attacker.lastAttackSlot.set(board.slot("bF2"));
    // REACH gives the neighbours of the slot that was attacked and not that slot: with bF2
    // remembered, the answer is bF1 and bF3.
    EXPECT_EQ(resolve(board, T::REACH, Affiliation::ENEMY, "aF2"),
              (std::vector<std::string>{"bF1", "bF3"}));
    attacker.lastAttackSlot.set(board.slot("bF0"));  // an attack on the champion reaches nobody
    EXPECT_TRUE(resolve(board, T::REACH, Affiliation::ENEMY, "aF2").empty());

    // LAST_ATTACKED follows the remembered target string and not the slot: lastAttackSlot still
    // points at the champion's bF0 here, yet the answer is bF3.
    attacker.lastAttackTarget = "bF3c";
    EXPECT_EQ(resolve(board, T::LAST_ATTACKED, Affiliation::ENEMY, "aF2"),
              (std::vector<std::string>{"bF3"}));

    // Equipment stands for its side's champion.
    board.a->champion()->lastAttackerSlot.set(board.slot("bF1"));
    EXPECT_EQ(resolve(board, T::ATTACKER, Affiliation::ENEMY, "aE0"),
              (std::vector<std::string>{"bF1"}));
    // The attacker is remembered per card. aF4 is empty, so there is nothing to ask, although the
    // side's champion has an attacker on record.
    EXPECT_TRUE(resolve(board, T::ATTACKER, Affiliation::ENEMY, "aF4").empty());

    // The last played card is found where it stands now, else in the memory slot itself.
    board.a->setLastPlayed(board.slot("aF1")->card);
    EXPECT_EQ(resolve(board, T::LAST_PLAYED, Affiliation::FRIENDLY, "aF2"),
              (std::vector<std::string>{"aF1"}));
    // The same card is also remembered as last summoned, so the two areas can be compared once it
    // has left the field.
    board.a->setLastSummoned(board.slot("aF1")->card);
    // Putting no card into a's field slot 1 takes the remembered card off the field, while the
    // player's memory of it remains.
    board.battle->AddCardToSlot(nullptr, SlotType::CHALLENGER_SLOT, 1);
    // The card no longer stands in a field slot, so the lookup falls back to aP, the slot that
    // remembers the last played card.
    EXPECT_EQ(resolve(board, T::LAST_PLAYED, Affiliation::FRIENDLY, "aF2"),
              (std::vector<std::string>{"aP"}));
    // LAST_SUMMONED has no such fallback: once the card has left the field, the result is empty.
    EXPECT_TRUE(resolve(board, T::LAST_SUMMONED, Affiliation::FRIENDLY, "aF2").empty());

    // The last drawn card is the hand slot the side drew into.
    board.a->lastDrawnSlot = 3;
    // Cards stand in hand slots 0 and 3 and the query starts from aH0, so the answer aH3 can only
    // come from lastDrawnSlot.
    EXPECT_EQ(resolve(board, T::LAST_DRAWN, Affiliation::FRIENDLY, "aH0"),
              (std::vector<std::string>{"aH3"}));
    board.b->setLastKilled(board.slot("bF2")->card);
    // The answer is the memory slot bK even though the card still stands in bF2, so unlike
    // LAST_PLAYED this area does not search the field first. Side a has no killed card on record
    // and adds nothing, despite ANY.
    EXPECT_EQ(resolve(board, T::LAST_KILLED, Affiliation::ANY, "aF2"),
              (std::vector<std::string>{"bK"}));
}

}  // namespace
}  // namespace qm
