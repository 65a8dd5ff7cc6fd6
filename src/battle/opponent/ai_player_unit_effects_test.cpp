// Unit effect scores on small boards: side "a" is the computer's, side "b" the enemy; board
// models are made by hand and their fields set where a case needs them.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "battle/opponent/ai_fixture.h"
#include "battle/opponent/ai_score_boards.h"
#include "battle/rules/state/castable_cards.h"
#include "battle/rules/state/fighting_cards.h"
#include "battle/rules/state/game_user.h"
#include "core/content/record_json.h"

namespace qm {
namespace {

using fixture::AIBattle;

// Builds a pile or a void of `n` equal cards, since the draw scores look at how many there are; 0
// gives an empty list.
Json cards(int n, const std::string& card = "ally_imp") {
    Json list = Json::array();
    for (int i = 0; i < n; ++i)
        list.push_back({{"card", card}});
    return list;
}

// One row for GainPowerScore. Rows are filled by position, and a row with two neighbouring flags
// swapped still compiles, so check new rows against the order of the fields.
struct PowerCase {
    const char* name;
    int strength;
    int health;
    int shield;
    int change;
    // Switches the attack part off, which leaves the plain worth of the strength.
    bool frozen;
    bool speed;
    // Also picks the target: the enemy champion when set, otherwise the ally in the same lane.
    bool reachesChampion;
    bool dangerous;
    bool lethal;
    // The health the target is expected to end on, which decides between the bonus of 20, that of
    // 8 and none.
    int targetScratchHealth;
    bool doomed;
    int expected;
};

// The two rows with both flags pin the order of the factors. Toward the champion 2 points go to 4
// and then 6. In the lane 1 point is cut from 1.5 back to 1 and then doubled to 2; doubling first
// would give 3 and a different score.
TEST(GainPowerScore, ScalesByDurabilityAndAttack) {
    // With 5 health and no shield a point of strength is worth 2 x 5 / 3 + 10 = 13.
    const PowerCase cases[] = {
        {"a loss beyond the strength stops at zero", 2, 5, 0, -3, true, false, false, false, false,
         5, false, 2 * 13 + 10},
        {"part of the strength lost", 3, 5, 0, -1, true, false, false, false, false, 5, false, 13},
        {"gain from zero strength", 0, 5, 0, 2, true, false, false, false, false, 5, false,
         2 * 13 + 10},
        {"shield adds durability", 1, 4, 2, 1, true, false, false, false, false, 5, false,
         2 * 6 / 3 + 10},
        {"fast attacker finishing a target on 1", 2, 5, 0, 1, false, true, false, false, false, 1,
         false, 2 * 13 + 20},
        {"dangerous then lethal toward the champion", 2, 5, 0, 2, false, false, true, true, true,
         20, false, 6 * 13 + 8},
        {"dangerous then lethal in an ally lane", 2, 5, 0, 1, false, false, false, true, true, 5,
         false, 2 * 13 + 8},
        {"attacking loss against a target left on 0", 3, 5, 0, -1, false, false, false, false,
         false, 0, false, 13 + 20},
        {"attacking loss against a living target", 3, 5, 0, -1, false, false, false, false, false,
         4, false, 13 + 8},
        {"no change", 2, 5, 0, 0, false, false, false, false, false, 5, false, 0},
        {"a doomed unit gains nothing", 2, 5, 0, 1, false, false, false, false, false, 5, true, 0},
    };
    for (const PowerCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new board for each row, so no flag or scratch value carries over from the row before.
        AIBattle battle(Json{{"a",
                              {{"field",
                                {{"1",
                                  {{"card", "ally_imp"},
                                   {"set",
                                    {{"strengthCurrent", c.strength},
                                     {"healthCurrent", c.health},
                                     {"absorbCurrent", c.shield}}}}}}}}},
                             {"b", {{"field", {{"1", {{"card", "ally_imp"}}}}}}}});
        // Names read as side, zone and slot: "aF1" is side a's field slot 1, slot 0 of the field
        // is the champion, and "aH0" is the first hand slot.
        AIAttacker& a = battle.model("aF1");
        AIAttacker& target = battle.model(c.reachesChampion ? "bF0" : "bF1");
        // The target is held as a plain pointer, so it has to be a model of the same battle.
        a.target = &target;
        // Scratch health is set apart from the card's health, as the formula reads the card while
        // the model says whether the unit is expected to live.
        a.scratchHealth = c.health;
        a.frozen = c.frozen;
        a.speed = c.speed;
        a.reachesChampion = c.reachesChampion;
        a.dangerous = c.dangerous;
        a.lethal = c.lethal;
        a.doomed = c.doomed;
        target.scratchHealth = c.targetScratchHealth;
        EXPECT_EQ(battle.ai.GainPowerScore(a, c.change), c.expected);
    }
}

TEST(GainPowerScore, AChampionBuffBeforeAStrengthBasedCard) {
    // Both calls use the same board and differ only in the name of the hand card, so the gap
    // between them is the bonus alone.
    const auto score = [](const std::string& handCardName) {
        // The hand card costs 1 and the champion has 3 mana, so it can still be paid for after the
        // buff.
        AIBattle battle(Json{
            {"a",
             {{"hand", {{"0", {{"card", "spell_bolt"}, {"set", {{"manaCost", 1}}}}}}},
              {"champion",
               {{"set", {{"manaCurrent", 3}, {"strengthCurrent", 2}, {"healthCurrent", 30}}}}}}}});
        battle.board.slot("aH0")->card->card->name = handCardName;
        AIAttacker& champion = battle.model("aF0");
        // Frozen, the champion gets no attack factors, and the score stays at one point's plain
        // worth.
        champion.frozen = true;
        champion.scratchHealth = 30;
        return battle.ai.GainPowerScore(champion, 1);
    };
    // A point of the champion's strength: 2 x 30 / 3 + 10.
    EXPECT_EQ(score("Bolt"), 30);
    // Only this name counts as a strength-based follow-up here, which adds the 100.
    EXPECT_EQ(score("Decimate"), 30 + 100);
}

// The rows lie on both sides of the border at 0: ending on 1 is saved, ending on 0 is still dead.
// A health point is worth 7.
TEST(GainHealthScore, ValuesSavingAndKilling) {
    struct Case {
        const char* name;
        // Expected health before the change; 0 or less means the unit is already going to die.
        int scratchHealth;
        int change;
        bool useful;
        bool invulnerable;
        int expected;
    } const cases[] = {
        {"a heal that saves the unit", -1, 2, true, false, 7 * 2 + 20},
        {"a heal too small to save it", -2, 2, true, false, 0},
        {"a heal of a living unit", 3, 2, true, false, 14},
        {"a loss that kills", 3, -3, true, false, -21 - 20},
        {"a loss it survives", 3, -2, true, false, -14},
        {"a useless unit", 3, 2, false, false, 0},
        {"an invulnerable unit", 3, 2, true, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AIBattle battle(Json{{"b", {{"field", {{"2", {{"card", "ally_imp"}}}}}}}});
        AIAttacker& a = battle.model("bF2");
        a.scratchHealth = c.scratchHealth;
        a.useful = c.useful;
        a.invulnerable = c.invulnerable;
        // The card is passed rather than the model, because the method looks the model up by the
        // card's pointer.
        EXPECT_EQ(battle.ai.GainHealthScore(a.cardInstance, c.change), c.expected);
    }
}

// The rows cover the inside of the table, the step over its end (7 to 9 is 3 + 2), levels wholly
// above it, and losses larger than the blood at hand, which stop at 0.
TEST(GainLoseBloodScore, SumsTheWorthOfEachPoint) {
    struct Case {
        int blood;
        int change;
        // Turns the sign: the enemy's gain of 2 from 0 is -34, and its loss of 2 from 3 is +28.
        bool friendly;
        int expected;
    } const cases[] = {
        {0, 2, true, 18 + 16}, {1, -2, true, -18},      {10, 1, true, 2}, {7, 2, true, 3 + 2},
        {0, 2, false, -34},    {3, -2, false, 12 + 16}, {0, -1, true, 0}, {5, 0, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.blood) + " " + std::to_string(c.change));
        const char* side = c.friendly ? "a" : "b";
        // Blood is set only on the side being scored, so reading the other champion's blood would
        // show up as a wrong sum.
        AIBattle battle(Json{{side, {{"champion", {{"set", {{"skillCurrent", c.blood}}}}}}}});
        EXPECT_EQ(battle.ai.GainLoseBloodScore(c.change, c.friendly), c.expected);
    }
}

// One row for DrawCardScore without the void.
struct DrawCase {
    const char* name;
    bool us;
    // Counts the played card as well when `cost` is above 0.
    int handCards;
    const char* handCard;
    // Mana before the cost is paid: 6 with a cost of 2 leaves 4, and filling the last slot is then
    // worth 4 / 2.
    int mana;
    int draws;
    // 0 means that no card is played, so neither the freed slot nor the closing bonus applies.
    int cost;
    // Leaves no empty field slot, which turns the closing bonus for a full hand into 6.
    bool fullField;
    int expected;
};

// The hand has 8 slots, so 7 cards leave one and 8 cards leave none until the played card goes. No
// void rule is set here, which keeps the pile out of these sums.
TEST(DrawCardScore, ValuesTheHandSlotsTheDrawsFill) {
    const DrawCase cases[] = {
        {"the only draw fills the last slot", true, 7, "ally_imp", 9, 1, 0, false, 9 / 2},
        // 7 free slots, 1 card: (3 x 7 + 7 + 4 x 2) + (3 x 6 + 7 + 4 x 1).
        {"two draws into a small hand", true, 1, "ally_imp", 4, 2, 0, false, 36 + 29},
        // The enemy keeps one slot for its own draw: (3 x 6 + 7 + 8) + (3 x 5 + 7 + 4).
        {"the enemy's draws", false, 1, "ally_imp", 4, 2, 0, false, 33 + 26},
        // The card played leaves the hand: 7 slots, 1 card, 2 mana left; a slot remains.
        {"a played card with room to spare", true, 2, "ally_imp", 5, 1, 3, false,
         3 * 7 + 7 + 2 * 2 + 4},
        {"a full hand holding an ally", true, 8, "ally_imp", 6, 1, 2, false, 4 / 2},
        {"a full hand without an ally", true, 8, "spell_bolt", 6, 1, 2, false, 4 / 2 + 4},
        {"a full hand and a full field", true, 8, "ally_imp", 6, 1, 2, true, 4 / 2 + 6},
    };
    for (const DrawCase& c : cases) {
        SCOPED_TRACE(c.name);
        AIBattle battle(fixture::handBoard(c.us ? "a" : "b", c.handCards, {{"card", c.handCard}},
                                           c.mana, c.fullField));
        EXPECT_EQ(battle.ai.DrawCardScore(c.us, c.draws, c.cost, false, 0), c.expected);
    }
}

TEST(DrawCardScore, DrawsFromTheVoidCostHealthAndCanLose) {
    const auto voidBattle = [](const Json& spec) {
        // Kept on the heap so that the lambda can finish the setup and hand the battle over
        // without moving it.
        auto battle = std::make_unique<AIBattle>(spec);
        // The void part of the score runs only with this setting, so it has to be in place before
        // the first call.
        battle->board.battle->config = std::make_shared<BattleConfig>(fromJson<BattleConfig>(
            Json{{"idString", "cfg"}, {"_drawBehaviour", {{"drawFromVoid", true}}}}));
        return battle;
    };
    // Two cards in all: two draws take the last one, which already counts as losing.
    const Json nearlyEmpty = {{"pile", cards(1)}, {"void", cards(1)}};
    {
        auto battle = voidBattle({{"a", nearlyEmpty}, {"b", nearlyEmpty}});
        // The enemy running out of cards is a win for the computer, so the sign is opposite to the
        // next line.
        EXPECT_EQ(battle->ai.DrawCardScore(false, 2, 0, false, 0), 100000);
        EXPECT_EQ(battle->ai.DrawCardScore(true, 2, 0, false, 0), -100000);
        // Drawing straight from the void does not look at the pile.
        EXPECT_GT(battle->ai.DrawCardScore(true, 2, 0, true, 0), 0);
    }
    {
        // One card in the pile, two draws: the void draw deals voidDraws + 1 = 3 damage to a
        // champion on 30 of 30: (1.5 - 27 / 30) x 24 = 14; the two draws into an empty hand
        // with no mana are worth (3 x 8 + 7) + (3 x 7 + 7).
        auto battle = voidBattle({{"a", {{"pile", cards(1)}, {"void", cards(3)}}}});
        // With 3 cards in the void and 1 in the pile, the two draws do not run the side out of
        // cards, so the damage is scored instead of the loss.
        battle->board.a->voidDraws = 2;
        AIAttacker& champion = battle->model("aF0");
        champion.scratchHealth = 30;
        battle->board.a->champion()->maxHealth = 30;
        // No mana takes away the terms that depend on it and leaves only the worth of the slots.
        battle->board.a->champion()->manaCurrent = 0;
        EXPECT_EQ(battle->ai.DrawCardScore(true, 2, 0, false, 0), 31 + 28 - 14);
    }
}

TEST(DrawCardScore, WarnsWhenThePileRunsLow) {
    // One draw into an empty hand without mana is worth 3 x 8 + 7; a pile left below 0.3 of a
    // deck of 24 costs 10.
    for (const auto& [pile, expected] : {std::pair{10, 31}, std::pair{5, 31 - 10}}) {
        SCOPED_TRACE(pile);
        // The void is empty, but the pile outlasts the one draw, so neither a loss nor void damage
        // comes in.
        AIBattle battle(
            Json{{"a", {{"pile", cards(pile)}, {"champion", {{"set", {{"manaCurrent", 0}}}}}}}});
        // Without this setting the ratio is not looked at, and both piles would score 31.
        battle.board.battle->config = std::make_shared<BattleConfig>(fromJson<BattleConfig>(
            Json{{"idString", "cfg"}, {"_drawBehaviour", {{"drawFromVoid", true}}}}));
        EXPECT_EQ(battle.ai.DrawCardScore(true, 1, 0, false, 0), expected);
    }
}

// The same unit is hit in different ways, so each row shows one rule: what stops the damage, what
// counts for the kill and what counts for the share.
TEST(DamageMinionScore, ProportionalUnlessItKills) {
    struct Case {
        const char* name;
        // -1 is the smite marker, which stands for the unit's own strength of 3.
        int damage;
        // Set, it bypasses protection, toughness and shield. The row with a shield of 3 still
        // divides by 4, not by 7.
        bool loseHealth;
        int shield;
        bool protect;
        // Halves 5 damage to 2 for the kill test. That does not kill on 4 health, and the share is
        // then taken from the full 5: 40 x 5 / 4 = 50.
        bool tough;
        bool doomed;
        int wantsToBeDamaged;
        // Raises the maximum above the current health; the wish to be damaged counts only at full
        // health.
        bool damaged;
        int expected;
    } const cases[] = {
        // The unit is worth 40 and is expected on 4 health.
        {"a kill is worth the whole unit", 4, false, 0, false, false, false, 0, false, 40},
        {"a partial hit", 2, false, 0, false, false, false, 0, false, 40 * 2 / 4},
        {"the shield soaks the hit", 4, false, 4, false, false, false, 0, false, 40 * 4 / 8},
        {"protected against ordinary damage", 2, false, 0, true, false, false, 0, false, 0},
        {"lost health ignores protection and shield", 2, true, 3, true, false, false, 0, false,
         40 * 2 / 4},
        {"tough halves the kill test only", 5, false, 0, false, true, false, 0, false, 40 * 5 / 4},
        {"a smite hits for the strength", -1, false, 0, false, false, false, 0, false, 40 * 3 / 4},
        {"a unit that likes damage at full health", 2, false, 0, false, false, false, 2, false,
         20 - 2 * 10},
        {"a unit that likes damage when hurt", 2, false, 0, false, false, false, 2, true, 20},
        {"a doomed unit is worth nothing", 4, false, 0, false, false, true, 0, false, 0},
        {"no damage", 0, false, 0, false, false, false, 0, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AIBattle battle(Json{{"b",
                              {{"field",
                                {{"1",
                                  {{"card", "ally_imp"},
                                   {"set", {{"strengthCurrent", 3}, {"healthCurrent", 5}}}}}}}}}});
        AIAttacker& a = battle.model("bF1");
        a.valueUtility = 40;
        // Set to 4 while the card has 5 health, so a share divided by the card's health instead of
        // the expected one would fail.
        a.scratchHealth = 4;
        a.scratchShield = c.shield;
        a.protect = c.protect;
        a.tough = c.tough;
        a.doomed = c.doomed;
        a.wantsToBeDamaged = c.wantsToBeDamaged;
        // 5 equals the card's current health, so the unit is unhurt; 6 makes it hurt.
        a.cardInstance->maxHealth = c.damaged ? 6 : 5;
        EXPECT_EQ(battle.ai.DamageMinionScore(a, c.damage, c.loseHealth), c.expected);
    }
}

// The stunned unit belongs to the enemy and aims at the computer's side. A point of damage is
// worth 8 against the champion and 7 against an ally.
TEST(ScoreStunOneTurn, ValuesTheBlowItPrevents) {
    struct Case {
        const char* name;
        const char* target;  // none, an ally or the champion of side a
        bool usefulAttacker;
        int scratchHealth;
        int wantsToHit;
        bool protectPermanently;
        // 0 means that the blow kills the target, which adds 10 to what the stun is worth.
        int targetScratchHealth;
        int expected;
    } const cases[] = {
        {"a blow at the champion", "aF0", true, 3, 1, false, 20, 3 * 8 + 5},
        {"a blow at an ally", "aF1", true, 3, 0, false, 2, 3 * 7},
        {"a blow that would kill an ally", "aF1", true, 3, 0, false, 0, 3 * 7 + 10},
        {"no target", nullptr, true, 3, 2, true, 0, 2 * 5 + 15},
        {"not attacking", "aF1", false, 3, 0, false, 2, 0},
        {"expected to die anyway", "aF1", true, 0, 0, false, 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AIBattle battle(Json{{"a", {{"field", {{"1", {{"card", "ally_imp"}}}}}}},
                             {"b", {{"field", {{"1", {{"card", "ally_imp"}}}}}}}});
        AIAttacker& a = battle.model("bF1");
        // A null name leaves the target unset, and then only the wish to hit and the permanent
        // protection count: 10 + 15.
        if (c.target) {
            AIAttacker& target = battle.model(c.target);
            // The 10 for a target that would die also asks for the target to be useful; without
            // this line that row would give 21.
            target.useful = true;
            target.scratchHealth = c.targetScratchHealth;
            a.target = &target;
        }
        a.usefulAttacker = c.usefulAttacker;
        a.scratchHealth = c.scratchHealth;
        // At least 1 is needed in each row, even without a target, because a unit that deals
        // nothing scores 0 before the extras are looked at.
        a.damagesTarget = 3;
        a.wantsToHit = c.wantsToHit;
        a.protectPermanently = c.protectPermanently;
        EXPECT_EQ(battle.ai.ScoreStunOneTurn(a), c.expected);
    }
}

// An enemy ogre in `slot` that attacks this turn, with a target in the computer's slot 1.
struct CorruptBoard {
    // Declared first, because members are built in this order and the references below are taken
    // from it. A copy of the board would still refer to the models of the first one.
    AIBattle battle;
    AIAttacker& ogre;
    AIAttacker& target;

    // The ogre is the default since the imp is "Loyal" and cannot be turned.
    explicit CorruptBoard(int slot = 1, const std::string& card = "ally_ogre")
        : battle(Json{{"a", {{"field", {{"1", {{"card", "ally_ogre"}}}}}}},
                      {"b", {{"field", {{std::to_string(slot), {{"card", card}}}}}}}}),
          ogre(battle.model("bF" + std::to_string(slot))),
          target(battle.model("aF1")) {
        // These values pass the checks at the top of CorruptScore, so a test can break one at a
        // time. The ogre gets no target here; cases that need one set it themselves.
        ogre.usefulAttacker = true;
        ogre.damagesTarget = 4;
        ogre.scratchHealth = 8;
        ogre.valueUtility = 33;
        target.valueUtility = 40;
        target.scratchHealth = 2;
    }
};

TEST(CorruptScore, RefusesUnitsThatCannotBeTurned) {
    // Each change is made on a new board, so a 0 comes from that change alone.
    const auto score = [](auto&& change) {
        CorruptBoard b;
        change(b.ogre);
        return b.battle.ai.CorruptScore(b.ogre, false);
    };
    EXPECT_EQ(score([](AIAttacker& a) { a.corrupted = true; }), 0);
    EXPECT_EQ(score([](AIAttacker& a) { a.usefulAttacker = false; }), 0);
    EXPECT_EQ(score([](AIAttacker& a) { a.damagesTarget = 0; }), 0);
    EXPECT_EQ(score([](AIAttacker& a) { a.doomed = true; }), 0);
    EXPECT_EQ(score([](AIAttacker& a) { a.scratchHealth = 0; }), 0);
    // Only the card differs from the default board, so here `ogre` refers to an imp.
    CorruptBoard loyal(1, "ally_imp");  // the imp is "Loyal"
    EXPECT_EQ(loyal.battle.ai.CorruptScore(loyal.ogre, false), 0);
}

// The blow of the turned unit depends on parts outside this test, so the expectations compare two
// scores and let the common part cancel out.
TEST(CorruptScore, SlotPermanenceAndTheTurnedBlow) {
    CorruptBoard left(1);
    CorruptBoard right(5);
    // 4 x index - 8: -4 for slot 1, +12 for slot 5; everything else is alike.
    EXPECT_EQ(right.battle.ai.CorruptScore(right.ogre, false) -
                  left.battle.ai.CorruptScore(left.ogre, false),
              16);
    // Permanent control adds the ogre's utility, 33.
    EXPECT_EQ(left.battle.ai.CorruptScore(left.ogre, true) -
                  left.battle.ai.CorruptScore(left.ogre, false),
              33);

    struct Case {
        const char* name;
        int targetScratchHealth;
        int wantsToBeDamaged;
        int expected;  // beyond the score without a target
    } const cases[] = {
        // The ogre has 8 health at most: 4 / 8 x 40 x 0.8.
        {"a blow kept from a living ally", 2, 0, 16},
        {"a blow the ally wanted", 2, 1, 16 - 10},
        // Already expected to die, the ally is worth nothing to save.
        {"an ally dead anyway", -1, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CorruptBoard without;
        // The score without a target; subtracting it leaves only what the target part adds.
        const std::int32_t base = without.battle.ai.CorruptScore(without.ogre, false);
        CorruptBoard b;
        b.ogre.target = &b.target;
        b.target.scratchHealth = c.targetScratchHealth;
        b.target.wantsToBeDamaged = c.wantsToBeDamaged;
        EXPECT_EQ(b.battle.ai.CorruptScore(b.ogre, false) - base, c.expected);
    }

    // Turned from the computer's champion, the blow counts as the enemy champion's heal: 4
    // points on 20 of 30 health, (1.3 - 2 / 3) x 32.
    CorruptBoard champion;
    champion.battle.board.b->champion()->maxHealth = 30;
    champion.battle.board.b->champion()->healthCurrent = 20;
    const std::int32_t base = champion.battle.ai.CorruptScore(champion.ogre, false);
    champion.ogre.target = &champion.battle.model("aF0");
    EXPECT_EQ(champion.battle.ai.CorruptScore(champion.ogre, false) - base, 20);
}

// The steps work on one model and build on each other, so their order matters: rebirth stays set
// through the last three expectations.
TEST(ValueOfDestroyingMinion, WorthOfTheUnitAndItsRebirth) {
    AIBattle battle(Json{{"b", {{"field", {{"1", {{"card", "ally_ogre"}}}}}}}});
    AIAttacker& a = battle.model("bF1");
    a.valueUtility = 37;
    a.scratchHealth = 3;
    EXPECT_EQ(battle.ai.ValueOfDestroyingMinion(a, false, false), 37);
    a.rebirth = true;
    // Replacing a unit that is reborn adds 30; with the last flag set, as in the next check, that
    // part is left out.
    EXPECT_EQ(battle.ai.ValueOfDestroyingMinion(a, true, false), 37 + 30);
    EXPECT_EQ(battle.ai.ValueOfDestroyingMinion(a, true, true), 37);
    a.scratchHealth = 0;  // dies this turn anyway
    // Expected on 0 health, the unit does not live to the next turn, so its utility is not
    // counted.
    EXPECT_EQ(battle.ai.ValueOfDestroyingMinion(a, false, false), 0);
    a.scratchHealth = 3;
    // Invulnerability is checked before the rest, so not even the 30 for the rebirth is left.
    a.invulnerable = true;
    EXPECT_EQ(battle.ai.ValueOfDestroyingMinion(a, true, false), 0);
}

// The enemy's ally X in slot 1 and its corrupted ally Y in slot 2, facing the computer's ally Z.
struct CorruptedPair {
    // Built before the references that follow, which are bound to its models.
    AIBattle battle{Json{{"a", {{"field", {{"2", {{"card", "ally_ogre"}}}}}}},
                         {"b",
                          {{"field",
                            {{"1", {{"card", "ally_ogre"}}},
                             {"2", {{"card", "ally_ogre"}, {"set", {{"corrupted", true}}}}}}}}}}};
    AIAttacker& x = battle.model("bF1");
    AIAttacker& y = battle.model("bF2");
    AIAttacker& z = battle.model("aF2");
    AIAttacker& champion = battle.model("aF0");

    CorruptedPair() {
        x.valueUtility = 30;
        x.scratchHealth = 5;
        // The corrupted state is kept twice and both are needed: ValueOfDestroyingMinion reads
        // this flag of the model, while RemoveCorruptScore asks the card, which the board sets as
        // corrupted.
        y.corruptedActive = true;
        y.attacker = true;
        y.strengthCurrent = 4;
        y.scratchHealth = 5;
        // Set by hand, as the freed blow goes first to the unit named here.
        y.opposingMinion = z.cardInstance;
        z.valueUtility = 20;
        z.scratchHealth = 10;
        // 30 of 30, so that a blow of 4 leaves the 26 / 30 used in the champion case.
        champion.scratchHealth = 30;
        battle.board.a->champion()->maxHealth = 30;
    }
};

TEST(RemoveCorruptScore, ValuesTheBlowTheFreedAllyStrikes) {
    {
        // Y's turned blow at X is not counted while X's own worth is being valued; freed, it
        // hits Z for 4 of 10: 20 x 4 / 10.
        CorruptedPair p;
        // X's worth asks what freeing Y is worth, and that asks again for X's worth. The inner
        // request adds 0, so only the 8 for the blow at Z is taken off.
        EXPECT_EQ(p.battle.ai.ValueOfDestroyingMinion(p.x, false, false), 30 - 8);
        // A unit that is reborn does not leave Y alone, so nothing is subtracted.
        p.x.rebirth = true;
        EXPECT_EQ(p.battle.ai.ValueOfDestroyingMinion(p.x, false, false), 30);
    }
    {
        // Against an evading Z and no blocker the blow goes to the computer's champion:
        // (1.5 - 26 / 30) x 32. Y's turned blow would hit X: 30 x 4 / 5.
        CorruptedPair p;
        // Evading, Z lets the blow pass and the search goes on to a blocker and then to the
        // champion.
        p.z.evade = true;
        // Asked for directly, X's worth is not yet being computed, so the blow at X counts in
        // full: 24 + 20 = 44.
        EXPECT_EQ(p.battle.ai.RemoveCorruptScore(p.y), 30 * 4 / 5 + 20);
    }
    {
        CorruptedPair p;
        // A frozen unit strikes nobody, corrupted or freed, so there is nothing to subtract from X
        // either.
        p.y.frozen = true;
        EXPECT_EQ(p.battle.ai.RemoveCorruptScore(p.y), 0);
        EXPECT_EQ(p.battle.ai.ValueOfDestroyingMinion(p.x, false, false), 30);
    }
    {
        CorruptedPair p;
        // Only the card is changed; the flag of the model stays set, which shows that the card
        // decides here.
        p.y.cardInstance->corrupted = false;
        EXPECT_EQ(p.battle.ai.RemoveCorruptScore(p.y), 0);
    }
}

TEST(ScorePathOfPeaceAndWar, OverTheEnemyAllies) {
    AIBattle battle(Json{{"b", {{"field", {{"1", {{"card", "ally_imp"}}}}}}}});
    AIAttacker& imp = battle.model("bF1");  // 2 strength, 5 health: 13 a point of strength
    // Keeps the attack bonuses out, although a target is set below.
    imp.frozen = true;
    imp.useful = true;
    imp.scratchHealth = 5;
    imp.valueUtility = 40;
    imp.target = &battle.model("aF0");
    // Peace: one strength less, 4 health more. War: 1 health lost, 4 strength more.
    EXPECT_EQ(battle.ai.ScorePathOfPeace(), 13 + 4 * 7);
    // 8 for the lost health and 52 for the four points of strength.
    EXPECT_EQ(battle.ai.ScorePathOfWar(), 40 * 1 / 5 + 4 * 13);
}

// A consuming ally named `name` in the computer's hand and a consumed ally in its slot 2.
struct ConsumeBoard {
    AIBattle battle;
    AllyPtr ally;
    CardSlotPtr slot;

    // `consumedSet` overrides fields of the consumed imp. With a cost of 3 and 5 mana, 2 mana are
    // left once the ally is played.
    ConsumeBoard(const std::string& name, const Json& consumedSet, bool consume = true)
        : battle(Json{{"a",
                       {{"hand", {{"0", {{"card", "ally_ogre"}, {"set", {{"manaCost", 3}}}}}}},
                        {"field", {{"2", {{"card", "ally_imp"}, {"set", consumedSet}}}}},
                        {"champion", {{"set", {{"manaCurrent", 5}, {"skillCurrent", 0}}}}}}}}) {
        ally = std::dynamic_pointer_cast<CardInstanceAlly>(battle.board.slot("aH0")->card);
        // The name picks the branch in ScoreConsume, so one ogre can play the part of each
        // consuming ally.
        ally->card->name = name;
        // The execution time of this ability is what gives the ally its consume effect; without it
        // the score is 0 whatever the name.
        if (consume)
            fixture::makeAbility(battle.board,
                                 {{"name", "Devour"},
                                  {"templateName", "DAMAGE"},
                                  {"executionTime", "CONSUME"},
                                  {"costFrom", 1}},
                                 "aH0");
        slot = battle.board.slot("aF2");
    }
    std::int32_t score() { return battle.ai.ScoreConsume(AIAttacker(), ally, slot); }
};

// No model is made for the consumed imp, so its loss is not subtracted and each number is the
// effect alone. Typhon gives 24 + 28 = 52.
TEST(ScoreConsume, ByTheConsumingAllysName) {
    struct Case {
        const char* name;
        int expected;
    } const cases[] = {
        {"Magnasaurus", 30},       {"Devourer", 23},         {"Great Wyrm", 28},
        {"Typhon", 8 * 3 + 7 * 4}, {"Carrion Creeper", -30},  // the imp is no undead: wasted
        {"Unknown Beast", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ConsumeBoard b(c.name, {{"strengthCurrent", 3}, {"healthCurrent", 4}});
        EXPECT_EQ(b.score(), c.expected);
    }
}

TEST(ScoreConsume, LosesTheConsumedAllyAndHonoursItsWish) {
    ConsumeBoard b("Magnasaurus", {});
    // Asking for the model brings the loss and the wish into the score, unlike in the test above.
    AIAttacker& consumed = b.battle.model("aF2");
    consumed.valueUtility = 12;
    consumed.scratchHealth = 2;
    EXPECT_EQ(b.score(), 30 - 12);
    consumed.wantsToBeConsumed = 1;
    EXPECT_EQ(b.score(), 30 - 12 + 15);

    ConsumeBoard noConsume("Magnasaurus", {}, false);
    EXPECT_EQ(noConsume.score(), 0);
    ConsumeBoard emptySlot("Magnasaurus", {});
    // A slot without a card gives 0 even though the ally can consume.
    emptySlot.slot = emptySlot.battle.board.slot("aF4");
    EXPECT_EQ(emptySlot.score(), 0);
}

// Blood and draw are both scored here, so a change in either table changes the sum of 18 + 41 =
// 59.
TEST(ScoreConsume, CarrionCreeperFeedsOnTheUndead) {
    ConsumeBoard b("Carrion Creeper", {{"specification", "Undead"}});
    b.battle.model("aF2");
    // A blood point from 0 is worth 18. The draw: 8 slots once the creeper leaves the hand, no
    // other card, 2 mana left: 3 x 8 + 7 + 2 x 3, and a slot remains: + 4.
    EXPECT_EQ(b.score(), 18 + 3 * 8 + 7 + 2 * 3 + 4);
}

TEST(ScoreConsume, DragonsThatStrikeOrHeal) {
    {
        // Two enemy allies aiming at the computer's champion: 2 damage takes 16 of the first
        // (40 x 2 / 5) and stuns it (2 x 8), and kills the second (10).
        ConsumeBoard b("Arcthunder Dragon", {});
        // Cards are put into the slots directly, before the models for them are asked for below.
        b.battle.board.b->slots[1]->card =
            CardInstance::BuildCardInstance("e1", *JsonCardsManager::getCard("ally_imp"), false);
        b.battle.board.b->slots[2]->card =
            CardInstance::BuildCardInstance("e2", *JsonCardsManager::getCard("ally_imp"), false);
        AIAttacker& champion = b.battle.model("aF0");
        const int values[] = {40, 10};
        // 2 damage leaves the first ally on 3 and kills the second, so only the first is also
        // worth a stun.
        const int health[] = {5, 2};
        for (int i = 0; i < 2; ++i) {
            AIAttacker& e = b.battle.model("bF" + std::to_string(i + 1));
            e.valueUtility = values[i];
            e.scratchHealth = health[i];
            e.usefulAttacker = true;
            // Aimed at the champion, the prevented blow is worth 2 x 8 = 16.
            e.damagesTarget = 2;
            e.target = &champion;
        }
        EXPECT_EQ(b.score(), 16 + 16 + 10);
    }
    {
        // The champion on 15 of 30: (1.3 - 0.5) x 40; 5 health for the other ally, not for the
        // consumed one.
        ConsumeBoard b("Imperial Archdragon", {});
        b.battle.board.a->slots[3]->card =
            CardInstance::BuildCardInstance("o1", *JsonCardsManager::getCard("ally_imp"), false);
        b.battle.board.a->champion()->maxHealth = 30;
        b.battle.board.a->champion()->healthCurrent = 15;
        // Both allies are set up to be worth healing, so the score would be 35 higher if the
        // consumed one were not left out.
        for (const char* slot : {"aF2", "aF3"}) {
            AIAttacker& a = b.battle.model(slot);
            a.useful = true;
            a.scratchHealth = 3;
        }
        EXPECT_EQ(b.score(), 32 + 5 * 7);
    }
}

TEST(ScoreConsume, MihrWantsABloodAbilityToPayFor) {
    ConsumeBoard b("Mihr, the Divine", {});
    const auto champion = b.battle.board.a->champion();
    champion->maxHealth = 30;
    champion->healthCurrent = 15;
    // The test reads the last piece below, which must not be done on an empty list.
    ASSERT_FALSE(champion->equipmentInstances.empty());
    // Clears the costs the equipment came with, so the first score shows the case without a blood
    // ability.
    for (const EquipmentPtr& e : champion->equipmentInstances)
        e->bloodCost = 0;
    EXPECT_EQ(b.score(), 0);
    // One piece with a cost is enough, and its amount does not enter the score: half of 30, plus
    // 30.
    champion->equipmentInstances.back()->bloodCost = 2;
    EXPECT_EQ(b.score(), 15 + 30);
}

// The sum of 21 is halved to 10 in whole numbers, and the loss of 12 brings the score to -2.
TEST(ScoreConsume, DraqAveragesTwoDamageOverTheOwnUnits) {
    ConsumeBoard b("Draq, the Fireborn", {});
    b.battle.board.a->champion()->maxHealth = 30;
    b.battle.model("aF0").scratchHealth = 30;
    AIAttacker& consumed = b.battle.model("aF2");
    consumed.valueUtility = 12;
    consumed.scratchHealth = 2;
    // The champion: (1.5 - 28 / 30) x 16 = 9; the consumed ally dies: 12, and is lost: -12.
    EXPECT_EQ(b.score(), (9 + 12) / 2 - 12);
}

// No model is made, so no unit adds damage and the consumed imp costs nothing.
TEST(ScoreConsume, DraqWithNoUnitAddsNothing) {
    ConsumeBoard b("Draq, the Fireborn", {});
    EXPECT_EQ(b.score(), 0);
}

}  // namespace
}  // namespace qm
