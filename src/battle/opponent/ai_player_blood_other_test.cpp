/*
 * Checks the scores and targets of the blood abilities on small boards built from JSON, where side
 * a is the one to move. A test sets up a board, adjusts cards or models directly where a handler
 * reads them, and passes the ability's name to valueBloodAbility. The expected numbers are net:
 * the handler's score less a price of 13 when the argument after the name is 1, 26 when it is 2
 * and nothing when it is 0. An expected nullopt means that the handler proposes no move.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "battle/opponent/ai_blood_fixture.h"
#include "battle/opponent/ai_score_boards.h"
#include "battle/rules/state/fighting_cards.h"
#include "battle/rules/state/game_user.h"

namespace qm {
namespace {

using fixture::AIBattle;
using fixture::valueBloodAbility;

// Side a with imps in field slots 1 to `allies`, `handCards` copies of `handCard` and `mana`.
Json ownSide(int allies, int handCards, const Json& handCard = {{"card", "spell_bolt"}},
             int mana = 5) {
    // The field starts as an empty object so that it stays an object with zero allies. Numbering
    // starts at 1 because slot 0 holds the champion.
    Json side = {{"hand", fixture::handSlots(handCards, handCard)},
                 {"champion", {{"set", {{"manaCurrent", mana}}}}},
                 {"field", Json::object()}};
    for (int i = 1; i <= allies; ++i)
        side["field"][std::to_string(i)] = Json::object();
    return side;
}

// A negative net value is still a move; nullopt is the case where the handler itself gives up.
TEST(BloodOtherTest, RoomForAlliesFromTheHand) {
    struct Case {
        const char* name;
        int allies;  // on the field; 6 fills it
        int alliesInHand;
        std::optional<int> net;  // price 13
    };
    // Aegis with 3 allies has 3 of 7 slots free, so 150 - 13 = 137. Summon Pets with one free slot
    // scores 6, or 6 - 6 = 0 and no move once an ally waits in hand.
    const Case cases[] = {
        {"Aegis of the Amazon", 3, 0, 10 * 3 * (7 - 3 + 1) - 13},
        {"Aegis of the Amazon", 6, 0, std::nullopt},
        {"Summon Pets", 5, 0, 6 - 13},
        {"Summon Pets", 4, 0, 12},  // more than one free slot: the price is given back
        {"Summon Pets", 5, 1, std::nullopt},
        {"Pharoah's Needle", 5, 1, 5},  // 10 - 5, the price given back
        {"Mutate", 6, 2, 30 - 13},
        {"Mutate", 0, 0, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " with " + std::to_string(c.allies) + " allies");
        // The hand is filled with ogres rather than the default bolts because these handlers count
        // ally cards only.
        AIBattle battle(Json{{"a", ownSide(c.allies, c.alliesInHand, {{"card", "ally_ogre"}})}});
        const AIResult r = valueBloodAbility(battle, c.name, 1, false);
        // Mutate names the own champion; the others any legal slot (enemies only here).
        fixture::expectNet(r, c.net,
                           battle.board.slot(std::string(c.name) == "Mutate" ? "aF0" : "bF0"));
    }
}

TEST(BloodOtherTest, BruteForceValuesTheAverageBeastCost) {
    struct Case {
        int firstCost, secondCost;
        int net;
    };
    // Costs 3 and 4 average 3.5, cut to 3. Costs 0 and 4 average 2 and lose the extra 20, because
    // one beast is free.
    const Case cases[] = {{3, 4, 10 * 3 + 20 - 13}, {0, 4, 10 * 2 - 13}, {5, 5, 10 * 5 + 20 - 13}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.firstCost) + " and " + std::to_string(c.secondCost));
        // The specification has a capital letter while BruteForce asks for "beast", so the cases
        // also need OfType to match across that difference.
        const auto beast = [](int cost) {
            return Json{{"card", "ally_ogre"},
                        {"set", {{"manaCost", cost}, {"specification", "Beast"}}}};
        };
        Json side = ownSide(0, 0);
        // The free imp is not a beast and must not count. If it did, costs 3 and 4 would average 2
        // and the extra 20 would be lost.
        side["hand"] = {{"0", beast(c.firstCost)},
                        {"1", beast(c.secondCost)},
                        {"2", {{"card", "ally_imp"}, {"set", {{"manaCost", 0}}}}}};
        AIBattle battle(Json{{"a", side}});
        const AIResult r = valueBloodAbility(battle, "Brute Force", 1);
        EXPECT_EQ(r.score, c.net);
        EXPECT_TRUE(r.hasTarget());
    }
    // Ogres without the beast specification leave the count at zero, which must end in no move and
    // not in a division by zero.
    AIBattle noBeast(Json{{"a", ownSide(0, 2, {{"card", "ally_ogre"}})}});
    EXPECT_FALSE(valueBloodAbility(noBeast, "Brute Force", 1).hasTarget());
}

TEST(BloodOtherTest, RideTheLightningCountsTheBoltsItCanPlayNow) {
    struct Case {
        const char* what;
        int handCards;  // of 8 hand slots
        int mana;
        int enemyHealth;  // predicted
        bool thunderboltInHand;
        std::optional<int> net;  // price 13
    };
    // Seven mana and two free slots deal 10 damage, enough for 10 health but not for 11, where 28
    // + 16 - 13 = 31 remains. With six free slots the bolts stay capped at two, and 4 mana pays
    // for one: 28 + 20 - 13 = 35.
    const Case cases[] = {
        {"two bolts kill", 6, 7, 10, false, AIPlayer::WIN_SCORE - 13},
        {"one bolt kills", 7, 7, 5, false, AIPlayer::WIN_SCORE - 13},
        {"two bolts fall short", 6, 7, 11, false, 14 * 2 + 2 * (6 + 2) - 13},
        {"many free slots, mana for one bolt", 2, 4, 11, false, 14 * 2 + 2 * (4 + 6) - 13},
        {"one free slot falls short", 7, 7, 6, false, std::nullopt},
        {"hand full", 8, 9, 1, false, std::nullopt},
        {"too little mana", 6, 2, 1, false, std::nullopt},
        {"a bolt already in hand", 6, 7, 1, true, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        AIBattle battle(Json{{"a", ownSide(0, c.handCards, {{"card", "spell_bolt"}}, c.mana)}});
        // The enemy has 1 health in this case, so without the renamed card the handler would
        // report a win.
        if (c.thunderboltInHand)
            fixture::renameCard(battle.board.card("aH0"), "Thunderbolt");
        // The handler compares its damage with the model's predicted health, not with the card's,
        // so the model is what has to change.
        battle.model("bF0").scratchHealth = c.enemyHealth;
        const AIResult r = valueBloodAbility(battle, "Ride the Lightning", 1);
        fixture::expectNet(r, c.net, battle.board.slot("aF0"));
    }
}

TEST(BloodOtherTest, HeroOfTheHighlandsWantsRoomInHand) {
    struct Case {
        const char* what;
        int handCards;  // of 8 hand slots
        int allies;     // on the field; 6 fills it
        int mana;
        std::optional<int> net;
    };
    // The handler adds the price itself, so it cancels out of these numbers. One free slot with 4
    // mana nets 12 - 15 = -3 and is still a move.
    const Case cases[] = {
        {"two free hand slots", 6, 6, 2, 5},
        {"one free slot and little mana", 7, 0, 4, 3 * 4 - 15},
        {"one free slot and mana to spare", 7, 0, 7, 5},
        {"one free slot and a full field", 7, 6, 7, std::nullopt},
        {"full hand", 8, 0, 7, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        AIBattle battle(
            Json{{"a", ownSide(c.allies, c.handCards, {{"card", "spell_bolt"}}, c.mana)}});
        // The name passed here differs from the handler's; the expected values are those that
        // HeroOfTheHighlands computes.
        const AIResult r = valueBloodAbility(battle, "That Treasure Be Mine!", 1, false);
        fixture::expectNet(r, c.net, battle.board.slot("bF0"));
    }
}

TEST(BloodOtherTest, ManaForPricedHandCardsAndForActiveEnemies) {
    // Harness the Source: one mana's worth per hand card that costs anything.
    {
        // Two cards cost mana and one is free, so exactly two are worth MANA_VALUE each, whatever
        // their cost.
        Json side = ownSide(0, 0);
        side["hand"] = {{"0", {{"card", "spell_bolt"}, {"set", {{"manaCost", 2}}}}},
                        {"1", {{"card", "ally_ogre"}, {"set", {{"manaCost", 4}}}}},
                        {"2", {{"card", "spell_bolt"}, {"set", {{"manaCost", 0}}}}}};
        AIBattle battle(Json{{"a", side}});
        fixture::expectNet(valueBloodAbility(battle, "Sleight of Hand", 1, false),
                           2 * AIPlayer::MANA_VALUE - 13, battle.board.slot("bF0"));
        // Clearing the costs on the instances leaves no priced card, which shows that the current
        // cost counts and not the one in the card's definition.
        battle.board.card("aH0").manaCost = 0;
        battle.board.card("aH1").manaCost = 0;
        fixture::expectNet(valueBloodAbility(battle, "Harness the Source", 1, false), std::nullopt,
                           nullptr);
    }
    // Diplomacy: the mana of every ally on the field, plus 8 per active enemy beyond the own.
    {
        // One own ally and three enemies make four allies on the field, all of which count for the
        // mana.
        AIBattle battle(Json{{"a", ownSide(1, 0)},
                             {"b",
                              {{"field",
                                {{"1", {{"card", "ally_ogre"}}},
                                 {"2", {{"card", "ally_ogre"}}},
                                 {"3", {{"card", "ally_ogre"}}}}}}}});
        battle.model("aF1").usefulAttacker = true;
        battle.model("bF1").usefulAttacker = true;
        battle.model("bF2").usefulAttacker = true;
        // This ally is a useful attacker but frozen, so it stays among the four and drops out of
        // the active ones: 2 against 1, worth 8.
        AIAttacker& frozen = battle.model("bF3");
        frozen.usefulAttacker = true;
        frozen.frozen = true;
        const std::int32_t expected = battle.ai.GainManaScore(4) + 8 * (2 - 1);
        // Diplomacy gives no move for a score of zero or less, so the comparison below makes sense
        // only for a positive expectation.
        ASSERT_GT(expected, 0);
        fixture::expectNet(valueBloodAbility(battle, "Diplomacy", 0, false), expected,
                           battle.board.slot("bF0"));
    }
}

TEST(BloodOtherTest, MischiefLateInTheBattleWantsAFullEnemyHand) {
    // Without a mana behaviour a battle gains 10 mana a round from its first turn on.
    struct Case {
        int turn, enemyHand, net;
    };
    // The first two cases reach the late branch: 2 cards give -4 and 5 give 8. On turn -1 no
    // branch applies, and the price that the handler adds cancels to 0.
    for (const Case c : {Case{0, 2, 4 * 2 - 12}, Case{0, 5, 4 * 5 - 12}, Case{-1, 0, 0}}) {
        SCOPED_TRACE(std::to_string(c.turn) + " " + std::to_string(c.enemyHand));
        AIBattle battle(Json{{"b", {{"hand", fixture::handSlots(c.enemyHand, Json::object())}}}});
        battle.board.battle->actualTurn = c.turn;
        fixture::expectNet(valueBloodAbility(battle, "Mischief", 1, false), c.net,
                           battle.board.slot("aF0"));
    }
}

TEST(BloodOtherTest, TokenSummonsNeedAFreeSlotAndAvatarAimsAnywhere) {
    const char* names[] = {
        "Falcon Crest",    "Sculpt Sand",         "Avatar of Torment",     "Creation",
        "Eruption",        "Arcane Construction", "Horror Spawn",          "Incubate",
        "War Countenance", "Portal of Olympus",   "Flight of the Valkyrie"};
    for (const char* name : names) {
        SCOPED_TRACE(name);
        // Six allies fill the field, so no token has a place to go.
        AIBattle battle(Json{{"a", ownSide(6, 0)}});
        EXPECT_FALSE(valueBloodAbility(battle, name, 0).hasTarget());
    }
    AIBattle battle(Json{{"a", ownSide(2, 0)}});
    const AIResult r = valueBloodAbility(battle, "Avatar of Torment", 0, false);
    ASSERT_TRUE(r.hasTarget());
    // The target is the enemy champion's slot, not the lane where the token would stand, because
    // AvatarOfTorment replaces the target that Summon chose.
    EXPECT_EQ(r.targetSlot, battle.board.slot("bF0"));
}

TEST(BloodOtherTest, FixedValuations) {
    AIBattle battle(Json{{"a", ownSide(1, 0)}});
    battle.ai.equipmentCount = 1;
    const AIResult trigger = valueBloodAbility(battle, "Trigger", 2, false);
    EXPECT_EQ(trigger.score, 1000 - 26);
    EXPECT_EQ(trigger.targetSlot, battle.board.slot("bF0"));
    EXPECT_FALSE(valueBloodAbility(battle, "Breaking Wheel", 0).hasTarget());

    // Riddle: worth its default valuation with 10 blood, unless the enemy champion is protected.
    EXPECT_FALSE(valueBloodAbility(battle, "Riddle", 2).hasTarget());
    // Ten is the lowest value that passes without a contest between the two sides.
    battle.board.a->champion()->skillCurrent = 10;
    EXPECT_EQ(valueBloodAbility(battle, "Riddle", 2).score, 999 - 26);
    // Protection is checked before the blood, so the 10 that sufficed above no longer help.
    battle.board.b->champion()->protect = true;
    EXPECT_FALSE(valueBloodAbility(battle, "Riddle", 2).hasTarget());
}

}  // namespace
}  // namespace qm
