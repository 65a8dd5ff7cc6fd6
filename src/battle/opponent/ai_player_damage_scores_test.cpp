// Damage, healing, mana and card scores on small boards: side "a" is the computer's, side "b"
// the enemy; board models are made by hand and their fields set where a case needs them.
#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "battle/opponent/ai_fixture.h"
#include "battle/opponent/ai_score_boards.h"
#include "battle/rules/state/fighting_cards.h"
#include "battle/rules/state/game_user.h"
#include "engine/log_capture.h"

namespace qm {
namespace {

using fixture::AIBattle;

// Health, shield and toughness are written to the AI's model, and protection to the champion's
// card, which is where DamageChampionScore reads each of them.
struct ChampionCase {
    const char* name;
    bool enemy;
    int health;
    int shield;
    int damage;
    // True for an effect that takes health directly, past shield and protection.
    bool loseHealth;
    bool protect;
    bool tough;
    int expected;
};

TEST(DamageChampionScore, RisesAsTheChampionNearsDeath) {
    // The champion's maximum health is 30.
    const ChampionCase cases[] = {
        {"damage equal to the health kills", true, 10, 0, 10, false, false, false, 100000},
        {"more than the health kills", true, 10, 0, 14, false, false, false, 100000},
        // (1.5 - 3 / 30) x 96, truncated.
        {"the shield keeps it alive", true, 10, 5, 12, false, false, false, 134},
        {"lost health ignores the shield", true, 10, 5, 12, true, false, false, 100000},
        {"a protected enemy champion", true, 10, 0, 5, false, true, false, 0},
        // (1.5 - 5 / 30) x 40.
        {"protection does not stop lost health", true, 10, 0, 5, true, true, false, 53},
        {"a tough enemy takes half: 1 becomes 0", true, 20, 0, 1, false, false, true, 0},
        {"half of nothing kills a champion on 0", true, 0, 0, 1, false, false, true, 100000},
        // 2 damage: (1.5 - 18 / 30) x 16.
        {"a tough enemy takes half", true, 20, 0, 5, false, false, true, 14},
        // Its own champion's toughness and protection are not counted: (1.5 - 15 / 30) x 40.
        {"the own tough champion", false, 20, 0, 5, false, false, true, 40},
        {"the own protected champion", false, 20, 0, 5, false, true, false, 40},
        {"no damage", true, 10, 0, 0, false, false, false, 0},
    };
    for (const ChampionCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new battle per row keeps the protection or toughness of one case out of the next.
        AIBattle battle(Json::object());
        const char* slot = c.enemy ? "bF0" : "aF0";
        GameUser* side = c.enemy ? battle.board.b : battle.board.a;
        AIAttacker& champion = battle.model(slot);
        champion.scratchHealth = c.health;
        champion.scratchShield = c.shield;
        champion.tough = c.tough;
        side->champion()->maxHealth = 30;
        side->champion()->protect = c.protect;
        EXPECT_EQ(battle.ai.DamageChampionScore(side, c.damage, c.loseHealth), c.expected);
    }
}

// With 20 health and 40 shield against a maximum of 30, the score is negative while more than 45
// points remain. That makes 2 damage negative and 30 damage positive on the same champion.
TEST(DamageChampionScore, ANegativeScoreIsReportedAndKept) {
    AIBattle battle(Json::object());
    AIAttacker& champion = battle.model("bF0");
    champion.scratchHealth = 20;
    champion.scratchShield = 40;
    battle.board.b->champion()->maxHealth = 30;
    // The capture has to exist before the call, since it is meant to record what that call logs.
    engine::LogCapture log;
    // (1.5 - 58 / 30) x 16.
    EXPECT_EQ(battle.ai.DamageChampionScore(battle.board.b, 2, false), -6);
    EXPECT_TRUE(log.contains("Assertion failed!"));
    EXPECT_TRUE(log.contains("[769:DamageChampionScore]"));

    // A second capture starts empty, so the message of the first call does not count against this
    // one.
    engine::LogCapture quiet;
    // (1.5 - 30 / 30) x 240: no complaint.
    EXPECT_EQ(battle.ai.DamageChampionScore(battle.board.b, 30, false), 120);
    EXPECT_EQ(quiet.size(), 0u);
}

// The enemy champion on 30 of 30, an ally worth 40 on 5 health in slot 1 and a protected one
// in slot 2.
struct EnemySide {
    // The battle is declared first because members are initialised in declaration order and the
    // references below are taken from it.
    AIBattle battle{
        Json{{"b", {{"field", {{"1", {{"card", "ally_imp"}}}, {"2", {{"card", "ally_imp"}}}}}}}}};
    // Kept as a reference while more models are made, so this board relies on earlier models
    // staying where they are when later ones are added.
    AIAttacker& champion = battle.model("bF0");
    AIAttacker& open = battle.model("bF1");
    AIAttacker& shielded = battle.model("bF2");

