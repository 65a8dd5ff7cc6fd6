/*
 * Checks the scores that ValueOfBattlecry and CalculateBuryScore give to allies recognised by card
 * name. A case builds a small AIBattle from Json, renames an ally, sets the state its rule reads
 * and compares the score with a fixed number or with another score of the same board. Side a is
 * the computer's and side b the enemy's; slot F0 holds the champion and the higher F slots hold
 * allies. Table rows get a fresh battle each, so the one thing they share is
 * AIConfig::summonBonus, which one test changes and puts back.
 */
#include <gtest/gtest.h>

#include "battle/opponent/ai_fixture.h"
#include "battle/opponent/ai_model_fixture.h"

namespace qm {
namespace {

using fixture::AIBattle;

// The model of the ally in `slotId`, renamed.
AIAttacker& named(AIBattle& battle, const std::string& slotId, const std::string& name) {
    // The scoring rules go by this name, so it has to be changed before the returned model is
    // scored.
    battle.board.card(slotId).card->name = name;
    return battle.model(slotId);
}

// Lookup is exact in spelling and case: "Circe" scores 6 and "circe" 0. Potency doubles what the
// name is worth, so 6 becomes 12 and a drawback of -2 becomes -4, while a name without a rule
// stays at 0.
TEST(ValueOfBattlecryTest, FixedValueByNameDoubledByPotency) {
    struct Case {
        std::string name;
        bool potency;
        // Puts one card in side a's void. "Void Mage" is worth 3 with it and 0 without, and
        // Potency turns the 3 into 6.
        bool cardInVoid;
        std::int32_t expected;
    };
    const Case cases[] = {
        {"Circe", false, false, 6},
        {"The Sphinx", true, false, 12},
        {"Ra", false, false, 5},
        {"Zephyr Knight", false, false, 4},
        {"Umbral Slasher", false, false, 3},
        {"Pharoah's Guard", false, false, 2},
        {"Pharaoh's Guard", false, false, 0},
        {"Whispering Imp", true, false, 4},
        {"Dagger Slayer", false, false, 1},
        {"Hex Master", true, false, -4},
        {"Hired Steel", false, false, -2},
        {"Void Mage", false, false, 0},
        {"Void Mage", false, true, 3},
        {"Void Mage", true, true, 6},
        {"circe", false, false, 0},
        {"Imp", true, true, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name + (c.potency ? " with Potency" : ""));
        Json a = {{"field", {{"1", Json::object()}}}};
        if (c.cardInVoid)
            a["void"] = Json::array({Json::object()});
        AIBattle battle(Json{{"a", a}});
        // Potency is granted to side a, the owner of the scored ally, and has to be in place
        // before the value is asked for.
        if (c.potency)
            fixture::grantBloodAbility(*battle.board.a, "Potency");
        EXPECT_EQ(battle.ai.ValueOfBattlecry(named(battle, "aF1", c.name)), c.expected);
    }
}

// The expected score is weight x pile / 24: 50 x 12 / 24 = 25. A pile of 36 gives 75, so the value
// keeps growing past the weight itself, and an empty pile gives 0.
TEST(CalculateBuryScoreTest, LuckyTheLeprechaunShrinksWithTheEnemyPile) {
    struct Case {
        std::int32_t weight;
        int pile;
        std::int32_t expected;
    };
    const Case cases[] = {
        {50, 12, 25},
        {50, 24, 50},
        {50, 0, 0},
        {50, 36, 75},
        // Halves go to the even neighbour: 3.5 -> 4, 2.5 -> 2.
        {7, 12, 4},
        {10, 6, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.weight) + " / " + std::to_string(c.pile));
        AIBattle battle(Json{{"a", {{"field", {{"1", Json::object()}}}}},
                             {"b", {{"pile", Json(std::vector<Json>(c.pile, Json::object()))}}}});
        // The weight table is static state shared with other tests. It is saved here and restored
        // below, and the check in between is an EXPECT, which carries on after a mismatch; an
        // ASSERT would leave the test with the changed weight still in place.
        const std::int32_t saved = AIConfig::summonBonus[BonusEnum::GAIN_FOUR_LEAF_CLOVER];
        AIConfig::summonBonus[BonusEnum::GAIN_FOUR_LEAF_CLOVER] = c.weight;
        EXPECT_EQ(battle.ai.CalculateBuryScore(named(battle, "aF1", "Lucky the Leprechaun")),
                  c.expected);
        AIConfig::summonBonus[BonusEnum::GAIN_FOUR_LEAF_CLOVER] = saved;
    }
}

// For the computer's own ally the rule looks for "Fae" inside the specification of a card in hand,
// so "Winged Fae" counts and "fae" does not. The enemy's ally scores 15 without such a card.
TEST(CalculateBuryScoreTest, FallenFairyNeedsAFaeInMyHand) {
    struct Case {
        const char* what;
        std::string slot;
        std::string handSpecification;
        std::int32_t expected;
    };
    const Case cases[] = {
        {"mine, no Fae in hand", "aF1", "Beast", 0},
        {"mine, a Fae in hand", "aF1", "Winged Fae", 15},
        {"mine, lower-case fae", "aF1", "fae", 0},
        {"the enemy's", "bF1", "Beast", 15},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Both sides hold the same hand, so the enemy's row, where it is a "Beast", shows that
        // neither hand needs a Fae there.
        const Json hand = {{"0", {{"set", {{"specification", c.handSpecification}}}}}};
        AIBattle battle(Json{{"a", {{"field", {{"1", Json::object()}}}, {"hand", hand}}},
                             {"b", {{"field", {{"1", Json::object()}}}, {"hand", hand}}}});
        EXPECT_EQ(battle.ai.CalculateBuryScore(named(battle, c.slot, "Fallen Fairy")), c.expected);
    }
}

// A useful model with predicted health for every ally on the field.
void modelAllies(AIBattle& battle, const std::vector<std::string>& slots) {
    for (const auto& slot : slots) {
        AIAttacker& m = battle.model(slot);
        m.useful = true;
        m.scratchHealth = 3;
    }
}

// "Tomb Viper" is worth 20 and "Plague Rat" 10 as soon as side b has an ally. "Imp" faces an ally
// too and stays at 0, so the enemy ally adds nothing by itself.
TEST(CalculateBuryScoreTest, FixedValuesWhenTheEnemyHasAllies) {
    struct Case {
        std::string name;
        bool enemyAlly;
        std::int32_t expected;
    };
    const Case cases[] = {
        {"Tomb Viper", false, 0}, {"Tomb Viper", true, 20}, {"Plague Rat", false, 0},
        {"Plague Rat", true, 10}, {"Imp", true, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name + (c.enemyAlly ? " against an ally" : ""));
        Json spec = {{"a", {{"field", {{"1", Json::object()}}}}}};
        if (c.enemyAlly)
            spec["b"] = {{"field", {{"3", Json::object()}}}};
        AIBattle battle(spec);
        if (c.enemyAlly)
            modelAllies(battle, {"bF3"});
        EXPECT_EQ(battle.ai.CalculateBuryScore(named(battle, "aF1", c.name)), c.expected);
    }
}

// The dying ally stands between two others, so counting it or leaving it out shows in the total: 2
// x 7 = 14 for "Dune Paladin" but 3 x 28 = 84 for "Fertile Megasooul".
TEST(CalculateBuryScoreTest, HealingBuriesCountTheRightAllies) {
    struct Case {
        std::string name;
        std::int32_t expected;  // three useful allies; health is worth 7 a point
    };
    const Case cases[] = {
        {"Dune Paladin", 2 * 7},        // the two others, 1 each
        {"Fertile Soul", 2 * 14},       // the two others, 2 each
        {"Fertile Megasooul", 3 * 28},  // all three, 4 each
        {"Fertile Megasoul", 0},        // not a name of the table
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AIBattle battle(Json{
            {"a",
             {{"field", {{"1", Json::object()}, {"2", Json::object()}, {"4", Json::object()}}}}}});
        battle.board.card("aF2").card->name = c.name;
        modelAllies(battle, {"aF1", "aF2", "aF4"});
        // The dying ally already has its model from modelAllies, with health and usefulness set,
        // so that model is looked up and scored.
        const AIAttacker& dying = *battle.ai.ModelOf(battle.board.slot("aF2")->card.get());
        EXPECT_EQ(battle.ai.CalculateBuryScore(dying), c.expected);
    }
}

// Death blows land on the dying ally's enemy, whichever side owns it; a blow that also hits the
// owner's side costs the owner. A champion on its last points makes the outcome plain: the blow
// wins (or loses) the game.
TEST(CalculateBuryScoreTest, DeathBlowsStrikeTheOwnersEnemy) {
    // Enemy and owner are relative to the dying ally: for "bF1" the owner is side b and its enemy
    // is side a, the computer.
    enum Outcome { KILLS_THE_ENEMY, KILLS_THE_OWNER, NEITHER };
    struct Case {
        const char* name;
        const char* dying;  // slot of the dying ally: "aF1" is mine, "bF1" the enemy's
        char lowSide;       // the side whose champion has only `lowHealth` left
        std::int32_t lowHealth;
        Outcome expected;
    };
    // The low health in a row is small enough for the named blow to kill: 1 for "Gloom Sprite", 4
    // for "Tartarus". A NEITHER row puts the low champion on the side that the blow leaves alone.
    const Case cases[] = {
        {"Gloom Sprite", "aF1", 'b', 1, KILLS_THE_ENEMY},
        {"Gloom Sprite", "bF1", 'a', 1, KILLS_THE_ENEMY},
        {"Gloom Sprite", "aF1", 'a', 1, NEITHER},
        {"Gloom Sprite", "bF1", 'b', 1, NEITHER},
        {"Malevolent Spirit", "bF1", 'a', 2, KILLS_THE_ENEMY},
        {"Malevolent Spirit", "aF1", 'a', 2, NEITHER},
        {"Highwayman", "aF1", 'b', 2, KILLS_THE_ENEMY},
        {"Highwayman", "bF1", 'b', 2, NEITHER},
        {"Tartarus", "aF1", 'b', 4, KILLS_THE_ENEMY},
        {"Tartarus", "bF1", 'a', 4, KILLS_THE_ENEMY},
        {"Tartarus", "aF1", 'a', 4, KILLS_THE_OWNER},
        {"Tartarus", "bF1", 'b', 4, KILLS_THE_OWNER},
        {"Demonic Megasoul", "bF1", 'b', 5, KILLS_THE_OWNER},
        {"Demonic Megasoul", "bF1", 'a', 5, KILLS_THE_ENEMY},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " in " + c.dying + ", low champion " + c.lowSide);
        AIBattle battle(Json{{"a", {{"field", {{"1", Json::object()}}}}},
                             {"b", {{"field", {{"1", Json::object()}}}}}});
        // Both champions get models, since a blow may strike either. The one that is not low has
        // 30, far above the 5 of the largest row, so one row cannot kill both.
        for (const char side : {'a', 'b'}) {
            AIAttacker& champion = battle.model(std::string(1, side) + "F0");
            champion.useful = true;
            champion.scratchHealth = side == c.lowSide ? c.lowHealth : 30;
            // The card's health follows the model's, so a rule that reads either one sees the same
            // champion.
            champion.cardInstance->healthCurrent = champion.scratchHealth;
            champion.cardInstance->maxHealth = 30;
        }
        const std::int32_t bury = battle.ai.CalculateBuryScore(named(battle, c.dying, c.name));
        // A kill is worth about WIN_SCORE, so half of it separates a decided game from ordinary
        // gains and losses. The sign is the owner's view: a killed enemy champion is positive even
        // when the dying ally is side b's.
        const std::int32_t half = AIPlayer::WIN_SCORE / 2;
        const Outcome outcome = bury >= half    ? KILLS_THE_ENEMY
                                : bury <= -half ? KILLS_THE_OWNER
                                                : NEITHER;
        EXPECT_EQ(outcome, c.expected) << "bury score " << bury;
    }
}

