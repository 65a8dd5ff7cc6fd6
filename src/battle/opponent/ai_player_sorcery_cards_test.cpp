/*
 * Tests the card, mana and blood sorcery handlers by calling them directly on small boards. In
 * each test valueSorcery first makes a named sorcery the card being valued, with its printed mana
 * and its current cost given apart, because the handlers read both through the evaluation data.
 * Where the points of a shared helper are not fixed here, a test compares two runs that differ in
 * one detail, or rebuilds the expected value from the same helper. This keeps the tests on the
 * handler's own rule.
 */
#include <gtest/gtest.h>

#include <string>

#include "battle/opponent/ai_fixture.h"
#include "battle/opponent/ai_score_boards.h"
#include "battle/opponent/ai_sorcery_case.h"
#include "battle/rules/state/castable_cards.h"
#include "battle/rules/state/game_instance.h"
#include "core/content/equipment.h"
#include "core/content/spell.h"

namespace qm {
namespace {

using fixture::AIBattle;

std::string idOf(const CardSlotPtr& slot) {
    // A missing slot and a slot without an id give different texts, so a failed comparison tells
    // which it was.
    return slot ? slot->id.value_or("?") : "none";
}

SpellPtr valueSorcery(AIBattle& b, const std::string& name, int mana, int manaCost) {
    return fixture::valueSorcery(b, name, mana, manaCost, Affiliation::ANY);
}

bool notCast(const AIResult& r) {
    // Both halves matter: a refusal must leave neither points nor a target.
    return r.score == 0 && !r.hasTarget();
}

// A hand of `cards` Ogres, each with that current mana cost.
Json ogreHand(int cards, int manaCost) {
    return fixture::handSlots(cards, {{"card", "ally_ogre"}, {"set", {{"manaCost", manaCost}}}});
}

TEST(SorceryCards, WishPricesHandRoomAndFieldRoom) {
    struct Case {
        int handCards;
        bool fullField;
        int overCost;
    } cases[] = {{3, false, 5}, {3, true, 5}, {8, false, -5}, {8, true, -10}};
    for (const Case& c : cases) {
        // Packs the case into one number: 81 is eight cards in hand and a full field.
        SCOPED_TRACE(c.handCards * 10 + c.fullField);
        AIBattle b(fixture::handBoard("a", c.handCards, {{"card", "ally_ogre"}}, 3, c.fullField,
                                      "ally_ogre"));
        // 4 printed mana give a price of 40, the base of the expected scores.
        valueSorcery(b, "Wish", 4, 4);
        const AIResult r = b.ai.Wish();
        EXPECT_EQ(r.score, 40 + c.overCost);
        EXPECT_EQ(idOf(r.targetSlot), "aF0");
        // Serving a blood ability, its price is its blood cost in blood points.
        auto bloodAbility = b.board.a->champion()->equipmentInstances.at(0);
        // Blood is priced at 13 a point here, so 3 points give 39.
        bloodAbility->bloodCost = 3;
        // Replaces the sorcery as the card being valued; without it the price would stay 40.
        b.ai.StartEvaluationFresh(bloodAbility);
        EXPECT_EQ(b.ai.Wish().score, 39 + c.overCost);
    }
}

TEST(SorceryCards, BloodRiteValuesTheUsedBloodAbilitiesNetOfTheirPrice) {
    struct Case {
        bool usedThisTurn;
        int skill;
        bool locked;
        int score;  // 0: not cast
    } cases[] = {
        // "Dance of the Dead" values as a wish with a free hand slot: 26 + 5, less its 26.
        {true, 3, false, 5},
        {false, 3, false, 0},  // still usable this turn
        {true, 2, false, 0},   // the blood for it plus one is missing
        {true, 3, true, 0},
    };
    for (const Case& c : cases) {
        // The trace reads as score, skill and use: 531 is score 5, skill 3, used this turn.
        SCOPED_TRACE(c.score * 100 + c.skill * 10 + c.usedThisTurn);
        AIBattle b(Json::object());
        auto champion = b.board.a->champion();
        champion->skillCurrent = c.skill;
        auto bloodAbility = champion->equipmentInstances.at(0);
        // The name is changed on a copy, so the definition the ability came with keeps its own.
        auto definition =
            std::static_pointer_cast<Equipment>(bloodAbility->equipment->cloneForBattle());
        definition->name = "Dance of the Dead";
        bloodAbility->equipment = definition;
        bloodAbility->card = definition;
        bloodAbility->bloodCost = 2;
        bloodAbility->locked = c.locked;
        const std::int32_t turn = b.board.battle->actualTurn;
        // An ability activated in the current turn is no longer available, which is what the
        // handler looks for; one activated the turn before is ready again.
        bloodAbility->lastTurnActivated = c.usedThisTurn ? turn : turn - 1;
        const SpellPtr rite = valueSorcery(b, "Blood Rite", 2, 2);
        const AIResult r = b.ai.BloodRite();
        EXPECT_EQ(r.score, c.score);
        EXPECT_EQ(r.hasTarget(), c.score > 0);
        // The sorcery is the card being valued again.
        EXPECT_EQ(b.ai.data->currentSpell, rite);
        // 20 is the rite's own price for 2 mana; the ability's 26 would remain if its data had not
        // been popped.
        EXPECT_EQ(b.ai.data->cost, 20);
        EXPECT_TRUE(b.ai.dataStack.empty());
    }
}

TEST(SorceryCards, MagicScrollAvoidsFreeCardsAndCopiesOfItself) {
    // One free Ogre makes the lowest cost 0, which refuses the scroll whatever the draw is worth.
    AIBattle zero(Json{{"a", {{"hand", ogreHand(1, 0)}}}});
    valueSorcery(zero, "Magic Scroll", 2, 2);
    EXPECT_TRUE(notCast(zero.ai.MagicScroll()));

    // Two scrolls of cost 2 are the cheapest cards: 5 less than one scroll beside a 2-cost card.
    const Json scroll = {{"card", "spell_bolt"}, {"set", {{"manaCost", 2}}}};
    const Json ogre = {{"card", "ally_ogre"}, {"set", {{"manaCost", 2}}}};
    int scores[2] = {};
    for (int twoScrolls = 0; twoScrolls < 2; ++twoScrolls) {
        AIBattle b(Json{{"a", {{"hand", {{"0", scroll}, {"1", twoScrolls ? scroll : ogre}}}}}});
        for (const char* id : {"aH0", "aH1"})
            if (b.board.slot(id)->card->isSpell())
                fixture::renameCard(*b.board.slot(id)->card, "Magic Scroll");
        // The printed 6 mana give a starting price of 60, which helps keep both scores above 0,
        // where the difference can be seen. Both runs have a lowest cost of 2, so two scrolls lose
        // 5 and not 15.
        valueSorcery(b, "Magic Scroll", 6, 2);
        scores[twoScrolls] = b.ai.MagicScroll().score;
    }
    ASSERT_GT(scores[1], 0);
    EXPECT_EQ(scores[0] - scores[1], 5);
}

TEST(SorceryCards, RefusalsOfManaOrbTransmuteAndManaRot) {
    {
        // Side a holds a single card, so Transmute is refused, and side b has an empty hand, so
        // Mana Rot has nothing to count.
        AIBattle b(Json{{"a", {{"hand", ogreHand(1, 2)}}}});
        valueSorcery(b, "Transmute", 0, 0);
        EXPECT_TRUE(notCast(b.ai.Transmute()));
        valueSorcery(b, "Mana Orb", 0, 1);  // its cost was raised
        EXPECT_TRUE(notCast(b.ai.ManaOrb()));
        valueSorcery(b, "Mana Rot", 2, 2);
        EXPECT_TRUE(notCast(b.ai.ManaRot()));
    }
    AIBattle b(Json{{"b", {{"hand", ogreHand(3, 2)}}}});
    valueSorcery(b, "Mana Rot", 2, 2);
    // 5 points for each of the three enemy cards.
    EXPECT_EQ(b.ai.ManaRot().score, 15);
}

TEST(SorceryCards, RestoreOrderWeighsTheDrawsByTheShareOfOrderCards) {
    const Json order = {{"card", "ally_ogre"}, {"set", {{"specification", "Order"}}}};
    const Json plain = {{"card", "ally_ogre"}};
    // The weight comes out as the pile's share of Order cards, even when the pile is shorter than
    // the three draws: a lone Order card gives 1/3 + 2/3 = 1.
    struct Case {
        Json pile;
        int handCards;
        float weight;  // of the draw score of 3 cards; 0: not cast
    } cases[] = {
        {Json::array({order, plain}), 0, 0.5f},
        {Json::array({order}), 0, 1.0f},
        {Json::array({order, plain, plain, plain}), 0, 0.25f},
        {Json::array(), 0, 0.0f},
        {Json::array({order}), 8, 0.0f},  // no room in hand: no draws
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pile.dump());
        AIBattle b(Json{{"a", {{"pile", c.pile}, {"hand", ogreHand(c.handCards, 2)}}}});
        valueSorcery(b, "Restore Order", 3, 3);
        const AIResult r = b.ai.RestoreOrder();
        // Cut down to a whole number just as the handler does. The full-hand row can ask for 3
        // draws too, since its weight of 0 cancels them.
        const int expected = static_cast<int>(
            c.weight * static_cast<float>(b.ai.DrawCardScore(true, 3, 0, false, 0)));
        if (expected <= 0) {
            EXPECT_TRUE(notCast(r));
        } else {
            EXPECT_EQ(r.score, expected);
            EXPECT_TRUE(r.hasTarget());
        }
    }
}

TEST(SorceryCards, PaganHarvestChargesTheRarityOfTheCheapestHandAlly) {
    const Json cheap = {{"card", "ally_ogre"}, {"set", {{"manaCost", 1}}}};
    const Json dear = {{"card", "ally_ogre"}, {"set", {{"manaCost", 5}}}};
    int scores[2] = {};
    for (int rare = 0; rare < 2; ++rare) {
        // The dear Ogre comes first, so a handler that took the first ally would never see the
        // changed rarity and the difference would be 0.
        AIBattle b(Json{{"a", {{"hand", {{"0", dear}, {"1", cheap}}}}}});
        auto& discarded = *b.board.slot("aH1")->card;
        // Copied first, so the rarity is set on this card's own definition and not on one the
        // other Ogre may share.
        discarded.card = discarded.card->cloneForBattle();
        discarded.card->rarity = rare ? "COMMON" : "";
        valueSorcery(b, "Pagan Harvest", 1, 1);
        scores[rare] = b.ai.PaganHarvest().score;
    }
    ASSERT_GT(scores[1], 0);
    // COMMON is one rarity level above the empty rarity, and a level costs 3 points.
    EXPECT_EQ(scores[0] - scores[1], 3);
    AIBattle free(Json{{"a", {{"hand", ogreHand(1, 0)}}}});
    valueSorcery(free, "Pagan Harvest", 1, 1);
    EXPECT_TRUE(notCast(free.ai.PaganHarvest()));
}

TEST(SorceryCards, DailyDevotionGainsTheWeightWhenOnlyItsCopiesAreInHand) {
    // Both copies cost 0, so the lack of mana cannot be why they do not count as another play.
    const Json devotion = {{"card", "spell_bolt"}, {"set", {{"manaCost", 0}}}};
    AIBattle b(Json{{"a", {{"hand", {{"0", devotion}, {"1", devotion}}}}}});
    for (const char* id : {"aH0", "aH1"})
        fixture::renameCard(*b.board.slot(id)->card, "Daily Devotion");
    valueSorcery(b, "Daily Devotion", 0, 0);
    std::int32_t expected = b.ai.GainLoseBloodScore(1, true);
    AIPlayer::UpdateScore(expected, BonusEnum::DAILY_DEVOTION_ONLY_MOVE);
    // Below 2 the handler refuses, and the comparison after it would no longer test the bonus.
    ASSERT_GE(expected, 2);
    const AIResult r = b.ai.DailyDevotion();
    EXPECT_EQ(r.score, expected);
    EXPECT_EQ(idOf(r.targetSlot), "aF0");
}

}  // namespace
}  // namespace qm
