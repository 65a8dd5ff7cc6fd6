/*
 * Checks the threat rules by running DoPreanalysis4 on a small board and reading back the highest
 * level and the number of threats of one model. A table holds one entry per situation, with a
 * setup function that changes cards and model fields before the analysis runs. A second table
 * covers UserOwnsCorruptAbility. Each entry gets a new board, so no threat carries over to the
 * next. The expected values also show that a threat of level 1 raises the highest level without
 * being counted, while levels from 2 up are counted.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "battle/opponent/ai_analysis_fixture.h"
#include "battle/opponent/ai_model_fixture.h"

namespace qm {
namespace {

using fixture::AnalysisBattle;

// One ally facing one ally, a spare ally of side a in slot 2; every field card has a model with
// its fields at their defaults, the enemy champion's predicted health and shield at 10 and 0.
struct Threats : AnalysisBattle {
    Threats()
        : AnalysisBattle(Json::parse(R"({"a": {"field": {"1": {}, "2": {}}, "hand": {"0": {}}},
                                         "b": {"field": {"1": {}}, "hand": {"0": {}}}})")) {
        for (const char* id : {"aF0", "aF1", "aF2", "bF0", "bF1"})
            model(id);
        // Keeps the champion alive in the prediction, so the kill levels 5 and 8 stay out of reach
        // unless a case lowers this value.
        entry("bF0").scratchHealth = 10;
    }
    void rename(const std::string& slotId, const std::string& name) {
        fixture::renameCard(*board.slot(slotId)->card, name);
    }
    // Sets the fields the champion rule needs together: damage alone is not enough, since the rule
    // also asks for reachesChampion.
    void strikeChampion(AIAttacker& m, std::int32_t damage) {
        m.damagesTarget = damage;
        m.target = &entry("bF0");
        m.reachesChampion = true;
    }
};

// A case fails on either number: level is the highest threat the checked model collected, threats
// is how many were counted. The two differ when several rules apply or when the only threat has
// level 1.
struct Case {
    const char* label;
    std::function<void(Threats&, AIAttacker&)> setup;
    std::int32_t level;
    std::int32_t threats;
    const char* assessed = "aF1";   // its side is assessed
    // Needed where the threat lands on another model than the one whose side is assessed, or where
    // the model under test is not the assessed one.
    const char* checked = nullptr;  // the model read back; `assessed` when none
};

TEST(AIThreats, EachRuleAddsItsLevel) {
    // The returned function copies health and shield, since it is called after this one has
    // returned. It writes the prediction as it stands after the strike, so the damage passed later
    // is not subtracted again.
    const auto enemyChampionAt = [](std::int32_t health, std::int32_t shield) {
        return [=](Threats& t, AIAttacker& m, std::int32_t damage) {
            t.entry("bF0").scratchHealth = health;
            t.entry("bF0").scratchShield = shield;
            t.strikeChampion(m, damage);
        };
    };
    // With 4 damage, -1 + 4 = 3 is above 0, so the champion would live without the strike and the
    // level is 8.
    const auto dead = enemyChampionAt(-1, 0);
    // With 1 damage, -3 + 1 = -2 is still not above 0, so the strike is surplus and the level is
    // 5.
    const auto deadWithoutIt = enemyChampionAt(-3, 0);
    // Health and shield add up to 0, which counts as dead; adding back 1 damage gives 1, hence 8.
    // Health alone would give -2 and level 5.
    const auto shielded = enemyChampionAt(-3, 3);
    // A living champion earns a third of the damage, rounded down and capped at 5: 20 gives 6 and
    // is cut to 5, 7 gives 2, and 2 stays under the minimum of 3.
    const auto alive = enemyChampionAt(10, 0);
    const Case cases[] = {
        {"the strike is needed for the kill", [&](Threats& t, AIAttacker& m) { dead(t, m, 4); }, 8,
         1},
        {"the champion dies without it", [&](Threats& t, AIAttacker& m) { deadWithoutIt(t, m, 1); },
         5, 1},
        {"the shield counts", [&](Threats& t, AIAttacker& m) { shielded(t, m, 1); }, 8, 1},
        {"20 damage at a living champion", [&](Threats& t, AIAttacker& m) { alive(t, m, 20); }, 5,
         1},
        {"7 damage at a living champion", [&](Threats& t, AIAttacker& m) { alive(t, m, 7); }, 2, 1},
        {"2 damage at a living champion", [&](Threats& t, AIAttacker& m) { alive(t, m, 2); }, 0, 0},
        {"a corrupted strike at the champion",
         [&](Threats& t, AIAttacker& m) {
             dead(t, m, 4);
             // The same strike rates 8 when not corrupted, so the expected 0 comes from this flag
             // alone.
             m.corrupted = true;
         },
         0, 0},
        {"savage",
         [](Threats& t, AIAttacker& m) {
             m.savage = true;
             // The rule sits inside the check for damage above 0, so a single point is enough to
             // switch it on; the next case leaves it out.
             m.damagesTarget = 1;
             m.target = &t.entry("bF1");
         },
         6, 1},
        {"savage without a strike", [](Threats&, AIAttacker& m) { m.savage = true; }, 0, 0},
        {"Void Warden after two draws from an empty pile",
         [](Threats& t, AIAttacker&) {
             t.rename("aF1", "Void Warden");
             t.board.a->pileCards.clear();
             // Level 3 plus the two draws makes 5.
             t.board.a->voidDraws = 2;
         },
         5, 1},
        {"Void Warden with cards left",
         [](Threats& t, AIAttacker&) {
             t.rename("aF1", "Void Warden");
             // One card in the pile is enough to switch the rule off, even with the draws still
             // counted.
             t.board.a->pileCards = {t.board.slot("aH0")->card};
             t.board.a->voidDraws = 2;
         },
         0, 0},
        {"Lavamancer of strength 5",
         [](Threats& t, AIAttacker&) {
             t.rename("aF1", "Lavamancer");
             t.board.card<CardInstanceAttack>("aF1").strengthCurrent = 5;
         },
         4, 1},
        {"Lavamancer of strength 6",
         [](Threats& t, AIAttacker&) {
             t.rename("aF1", "Lavamancer");
             t.board.card<CardInstanceAttack>("aF1").strengthCurrent = 6;
         },
         0, 0},
        {"Raptor striking for 2",
         [](Threats& t, AIAttacker& m) {
             t.rename("aF1", "Raptor");
             m.damagesTarget = 2;
             m.target = &t.entry("bF1");
         },
         5, 1},
        {"Raptor not striking", [](Threats& t, AIAttacker&) { t.rename("aF1", "Raptor"); }, 3, 1},
        {"Heavy Ballista at a champion below 5",
         [](Threats& t, AIAttacker&) {
             t.rename("aF1", "Heavy Ballista");
             // Changes the current health and leaves the prediction at 10, because this rule looks
             // at the champion as it is now.
             t.champion("b").healthCurrent = 4;
         },
         7, 1},
        {"Heavy Ballista otherwise",
         [](Threats& t, AIAttacker&) { t.rename("aF1", "Heavy Ballista"); }, 1, 0},
        {"Arrow beside Cleopatra",
         [](Threats& t, AIAttacker&) {
             t.rename("aF1", "Arrow");
             t.rename("aF2", "Cleopatra");
         },
         3, 1},
        {"Arrow alone", [](Threats& t, AIAttacker&) { t.rename("aF1", "Arrow"); }, 0, 0},
        {"enemy Cupid while the computer can corrupt",
         [](Threats& t, AIAttacker&) {
             t.rename("bF1", "Cupid");
             // The card lies in the hand of side a, which counts because a is the side of turn.
             t.give("aH0", "Charm", "CORRUPT");
         },
         3, 1, "bF1"},
        {"enemy Cupid otherwise", [](Threats& t, AIAttacker&) { t.rename("bF1", "Cupid"); }, 0, 0,
         "bF1"},
        {"own Cupid",
         [](Threats& t, AIAttacker&) {
             t.rename("aF1", "Cupid");
             // The ability is the same as in the enemy case; only the side of Cupid differs, and
             // that turns the rule off.
             t.give("aH0", "Charm", "CORRUPT");
         },
         0, 0},
        {"Isis against a champion below 15 percent",
         [](Threats& t, AIAttacker&) {
             t.rename("aF1", "Isis");
             t.champion("b").maxHealth = 100;
             // A ratio of 0.14, just below the first limit of 0.15.
             t.champion("b").healthCurrent = 14;
         },
         5, 1},
        {"Isis against a champion below 30 percent",
         [](Threats& t, AIAttacker&) {
             t.rename("aF1", "Isis");
             t.champion("b").maxHealth = 100;
             t.champion("b").healthCurrent = 29;
         },
         3, 1},
        {"channel with a play bonus",
         [](Threats& t, AIAttacker& m) {
             m.channel = true;
             // The bonus from this ability is positive but does not reach 2 in either pair, hence
             // level 1.
             fixture::grantBloodAbility(*t.board.a, "Apollo's Quiver");
         },
         1, 0},
        {"channel without a play bonus", [](Threats&, AIAttacker& m) { m.channel = true; }, 0, 0},
        {"reduced mana costs outrank reduced blood costs",
         [](Threats&, AIAttacker& m) { m.reduceManaCostRally = m.reduceBloodCost = true; }, 5, 1},
        {"reduced blood costs", [](Threats&, AIAttacker& m) { m.reduceBloodCost = true; }, 2, 1},
        {"regeneration of 100", [](Threats&, AIAttacker& m) { m.regenRally = 100; }, 5, 1},
        {"regeneration of 99", [](Threats&, AIAttacker& m) { m.regenRally = 99; }, 2, 1},
        {"regeneration of 1 and a heal of 1",
         [](Threats&, AIAttacker& m) { m.regenRally = m.healRally = 1; }, 1, 0},
        {"a heal of 2", [](Threats&, AIAttacker& m) { m.healRally = 2; }, 2, 1},
        {"empower 1 and imbue 2",
         [](Threats&, AIAttacker& m) {
             // Empower 1 adds level 2 and imbue 2 adds 2 + 1 = 3, so two threats are counted and 3
             // is the highest.
             m.empowerRally = 1;
             m.imbueRally = 2;
         },
         3, 2},
        {"empower 2", [](Threats&, AIAttacker& m) { m.empowerRally = 2; }, 4, 1},
        {"defile 3", [](Threats&, AIAttacker& m) { m.defileRally = 3; }, 4, 1},
        {"mystic 3 and upkeep 2",
         [](Threats&, AIAttacker& m) {
             // Both values are used directly as levels, 3 and 2, so both are counted.
             m.mysticRally = 3;
             m.upkeep = 2;
         },
         3, 2},
        {"seek while frozen for good",
         [](Threats&, AIAttacker& m) { m.seek = m.frozenPermanently = true; }, 0, 0},
        {"The Prophet seeks even frozen",
         [](Threats& t, AIAttacker& m) {
             t.rename("aF1", "The Prophet");
             m.seek = m.frozenPermanently = true;
         },
         2, 1},
        {"drain while the own champion is hurt",
         [](Threats& t, AIAttacker& m) {
             m.drain = true;
             m.damagesTarget = 1;
             m.target = &t.entry("bF1");
             // One point below the maximum is enough for the drain to have a use.
             t.champion("a").healthCurrent = t.champion("a").maxHealth - 1;
         },
         2, 1},
        {"drain at full health",
         [](Threats& t, AIAttacker& m) {
             m.drain = true;
             m.damagesTarget = 1;
             m.target = &t.entry("bF1");
             t.champion("a").healthCurrent = t.champion("a").maxHealth;
         },
         0, 0},
        {"blast, dangerous, spawn and conjure",
         [](Threats& t, AIAttacker& m) {
             // The four flags add levels 4, 3, 4 and 3. Blast needs the damage set below; the
             // other three do not.
             m.blast = m.dangerousActive = m.spawnRally = m.conjureRally = true;
             m.damagesTarget = 1;
             m.target = &t.entry("bF1");
         },
         4, 4},
        {"a stun against an opposing card",
         [](Threats& t, AIAttacker& m) {
             m.stunRally = true;
             m.opposingMinion =
                 std::dynamic_pointer_cast<CardInstanceAttack>(t.board.slot("bF1")->card);
         },
         1, 0},
        {"a lethal attacker on an ally",
         [](Threats& t, AIAttacker& m) {
             // The target is neither protected for good nor invulnerable, so the lethal branch is
             // reached.
             m.attacker = m.lethalActive = true;
             m.target = &t.entry("bF1");
         },
         1, 0},
        {"an enemy blocked by an invulnerable own ally marks the blocker",
         [](Threats& t, AIAttacker& m) {
             m.attacker = m.lethalActive = true;
             // Side b is assessed, but the level 2 goes to the blocker aF1 on side a, which is why
             // that model is read back.
             m.target = &t.entry("aF1");
             t.entry("aF1").invulnerable = true;
         },
         2, 1, "bF1", "aF1"},
        {"the champion slot collects nothing",
         [&](Threats& t, AIAttacker&) {
             // These settings would bring levels 8, 6 and 3 to an ally; the loop starts at slot 1,
             // so the champion gets none of them.
             AIAttacker& champion = t.entry("aF0");
             dead(t, champion, 4);
             champion.savage = true;
             champion.upkeep = 3;
         },
         0, 0, "aF1", "aF0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        Threats t;
        AIAttacker& m = t.entry(c.assessed);
        // The setup has to come first, because the analysis reads cards and models at the moment
        // it runs.
        c.setup(t, m);
        t.ai.DoPreanalysis4(t.board.ownerOf(c.assessed));
        const AIAttacker& checked = t.entry(c.checked ? c.checked : c.assessed);
        EXPECT_EQ(checked.highestThreatLevel, c.level);
        EXPECT_EQ(checked.numberThreats, c.threats);
    }
}

// Side b is asked with its card in hand and then on the field, which separates the hand rule from
// the field rule. The last case puts the ability on a's own field but lets bF1 attach it, so it
// does not count as owned.
TEST(AIThreats, OwnCorruptAbilitiesCountOnlyWhereTheyMayBePlayed) {
    struct OwnsCase {
        const char* label;
        const char* slot;
        const char* from;   // another card attaches it when set
        bool playerOfTurn;  // asked for the side of turn (a) or its enemy (b)
        bool owns;
    };
    const OwnsCase cases[] = {
        {"in the hand of the side of turn", "aH0", nullptr, true, true},
        {"in the enemy's hand", "bH0", nullptr, false, false},
        {"on the enemy's field", "bF1", nullptr, false, true},
        {"attached by another card", "aF1", "bF1", true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        Threats t;
        t.give(c.slot, "Charm", "CORRUPT", "CREATE", 1, c.from ? c.from : "");
        EXPECT_EQ(t.ai.UserOwnsCorruptAbility(c.playerOfTurn ? t.board.a : t.board.b), c.owns);
    }
}

}  // namespace
}  // namespace qm
