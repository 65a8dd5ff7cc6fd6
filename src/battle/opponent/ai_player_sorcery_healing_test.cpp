/*
 * Pins the scores the opponent gives to healing, sacrifice and return sorceries. A typical case
 * lays out a board from JSON, models the allies it needs, overrides the model fields that matter,
 * makes the sorcery the card being valued, and then compares score and target slot. Where a score
 * rests on a shared helper such as ChampionHealBonus, the expectation calls that helper on the
 * same board, so the tests fix how the parts combine and not the helper's own numbers. A sorcery
 * not worth casting shows as score 0 without a target.
 */
#include <gtest/gtest.h>

#include <string>

#include "battle/opponent/ai_fixture.h"
#include "battle/opponent/ai_score_boards.h"
#include "battle/opponent/ai_sorcery_case.h"
#include "battle/rules/state/castable_cards.h"
#include "core/content/spell.h"

namespace qm {
namespace {

using fixture::AIBattle;

// A result without a target has a null slot, so it reads as "none" here and can be compared with a
// plain string instead of being dereferenced. A slot that has no id reads as "?".
std::string idOf(const CardSlotPtr& slot) {
    return slot ? slot->id.value_or("?") : "none";
}

// A sorcery aimed at own cards that are not "Loyal", made the card being valued.
SpellPtr valueSorcery(AIBattle& b, const std::string& name, int mana) {
    return fixture::valueSorcery(b, name, mana, mana, Affiliation::FRIENDLY);
}

// Own Ogres in the given field slots (none "Loyal", so the sorcery may aim at them).
Json ogres(std::initializer_list<int> slots, Json board = Json::object()) {
    // The ogres are written into the board passed in, so whatever it already holds, such as an
    // enemy field, stays. Missing "a" and "field" objects are created by the indexing.
    for (int i : slots)
        board["a"]["field"][std::to_string(i)] = {{"card", "ally_ogre"}};
    return board;
}

// Four ogres stand in slots 1 to 4, which leaves the two empty slots the expected scores charge
// for. The second row works out as 110 - 40 - 8 = 62.
TEST(SorceryHealing, ApotheosisWeighsTheBestSacrificeAgainstTheEmptySlots) {
    struct Case {
        int usefulness;
        int valueCurrent;
        bool rebirth;
        int score;
    } cases[] = {
        // A poor sacrifice (3): 130 - 30, less 4 for each of the two empty slots.
        {3, 0, false, 92},
        // A worthy one: 110 less the ally's current value, less the slots.
        {10, 40, false, 110 - 40 - 8},
        // An ally that comes back counts 110, which leaves nothing.
        {10, 40, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.score);
        AIBattle b(ogres({1, 2, 3, 4}));
        // These three are modelled without overrides, so aF3 is the only one given a usefulness,
        // value and rebirth by the case.
        for (const char* id : {"aF1", "aF2", "aF4"})
            b.model(id);
        AIAttacker& best = b.model("aF3");
        best.usefulness = c.usefulness;
        best.valueCurrent = c.valueCurrent;
        best.rebirth = c.rebirth;
        valueSorcery(b, "Apotheosis", 5);
        const AIResult r = b.ai.Apotheosis();
        EXPECT_EQ(r.score, c.score);
        // A score of zero must come with no slot at all, not with the rejected ally.
        EXPECT_EQ(idOf(r.targetSlot), c.score > 0 ? "aF3" : "none");
    }
}

// Rise of the Undead depends on free own slots: three are left on the first board and none on the
// second, where it must not be cast.
TEST(SorceryHealing, CountsOfSlotsDriveRiseOfTheUndeadAndSpiritSurge) {
    {
        AIBattle b(ogres(
            {1, 2, 3},
            Json{{"b",
                  {{"field",
                    {{"1", Json::object()}, {"2", Json::object()}, {"5", Json::object()}}}}}}));
        valueSorcery(b, "Rise of the Undead", 4);
        // Slots 4, 5 and 6 are still free on the own side.
        EXPECT_EQ(b.ai.RiseOfTheUndead().score, 90);
        // Three own and three enemy allies: a heal of 12 for the own champion.
        valueSorcery(b, "Spirit Surge", 2);
        const AIResult r = b.ai.SpiritSurge();
        // Six allies on both sides together make a heal of 12, two points for each. The helper is
        // asked for the same amount on the same board, so the champion's missing health counts
        // equally on both sides.
        EXPECT_EQ(r.score, b.ai.ChampionHealBonus(12, true));
        EXPECT_EQ(idOf(r.targetSlot), "aF0");
    }
    {
        AIBattle full(ogres({1, 2, 3, 4, 5, 6}));
        valueSorcery(full, "Rise of the Undead", 4);
        EXPECT_FALSE(full.ai.RiseOfTheUndead().hasTarget());
        EXPECT_EQ(full.ai.RiseOfTheUndead().score, 0);
    }
    // With no ally on either side the heal amounts to nothing, so even the champion is not
    // returned as a target.
    AIBattle empty(Json::object());
    valueSorcery(empty, "Spirit Surge", 2);
    EXPECT_EQ(empty.ai.SpiritSurge().score, 0);
    EXPECT_FALSE(empty.ai.SpiritSurge().hasTarget());
}

// With eight cards in hand the bonus over the plain heal is 7 at five mana and 20 at nine. With
// three cards it is 20 even when the field is full. Eight cards together with a full field rule
// the cast out.
TEST(SorceryHealing, MergeWithNatureDependsOnHandRoomAndMana) {
    struct Case {
        int handCards;
        bool fullField;
        int mana;
        int bonusOverHeal;  // -1: not cast
    } cases[] = {
        {8, false, 5, 7}, {8, false, 9, 20}, {3, false, 5, 20}, {8, true, 5, -1}, {3, true, 5, 20},
    };
    for (const Case& c : cases) {
        // The label joins hand and mana only: 805 stands for the first and the fourth row, 305 for
        // the third and the fifth.
        SCOPED_TRACE(c.handCards * 100 + c.mana);
        AIBattle b(fixture::handBoard("a", c.handCards, {{"card", "ally_ogre"}}, c.mana,
                                      c.fullField, "ally_ogre"));
        valueSorcery(b, "Merge with Nature", 2);
        const AIResult r = b.ai.MergeWithNature();
        if (c.bonusOverHeal < 0) {
            EXPECT_FALSE(r.hasTarget());
            EXPECT_EQ(r.score, 0);
        } else {
            // The heal part is 5 points for the own champion, whatever the row; only the amount on
            // top changes.
            EXPECT_EQ(r.score, b.ai.ChampionHealBonus(5, true) + c.bonusOverHeal);
            EXPECT_EQ(idOf(r.targetSlot), "aF0");
        }
    }
}

// An anchored ally is worth nothing to Retreat but can still be given up for Circle of Life, so
// both measures are taken on the same ogre.
TEST(SorceryHealing, RetreatAndCircleOfLifeLeaveAnchoredAlliesWhereTheyAre) {
    AIBattle b(ogres({2, 4}));
    AIAttacker& anchored = b.model("aF2");
    anchored.anchor = true;
    AIAttacker& free = b.model("aF4");
    // Being anchored settles the measure at zero before the value of retreating matters; the free
    // ogre gets that value unchanged.
    EXPECT_EQ(b.ai.BestForRetreat(anchored), 0);
    EXPECT_EQ(b.ai.BestForRetreat(free), b.ai.ValueOfRetreat(free));
    valueSorcery(b, "Retreat", 3);
    const AIResult r = b.ai.Retreat();
    // Without a positive value for the free ogre there would be no candidate, and the checks on
    // the chosen slot below would prove nothing.
    ASSERT_GT(b.ai.ValueOfRetreat(free), 0);
    // Three mana make a cost of 30, and a retreat that finds a candidate adds 15 to it.
    EXPECT_EQ(r.score, 30 + 15);
    EXPECT_EQ(idOf(r.targetSlot), "aF4");
    // The champion heals by no more than the ally's health nor than it misses.
    b.board.a->champion()->healthCurrent = b.board.a->champion()->maxHealth - 3;
    // The second argument caps the heal: 3 is below the ogre's health of 8 and is used as it is,
    // while 20 is cut down to 8.
    EXPECT_EQ(b.ai.BestForCircleOfLife(anchored, 3), b.ai.ChampionHealBonus(3, true));
    EXPECT_EQ(b.ai.BestForCircleOfLife(anchored, 20), b.ai.ChampionHealBonus(8, true));
}

// Destroying an own ally is a loss only if it would otherwise survive. A doomed ally, or one
// predicted to have no health left, gives the bury score in full.
TEST(SorceryHealing, DeathKnellCountsTheLossOnlyOfAnAllyThatWouldLive) {
    AIBattle b(ogres({1}));
    AIAttacker& m = b.model("aF1");
    m.scratchHealth = 5;
    // Taken once and reused after the model changes below, so the test also relies on the bury
    // score not depending on doomed or scratchHealth.
    const int bury = b.ai.CalculateBuryScore(m);
    EXPECT_EQ(b.ai.ScoreDeathKnell(m), bury - b.ai.ValueOfDestroyingMinion(m, false, false));
    m.doomed = true;
    EXPECT_EQ(b.ai.ScoreDeathKnell(m), bury);
    // Cleared again so that the zero health alone explains the last result.
    m.doomed = false;
    m.scratchHealth = 0;
    EXPECT_EQ(b.ai.ScoreDeathKnell(m), bury);
}

// The enemy stands in lane 2, so the ogre in aF2 faces it while the one in aF1 faces an empty slot
// and scores zero.
TEST(SorceryHealing, SoulSpearRewardsAnAllyFacingAnEnemy) {
    AIBattle b(ogres({1, 2}, Json{{"b", {{"field", {{"2", {{"card", "ally_ogre"}}}}}}}}));
    b.model("aF1");
    b.model("aF2");
    AIAttacker& enemy = b.model("bF2");
    enemy.scratchHealth = 4;
    enemy.valueUtility = 50;
    const auto& own1 = b.board.card<CardInstanceAttack>("aF1");
    const auto& own2 = b.board.card<CardInstanceAttack>("aF2");
    EXPECT_EQ(b.ai.BestForSoulSpear(own1), 0);
    // Shows that the damage is worth something, so the equality after it cannot hold merely
    // because both sides are zero.
    EXPECT_GT(b.ai.DamageMinionScore(enemy, 5, false), 0);
    EXPECT_EQ(b.ai.BestForSoulSpear(own2), b.ai.DamageMinionScore(enemy, 5, false));
    // A card outside the own field gets nothing.
    EXPECT_EQ(b.ai.BestForSoulSpear(b.board.card<CardInstanceAttack>("bF2")), 0);
}

// An ally lies in the void but the hand is empty, and that alone is enough to rule the cast out.
TEST(SorceryHealing, MortalExchangeNeedsAnAllyInHand) {
    AIBattle b(Json{{"a", {{"void", Json::array({{{"card", "ally_ogre"}}})}}}});
    valueSorcery(b, "Mortal Exchange", 3);
    EXPECT_EQ(b.ai.MortalExchange().score, 0);
    EXPECT_FALSE(b.ai.MortalExchange().hasTarget());
}

// The ogre missing 5 health is preferred to the one missing 2. In the last row nobody is hurt, and
// the card draw alone does not justify a cast.
TEST(SorceryHealing, BeaconOfHopePrefersAnAllyThatUsesTheWholeHeal) {
    struct Case {
        int missing1;
        int missing2;
        int bonus;  // -1: not cast
        const char* target;
    } cases[] = {{2, 0, 8, "aF1"}, {2, 5, 15, "aF2"}, {0, 0, -1, "none"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bonus);
        // An ogre has 8 health, so a row missing 2 starts the ally at 6.
        AIBattle b(Json{
            {"a",
             {{"field",
               {{"1", {{"card", "ally_ogre"}, {"set", {{"healthCurrent", 8 - c.missing1}}}}},
                {"2", {{"card", "ally_ogre"}, {"set", {{"healthCurrent", 8 - c.missing2}}}}}}}}}});
        for (const char* id : {"aF1", "aF2"}) {
            AIAttacker& m = b.model(id);
            // Both allies get the same value, which leaves the missing health as the difference
            // between them.
            m.value = 30;
            // The model has its own health figure; it is copied from the card so that the two
            // agree about how much is missing.
            m.scratchHealth = b.board.card<CardInstanceAttack>(id).healthCurrent;
        }
        valueSorcery(b, "Beacon of Hope", 2);
        const AIResult r = b.ai.BeaconOfHope();
        EXPECT_EQ(idOf(r.targetSlot), c.target);
        EXPECT_EQ(r.score, c.bonus < 0 ? 0 : b.ai.DrawCardScore(true, 1, 2, false, 0) + c.bonus);
    }
}

TEST(SorceryHealing, MortalExchangeValuesTheDearestCandidatesAndAPoltergeistInHand) {
    // The mana costs are overridden to set the two candidates in the void far apart, 7 against 1.
    const Json dear = {{"card", "ally_ogre"}, {"set", {{"manaCost", 7}}}};
    const Json cheap = {{"card", "ally_imp"}, {"set", {{"manaCost", 1}}}};
    for (bool poltergeist : {false, true}) {
        SCOPED_TRACE(poltergeist);
        // The imp in hand is what makes the exchange possible at all; in the second pass the same
        // card becomes the Poltergeist.
        AIBattle b(Json{{"a", {{"void", Json::array({dear, cheap})}, {"hand", {{"0", cheap}}}}}});
        if (poltergeist)
            fixture::renameCard(*b.board.slot("aH0")->card, "Poltergeist");
        valueSorcery(b, "Mortal Exchange", 3);
        // Only the dearest ally counts: the mean is its own summon value.
        std::int32_t expected = b.ai.Summon("Ogre", {}).score;
        // An expected score of zero would be the same as not casting, so the comparison needs a
        // positive one.
        ASSERT_GT(expected, 0);
        // UpdateScore changes expected in place, adding the discard bonus to the summon value by
        // the player's own rule.
        if (poltergeist)
            AIPlayer::UpdateScore(expected, BonusEnum::DISCARD_POLTERGEIST);
        const AIResult r = b.ai.MortalExchange();
        EXPECT_EQ(r.score, expected);
        EXPECT_TRUE(r.hasTarget());
    }
}

}  // namespace
}  // namespace qm
