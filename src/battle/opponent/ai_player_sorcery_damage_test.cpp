/*
 * Builds small battles from Json, puts a renamed sample sorcery into the hand of side "a", and
 * checks the score and target slot that the AI answers for it. A sorcery test runs in a fixed
 * order: build the battle, start a fresh evaluation on the card, set the models by hand, then call
 * the handler. Most expected scores are rebuilt from the AI's own damage helpers, so these tests
 * pin how a handler combines them and not the base numbers. The ASSERT lines before a comparison
 * make sure that the helper values are positive or different, so that a wrong rule cannot pass by
 * chance.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/opponent/ai_fixture.h"
#include "battle/opponent/ai_player.h"
#include "battle/rules/state/castable_cards.h"

namespace qm {
namespace {

using fixture::AIBattle;

// The sample sorcery in a hand slot of side "a" under another name; it hits enemies that are
// not "Loyal". Becomes the card being valued.
SpellPtr valueSorcery(AIBattle& battle, const std::string& name, const std::string& slot = "aH0") {
    // The slot must hold a spell: for any other card the cast gives null, and the next line
    // dereferences it.
    auto spell = std::dynamic_pointer_cast<CardInstanceSpell>(battle.board.slot(slot)->card);
    fixture::renameCard(*spell, name);
    // The rename comes first, so that the evaluation starts on a card that already bears the name
    // under test.
    battle.ai.StartEvaluationFresh(spell);
    return spell;
}

// Sets the price in the card's Json, for tests in which the mana decides how many copies count.
Json boltCard(int manaCost) {
    return {{"card", "spell_bolt"}, {"set", {{"manaCost", manaCost}}}};
}

// A champion model whose predicted health equals its live health.
AIAttacker& championModel(AIBattle& battle, const std::string& slot, int health) {
    // Only the predicted health is written. A test that needs the live health to agree sets
    // healthCurrent in its Json, as the Torment band test does.
    AIAttacker& m = battle.model(slot);
    m.scratchHealth = health;
    return m;
}

// Each payable copy deals 5, so the cases sit on both sides of a kill: 10 damage kills 10 health
// but not 11, and 5 damage kills 5 but not 6. With 5 mana the first copy takes 3 and leaves 2, too
// little for the second at 6.
TEST(AISorceryDamage, ThunderboltCountsTheCopiesItCanPayForInHandOrder) {
    struct Case {
        int mana;
        int enemyHealth;
        bool lethal;
    };
    // Copies cost 3 then 6: 9 mana pays both (10 damage), 5 mana only the first (5 damage).
    for (const Case c :
         {Case{9, 10, true}, Case{9, 11, false}, Case{5, 5, true}, Case{5, 6, false}}) {
        SCOPED_TRACE(testing::Message() << c.mana << " mana, enemy at " << c.enemyHealth);
        AIBattle battle(Json{{"a",
                              {{"hand", {{"0", boltCard(3)}, {"1", boltCard(6)}}},
                               {"champion", {{"set", {{"manaCurrent", c.mana}}}}}}},
                             {"b", {{"field", {{"2", {{"card", "ally_ogre"}}}}}}}});
        // The valued card is the dearer copy at the back of the hand. Paying for it first would
        // leave no payable copy at 5 mana, so the 5 mana, 5 health case depends on counting from
        // the front.
        valueSorcery(battle, "Thunderbolt", "aH1");
        // Both cards start as the same bolt under its own name; the first must be renamed as well
        // to count as a copy.
        fixture::renameCard(*battle.board.slot("aH0")->card, "Thunderbolt");
        championModel(battle, "aF0", 30);
        championModel(battle, "bF0", c.enemyHealth);
        // Gives the cases without a kill an ally to weigh against the champion.
        battle.model("bF2").scratchHealth = 8;
        const AIResult r = battle.ai.Thunderbolt();
        if (c.lethal) {
            EXPECT_EQ(r.score, AIPlayer::WIN_SCORE);
            EXPECT_EQ(r.targetSlot, battle.board.slot("bF0"));
        } else {
            // Without a kill the answer must equal that of one 5 damage hit which may also go to
            // the champion, so a second payable copy adds nothing to the score.
            const AIResult single =
                battle.ai.DamageSingleMinion(battle.ai.enemyOfTurn, 5, true, false, false);
            EXPECT_LT(r.score, AIPlayer::WIN_SCORE);
            EXPECT_EQ(r.score, single.score);
            EXPECT_EQ(r.targetSlot, single.targetSlot);
        }
    }
}

// Everything but the targeting rule speaks for a win here: the mana pays for the card and the
// champion has 1 health left. Its "Loyal" specification alone rules it out, which leaves the ogre
// in bF2.
TEST(AISorceryDamage, ThunderboltNeverClaimsAWinOnAChampionItMayNotTarget) {
    AIBattle battle(
        Json{{"a", {{"hand", {{"0", boltCard(3)}}}, {"champion", {{"set", {{"manaCurrent", 9}}}}}}},
             {"b",
              {{"champion", {{"set", {{"specification", "Loyal"}}}}},
               {"field", {{"2", {{"card", "ally_ogre"}}}}}}}});
    valueSorcery(battle, "Thunderbolt");
    championModel(battle, "aF0", 30);
    championModel(battle, "bF0", 1);
    battle.model("bF2").scratchHealth = 8;
    const AIResult r = battle.ai.Thunderbolt();
    EXPECT_NE(r.score, AIPlayer::WIN_SCORE);
    EXPECT_NE(r.targetSlot, battle.board.slot("bF0"));
}

// Above 3/4 of its maximum health the enemy champion counts fourfold, above 1/2 threefold, above
// 1/5 twofold, and otherwise once. So 32/40 gives 4, 30/40 gives 3, 20/40 gives 2 and 6/30 gives
// 1.
TEST(AISorceryDamage, TormentMultipliesByTheEnemyHealthBandAndCountsItsOwnPrice) {
    struct Case {
        int health;
        int maxHealth;
        int factor;
    };
    // Bands are open at their lower edge: exactly 3/4 is the 3 band, exactly 1/5 no band.
    for (const Case c : {Case{32, 40, 4}, Case{30, 40, 3}, Case{21, 40, 3}, Case{20, 40, 2},
                         Case{9, 40, 2}, Case{6, 30, 1}}) {
        SCOPED_TRACE(testing::Message() << c.health << "/" << c.maxHealth);
        AIBattle battle(
            Json{{"a", {{"hand", {{"0", {{"card", "spell_bolt"}}}}}}},
                 {"b",
                  {{"champion",
                    {{"set", {{"healthCurrent", c.health}, {"maxHealth", c.maxHealth}}}}}}}});
        valueSorcery(battle, "Torment");
        championModel(battle, "aF0", 30);
        // Predicted and live health get the same number, so the band comes out the same from
        // either.
        championModel(battle, "bF0", c.health);
        AIPlayer& ai = battle.ai;
        // The sorcery is valued as 6 damage to the enemy champion, paid for with 2 damage to the
        // own one.
        const std::int32_t a = ai.DamageChampionScore(ai.enemyOfTurn, 6, true);
        const std::int32_t b = ai.DamageChampionScore(ai.playerOfTurn, 2, true);
        // With a at 0 every factor would give the same score, and with b at 0 a forgotten price
        // would go unnoticed.
        ASSERT_GT(a, 0);
        ASSERT_GT(b, 0);
        const AIResult r = ai.Torment();
        // Only the gain is multiplied, not the price: at 32/40 the score is 4 * a - b.
        EXPECT_EQ(r.score, c.factor * a - b);
        EXPECT_TRUE(r.hasTarget());
    }
}

// The own champion stands at exactly the 2 damage that the sorcery costs, while the enemy at 30
// survives its 6. Half of WIN_SCORE leaves room for the gain on the enemy, which still counts in
// the total.
TEST(AISorceryDamage, TormentThatWouldKillTheOwnChampionScoresFarBelowZero) {
    AIBattle battle(Json{{"a", {{"hand", {{"0", {{"card", "spell_bolt"}}}}}}}});
    valueSorcery(battle, "Torment");
    championModel(battle, "aF0", 2);
    championModel(battle, "bF0", 30);
    EXPECT_LT(battle.ai.Torment().score, -AIPlayer::WIN_SCORE / 2);
}

// One empty lane is listed, so the score is that lane's value alone. It depends on the model
// standing opposite or, if nobody does, on whether the enemy champion is protected.
TEST(AISorceryDamage, TrampleHerdValuesEachEmptyLaneByWhatStandsOpposite) {
    struct Case {
        const char* what;
        bool enemyInLane;
        bool championBlocked;
        bool invulnerable;
        bool protect;
        int health;
        int shield;
        bool useful;
        int expected;
    };
    // Rows that differ in one field show its weight. Champion protection takes 10 from an open
    // lane (25 to 15) but 5 from a lane with a useful ally at one health (35 to 30). Being useful
    // adds 5 to a sturdy ally (15 to 20) and 15 to one at one health (20 to 35). Shield counts
    // with health: 2 + 1 is sturdy, 1 + 1 is weak.
    const std::vector<Case> cases = {
        {"open lane", false, false, false, false, 0, 0, false, 25},
        {"open lane, champion protected", false, true, false, false, 0, 0, false, 15},
        {"invulnerable", true, false, true, false, 5, 0, true, 0},
        {"protected", true, false, false, true, 5, 0, true, 15},
        {"sturdy useful", true, false, false, false, 2, 1, true, 20},
        {"sturdy", true, false, false, false, 3, 0, false, 15},
        {"weak useful", true, false, false, false, 1, 1, true, 30},
        {"one health useful", true, false, false, false, 1, 0, true, 35},
        {"one health", true, false, false, false, 1, 0, false, 20},
        {"one health, champion protected", true, true, false, false, 1, 0, true, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Stays an empty object for the open lane rows, so that nothing stands in bF3.
        Json b = Json::object();
        if (c.enemyInLane)
            b["field"]["3"] = {{"card", "ally_ogre"}};
        AIBattle battle(Json{{"a", {{"hand", {{"0", {{"card", "spell_bolt"}}}}}}}, {"b", b}});
        valueSorcery(battle, "Trample Herd");
        battle.model("bF0").protect = c.championBlocked;
        if (c.enemyInLane) {
            AIAttacker& m = battle.model("bF3");
            m.invulnerable = c.invulnerable;
            m.protect = c.protect;
            m.scratchHealth = c.health;
            m.scratchShield = c.shield;
            m.useful = c.useful;
        }
        // The list is replaced by hand: aF3 faces bF3, the lane set up above, and any further
        // empty lane would add its own value to the score.
        battle.ai.emptySlots = {battle.board.slot("aF3")};
        const AIResult r = battle.ai.TrampleHerd();
        EXPECT_EQ(r.score, c.expected);
        // A target is expected even in the invulnerable row, whose score is 0.
        EXPECT_TRUE(r.hasTarget());
    }
}

TEST(AISorceryDamage, TrampleHerdWithoutAnEmptyLaneScoresZeroButKeepsATarget) {
    AIBattle battle(Json{{"a", {{"hand", {{"0", {{"card", "spell_bolt"}}}}}}}});
    valueSorcery(battle, "Trample Herd");
    battle.model("bF0");
    // Side "a" has no allies in this battle, so the list is emptied by hand to stand for a full
    // field.
    battle.ai.emptySlots.clear();
    const AIResult r = battle.ai.TrampleHerd();
    EXPECT_EQ(r.score, 0);
    EXPECT_TRUE(r.hasTarget());
}

// Burn is worth 1 damage to each ally, enemy ones added and own ones subtracted, plus a discard
// from the void for each ally that dies. Two die here, so the discard count is 2.
TEST(AISorceryDamage, BurnCountsTheAlliesThatOnePointKills) {
    // bF2 at 1 health behind 1 shield survives; bF3 and aF1 at 1 health die; aF2 is protected.
    AIBattle battle(Json{
        {"a",
         {{"hand", {{"0", {{"card", "spell_bolt"}}}}},
          {"field",
           {{"1", {{"card", "ally_ogre"}, {"set", {{"healthCurrent", 1}}}}},
            {"2", {{"card", "ally_ogre"}, {"set", {{"healthCurrent", 1}}}}}}}}},
        {"b",
         {{"field",
           {{"2", {{"card", "ally_ogre"}, {"set", {{"healthCurrent", 1}, {"absorbCurrent", 1}}}}},
            {"3", {{"card", "ally_ogre"}, {"set", {{"healthCurrent", 1}}}}},
            {"4", {{"card", "ally_ogre"}}}}},
          {"void",
           Json::array({{{"card", "ally_imp"}}, {{"card", "ally_imp"}}, {{"card", "ally_imp"}}})},
          {"pile", Json::array({{{"card", "ally_imp"}}, {{"card", "ally_imp"}}})}}}});
    valueSorcery(battle, "Burn");
    AIPlayer& ai = battle.ai;
    std::int32_t s = 0;
    for (const char* slot : {"bF2", "bF3", "bF4", "aF1", "aF2"}) {
        AIAttacker& m = battle.model(slot);
        // The predicted values are copied from the live card, so the healths and the shield from
        // the Json are what the damage score works on.
        m.scratchHealth = m.cardInstance->healthCurrent;
        m.scratchShield = m.cardInstance->absorbCurrent;
        m.useful = true;
        m.valueUtility = 40;
        m.protect = std::string(slot) == "aF2";
        const std::int32_t d = ai.DamageMinionScore(m, 1, false);
        // Damage to side "b" is a gain and damage to the own side a loss.
        s += slot[0] == 'b' ? d : -d;
    }
    const std::int32_t expected = s + ai.DiscardFromVoidScore(2, false);
    // Counting the shielded bF2 or the protected aF2 as dead would make three discards. This check
    // makes sure that such a miscount changes the score.
    ASSERT_NE(expected, s + ai.DiscardFromVoidScore(3, false));
    ASSERT_GT(expected, 0);
    EXPECT_EQ(ai.Burn().score, expected);
}

// The measure is three times the strength plus a fifth of the current value, and only for an
// unprotected ally at one health with some strength. Each zero row changes one condition of the
// first row.
TEST(AISorceryDamage, SpiritBlastMeasureWantsOneHealthStrikers) {
    struct Case {
        const char* what;
        int health;
        int strength;
        bool protect;
        int expected;
    };
    const std::vector<Case> cases = {
        {"one health striker", 1, 4, false, 3 * 4 + 23 / 5},
        {"two health", 2, 4, false, 0},
        {"protected", 1, 4, true, 0},
        {"no strength", 1, 0, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AIBattle battle(Json{
            {"b",
             {{"field",
               {{"2",
                 {{"card", "ally_ogre"},
                  {"set", {{"healthCurrent", c.health}, {"strengthCurrent", c.strength}}}}}}}}}});
        AIAttacker& m = battle.model("bF2");
        m.protect = c.protect;
        // 23 does not divide by 5, so the row also fixes the rounding: 12 + 4 = 16.
        m.valueCurrent = 23;
        // The getter must return the bare number from the Json, or the expected 3 * 4 would rest
        // on another strength.
        ASSERT_EQ(m.cardInstance->GetStrengthCurrent(), c.strength);
        EXPECT_EQ(battle.ai.BestForSpiritBlast(m), c.expected);
    }
}

// The bolt deals 2, so both victims die, but the champion heals by the health that was there to
// take: 1 from the first and 2 from the second.
TEST(AISorceryDamage, DuskBoltHealsOnlyWhatTheVictimHad) {
    for (const int health : {1, 2}) {
        SCOPED_TRACE(health);
        AIBattle battle(Json{
            {"a", {{"hand", {{"0", {{"card", "spell_bolt"}}}}}}},
            {"b",
             {{"field", {{"2", {{"card", "ally_ogre"}, {"set", {{"healthCurrent", health}}}}}}}}}});
        valueSorcery(battle, "Dusk Bolt");
        championModel(battle, "aF0", 10);
        championModel(battle, "bF0", 30);
        AIAttacker& m = battle.model("bF2");
        m.scratchHealth = health;
        m.useful = true;
        m.usefulNow = true;
        m.valueUtility = 40;
        AIPlayer& ai = battle.ai;
        // The base is a plain 2 damage hit with the champion left out as a target; the heal bonus
        // comes on top and must not change the chosen slot.
        const AIResult single = ai.DamageSingleMinion(ai.enemyOfTurn, 2, false, false, false);
        ASSERT_GT(single.score, 0);
        const AIResult r = ai.DuskBolt();
        EXPECT_EQ(r.targetSlot, single.targetSlot);
        EXPECT_EQ(r.score, single.score + ai.ChampionHealBonus(health, true));
    }
}

// Three cases share one board: a lane with an ally opposite, a lane without one while blockers
// stand elsewhere, and the same lane once no blocker is left.
TEST(AISorceryDamage, AnEmptyLaneLeadsTheBlitzToTheFirstBlockerElseTheChampion) {
    AIBattle battle(Json{
        {"b",
         {{"field",
           {{"1", {{"card", "ally_ogre"}, {"set", {{"healthCurrent", 2}}}}},
            {"4", {{"card", "ally_ogre"}, {"set", {{"healthCurrent", 2}, {"blocker", true}}}}},
            {"5",
             {{"card", "ally_ogre"}, {"set", {{"healthCurrent", 2}, {"blocker", true}}}}}}}}}});
    AIPlayer& ai = battle.ai;
    AIAttacker& lane = battle.model("bF1");
    AIAttacker& blocker = battle.model("bF4");
    // The second blocker gets the highest utility, so choosing the most valuable blocker instead
    // of the first would show in the score.
    battle.model("bF5").valueUtility = 90;
    championModel(battle, "bF0", 30);
    lane.scratchHealth = 2;
    lane.valueUtility = 10;
    blocker.scratchHealth = 2;
    blocker.valueUtility = 50;
    const std::int32_t toLane = ai.DamageMinionScore(lane, 2, false);
    const std::int32_t toBlocker = ai.DamageMinionScore(blocker, 2, false);
    ASSERT_NE(toLane, toBlocker);
    // aF1 faces bF1, so the hit stays in the lane although two blockers stand elsewhere.
    EXPECT_EQ(ai.ScoreSummonBlitzCard(battle.board.slot("aF1"), 2), toLane);
    EXPECT_EQ(ai.ScoreSummonBlitzCard(battle.board.slot("aF2"), 2), toBlocker);
    // The flags are cleared on the live cards while both allies stay on the field, so it is the
    // flag and not their presence that draws the hit.
    battle.board.card<CardInstanceAttack>("bF4").blocker = false;
    battle.board.card<CardInstanceAttack>("bF5").blocker = false;
    EXPECT_EQ(ai.ScoreSummonBlitzCard(battle.board.slot("aF2"), 2),
              ai.DamageChampionScore(ai.enemyOfTurn, 2, false));
}

// Both rounds have the same open lanes and differ by one beast, so the hand count alone decides
// whether there is an answer.
TEST(AISorceryDamage, PrimalAssaultNeedsThreeBeastsAndThreeOpenLanes) {
    for (const int beasts : {2, 3}) {
        SCOPED_TRACE(beasts);
        const Json beast = {{"card", "ally_ogre"}, {"set", {{"specification", "Nature Beast"}}}};
        Json hand = {{"0", {{"card", "spell_bolt"}}}};
        // Hand slot 0 holds the sorcery, so the beasts start at slot 1.
        for (int i = 1; i <= beasts; ++i)
            hand[std::to_string(i)] = beast;
        AIBattle battle(Json{{"a", {{"hand", hand}}}});
        valueSorcery(battle, "Primal Assault");
        championModel(battle, "bF0", 30);
        AIPlayer& ai = battle.ai;
        std::int64_t lanes = 0;
        for (const CardSlotPtr& slot : ai.playerOfTurn->slots)
            lanes += slot && slot->IsEmpty();
        // With fewer than three open lanes the round with two beasts would prove nothing about the
        // beasts.
        ASSERT_GE(lanes, 3);
        const AIResult r = ai.PrimalAssault();
        if (beasts < 3) {
            EXPECT_FALSE(r.hasTarget());
        } else {
            // Every open lane leads to the enemy champion: 3 of the lanes' mean, 3 hits.
            EXPECT_EQ(r.score, 3 * ai.DamageChampionScore(ai.enemyOfTurn, 1, false));
            EXPECT_TRUE(r.hasTarget());
        }
    }
}

// Each bonus is added to the score of the plain hit and leaves its target alone. Nightmare adds 30
// when its 5 damage kills and an own lane is free; Sever the Source adds 25 when the hand holds an
// ally that costs mana.
TEST(AISorceryDamage, SingleTargetBonusesNeedTheirConditions) {
    struct Case {
        const char* what;
        const char* sorcery;
        int victimHealth;
        bool openLane;
        int handAllyCost;  // -1: no ally in hand
        int damage;
        bool champion;
        int bonus;
    };
    // The first row of each sorcery meets its conditions and the others break one. A victim at 6
    // health survives 5 damage, and an ally at cost 0 does not count for Sever the Source.
    const std::vector<Case> cases = {
        {"nightmare kills and refills", "Nightmare", 5, true, -1, 5, false, 30},
        {"nightmare without a free lane", "Nightmare", 5, false, -1, 5, false, 0},
        {"nightmare on a sturdy ally", "Nightmare", 6, true, -1, 5, false, 0},
        {"sever with an ally to pay for", "Sever the Source", 5, true, 2, 3, true, 25},
        {"sever with a free ally only", "Sever the Source", 5, true, 0, 3, true, 0},
        {"sever with no ally in hand", "Sever the Source", 5, true, -1, 3, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Json hand = {{"0", {{"card", "spell_bolt"}}}};
        if (c.handAllyCost >= 0)
            hand["1"] = {{"card", "ally_ogre"}, {"set", {{"manaCost", c.handAllyCost}}}};
        AIBattle battle(Json{
            {"a", {{"hand", hand}}},
            {"b",
             {{"field",
               {{"2", {{"card", "ally_ogre"}, {"set", {{"healthCurrent", c.victimHealth}}}}}}}}}});
        valueSorcery(battle, c.sorcery);
        championModel(battle, "bF0", 30);
        AIAttacker& m = battle.model("bF2");
        m.scratchHealth = c.victimHealth;
        m.useful = true;
        m.usefulNow = true;
        m.valueUtility = 40;
        AIPlayer& ai = battle.ai;
        // Overwrites the list from the evaluation, so that the free lane is the row's choice and
        // not the board's.
        ai.emptySlots = c.openLane ? SlotList{battle.board.slot("aF1")} : SlotList{};
        // The same damage and champion flag as the sorcery under test, so any difference in score
        // is the bonus alone.
        const AIResult single =
            ai.DamageSingleMinion(ai.enemyOfTurn, c.damage, c.champion, false, false);
        ASSERT_GT(single.score, 0);
        const AIResult r =
            std::string(c.sorcery) == "Nightmare" ? ai.Nightmare() : ai.SeverTheSource();
        EXPECT_EQ(r.targetSlot, single.targetSlot);
        EXPECT_EQ(r.score, single.score + c.bonus);
    }
}

}  // namespace
}  // namespace qm
