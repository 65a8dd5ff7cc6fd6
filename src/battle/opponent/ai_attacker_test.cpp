/*
 * Builds AIAttacker models from small boards and pins the numbers and flags that the computer
 * player reads from them. The value, trait and card-name tests share one path: set up a
 * fixture::ModelBoard, change cards or definitions, give abilities, then call model() and check
 * the snapshot it returns. The estimate and query tests skip the board and fill AIAttacker fields
 * by hand, so each row isolates one rule. Changes must come before model(), because a model is
 * built from the board as it stands at that call.
 */
#include "battle/opponent/ai_attacker.h"

#include <gtest/gtest.h>

#include <functional>

#include "battle/opponent/ai_model_fixture.h"
#include "engine/log_capture.h"

namespace qm {
namespace {

// Side a's ally in slot 1 (an Imp: mana 1, 5 health, 2 strength) and side b's Ogre in slot 1.
fixture::ModelBoard lane() {
    return fixture::ModelBoard(Json::parse(
        R"({"a": {"field": {"1": {}}}, "b": {"field": {"1": {"card": "ally_ogre"}}}})"));
}

// Builds the smallest ability the model can classify by name, template and time, aimed at a single
// enemy ally. It carries no costFrom, property or attachable, so tests that need an amount or a
// nested time add those keys to the returned Json before giving it.
Json ability(const std::string& name, const std::string& templateName, const std::string& time) {
    return {
        {"name", name},
        {"templateName", templateName},
        {"executionTime", time},
        {"target", {{"objects", {"ALLY"}}, {"affiliation", "ENEMY"}, {"targetArea", "SINGLE"}}}};
}

// One row of the worth table: setup changes a fresh lane, then both numbers are compared. Several
// rows fit valueCurrent lying midway between the unmodified and the modified worth with the
// fraction dropped: 24 and 12 give 18 when frozen for good, and 24 and 31 give 27 with two foreign
// buffs.
struct ValueCase {
    const char* label;
    std::function<void(fixture::ModelBoard&)> setup;
    std::int32_t value, valueCurrent;
};

TEST(AIAttackerValue, RarityCostHealthAndFreezeSetTheWorth) {
    // Raises the Imp from mana 1 to 3 and fixes its rarity, which gives the worth of 24 that the
    // freeze, health and buff rows start from.
    const auto common3 = [](fixture::ModelBoard& m) {
        m.definition("aF1").rarity = "COMMON";
        m.definition("aF1").mana = 3;
    };
    const auto freeze = [&](bool restorable) {
        // The returned closure copies what it uses, since restorable is a parameter of the outer
        // lambda and is gone by the time the table loop calls setup.
        return [=](fixture::ModelBoard& m) {
            common3(m);
            // The third argument names the source card, here the Ogre on the other side.
            // ableToRestore decides between the two freeze rows: false halves the value to 12,
            // true only lowers it to 19.
            m.give("aF1", ability("Freeze", "FREEZE", "BEGIN_TURN"), "bF1")->ableToRestore =
                restorable;
        };
    };
    // These rows leave the mana at 1, so their numbers compare with each other but not with the 24
    // of the cost 3 rows. From basic to legend the worth climbs 12, 14, 16, 18.
    const auto rarity = [](const char* r) {
        return [=](fixture::ModelBoard& m) { m.definition("aF1").rarity = r; };
    };
    const ValueCase cases[] = {
        {"common cost 3", common3, 24, 24},
        {"frozen for good", freeze(false), 12, 18},
        {"frozen for now", freeze(true), 19, 21},
        {"basic", rarity("BASIC"), 12, 12},
        {"soul", rarity("SOUL_RARITY"), 12, 12},
        {"rare", rarity("RARE"), 14, 14},
        {"epic", rarity("EPIC_RARE"), 16, 16},
        {"dragon hunter", rarity("DRAGON_HUNTER_RARITY"), 16, 16},
        {"legend", rarity("LEGEND_RARE"), 18, 18},
        {"half health",
         [&](fixture::ModelBoard& m) {
             common3(m);
             // Absorb counts along with health: 2 + 1 makes 3 of 5. The value stays 24, while the
             // current value falls to 19, which fits 24 scaled midway between 3/5 and full, 24 *
             // 0.8 = 19.2.
             m.card("aF1")->healthCurrent = 2;
             m.card("aF1")->absorbCurrent = 1;  // 3 of 5
         },
         24, 19},
        {"foreign corruption for good",
         [&](fixture::ModelBoard& m) {
             common3(m);
             // Corruption from the other side nearly wipes out the worth: with the buff ratio of
             // 0.04 checked in the next test, 24 * 0.04 = 0.96, and the expected value is 1.
             m.give("aF1", {{"name", "Corrupt"}, {"templateName", "CORRUPT"}, {"duration", 99}},
                    "bF1");
         },
         1, 12},
        {"two foreign buffs",
         [&](fixture::ModelBoard& m) {
             common3(m);
             m.give("aF1", ability("Might", "GAIN_STRENGTH", "CREATE"), "bF1");
             m.give("aF1", ability("Mend", "HEAL", "CREATE"), "bF1");  // weight 2 each
         },
         31, 27},
        {"invulnerable keeps its worth when hurt",
         [&](fixture::ModelBoard& m) {
             common3(m);
             m.give("aF1", ability("Aegis", "INVULNERABLE", "CREATE"));
             // Health of 1 out of 5 would pull valueCurrent below value on an ordinary ally, as in
             // the half health row. Here both must stay at 120.
             m.card("aF1")->healthCurrent = 1;
         },
         120, 120},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // Each row needs its own board, because setup edits definitions and attaches abilities
        // that would otherwise add up from row to row.
        auto m = lane();
        c.setup(m);
        const AIAttacker model = m.model("aF1");
        EXPECT_EQ(model.value, c.value);
        EXPECT_EQ(model.valueCurrent, c.valueCurrent);
    }
}

// Checks the buff sum behind the corruption row above. A total of -12 is four times a weight of 3,
// negative because the ability harms its carrier; the ratio is compared with a tolerance as it is
// a float.
TEST(AIAttackerValue, ForeignCorruptionCountsFourfold) {
    auto m = lane();
    m.definition("aF1").rarity = "COMMON";
    m.give("aF1", {{"name", "Corrupt"}, {"templateName", "CORRUPT"}, {"duration", 99}}, "bF1");
    const AIAttacker model = m.model("aF1");
    EXPECT_EQ(model.buffed, -12);
    EXPECT_NEAR(model.buffRatio, 0.04f, 1e-5f);
}

// An unrecognised rarity does not stop the model: it reports the name and falls to a value of 1.
// Champions skip the rarity step altogether, so the same bad name gives value 0 and no report.
TEST(AIAttackerValue, UnknownRarityIsLoggedAndChampionsAreNotValued) {
    engine::LogCapture log;
    auto m = lane();
    m.definition("aF1").rarity = "MYTHIC";
    EXPECT_EQ(m.model("aF1").value, 1);
    EXPECT_TRUE(log.contains("AI: Unknown rarity 'MYTHIC'"));

    // Without clearing, the message logged for the ally would still be there and the last
    // expectation would fail.
    log.clear();
    m.card("aF0")->card->rarity = "MYTHIC";
    const AIAttacker champion = m.model("aF0");
    EXPECT_TRUE(champion.isChampion);
    EXPECT_EQ(champion.value, 0);
    EXPECT_FALSE(log.contains("Unknown rarity"));
}

// One row gives a single ability to the Imp, either as its own or put on by the Ogre when foreign
// is set, and check inspects the resulting model. The Imp's 2 strength and 5 health are the base
// for the expected numbers.
struct TraitCase {
    const char* label;
    Json ability;
    bool foreign;
    std::function<void(const AIAttacker&)> check;
};

// Classification draws on different keys: some traits follow the ability's name (Blast, Lethal),
// others its template, its execution time or a mix. Renaming an ability in a row can therefore
// change which rule it exercises.
TEST(AIAttackerTraits, AbilitiesByNameTemplateAndTime) {
    const auto named = [](const char* name) { return ability(name, "DAMAGE", "CREATE"); };
    Json aim = ability("Aim", "DAMAGE", "AFTER_ATTACK");
    aim["target"]["targetArea"] = "LAST_ATTACKED";
    // Aim keeps the full 3, but damagePerTurn gets only half of it, rounded up to 2, on top of
    // strength 2, which makes 4.
    aim["costFrom"] = 3;
    Json bane = ability("Slay", "LOSE_HEALTH", "AFTER_ATTACK");
    // The target condition supplies the bane. The model stores it in lower case, so code comparing
    // against it has to use "dragon", not "Dragon".
    bane["target"]["conditions"] = {{{"specification", {"Dragon"}}, {"condition", "CONTAINS"}}};
    Json burstPower = ability("Burst", "DAMAGE", "DEAD");
    // A burst that scales with the source's strength sets burstPower and leaves burstDamage at 0,
    // so a reader of burstDamage alone would miss it.
    burstPower["property"] = "STRENGTH";
    burstPower["dependsOn"] = "SOURCE";
    Json stun = ability("Daze", "FREEZE", "CREATE");
    // The stun and rally abilities share name, template and execution time. Only the attachable
    // time tells them apart: AFTER_ATTACK gives stun, BEGIN_TURN gives stunRally. The freeze is
    // meant for the target, so the carrier itself must not be marked frozen.
    stun["attachable"] = {{"time", "AFTER_ATTACK"}};
    Json rally = ability("Daze", "FREEZE", "CREATE");
    rally["attachable"] = {{"time", "BEGIN_TURN"}};
    Json suffer = ability("Suffer", "DAMAGE", "BEFORE_ATTACK_PHASE");
    // The same ability counts only when another card put it on: 3 damage gives fade 3, leaves
    // scratchHealth at 5 - 3 = 2 and lowers buffed by 3. As the card's own ability it changes
    // neither fade nor buffed.
    suffer["costFrom"] = 3;

    const TraitCase cases[] = {
        {"blast adds its amount", named("Blast"), false,
         [](const AIAttacker& m) {
             EXPECT_TRUE(m.blast);
             EXPECT_EQ(m.damagePerTurn, 4);
         }},
        {"lethal adds the strength", named("Lethal"), false,
         [](const AIAttacker& m) {
             EXPECT_TRUE(m.lethal);
             EXPECT_EQ(m.damagePerTurn, 4);
             EXPECT_EQ(m.wantsToHitAlly, 1);
         }},
        {"aim adds half its amount, rounded up", aim, false,
         [](const AIAttacker& m) {
             EXPECT_EQ(m.aim, 3);
             EXPECT_EQ(m.damagePerTurn, 4);
             EXPECT_EQ(m.wantsToHit, 0);
         }},
        {"speed doubles the damage", ability("Haste", "SPEED", "CREATE"), false,
         [](const AIAttacker& m) {
             EXPECT_TRUE(m.speed);
             EXPECT_EQ(m.damagePerTurn, 4);
             EXPECT_EQ(m.initialDamagePerTurn, 4);
         }},
        {"speed at turn start is savage", ability("Rage", "SPEED", "BEGIN_TURN"), false,
         [](const AIAttacker& m) {
             // The SPEED template gives savage instead of speed when it runs at turn start, so the
             // two flags exclude each other here. The wish to survive is raised twice, once for
             // the template and once for the time.
             EXPECT_TRUE(m.savage);
             EXPECT_FALSE(m.speed);
             EXPECT_EQ(m.wantsToSurvive, 2);  // template and time
         }},
        {"a blow at attack damage is fatal", ability("Venom", "DAMAGE", "ATTACK_DAMAGE"), false,
         [](const AIAttacker& m) {
             EXPECT_TRUE(m.fatal);
             EXPECT_EQ(m.wantsToHitAlly, 2);
         }},
        {"bane in lower case", bane, false,
         [](const AIAttacker& m) {
             EXPECT_EQ(m.bane, "dragon");
             EXPECT_EQ(m.wantsToHit, 1);
         }},
        {"burst by strength", burstPower, false,
         [](const AIAttacker& m) {
             EXPECT_TRUE(m.burst);
             EXPECT_TRUE(m.burstPower);
             EXPECT_EQ(m.burstDamage, 0);
             EXPECT_EQ(m.wantsToSurvive, -1);
         }},
        {"freeze after attack stuns", stun, false,
         [](const AIAttacker& m) {
             EXPECT_TRUE(m.stun);
             EXPECT_FALSE(m.frozen);
             EXPECT_EQ(m.wantsToHit, 1);
         }},
        {"freeze at turn start stuns each turn", rally, false,
         [](const AIAttacker& m) { EXPECT_TRUE(m.stunRally); }},
        {"suffer put on by another card fades", suffer, true,
         [](const AIAttacker& m) {
             EXPECT_EQ(m.fade, 3);
             EXPECT_EQ(m.scratchHealth, 2);
             EXPECT_EQ(m.buffed, -3);
         }},
        {"own suffer does nothing", suffer, false,
         [](const AIAttacker& m) {
             EXPECT_EQ(m.fade, 0);
             EXPECT_EQ(m.buffed, 0);
         }},
        {"still freezes for good", ability("Stone", "STILL", "CREATE"), false,
         [](const AIAttacker& m) {
             EXPECT_TRUE(m.still);
             EXPECT_TRUE(m.frozenPermanently);
             EXPECT_FALSE(m.attacker);
             EXPECT_FALSE(m.canIAttack);
             EXPECT_EQ(m.damagePerTurn, 0);
         }},
        {"invulnerable", ability("Aegis", "INVULNERABLE", "CREATE"), false,
         [](const AIAttacker& m) {
             EXPECT_TRUE(m.protectPermanently);
             EXPECT_FALSE(m.CanBeTargeted());
             EXPECT_FALSE(m.CanBeDamaged());
         }},
        {"guard", ability("Wall", "ALLY_BLOCKER", "CREATE"), false,
         [](const AIAttacker& m) { EXPECT_TRUE(m.guard); }},
        {"a kill trigger is bloodlust", ability("Feast", "HEAL", "KILL"), false,
         [](const AIAttacker& m) {
             EXPECT_TRUE(m.bloodlust);
             EXPECT_TRUE(m.frenzyHeal);
             EXPECT_EQ(m.wantsToKillAlly, 2);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        auto m = lane();
        m.give("aF1", c.ability, c.foreign ? "bF1" : "");
        c.check(m.model("aF1"));
    }
}

// Corruption needs both the card's corrupted flag and the ability from another card. With both,
// the Ogre cannot attack and its damage per turn drops from 4 to 0.
TEST(AIAttackerTraits, CorruptionByAnotherCardStopsTheAttacks) {
    auto m = lane();
    m.card("bF1")->corrupted = true;
    m.give("bF1", {{"name", "Corrupt"}, {"templateName", "CORRUPT"}, {"duration", 99}}, "aF1");
    const AIAttacker model = m.model("bF1");
    EXPECT_TRUE(model.corrupted);
    EXPECT_TRUE(model.corruptedPermanently);
    EXPECT_TRUE(model.corruptedActive);
    EXPECT_FALSE(model.canIAttack);
    EXPECT_EQ(model.damagePerTurn, 0);
    EXPECT_EQ(model.wantsToSurvive, -1);

    // A card that is not corrupted ignores the ability.
    m.card("bF1")->corrupted = false;
    // The ability is still attached here. Building the model again with only the flag cleared
    // shows that the ability alone does not corrupt.
    EXPECT_FALSE(m.model("bF1").corrupted);
}

// Weakness brings the current strength to 0 and clears attacker. The corruption is still
// recognised as temporary, through restorable, but does not count as active.
TEST(AIAttackerTraits, WeakenedCardsDoNotAttack) {
    auto m = lane();
    m.card("bF1")->weakened = true;
    m.card("bF1")->corrupted = true;
    m.give("bF1", {{"name", "Corrupt"}, {"templateName", "CORRUPT"}, {"restorable", true}}, "aF1");
    const AIAttacker model = m.model("bF1");
    EXPECT_EQ(model.strengthCurrent, 0);
    EXPECT_FALSE(model.attacker);
    EXPECT_FALSE(model.corruptedActive);
    EXPECT_TRUE(model.IsTemporarilyCorrupted());
    EXPECT_EQ(model.damagePerTurn, 0);
}

// Passing false to model() asks about a card as if it were just played from hand. An ally on the
// computer's own side is then frozen for its first turn, while one on the other side is not.
// Serpent Speed lifts this for beasts only; Stampede gives beasts trample but leaves them frozen.
TEST(AIAttackerTraits, AlliesTriedFromHandAreFrozenForTheirFirstTurn) {
    struct Case {
        const char* label;
        const char* specification;
        const char* bloodAbility;
        bool ownSide, frozen, trample;
    };
    const Case cases[] = {
        {"own ally", "Warrior", "", true, true, false},
        {"enemy ally", "Warrior", "", false, false, false},
        {"beast with serpent speed", "Beast", "Serpent Speed", true, false, false},
        {"other with serpent speed", "Warrior", "Serpent Speed", true, true, false},
        {"beast with stampede", "Beast", "Stampede", true, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        auto m = lane();
        const std::string slot = c.ownSide ? "aF1" : "bF1";
        if (*c.bloodAbility)
            m.grantBloodAbility(c.ownSide ? "a" : "b", c.bloodAbility);
        m.card(slot)->specification = c.specification;
        const AIAttacker model = m.model(slot, false);
        EXPECT_TRUE(model.summoningSickness);
        EXPECT_EQ(model.frozen, c.frozen);
        EXPECT_EQ(model.trample, c.trample);
        // A card on the field keeps the card's own state.
        EXPECT_FALSE(m.model(slot, true).frozen);
    }
}

// The Warleader's blitz needs another Warrior beside it. The card is a Warrior itself in both
// rounds, yet with only a Soldier next to it the summoning sickness and the freeze remain.
TEST(AIAttackerTraits, BlitzOfWarleaderNeedsAWarrior) {
    for (const bool withWarrior : {false, true}) {
        SCOPED_TRACE(withWarrior);
        auto m = fixture::ModelBoard(Json::parse(R"({"a": {"field": {"1": {}, "2": {}}}})"));
        m.definition("aF1").name = "Tauric Warleader";
        m.card("aF1")->specification = "Warrior";
        m.card("aF2")->specification = withWarrior ? "Warrior" : "Soldier";
        m.card("aF1")->setSummoningSickness();
        m.give("aF1", ability("Charge", "BLITZ", "CREATE"));
        const AIAttacker model = m.model("aF1");
        EXPECT_EQ(model.summoningSickness, !withWarrior);
        EXPECT_EQ(model.frozen, !withWarrior);
    }
}

// Some rules hang on the card's name, and for some of them it matters whether the card comes from
// hand. All rows use the Ogre with strength 4, hurt to 5 of 8 health; a Griffon from hand counts 4
// + 5 = 9 damage, one already on the field only 4.
TEST(AIAttackerTraits, RulesByCardName) {
    struct Case {
        const char* name;
        Json ability;
        bool fromHand;
        std::function<void(const AIAttacker&)> check;
    };
    // A default Json is null, which the loop tests to leave the card without an extra ability.
    const Json none;
    const Json damaged = ability("Hide", "DAMAGE", "BECOME_DAMAGED");
    const Case cases[] = {
        {"Griffon", none, true, [](const AIAttacker& m) { EXPECT_EQ(m.damagePerTurn, 4 + 5); }},
        {"Griffon", none, false, [](const AIAttacker& m) { EXPECT_EQ(m.damagePerTurn, 4); }},
        {"Nemain", none, false, [](const AIAttacker& m) { EXPECT_EQ(m.wantsToSurvive, -1); }},
        {"Nemain", none, true, [](const AIAttacker& m) { EXPECT_EQ(m.wantsToSurvive, 0); }},
        {"Hissing Basilisk", damaged, false,
         [](const AIAttacker& m) {
             EXPECT_EQ(m.wantsToBeDamaged, 2);
             EXPECT_EQ(m.wantsToBeHit, 1);  // below its maximum health
         }},
        {"Hibernating Behemoth", damaged, false,
         [](const AIAttacker& m) {
             EXPECT_EQ(m.wantsToBeDamaged, 4);
             EXPECT_EQ(m.wantsToBeHit, 4);
         }},
        {"Imp", ability("Offering", "DAMAGE", "CONSUMED"), false,
         [](const AIAttacker& m) { EXPECT_EQ(m.wantsToBeConsumed, 1); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto m = lane();
        m.definition("bF1").name = c.name;
        m.card("bF1")->healthCurrent = 5;  // of 8
        if (!c.ability.is_null())
            m.give("bF1", c.ability);
        // The second argument of model() means "on the field", hence the negation.
        c.check(m.model("bF1", !c.fromHand));
    }
}

// The rows pin the order of the steps. The rate multiplies before the shield comes off once: 3 * 2
// - 1 = 5, where shielding each blow would give 4. The shield comes off before tough halves, so 5
// - 7 = -2 ends as 0. Without tough the negative result is kept, so callers must expect values
// below 0.
TEST(AIAttackerEstimate, OneTurnDamage) {
    struct Case {
        const char* label;
        std::int32_t strength, aim, shield, rate;
        bool champion, tough, dangerousActive, lethalActive, blast, considerShield, considerRate;
        std::int32_t expected;
    };
    // Against a champion dangerous adds the strength again, 3 + 3 = 6, and blast adds nothing.
    // Against an ally lethal adds it, and blast 1 more: 3 + 3 + 1 = 7. The ally row also sets
    // dangerousActive to show that it does not count there.
    const Case cases[] = {
        {"raw", 5, 0, 0, 1, false, false, false, false, false, false, false, 5},
        {"tough halves rounding up", 5, 0, 0, 1, false, true, false, false, false, false, false, 3},
        {"shield above the damage", 5, 0, 7, 1, false, false, false, false, false, true, false, -2},
        {"tough behind a shield", 5, 0, 7, 1, false, true, false, false, false, true, false, 0},
        {"shield ignored", 5, 0, 7, 1, false, false, false, false, false, false, false, 5},
        {"aim adds", 3, 2, 0, 1, false, false, false, false, false, false, false, 5},
        {"dangerous on a champion", 3, 0, 0, 1, true, false, true, false, true, false, false, 6},
        {"lethal and blast on an ally", 3, 0, 0, 1, false, false, true, true, true, false, false,
         7},
        {"lethal on a champion", 3, 0, 0, 1, true, false, false, true, false, false, false, 3},
        {"attack rate", 3, 0, 1, 2, false, false, false, false, false, true, true, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        auto card = std::make_shared<CardInstanceAlly>();
        // The attack rate is read from the card instance and the shield from the target's
        // instance, not from model fields, so both models need a card even though everything else
        // is set by hand.
        card->strengthRate = c.rate;
        auto shielded = std::make_shared<CardInstanceAlly>();
        shielded->absorbCurrent = c.shield;
        AIAttacker attacker;
        attacker.cardInstance = card;
        attacker.attacker = true;
        attacker.strengthCurrent = c.strength;
        attacker.aim = c.aim;
        attacker.dangerousActive = c.dangerousActive;
        attacker.lethalActive = c.lethalActive;
        attacker.blast = c.blast;
        AIAttacker target;
        target.cardInstance = shielded;
        target.isChampion = c.champion;
        target.tough = c.tough;
        EXPECT_EQ(attacker.QuickEstimateOfOneTurnDamage(&target, c.considerShield, c.considerRate),
                  c.expected);
        // A model that is no attacker yields 0 whatever its strength, aim or the target's shield,
        // so even the row expecting -2 turns to 0.
        attacker.attacker = false;
        EXPECT_EQ(attacker.QuickEstimateOfOneTurnDamage(&target, c.considerShield, c.considerRate),
                  0);
    }
    AIAttacker alone;
    alone.attacker = true;
    alone.strengthCurrent = 4;
    // A missing target is allowed and yields 0, even for a model that could attack.
    EXPECT_EQ(alone.QuickEstimateOfOneTurnDamage(nullptr, false, false), 0);
}

// In GetsPassed the caller is the attacker and the argument the defender. The flags set along the
// way stay set, so the order of the checks matters.
TEST(AIAttackerQueries, PassingAndDamaging) {
    AIAttacker flier, plain, archer, sentry, stealthy;
    flier.flight = true;
    archer.flight = true;
    sentry.sentry = true;
    stealthy.stealth = true;
    EXPECT_TRUE(flier.GetsPassed(plain));
    EXPECT_FALSE(flier.GetsPassed(archer));
    plain.vast = true;
    EXPECT_FALSE(flier.GetsPassed(plain));
    // The plain defender is vast by now. That stops a flier but not a stealthy attacker, whom only
    // the sentry stops here.
    EXPECT_TRUE(stealthy.GetsPassed(plain));
    EXPECT_FALSE(stealthy.GetsPassed(sentry));
    EXPECT_TRUE(plain.GetsPassed(stealthy));  // a stealthy defender is passed by anyone

    AIAttacker piercer, barrier;
    piercer.pierce = true;
    barrier.protect = true;
    EXPECT_FALSE(plain.CanDamage(barrier));
    EXPECT_TRUE(piercer.CanDamage(barrier));
    // A barrier blocks now but may go later, so only a permanent one rules out damage for good.
    // Pierce gets through both kinds, yet not through invulnerable.
    EXPECT_TRUE(plain.CanDamageEventually(barrier));
    barrier.protectPermanently = true;
    EXPECT_FALSE(plain.CanDamageEventually(barrier));
    EXPECT_TRUE(piercer.CanDamageEventually(barrier));
    barrier.invulnerable = true;
    EXPECT_FALSE(piercer.CanDamageEventually(barrier));
    AIAttacker dodger;
    dodger.evade = true;
    // Evade is the reverse of a barrier for a piercer: pierce does not help against it now, but it
    // does not rule out damage later.
    EXPECT_FALSE(piercer.CanDamage(dodger));
    EXPECT_TRUE(piercer.CanDamageEventually(dodger));
}

// Asks whether extra strength would pay off for a given attacker and its target. Obstacles that
// can pass, such as a barrier or a freeze, spoil a buff for this turn but not a permanent one;
// obstacles for good spoil both.
TEST(AIAttackerQueries, UsefulForPowerAdd) {
    struct Case {
        const char* label;
        std::function<void(AIAttacker&, AIAttacker&)> setup;
        // Health added together with the strength. An attacker at scratchHealth -1 needs 2, since
        // 1 only brings it to 0 and that still counts as dying.
        std::int32_t healthBuff;
        bool permanent, expected;
    };
    const Case cases[] = {
        {"plain attacker", [](AIAttacker&, AIAttacker&) {}, 0, false, true},
        {"target behind a barrier", [](AIAttacker&, AIAttacker& t) { t.protect = true; }, 0, false,
         false},
        {"barrier, permanent buff", [](AIAttacker&, AIAttacker& t) { t.protect = true; }, 0, true,
         true},
        {"barrier for good, permanent buff",
         [](AIAttacker&, AIAttacker& t) { t.protect = t.protectPermanently = true; }, 0, true,
         false},
        {"frozen, this turn only", [](AIAttacker& a, AIAttacker&) { a.frozen = true; }, 0, false,
         false},
        {"frozen for now, permanent", [](AIAttacker& a, AIAttacker&) { a.frozen = true; }, 0, true,
         true},
        {"frozen for good",
         [](AIAttacker& a, AIAttacker&) { a.frozen = a.frozenPermanently = true; }, 0, true, false},
        {"dying unless healed", [](AIAttacker& a, AIAttacker&) { a.scratchHealth = -1; }, 1, true,
         false},
        {"healed enough", [](AIAttacker& a, AIAttacker&) { a.scratchHealth = -1; }, 2, true, true},
        {"doomed", [](AIAttacker& a, AIAttacker&) { a.doomed = true; }, 0, true, false},
        {"corrupted", [](AIAttacker& a, AIAttacker&) { a.corrupted = true; }, 0, false, false},
        {"reflect pays even when frozen for good",
         [](AIAttacker& a, AIAttacker&) { a.reflect = a.frozen = a.frozenPermanently = true; }, 0,
         true, true},
        {"enemy champion dying",
         [](AIAttacker& a, AIAttacker&) {
             a.isChampion = true;
             a.scratchHealth = 0;
         },
         0, false, false},
        {"own champion",
         [](AIAttacker& a, AIAttacker&) {
             a.isChampion = a.friendly = true;
             a.scratchHealth = 0;
         },
         0, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        AIAttacker a, t;
        a.scratchHealth = 3;
        a.target = &t;
        c.setup(a, t);
        EXPECT_EQ(a.IsUsefulForPowerAdd(c.healthBuff, c.permanent), c.expected);
    }
}

// The usefulness level selects how valueCurrent turns into valueUtility. Dying and active
// corruption cut level 3, from 30 to 18 and 6, but corruption costs nothing when the target is a
// champion, and level 6 ignores both.
TEST(AIAttackerQueries, ValueUtilityByUsefulness) {
    struct Case {
        std::int32_t usefulness;
        bool dying, corruptedActive, targetIsChampion;
        std::int32_t expected;
    };
    // valueCurrent 30, willBeDamaged 4, damagesTarget 2.
    const Case cases[] = {
        {0, false, false, false, -20}, {1, false, false, false, -5}, {2, false, false, false, 12},
        {3, true, false, false, 18},   {3, false, true, false, 6},   {3, false, true, true, 30},
        {3, false, false, false, 30},  {4, false, false, false, 20}, {5, false, false, false, 30},
        {6, true, true, false, 30},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.usefulness);
        AIAttacker a, t;
        t.isChampion = c.targetIsChampion;
        a.target = &t;
        a.valueCurrent = 30;
        a.willBeDamaged = 4;
        a.damagesTarget = 2;
        a.scratchHealth = c.dying ? 0 : 5;
        a.corruptedActive = c.corruptedActive;
        a.usefulness = c.usefulness;
        a.CalculateValueUtility();
        EXPECT_EQ(a.valueUtility, c.expected);
    }
    AIAttacker cheap;
    cheap.valueCurrent = 5;
    cheap.usefulness = 4;
    cheap.CalculateValueUtility();
    // Level 4 takes 30 down to 20, but it is not a flat cut of 10: a value of 5 ends at 2 rather
    // than below zero.
    EXPECT_EQ(cheap.valueUtility, 2);
}

// Levels 0 and 1 do not count as threats, though 1 still raises the highest level. A later,
// smaller threat adds to the count without lowering the maximum: after 4 and 2 there are two
// threats and the level stays 4.
TEST(AIAttackerQueries, ThreatsRaiseTheLevel) {
    AIAttacker a;
    a.AddThreat(0, "none");
    a.AddThreat(1, "minor");
    EXPECT_EQ(a.numberThreats, 0);
    EXPECT_EQ(a.highestThreatLevel, 1);
    a.AddThreat(4, "big");
    a.AddThreat(2, "small");
    EXPECT_EQ(a.numberThreats, 2);
    EXPECT_EQ(a.highestThreatLevel, 4);
}

// fightPower keeps the plain 3, while damagePerTurn takes it twice, because a card with speed
// strikes twice with the added power.
TEST(AIAttackerQueries, FightPowerCountsTwiceWithSpeed) {
    AIAttacker a;
    a.speed = true;
    a.AddFightPower(3);
    EXPECT_EQ(a.fightPower, 3);
    EXPECT_EQ(a.damagePerTurn, 6);
}

}  // namespace
}  // namespace qm