// An attached ability is recognised by the name of the card it came from. "Mustering Grounds" adds
// the score of gaining 1 blood, "Scavenge" subtracts that of a heal of 3, and an unknown name
// changes nothing.
TEST(CalculateBuryScoreTest, AbilitiesFromOtherCardsAdjustTheValue) {
    AIBattle battle(
        Json{{"a",
              {{"field", {{"1", {{"set", {{"strengthCurrent", 3}}}}}}},
               {"champion", {{"set", {{"skillCurrent", 2}, {"healthCurrent", 10}}}}}}}});
    AIAttacker& ally = battle.model("aF1");
    const std::int32_t blood = battle.ai.GainLoseBloodScore(1, true);
    const std::int32_t heal = battle.ai.ChampionHealBonus(3, true);
    // If either score were 0, the sums below could not tell a counted ability from an ignored one.
    // ChampionHealBonus, for one, gives 0 when the champion has no missing health.
    ASSERT_NE(blood, 0);
    ASSERT_NE(heal, 0);
    const auto attach = [&](const std::string& from) {
        auto ability = std::make_shared<AbilityInstance>();
        ability->ownerName = from;
        battle.board.card("aF1").AddAttachedAbility(ability);
    };
    // Attachments pile up on the same ally, so the expected values depend on this order: 0, then
    // blood, then blood - heal.
    EXPECT_EQ(battle.ai.CalculateBuryScore(ally), 0);
    attach("Mustering Grounds");
    EXPECT_EQ(battle.ai.CalculateBuryScore(ally), blood);
    attach("Scavenge");
    EXPECT_EQ(battle.ai.CalculateBuryScore(ally), blood - heal);
    attach("Someone Else");
    EXPECT_EQ(battle.ai.CalculateBuryScore(ally), blood - heal);
}

}  // namespace
}  // namespace qm
