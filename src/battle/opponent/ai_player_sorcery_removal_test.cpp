/*
 * Checks the removal sorceries' scores, targets and refusals on small boards described in JSON.
 * ally gives a card round figures, valueSorcery puts a named sorcery under evaluation, and the
 * handler is then called directly. Overrides made by ally survive a later valueSorcery, which the
 * tests that value two sorceries on one board rely on. Case tables sit on the boundaries, where
 * one point or one mana changes the outcome.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/opponent/ai_fixture.h"
#include "battle/opponent/ai_player.h"
#include "battle/opponent/ai_sorcery_case.h"

namespace qm {
namespace {

using fixture::AIBattle;

// Values the sample sorcery (printed at 2 mana) under `name`; with `anyAlly` it may aim at both
// sides, else at the enemy's cards that are not "Loyal".
void valueSorcery(AIBattle& battle, const std::string& name, bool anyAlly = false) {
    fixture::valueSorcery(battle, name, 2, 2, anyAlly ? Affiliation::ANY : Affiliation::ENEMY);
}

// A standing ally whose removal is worth `worth`, printed at `mana` (rarity "RARE").
AIAttacker& ally(AIBattle& battle, const std::string& slot, int worth, int mana = 4) {
    // The slot has to hold a card already, since the pointer is dereferenced unchecked.
    CardInstance& card = *battle.board.slot(slot)->card;
    fixture::renameCard(card, "Ogre");
    card.card->mana = mana;
    card.card->rarity = "RARE";
    AIAttacker& m = battle.model(slot);
    // Equals the ogre's maximum health, so ScoreBeckon sees an unhurt card.
    m.scratchHealth = 8;
    m.useful = true;
    m.usefulNow = true;
    // Annihilate and Combust read valueCurrent, while Flesh to Soil and Apocalypse react to
    // valueUtility. Setting both gives the card one worth throughout, and a test that needs a
    // change adjusts valueUtility alone.
    m.valueCurrent = worth;
    m.valueUtility = worth;
    return m;
}

// A negative `expected` means not cast.
void expectScoreOrNotCast(const AIResult& r, int expected) {
    // A score of 0 can be a valid cast, as with Cull the Weak on an even trade, so the target and
    // not the score tells whether the sorcery is cast.
    if (expected < 0) {
        EXPECT_FALSE(r.hasTarget());
        return;
    }
    EXPECT_EQ(r.score, expected);
    EXPECT_TRUE(r.hasTarget());
}

// Sets the current cost on the instance; the printed mana is set separately by ally.
Json ogre(int manaCost = 4) {
    return {{"card", "ally_ogre"}, {"set", {{"manaCost", manaCost}}}};
}

// The two costs are varied apart. A card printed at 6 but reduced to 3 suits both sorceries, and
// the 5/5 card suits neither, lying just under one limit and over the other.
TEST(AISorceryRemoval, AnnihilateJudgesPrintedManaAndCombustTheCurrentCost) {
    struct Case {
        int printed;
        int current;
        bool annihilate;
        bool combust;
    };
    for (const Case c : {Case{5, 5, false, false}, Case{6, 3, true, true}, Case{6, 6, true, false},
                         Case{3, 3, false, true}}) {
        SCOPED_TRACE(testing::Message() << "printed " << c.printed << ", now " << c.current);
        AIBattle battle(Json{{"b", {{"field", {{"2", ogre(c.current)}}}}}});
        ally(battle, "bF2", 40, c.printed);
        for (const bool annihilate : {true, false}) {
            valueSorcery(battle, annihilate ? "Annihilate" : "Combust");
            const AIResult r = annihilate ? battle.ai.Annihilate() : battle.ai.Combust();
            if (annihilate ? c.annihilate : c.combust) {
                EXPECT_EQ(r.targetSlot, battle.board.slot("bF2"));
                EXPECT_EQ(r.score, 40);
            } else {
                EXPECT_FALSE(r.hasTarget());
            }
        }
    }
}

TEST(AISorceryRemoval, CullTheWeakWeighsTheMeanOfEachSidesWeakest) {
    struct Case {
        // Names the case in the trace when an expectation fails.
        const char* what;
        int ownWorth;
        int expected;  // -1: not cast
    };
    // Enemy strengths 1, 1, 4 worth 10, 30, 100: the mean of the two weakest is 20.
    for (const Case c :
         {Case{"enemy loses more", 8, 12}, Case{"even", 20, 0}, Case{"we lose more", 21, -1}}) {
        SCOPED_TRACE(c.what);
        const auto withStrength = [](int s) {
            return Json{{"card", "ally_ogre"}, {"set", {{"strengthCurrent", s}}}};
        };
        AIBattle battle(
            Json{{"a", {{"field", {{"1", withStrength(2)}, {"2", withStrength(3)}}}}},
                 {"b",
                  {{"field",
                    {{"1", withStrength(1)}, {"3", withStrength(4)}, {"5", withStrength(1)}}}}}});
        valueSorcery(battle, "Cull the Weak");
        // The strength 4 card is worth 100 so that a mean over all three, 140 / 3, could not pass
        // for the right 20.
        ally(battle, "bF1", 10);
        ally(battle, "bF3", 100);
        ally(battle, "bF5", 30);
        ally(battle, "aF1", c.ownWorth);
        // Strength 3 is not the weakest on this side, so these 500 points must not enter the sum.
        // The own loss is ownWorth alone: 20 - 8 = 12, 20 - 20 = 0 and 20 - 21 = -1.
        ally(battle, "aF2", 500);
        EXPECT_EQ(battle.ai.GetCullTheWeakTargets(battle.ai.enemyOfTurn).size(), 2u);
        expectScoreOrNotCast(battle.ai.CullTheWeak(), c.expected);
    }
}

TEST(AISorceryRemoval, FleshToSoilPrefersTheOwnAllyOnATieAndBeckonTheEnemy) {
    AIBattle battle(Json{{"a", {{"field", {{"1", ogre()}}}}}, {"b", {{"field", {{"2", ogre()}}}}}});
    AIPlayer& ai = battle.ai;
    // Each empty slot would add 4 to an unopposed card; clearing the list leaves the plain 60 -
    // 25.
    battle.ai.emptySlots.clear();
    AIAttacker& own = ally(battle, "aF1", 60);
    AIAttacker& enemy = ally(battle, "bF2", 60);
    // A doomed own ally is worth 35 to recycle; the enemy one 60 - 25 with no lane free.
    own.doomed = true;
    valueSorcery(battle, "Flesh to Soil", true);
    EXPECT_EQ(ai.BestForFleshToSoil(own, true), 35);
    EXPECT_EQ(ai.BestForFleshToSoil(enemy, false), 35);
    EXPECT_EQ(ai.FleshToSoil().targetSlot, battle.board.slot("aF1"));
    // One point more lifts the enemy card to 36 against 35, which shows that the earlier choice
    // hung on the tie alone.
    enemy.valueUtility = 61;
    EXPECT_EQ(ai.FleshToSoil().targetSlot, battle.board.slot("bF2"));

    own.doomed = false;
    own.scratchHealth = 8;
    valueSorcery(battle, "Beckon", true);
    // Without equal scores the next expectation would say nothing about how a tie is settled.
    ASSERT_EQ(ai.ScoreBeckon(own), ai.ScoreBeckon(enemy));
    EXPECT_EQ(ai.Beckon().targetSlot, battle.board.slot("bF2"));
    // Half health raises the own card from 15 to 17, past the enemy's 15.
    own.scratchHealth = 4;
    EXPECT_EQ(ai.Beckon().targetSlot, battle.board.slot("aF1"));
}

// Shield counts like health, so 2 + 2 scores the same 17 as 4 + 0. Health of -4 is held at zero
// and reaches the top score of 20. One point of 8 gives 0.9375 * 10, cut to 9, plus 10.
TEST(AISorceryRemoval, BeckonValuesCheapHurtAlliesLess) {
    struct Case {
        int health;
        int shield;
        int expected;
    };
    // Printed 4 mana, "RARE" (3): worth 10, scaled from 1 (spent) down to 1/2 (whole), plus 10.
    for (const Case c :
         {Case{8, 0, 15}, Case{4, 0, 17}, Case{2, 2, 17}, Case{-4, 0, 20}, Case{1, 0, 19}}) {
        SCOPED_TRACE(testing::Message() << c.health << "+" << c.shield);
        AIBattle battle(Json{{"b", {{"field", {{"2", ogre()}}}}}});
        AIAttacker& m = ally(battle, "bF2", 10);
        // The expected scores are worked out for a maximum of 8; another value in the card data
        // should stop the test here.
        ASSERT_EQ(m.cardInstance->maxHealth, 8);
        m.scratchHealth = c.health;
        m.scratchShield = c.shield;
        EXPECT_EQ(battle.ai.ScoreBeckon(m), c.expected);
    }
}

// At 8 mana the replacement just reaches the cap of 10, and at 9 it is held there, so both give
// 100 - 30 = 70. At 4 mana it is worth 60: an ally worth 60 leaves 0, which is still cast, and one
// worth 61 does not get cast.
TEST(AISorceryRemoval, MassReconstructCapsTheReplacementAtTenMana) {
    struct Case {
        int printed;
        int worth;
        int expected;  // -1: not cast
    };
    for (const Case c :
         {Case{9, 30, 70}, Case{8, 30, 70}, Case{4, 30, 30}, Case{4, 60, 0}, Case{4, 61, -1}}) {
        SCOPED_TRACE(testing::Message() << c.printed << " mana, worth " << c.worth);
        AIBattle battle(Json{{"a", {{"field", {{"3", ogre()}}}}}});
        valueSorcery(battle, "Mass Reconstruct");
        ally(battle, "aF3", c.worth, c.printed);
        expectScoreOrNotCast(battle.ai.MassReconstruct(), c.expected);
    }
    // With no own ally there is nothing to replace, and the empty sum of 0 must not count as a
    // cast.
    AIBattle empty(Json::object());
    valueSorcery(empty, "Mass Reconstruct");
    EXPECT_FALSE(empty.ai.MassReconstruct().hasTarget());
}

// The price of two mana enters as 2 * MANA_VALUE, and the premiums are 15 and 5.
TEST(AISorceryRemoval, CursesAimAtTheEnemyChampionAtAPremiumOverThePrice) {
    AIBattle battle(Json::object());
    valueSorcery(battle, "Malediction");
    const CardSlotPtr champion = battle.board.slot("bF0");
    EXPECT_EQ(battle.ai.Malediction().score, 2 * AIPlayer::MANA_VALUE + 15);
    EXPECT_EQ(battle.ai.Malediction().targetSlot, champion);
    valueSorcery(battle, "Entropy");
    EXPECT_EQ(battle.ai.Entropy().score, 2 * AIPlayer::MANA_VALUE + 5);
    EXPECT_EQ(battle.ai.Entropy().targetSlot, champion);
    // Only strength is taken away, so the refusal comes from the strength check and not from a
    // missing champion.
    battle.board.card<CardInstanceAttack>("bF0").strengthCurrent = 0;
    EXPECT_FALSE(battle.ai.Entropy().hasTarget());
}

TEST(AISorceryRemoval, DimensionalRiftSkipsAnchoredSlowedAndCorruptedAllies) {
    struct Case {
        const char* what;
        bool anchor;
        bool frozen;
        bool still;
        bool corrupted;
        bool candidate;
    };
    // The fourth case is frozen, still and corrupted at once, and remains a candidate because
    // corrupted only matters for a card that is not frozen.
    const std::vector<Case> cases = {
        {"plain", false, false, false, false, true},
        {"anchored", true, false, false, false, false},
        {"slowed", false, true, false, false, false},
        {"frozen still", false, true, true, true, true},
        {"corrupted", false, false, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AIBattle battle(Json{{"b", {{"field", {{"2", ogre()}}}}}});
        valueSorcery(battle, "Dimensional Rift");
        // A worth of 0 is meant to keep the retreat value below 10, which the assertion on the
        // measure confirms.
        AIAttacker& m = ally(battle, "bF2", 0);
        m.anchor = c.anchor;
        m.frozen = c.frozen;
        m.still = c.still;
        m.corrupted = c.corrupted;
        const std::int32_t retreat = battle.ai.ValueOfRetreat(m);
        const std::int32_t measure = battle.ai.BestForDimensionalRift(m);
        EXPECT_EQ(measure, c.candidate ? std::max(0, 10 - retreat) : 0);
        // Stops a candidate that measures 0 from slipping into the branch that expects no target.
        if (c.candidate) {
            ASSERT_GT(measure, 0);
        }
        const AIResult r = battle.ai.DimensionalRift();
        if (measure > 0) {
            // The measure only selects the target; the score itself is the fixed 3 plus the price.
            EXPECT_EQ(r.score, 3 + 2 * AIPlayer::MANA_VALUE);
            EXPECT_EQ(r.targetSlot, battle.board.slot("bF2"));
        } else {
            EXPECT_FALSE(r.hasTarget());
            EXPECT_EQ(r.score, 0);
        }
    }
}

// The first cast nets 40 - 10 - 8 = 22. Raising the own loss to 32 brings it to exactly 0, which
// Apocalypse does not cast.
TEST(AISorceryRemoval, ApocalypseNetsBothSidesLossesAndTheirRebirths) {
    AIBattle battle(Json{{"a", {{"field", {{"1", ogre()}}}}}, {"b", {{"field", {{"2", ogre()}}}}}});
    valueSorcery(battle, "Apocalypse");
    ally(battle, "bF2", 40);
    AIAttacker& own = ally(battle, "aF1", 10);
    own.rebirth = true;
    expectScoreOrNotCast(battle.ai.Apocalypse(), 40 - 10 - 8);
    own.valueUtility = 32;
    expectScoreOrNotCast(battle.ai.Apocalypse(), -1);
}

}  // namespace
}  // namespace qm
