/*
 * Plays lane duels on small boards and checks the half-turn returned and the health, damage and
 * stun left on the models. Duel builds a board, takes one model per side and resets both; a case
 * then changes models, cards or definitions and calls start. Values set on a model last until the
 * next reset, so they must come after it. The unchanged pair ends at turn 4, the yardstick for
 * many cases. Damage and passing rules are also tested on bare models without a board.
 */
#include <gtest/gtest.h>

#include "battle/opponent/ai_attacker.h"
#include "battle/opponent/ai_model_fixture.h"

namespace qm {
namespace {

// Side a's Imp (2 strength, 5 health) in lane 1 against side b's Ogre (4 strength, 8 health),
// both reset for a duel; cases change the models after the reset.
struct Duel {
    // Must stand before a and b: members are initialised in declaration order, and both are built
    // from it.
    fixture::ModelBoard m;
    AIAttacker a, b;

    explicit Duel(const char* spec = R"({"a": {"field": {"1": {"set": {"strengthRate": 1}}}},
                                         "b": {"field": {"1": {"card": "ally_ogre",
                                                               "set": {"strengthRate": 1}}}}})")
        : m(Json::parse(spec)), a(m.model("aF1")), b(m.model("bF1")) {
        a.ResetForBattle();
        b.ResetForBattle();
    }
    // Plays on the models as they stand, without a reset, so a second call on the same Duel starts
    // from what the first left.
    std::int32_t start(bool placeNewMinion = true, const CardSlot* secondary = nullptr) {
        return AIAttacker::StartFight(a, b, placeNewMinion, secondary);
    }
};

TEST(LaneFight, ResetTakesTheCardsState) {
    Duel d;
    // Changed on the card, not the model; ResetForBattle carries it into fightShield.
    d.m.card("aF1")->absorbCurrent = 2;
    d.a.stealth = d.a.frozenPermanently = true;
    d.a.initialDamagePerTurn = 7;
    d.a.fightDamageToChampion = d.a.overkill = 3;
    d.a.ResetForBattle();
    EXPECT_EQ((std::vector<std::int32_t>{d.a.fightPower, d.a.fightHealth, d.a.fightShield,
                                         d.a.attacksPerTurn, d.a.damagePerTurn,
                                         d.a.fightDamageToChampion, d.a.overkill}),
              (std::vector<std::int32_t>{2, 5, 2, 1, 7, 0, 0}));
    EXPECT_TRUE(d.a.fightStunned);
    EXPECT_TRUE(d.a.fightStealth);
}

TEST(LaneFight, TakeDamageThroughShields) {
    struct Case {
        std::int32_t shield, damage;
        bool tough;
        std::int32_t shieldAfter, healthAfter;
    };
    // From 10 health, a shield of 3 breaks under 5 and the full 5 comes off, or 2 when tough. A
    // shield of 5 takes 5 whole and ends at 0. The last two rows show that zero and negative
    // damage change nothing.
    const Case cases[] = {
        {3, 5, false, 0, 5}, {3, 5, true, 0, 8}, {7, 5, false, 2, 10}, {5, 5, false, 0, 10},
        {0, 5, false, 0, 5}, {0, 5, true, 0, 8}, {0, 0, false, 0, 10}, {2, -3, false, 2, 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.shield << " shield, " << c.damage << " damage");
        AIAttacker m;
        m.fightHealth = 10;
        m.fightShield = c.shield;
        m.tough = c.tough;
        m.TakeDamage(c.damage);
        EXPECT_EQ(m.fightShield, c.shieldAfter);
        EXPECT_EQ(m.fightHealth, c.healthAfter);
    }
}

TEST(LaneFight, ChampionDamageIsDoubledWhenDangerousAndHalvedWhenLethal) {
    struct Case {
        bool dangerous, lethal;
        std::int32_t expected;
    };
    for (const Case c : {Case{false, false, 5}, Case{true, false, 10}, Case{false, true, 2},
                         Case{true, true, 5}}) {
        AIAttacker m;
        // Starting at 1 shows that the damage is added to the total, not assigned.
        m.fightDamageToChampion = 1;
        m.dangerous = c.dangerous;
        m.lethal = c.lethal;
        m.DamageChampion(5);
        EXPECT_EQ(m.fightDamageToChampion, 1 + c.expected);
    }
}

TEST(LaneFight, PassingInTheFirstHalfTurns) {
    AIAttacker flier, stealthy, plain, vast;
    flier.flight = true;
    stealthy.fightStealth = true;
    vast.vast = true;
    EXPECT_TRUE(flier.GetsPassedInFight(plain, 7));
    EXPECT_FALSE(flier.GetsPassedInFight(vast, 1));
    EXPECT_TRUE(stealthy.GetsPassedInFight(plain, 2));
    EXPECT_FALSE(stealthy.GetsPassedInFight(plain, 3));
    // A plain attacker also goes past a stealthy defender, but on turn 1 alone.
    EXPECT_TRUE(plain.GetsPassedInFight(stealthy, 1));
    EXPECT_FALSE(plain.GetsPassedInFight(stealthy, 2));

    plain.SetCanIHitInFight(flier, 1);
    EXPECT_TRUE(plain.canIHit);
    EXPECT_FALSE(plain.canIHitChampion);
    flier.SetCanIHitInFight(plain, 1);
    EXPECT_FALSE(flier.canIHit);
    EXPECT_TRUE(flier.canIHitChampion);
    AIAttacker wall;
    // Permanent protection stops the blow without sending it on to the champion. Pierce overrides
    // it, but can't help a defenseless attacker, which is ruled out first.
    wall.protectPermanently = true;
    plain.SetCanIHitInFight(wall, 3);
    EXPECT_FALSE(plain.canIHit);
    plain.pierce = true;
    plain.SetCanIHitInFight(wall, 3);
    EXPECT_TRUE(plain.canIHit);
    plain.fightDefenseless = true;
    plain.SetCanIHitInFight(wall, 3);
    EXPECT_FALSE(plain.canIHit);
}

TEST(LaneFight, NoOneCanHit) {
    Duel d;
    // With no stealth to wear off either, StartFight returns 50 without playing a half-turn, hence
    // the untouched health.
    d.a.fightDefenseless = d.b.fightDefenseless = true;
    EXPECT_EQ(d.start(), 50);
    EXPECT_EQ(d.a.fightHealth, 5);
    EXPECT_EQ(d.b.fightHealth, 8);
    EXPECT_FALSE(d.a.canIHit || d.b.canIHit || d.a.canIHitChampion || d.b.canIHitChampion);
}

TEST(LaneFight, HittingWithoutHurtingRunsToTheLimit) {
    Duel d;
    d.a.attacker = d.b.attacker = false;  // no strength
    // Both may hit but do no damage. Turn 50 is still within the limit, so one more half-turn runs
    // and 51 comes back.
    EXPECT_EQ(d.start(), 51);
    EXPECT_EQ(d.a.fightHealth, 5);
    EXPECT_EQ(d.b.fightHealth, 8);
}

TEST(LaneFight, BlowsUntilOneFalls) {
    // Imp hits 2 at turns 1 and 3, Ogre 4 at turn 2 and kills at turn 4, 3 too many.
    Duel d;
    EXPECT_EQ(d.start(), 4);
    // The Ogre goes 8, 6, 4 and the Imp 5, 1, -3; the excess of 3 is recorded on the killer.
    EXPECT_EQ(d.b.fightHealth, 4);
    EXPECT_EQ(d.a.fightHealth, -3);
    EXPECT_EQ(d.b.overkill, 3);
    EXPECT_EQ(d.a.overkill, 0);
}

TEST(LaneFight, ExcessOfAKillTramplesOrIsWasted) {
    struct Case {
        bool trample, dangerous, lethal;
        std::int32_t overkill, championDamage;
    };
    // A blow of 4 on 1 health leaves an excess of 3. Without trample it becomes overkill, halved
    // to 1 when lethal. With trample it goes to the champion: 3, or 6 when dangerous, or 6 / 2 = 3
    // when lethal as well.
    const Case cases[] = {
        {false, false, false, 3, 0}, {false, false, true, 1, 0}, {true, false, false, 0, 3},
        {true, true, false, 0, 6},   {true, true, true, 0, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.trample << c.dangerous << c.lethal);
        Duel d;
        d.b.fightHealth = 1;
        d.a.fightPower = 4;
        d.a.strengthCurrent = 4;
        d.a.trample = c.trample;
        d.a.dangerous = c.dangerous;
        d.a.lethal = c.lethal;
        EXPECT_EQ(d.start(), 1);
        EXPECT_EQ(d.a.overkill, c.overkill);
        EXPECT_EQ(d.a.fightDamageToChampion, c.championDamage);
    }
}

TEST(LaneFight, FatalBlowsKillWhenTheyGetThroughTheShield) {
    Duel d;
    d.a.fatal = true;
    d.b.fightHealth = 50;
    EXPECT_EQ(d.start(), 1);
    EXPECT_EQ(d.b.fightHealth, 0);

    Duel shielded;
    shielded.a.fatal = true;
    shielded.b.fightShield = 2;  // takes the first blow whole, breaks on the second
    shielded.b.fightHealth = 50;
    // Keeps the Imp alive through turn 2, so that it gets its second blow at turn 3.
    shielded.b.attacker = false;
    EXPECT_EQ(shielded.start(), 3);
    EXPECT_EQ(shielded.b.fightHealth, 0);
}

TEST(LaneFight, BaneKillsCardsOfItsKind) {
    for (const bool dragon : {false, true}) {
        Duel d;
        d.a.bane = "dragon";
        // The match ignores case and takes part of the text: "dragon" fits "Fire Dragon" and kills
        // at turn 1, while a Giant gets the ordinary four half-turns.
        d.m.card("bF1")->specification = dragon ? "Fire Dragon" : "Giant";
        EXPECT_EQ(d.start(), dragon ? 1 : 4);
    }
}

TEST(LaneFight, FrozenForNowLetsTheDefenderStrikeFirst) {
    Duel d;
    d.a.frozen = true;
    // More than the Imp's 5 health, so the Ogre's first blow, counted as turn 2, ends the duel
    // before the Imp has struck.
    d.b.fightPower = d.b.strengthCurrent = 6;
    EXPECT_EQ(d.start(), 2);
    EXPECT_EQ(d.a.fightHealth, -1);
    EXPECT_EQ(d.b.fightHealth, 8);

    // Frozen for good still opens, and cannot hit.
    Duel stone;
    // Turn 1 is played without a blow, then the Ogre kills at turn 2. The count equals the one
    // above, though here the Imp's side opened.
    stone.a.frozen = stone.a.frozenPermanently = true;
    stone.b.fightPower = stone.b.strengthCurrent = 6;
    EXPECT_EQ(stone.start(), 2);
    EXPECT_EQ(stone.b.fightHealth, 8);
}

TEST(LaneFight, EntryEffectsTakeTheOpponentOut) {
    struct Case {
        const char* name;
        std::function<void(Duel&)> setup;
    };
    const Case cases[] = {
        {"Set", [](Duel&) {}},
        {"Umbral Slasher", [](Duel& d) { d.b.veil = true; }},
        {"Trophy Hunter", [](Duel& d) { d.m.card("bF1")->manaCost = 7; }},
        {"Hercules", [](Duel& d) { d.m.card("bF1")->specification = "Legend"; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Duel d;
        d.m.definition("aF1").name = c.name;
        c.setup(d);
        EXPECT_EQ(d.start(), 0);
        EXPECT_EQ(d.b.fightHealth, 0);
        EXPECT_FALSE(d.b.canIHit);

        Duel already;
        already.m.definition("aF1").name = c.name;
        c.setup(already);
        // With placeNewMinion false the card isn't entering, so the same set-up gives the ordinary
        // duel.
        EXPECT_EQ(already.start(false), 4);
    }
    Duel ordinary;
    ordinary.m.definition("aF1").name = "Trophy Hunter";
    // The effect needs a cost above 6, so 6 itself is the edge that stays.
    ordinary.m.card("bF1")->manaCost = 6;
    EXPECT_EQ(ordinary.start(), 4);

    Duel slayer;
    slayer.m.definition("aF1").name = "Dragon Slayer";
    // The first target is the Imp's own slot, which doesn't hold the Ogre's card. The second call
    // reuses the fought-out models and still returns 0, because entry effects are tested before
    // health.
    EXPECT_EQ(slayer.start(true, slayer.m.board.slot("aF1").get()), 4);
    EXPECT_EQ(slayer.start(true, slayer.m.board.slot("bF1").get()), 0);
}

TEST(LaneFight, StrikeDamageOnEntry) {
    Duel d;
    d.a.strikeDamage = 8;
    EXPECT_EQ(d.start(), 0);
    EXPECT_EQ(d.b.fightHealth, 0);

    Duel dragon;
    dragon.m.definition("aF1").name = "Inferno Dragon";
    dragon.a.strikeDamage = 8;
    // This card's strike damage applies to dragons alone, so the Ogre enters the duel with all 8
    // health.
    EXPECT_EQ(dragon.start(), 4);
}

TEST(LaneFight, StunOnTheOpeningBlow) {
    Duel d;
    d.a.stun = true;
    EXPECT_EQ(d.start(), 0);
    EXPECT_EQ(d.b.fightHealth, 0);

    // A side that stuns every turn spoils it; then the stun only marks the other as stunned.
    Duel rally;
    rally.a.stun = true;
    // Either side's stunRally rules out the instant removal. The Imp's blow stuns the Ogre at turn
    // 1, and startOfTurn stuns the Imp at turn 2.
    rally.b.stunRally = true;
    EXPECT_EQ(rally.start(), 2);  // both stunned after turn 2
    EXPECT_TRUE(rally.a.fightStunned && rally.b.fightStunned);
}

TEST(LaneFight, AFlierHitsTheChampionUntilItFalls) {
    Duel d;
    d.b.vast = false;
    d.a.flight = true;
    // Passing blows use damagePerTurn, not fightPower: 2 at turn 1 and 2 at turn 3 make 4 before
    // the Ogre kills the Imp at turn 4.
    d.a.damagePerTurn = 2;
    EXPECT_EQ(d.start(), 4);
    EXPECT_EQ(d.a.fightDamageToChampion, 4);
    EXPECT_EQ(d.b.fightHealth, 8);

    // A champion's barrier only stops the first pass.
    Duel barrier;
    barrier.m.board.b->champion()->protect = true;
    barrier.b.vast = false;
    barrier.a.flight = true;
    barrier.a.damagePerTurn = 2;
    EXPECT_EQ(barrier.start(), 4);
    EXPECT_EQ(barrier.a.fightDamageToChampion, 2);

    Duel blocked;  // the Ogre is vast
    blocked.a.flight = true;
    EXPECT_EQ(blocked.start(), 4);
    EXPECT_EQ(blocked.a.fightDamageToChampion, 0);
}

TEST(LaneFight, PetrifiedEggHatchesThenGrows) {
    // The Imp cannot hurt the egg; with dispel the duel ends after the egg's first turn.
    struct Case {
        const char* label;
        std::int32_t power, health;
        bool dispel;
        std::int32_t health2, power2, damagePerTurn2;
    };
    // Hatching sets health to 3 whatever it was. damagePerTurn is twice the new power: 4 after
    // hatching, 8 once 2 has grown to 4. The dying egg goes from 1 health to 0 and returns before
    // its power or damagePerTurn changes.
    const Case cases[] = {
        {"hatches", 0, 8, true, 3, 2, 4},
        {"grows", 2, 2, true, 1, 4, 8},
        {"dies growing", 2, 1, false, 0, 2, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        Duel d;
        d.m.definition("bF1").name = "Petrified Egg";
        d.b.fightPower = c.power;
        d.b.fightHealth = c.health;
        d.b.attacker = d.a.attacker = false;
        d.b.attacksPerTurn = 0;
        d.b.damagePerTurn = 0;
        d.a.dispel = c.dispel;
        EXPECT_EQ(d.start(), 2);
        EXPECT_EQ(d.b.fightHealth, c.health2);
        EXPECT_EQ(d.b.fightPower, c.power2);
        EXPECT_EQ(d.b.damagePerTurn, c.damagePerTurn2);
        EXPECT_EQ(d.b.attacksPerTurn, c.power == 0 ? 1 : 0);
    }
}

TEST(LaneFight, BloodAbilitiesSetTheSuffering) {
    struct Case {
        const char *aSide, *bSide;
        std::int32_t aSuffers, bSuffers;
    };
    // The rows fix the order of precedence: Decay outranks Mass Healing even from the other side.
    // Fire Cyclone hurts both sides whoever has it, and "Armor Up!" counts for side a alone.
    const Case cases[] = {
        {"", "Fire Cyclone", 2, 2},
        {"Decay", "", 0, 1},
        {"", "Decay", 1, 0},
        {"Mass Healing", "Decay", 1, 0},
        {"Mass Healing", "", -10000, 0},
        {"", "Mass Healing", 0, -10000},
        {"Armor Up!", "", -1, 0},
        {"", "Armor Up!", 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.aSide << "/" << c.bSide);
        Duel d;
        if (*c.aSide)
            d.m.grantBloodAbility("a", c.aSide);
        if (*c.bSide)
            d.m.grantBloodAbility("b", c.bSide);
        // Ends the duel before a half-turn is played, so suffering is read just as StartFight set
        // it. The 9s below are stale values that must be overwritten.
        d.a.fightDefenseless = d.b.fightDefenseless = true;
        d.a.suffering = d.b.suffering = 9;
        EXPECT_EQ(d.start(), 50);
        EXPECT_EQ(d.a.suffering, c.aSuffers);
        EXPECT_EQ(d.b.suffering, c.bSuffers);
    }
}

TEST(LaneFight, DecayWearsTheDefenderDown) {
    // A 5-health Ogre takes 2 at turn 1, 1 from Decay at turn 2 and falls to the Imp's blow at
    // turn 3 instead of killing the Imp at turn 4.
    Duel d;
    d.m.grantBloodAbility("a", "Decay");
    d.b.fightHealth = 5;
    EXPECT_EQ(d.start(), 3);
    EXPECT_EQ(d.b.fightHealth, 0);

    // Without Decay the Ogre goes 5, 3, 1 and lives past turn 3 to kill at turn 4.
    Duel without;
    without.b.fightHealth = 5;
    EXPECT_EQ(without.start(), 4);
}

TEST(LaneFight, HealingAndPoisonOverTheTurns) {
    // Mass Healing brings the hurt Imp back to its maximum at its second turn; the harmless
    // Ogre falls to the fourth blow, at turn 7.
    Duel healed;
    healed.m.grantBloodAbility("a", "Mass Healing");
    // Hurts the model alone; the ceiling of 5 comes from the card, so the heal of 10000 stops
    // there.
    healed.a.fightHealth = 1;
    healed.b.attacker = false;
    EXPECT_EQ(healed.start(), 7);
    EXPECT_EQ(healed.a.fightHealth, 5);

    // A blow of a "Puff Adder" poisons for 1 at each later turn of the victim: 8 - 2 at turn 1,
    // - 1 at the Ogre's turn.
    Duel poisoned;
    poisoned.m.definition("aF1").name = "Puff Adder";
    poisoned.b.attacker = false;
    poisoned.a.dispel = true;  // ends at the Ogre's first turn
    EXPECT_EQ(poisoned.start(), 2);
    EXPECT_EQ(poisoned.b.suffering, 1);
    EXPECT_EQ(poisoned.b.fightHealth, 5);
}

TEST(LaneFight, DesperateChargeSuffersAllButOne) {
    Duel d;
    // setSuffering compares ownerName, so the ability's own name and template play no part in the
    // match.
    d.m.give("aF1", {{"name", "Charge"}, {"templateName", "SPEED"}, {"executionTime", "CREATE"}},
             "bF1")
        ->ownerName = "Desperate Charge";
    d.a.fightDefenseless = d.b.fightDefenseless = true;
    d.start();
    EXPECT_EQ(d.a.suffering, 4);
}

TEST(LaneFight, ACorruptedAttackerTurnsOnItsOwnChampionInTheFirstTurns) {
    // A flier passing the lane: at turn 1 it hits its own champion (credited to the Ogre), from
    // turn 3 the enemy's; the Ogre kills it at turn 4. A "Loyal" card is never diverted.
    for (const bool loyal : {false, true}) {
        SCOPED_TRACE(loyal);
        Duel d;
        d.m.card("aF1")->specification = loyal ? "Loyal" : "";
        // The flier has to pass the lane here, since a diverted card that could hit the Ogre would
        // simply lose its blow.
        d.b.vast = false;
        d.a.flight = d.a.corruptedActive = true;
        d.a.damagePerTurn = 2;
        EXPECT_EQ(d.start(), 4);
        // Turn 1 adds 2 to the Ogre's total and turn 3 adds 2 to the Imp's; a loyal card gets
        // both, 4.
        EXPECT_EQ(d.b.fightDamageToChampion, loyal ? 0 : 2);
        EXPECT_EQ(d.a.fightDamageToChampion, loyal ? 4 : 2);
    }
}

TEST(LaneFight, NemainDivertsTheFirstAnswer) {
    Duel d;
    d.m.definition("aF1").name = "Nemain";
    // The Ogre strikes at turns 4 and 6 instead of 2 and 4, which gives the Imp a third blow: 8 -
    // 2 - 2 - 2 = 2.
    EXPECT_EQ(d.start(), 6);  // the Ogre's turn-2 blow is lost
    EXPECT_EQ(d.b.fightHealth, 2);
}

}  // namespace
}  // namespace qm