    EnemySide() {
        battle.board.b->champion()->maxHealth = 30;
        champion.scratchHealth = 30;
        for (AIAttacker* a : {&open, &shielded}) {
            // A utility of 40 over 5 health makes each point of damage worth 8, so the ally scores
            // of 3 damage come out as the whole number 24.
            a->valueUtility = 40;
            a->scratchHealth = 5;
        }
        shielded.protect = true;
    }
};

TEST(DamageEnemies, SumsTheSameDamageOverASide) {
    // 3 damage: the champion (1.5 - 27 / 30) x 24 = 14, an ally 40 x 3 / 5 = 24.
    const AllyFilter alliesOnly = [](const AIAttacker& a) { return !a.isChampion; };
    // The rows switch one condition at a time. Comparing 14 + 24 with 14 + 24 + 24 shows whether
    // the protected ally was hit, and a missing 14 shows that the champion was left out.
    struct Case {
        const char* name;
        int damage;
        bool includeChampion;
        bool loseHealth;
        bool championProtected;
        bool filtered;
        int expected;
    } const cases[] = {
        {"the protected ally is spared", 3, true, false, false, false, 14 + 24},
        {"lost health reaches everyone", 3, true, true, false, false, 14 + 24 + 24},
        {"without the champion", 3, false, false, false, false, 24},
        {"a filter that refuses the champion", 3, true, false, false, true, 24},
        {"a protected champion", 3, true, false, true, false, 24},
        {"a protected champion losing health", 3, true, true, true, false, 14 + 24 + 24},
        {"no damage", 0, true, true, false, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EnemySide e;
        // Set on the card, because DamageEnemies reads the champion's protection there, while that
        // of the allies comes from their models.
        e.battle.board.b->champion()->protect = c.championProtected;
        EXPECT_EQ(e.battle.ai.DamageEnemies(c.damage, c.includeChampion, c.loseHealth,
                                            c.filtered ? alliesOnly : AllyFilter{}, nullptr),
                  c.expected);
    }

    // The computer's own side when it is named: its champion alone, (1.5 - 27 / 30) x 24.
    EnemySide e;
    // Side a has no allies on this board, so its champion is the one thing that can score.
    e.battle.board.a->champion()->maxHealth = 30;
    e.battle.model("aF0").scratchHealth = 30;
    EXPECT_EQ(e.battle.ai.DamageEnemies(3, true, false, nullptr, e.battle.board.a), 14);
}

// The champion gets a large value and the attacker flag as well, so including it by mistake would
// show: the total would be 112 instead of 7 + 5, and there would be two attackers instead of one.
TEST(SideQueries, TotalValueAndUsefulAttackers) {
    EnemySide e;
    e.open.valueCurrent = 7;
    e.shielded.valueCurrent = 5;
    e.champion.valueCurrent = 100;  // not an ally
    e.shielded.usefulAttacker = true;
    e.champion.usefulAttacker = true;
    EXPECT_EQ(e.battle.ai.totalValue(e.battle.board.b), 12);
    const SlotList attackers = e.battle.ai.UsefulAttackers(e.battle.board.b);
    ASSERT_EQ(attackers.size(), 1u);
    EXPECT_EQ(attackers[0], e.battle.board.slot("bF2"));
    // Side a has no allies, and a side without allies totals 0.
    EXPECT_EQ(e.battle.ai.totalValue(e.battle.board.a), 0);
}

// The enemy champion on 30 of 30; with `ally`, an ally worth 40 on 5 health in slot 1; with
// `shielded`, a protected ally in slot 2.
struct BoltBoard {
    AIBattle battle;

    // Static, because it is called to build the battle before any member of the board exists.
    static Json spec(bool ally, bool shielded) {
        Json field = Json::object();
        // The health of 5 is needed twice: on the card for the bonus when several bolts can kill,
        // and on the model, set in the constructor, for the damage score.
        if (ally)
            field["1"] = {{"card", "ally_imp"}, {"set", {{"healthCurrent", 5}}}};
        if (shielded)
            field["2"] = {{"card", "ally_imp"}};
        return {{"b", {{"field", field}}}};
    }

    BoltBoard(bool ally, bool shielded) : battle(spec(ally, shielded)) {
        battle.board.b->champion()->maxHealth = 30;
        // Thirty is more than the 6 damage of all bolts together, so the champion does not earn
        // its own bonus for a possible kill.
        battle.board.b->champion()->healthCurrent = 30;
        AIAttacker& champion = battle.model("bF0");
        champion.scratchHealth = 30;
        // RandomBoltsScore gives nothing for a unit that is not marked useful, so each modelled
        // unit here sets the flag.
        champion.useful = true;
        if (ally) {
            AIAttacker& a = battle.model("bF1");
            a.useful = true;
            a.valueUtility = 40;
            a.scratchHealth = 5;
        }
        if (shielded) {
            AIAttacker& other = battle.model("bF2");
            other.useful = true;
            // Protected but useful, so protection is the one reason why this ally earns nothing.
            other.protect = true;
        }
    }
};

TEST(RandomBoltsScore, SpreadsTheBoltsOverTheEnemyUnits) {
    // The champion alone takes every bolt: 6 damage, (1.5 - 24 / 30) x 48.
    BoltBoard alone(false, false);
    // 0.7 x 48 is 33.6, and the fraction is dropped.
    EXPECT_EQ(alone.battle.ai.RandomBoltsScore(2, 3), 33);

    // Champion: (1.5 - 27 / 30) x 24 = 14. Ally: 40 x 3 / 5 = 24, and 10 as one bolt of 3 does
    // not kill its 5 health while two can. Twice the sum over the two units, halved.
    BoltBoard withAlly(true, false);
    EXPECT_EQ(withAlly.battle.ai.RandomBoltsScore(2, 3), 2 * (14 + 24 + 10) / 2);

    // A protected ally earns nothing but still takes its share of the bolts.
    BoltBoard withShieldedAlly(true, true);
    // The sum stays at 48 while the divisor rises from 2 to 3, so the score falls from 48 to 32.
    EXPECT_EQ(withShieldedAlly.battle.ai.RandomBoltsScore(2, 3), 2 * (14 + 24 + 10) / 3);

    // No model is made on this board, so not even the champion counts as a unit and the function
    // returns before dividing by their number.
    AIBattle empty(Json::object());
    EXPECT_EQ(empty.ai.RandomBoltsScore(2, 3), 0);
}

// A heal of 2 that is used whole gives (1.3 - 0.6) x 2 x 8 = 11.2, cut to 11, for either side. On
// 9 of 10 health a heal of 10 wastes 9 points; the 27 taken off outweigh the bonus, and the score
// stops at 0.
TEST(ChampionHealBonus, ValuesTheHealthItRestores) {
    struct Case {
        const char* name;
        bool us;
        int health;
        int heal;
        int expected;
    } const cases[] = {
        // Maximum 10: (1.3 - 0.6) x 4 x 8 = 22, and 6 points wasted cost 18.
        {"more heal than missing health", true, 6, 10, 22 - 18},
        {"a heal that is used whole", true, 6, 2, 11},
        {"the enemy's champion", false, 6, 2, 11},
        {"a champion at full health", true, 10, 3, 0},
        {"waste beyond the bonus", true, 9, 10, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AIBattle battle(Json::object());
        GameUser* side = c.us ? battle.board.a : battle.board.b;
        side->champion()->maxHealth = 10;
        side->champion()->healthCurrent = c.health;
        EXPECT_EQ(battle.ai.ChampionHealBonus(c.heal, c.us), c.expected);
    }
}

// Sets the cost on the card in play, the value that GainManaScore compares with the champion's
// mana.
Json impCosting(int cost) {
    return {{"card", "ally_imp"}, {"set", {{"manaCost", cost}}}};
}

// The rows walk through the parts of the score: nothing for an empty hand, the 30 of an enabler,
// the value of the ally itself, and the bonus for free slots.
TEST(GainManaScore, CountsTheAlliesTheManaMakesPlayable) {
    struct Case {
        const char* name;
        int handCards;
        int cost;
        int mana;
        int gain;
        // With no free slot the ally's own value and the slot bonus fall away, but the 30 for the
        // enabler stays.
        bool fullField;
        int expected;
    } const cases[] = {
        {"an empty hand", 0, 3, 1, 3, false, 0},
        // The gain alone pays the ally (an enabler, 30); it is worth 2 x 3 - 1, and with 6 empty
        // slots 2 x 6 + 15 more.
        {"an ally the gain makes playable", 1, 3, 1, 3, false, 30 + 5 + 27},
        {"no room for the ally", 1, 3, 1, 3, true, 30},
        // No enabler: 2 x 3 - 2 - (4 - 3).
        {"an ally the gain completes", 1, 3, 2, 2, false, 3 + 27},
        {"an ally already affordable", 1, 2, 2, 2, false, 0},
        {"no mana", 1, 3, 1, 0, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AIBattle battle(fixture::handBoard("a", c.handCards, impCosting(c.cost), c.mana,
                                           c.fullField, "ally_ogre"));
        EXPECT_EQ(battle.ai.GainManaScore(c.gain), c.expected);
    }
}

TEST(GainManaScore, ASorceryCountsWhenItHasATarget) {
    // Each call builds its own board, so narrowing the bolt's targets in one call does not reach
    // the other.
    const auto score = [](bool target) {
        AIBattle battle(
            Json{{"a",
                  {{"hand", {{"0", {{"card", "spell_bolt"}, {"set", {{"manaCost", 3}}}}}}},
                   {"champion", {{"set", {{"manaCurrent", 1}}}}}}}});
        if (!target)  // the bolt strikes enemy allies only, and the enemy has none
            battle.board.slot("aH0")->card->card->abilities.front()->target->objects = {
                AffiliationObject::ALLY};
        return battle.ai.GainManaScore(3);
    };
    // The enabler's 30, the bolt's 2 x 3 - 1, and 10 for a playable sorcery.
    EXPECT_EQ(score(true), 30 + 5 + 10);
    // Without a target the spell loses its own value and the bonus of 10. The 30 stays, as it
    // depends on cost and mana alone.
    EXPECT_EQ(score(false), 30);
}

// The first board has mana but no hand, so the score is 0 and the result must carry no target. The
// second has one card that a gain of 3 makes playable.
TEST(GainManaForBlood, AimsAtTheOwnChampion) {
    AIBattle useless(Json{{"a", {{"champion", {{"set", {{"manaCurrent", 1}}}}}}}});
    const AIResult none = useless.ai.GainManaForBlood(3);
    EXPECT_EQ(none.score, 0);
    EXPECT_FALSE(none.hasTarget());

    AIBattle battle(Json{{"a",
                          {{"hand", fixture::handSlots(1, impCosting(3))},
                           {"champion", {{"set", {{"manaCurrent", 1}}}}}}}});
    const AIResult result = battle.ai.GainManaForBlood(3);
    EXPECT_EQ(result.score, battle.ai.GainManaScore(3));
    // Without this check, two scores of 0 would satisfy the comparison above.
    EXPECT_GT(result.score, 0);
    EXPECT_EQ(result.targetSlot, battle.board.slot("aF0"));
}

// The rows assume a hand of eight, so seven cards leave one free slot. The division is by whole
// numbers: 9 / 2 counts as 4 and 7 / 2 as 3, which makes the row of two gains 13 + 4 = 17.
TEST(GainCardScore, FillsTheFreeHandSlots) {
    struct Case {
        const char* name;
        bool us;
        int handCards;
        int gains;
        // Mana cost of the card being played, passed through as manaCostOfRune; 0 stands for no
        // played card in these rows.
        int cost;
        int expected;
    } const cases[] = {
        {"one free slot, nothing played", true, 7, 1, 0, 9 / 2},
        {"the enemy keeps its last slot", false, 7, 1, 0, 0},
        // Two slots free: the first gain 3 x 2 + 7, the second fills the last: 9 / 2.
        {"two gains into two slots", true, 6, 2, 0, 13 + 4},
        // The played card frees its slot: 1 slot, (9 - 2) / 2, none left, an ally in hand.
        {"a played card's place", true, 8, 1, 2, 7 / 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AIBattle battle(fixture::handBoard(c.us ? "a" : "b", c.handCards, impCosting(1), 9, false));
        EXPECT_EQ(battle.ai.GainCardScore(c.us, c.gains, c.cost), c.expected);
    }
}

// The same card lies on the field and in the hand, so the search has to tell the two by identity
// and not by name. The champion is on the field too but gives -1, as does an ally that is looked
// for on the wrong side.
TEST(GetSlotOfCard, FindsTheAllyOnTheField) {
    AIBattle battle(Json{
        {"a",
         {{"field", {{"3", {{"card", "ally_imp"}}}}}, {"hand", {{"0", {{"card", "ally_imp"}}}}}}}});
    GameUser* a = battle.board.a;
    EXPECT_EQ(battle.ai.GetSlotOfCard(a, *battle.board.slot("aF3")->card), 3);
    EXPECT_EQ(battle.ai.GetSlotOfCard(a, *battle.board.slot("aH0")->card), -1);
    EXPECT_EQ(battle.ai.GetSlotOfCard(a, *a->champion()), -1);
    EXPECT_EQ(battle.ai.GetSlotOfCard(battle.board.b, *battle.board.slot("aF3")->card), -1);
}

// The result follows slot order with the champion first, and empty slots leave no gaps in it.
TEST(GetUnits, ChampionAndAlliesThatPassTheFilter) {
    AIBattle battle(
        Json{{"b", {{"field", {{"2", {{"card", "ally_imp"}}}, {"4", {{"card", "ally_ogre"}}}}}}}});
    // GetUnits returns just cards that have a model, so the champion and both allies are given
    // one. Only slot 2 is marked useful, which lets the second query tell it from the others.
    battle.model("bF0");
    battle.model("bF2").useful = true;
    battle.model("bF4");
    const SlotList all = battle.ai.GetUnits(battle.board.b, nullptr);
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0], battle.board.slot("bF0"));
    EXPECT_EQ(all[1], battle.board.slot("bF2"));
    EXPECT_EQ(all[2], battle.board.slot("bF4"));
    const SlotList useful =
        battle.ai.GetUnits(battle.board.b, [](const AIAttacker& m) { return m.useful; });
    ASSERT_EQ(useful.size(), 1u);
    EXPECT_EQ(useful[0], battle.board.slot("bF2"));
}

}  // namespace
}  // namespace qm
