/*
 * Checks the AI's board prediction on small boards built from JSON, where side a is the side of
 * turn. The tests run DoPreanalysis and read the resulting models through entry, covering strike
 * order, target choice, corruption, threat values and the Lionheart Knight bonus. Predicted
 * targets are also compared with the slot AttackHandler picks, which ties the forecast to the
 * battle rules. The last two tests call DoScratchDamage and CalculateUsefulness on hand-made
 * models, without running the analysis first. Slot names such as aF1 give the side and the slot
 * index, with slot 0 holding the champion.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "battle/opponent/ai_analysis_fixture.h"
#include "battle/rules/handlers/attack_handler.h"
#include "engine/log_capture.h"

namespace qm {
namespace {

using fixture::AnalysisBattle;

// Champions that do not strike, so only the allies of a case fight.
Json board(Json a, Json b) {
    // Strength 0 makes DoPreanalysis skip the champion's strike, so changes in scratch health come
    // from the allies a case lists.
    const Json still = {{"set", {{"strengthCurrent", 0}}}};
    return {{"a", {{"champion", still}, {"field", std::move(a)}}},
            {"b", {{"champion", still}, {"field", std::move(b)}}}};
}

// The specification carries the type word, such as Soldier for the Lionheart Knight test; the
// other numbers are the ones the expected results are computed from.
Json imp(int strength, int health, const std::string& specification = "") {
    return {{"set",
             {{"strengthCurrent", strength},
              {"healthCurrent", health},
              {"strengthRate", 1},
              {"specification", specification}}}};
}

// The check receives the enemy champion's starting health, because that number comes from the
// fixture and not from the case.
struct StrikeCase {
    const char* label;
    Json spec;
    std::function<void(AnalysisBattle&)> setup;
    std::function<void(AnalysisBattle&, std::int32_t championHealth)> check;
};

TEST(AIPreanalysis, PredictedStrikesTrampleReflectAndDieInTurnOrder) {
    const auto trample = [](AnalysisBattle& t) {
        // Both the card flag and the ability are set here; the case after it uses the same board
        // without them and loses the excess.
        t.board.card<CardInstanceAttack>("aF1").trample = true;
        t.give("aF1", "Trample", "TRAMPLE");
    };
    const auto reflect = [](AnalysisBattle& t) { t.give("bF1", "Reflect", "REFLECT"); };
    const auto none = [](AnalysisBattle&) {};
    const StrikeCase cases[] = {
        {"a trampling ally's excess reaches the enemy champion",
         board({{"1", imp(5, 5)}}, {{"1", imp(0, 3)}}), trample,
         [](AnalysisBattle& t, std::int32_t h) {
             // 3 health minus 5 damage is -2, and the 2 below zero reach the champion, whose own
             // model drops from h to h - 2.
             EXPECT_EQ(t.entry("bF1").scratchHealth, -2);
             EXPECT_EQ(t.entry("bF0").scratchHealth, h - 2);
         }},
        {"without trample the excess is lost", board({{"1", imp(5, 5)}}, {{"1", imp(0, 3)}}), none,
         [](AnalysisBattle& t, std::int32_t h) { EXPECT_EQ(t.entry("bF0").scratchHealth, h); }},
        {"a reflecting survivor hits back with its strength, then strikes",
         board({{"1", imp(2, 5)}}, {{"1", imp(3, 6)}}), reflect,
         [](AnalysisBattle& t, std::int32_t) {
             // Side a strikes first: 6 - 2 = 4, so the reflecting ally survives, which is the
             // condition for reflecting at all.
             EXPECT_EQ(t.entry("bF1").scratchHealth, 4);
             // The first 3 is the reflected strength, the second the ally's own strike later in
             // the pass, which gives -1.
             EXPECT_EQ(t.entry("aF1").scratchHealth, 5 - 3 - 3);
         }},
        {"a survivor without reflect only strikes", board({{"1", imp(2, 5)}}, {{"1", imp(3, 6)}}),
         none, [](AnalysisBattle& t, std::int32_t) { EXPECT_EQ(t.entry("aF1").scratchHealth, 2); }},
        {"an enemy killed by the side of turn strikes no more",
         board({{"1", imp(5, 5)}}, {{"1", imp(4, 3)}}), none,
         [](AnalysisBattle& t, std::int32_t) {
             // The ally falls to 3 - 5 = -2 before its side's turn in the pass, so its announced 4
             // damage is taken back from both models.
             EXPECT_EQ(t.entry("bF1").damagesTarget, 0);
             EXPECT_EQ(t.entry("aF1").willBeDamaged, 0);
             EXPECT_EQ(t.entry("aF1").scratchHealth, 5);
             EXPECT_EQ(t.entry("aF1").damagesTarget, 5);
         }},
        {"an enemy that survives strikes", board({{"1", imp(5, 5)}}, {{"1", imp(4, 6)}}), none,
         [](AnalysisBattle& t, std::int32_t) {
             // 6 - 5 leaves 1 health, so this ally still strikes and takes its opponent from 5 to
             // 1.
             EXPECT_EQ(t.entry("bF1").damagesTarget, 4);
             EXPECT_EQ(t.entry("aF1").willBeDamaged, 4);
             EXPECT_EQ(t.entry("aF1").scratchHealth, 1);
             EXPECT_TRUE(t.entry("aF1").isAttacked);
             EXPECT_TRUE(t.entry("aF1").usefulAttacker);
         }},
        {"an unopposed ally strikes the enemy champion", board({{"2", imp(3, 5)}}, {}), none,
         [](AnalysisBattle& t, std::int32_t h) {
             EXPECT_TRUE(t.entry("aF2").reachesChampion);
             // Compares addresses: the target must be the very model held for the champion, not an
             // equal copy.
             EXPECT_EQ(t.entry("aF2").target, &t.entry("bF0"));
             EXPECT_EQ(t.entry("bF0").scratchHealth, h - 3);
             EXPECT_EQ(t.entry("bF0").willBeDamaged, 3);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        AnalysisBattle t(c.spec);
        c.setup(t);
        // Read from the card before the analysis, as the base the checks subtract from.
        const std::int32_t championHealth = t.champion("b").healthCurrent;
        t.ai.DoPreanalysis();
        c.check(t, championHealth);
        // The prediction must not draw integers from the battle's random generator; doing so would
        // shift later draws and change the course of the game.
        EXPECT_EQ(t.controller.rng->getIntsCount(), 0);
    }
}

// Traits given the way the battle grants them: the card's flag (and, for fliers, the type word
// that lets them block other fliers) together with the ability the board model reads.
void flier(AnalysisBattle& t, const std::string& slotId) {
    auto& card = t.board.card<CardInstanceAttack>(slotId);
    card.flight = true;
    card.specification += " Flight";
    t.give(slotId, "Flight", "FLIGHT");
}
void guard(AnalysisBattle& t, const std::string& slotId) {
    t.board.card<CardInstanceAttack>(slotId).blocker = true;
    t.give(slotId, "Guard", "ALLY_BLOCKER");
}
void stealthy(AnalysisBattle& t, const std::string& slotId) {
    t.board.card<CardInstanceAttack>(slotId).stealth = true;
    t.give(slotId, "Stealth", "STEALTH");
}

// Each case is judged twice, by the AI's model and by the attack rules, so a change to one that
// the other does not follow fails here. The traits therefore have to be set in both forms.
TEST(AIPreanalysis, PredictedTargetsAreTheSlotsTheAttackRulesPick) {
    struct Case {
        const char* label;
        Json a, b;
        std::function<void(AnalysisBattle&)> setup;
        const char* expected;  // the slot side a's ally in slot 2 strikes
    };
    const Json ally = imp(2, 5);
    const Case cases[] = {
        {"the opposing ally", {{"2", ally}}, {{"2", ally}}, [](AnalysisBattle&) {}, "bF2"},
        {"no opposing ally: the champion",
         {{"2", ally}},
         {{"3", ally}},
         [](AnalysisBattle&) {},
         "bF0"},
        {"no opposing ally: a guard elsewhere",
         {{"2", ally}},
         {{"4", ally}},
         [](AnalysisBattle& t) { guard(t, "bF4"); },
         "bF4"},
        {"a flier passes a walker",
         {{"2", ally}},
         {{"2", ally}},
         [](AnalysisBattle& t) { flier(t, "aF2"); },
         "bF0"},
        {"a flier passes a walking guard",
         {{"2", ally}},
         {{"2", ally}, {"4", ally}},
         [](AnalysisBattle& t) {
             // The guard in slot 4 walks, so it cannot stop the flier that has already passed slot
             // 2, and the strike ends at the champion.
             flier(t, "aF2");
             guard(t, "bF4");
         },
         "bF0"},
        {"a flier is stopped by a flying guard",
         {{"2", ally}},
         {{"2", ally}, {"4", ally}},
         [](AnalysisBattle& t) {
             // Same board as the case before, but the guard flies as well, and that alone moves
             // the target from bF0 to bF4.
             flier(t, "aF2");
             flier(t, "bF4");
             guard(t, "bF4");
         },
         "bF4"},
        {"a flier meets a flier",
         {{"2", ally}},
         {{"2", ally}},
         [](AnalysisBattle& t) {
             flier(t, "aF2");
             flier(t, "bF2");
         },
         "bF2"},
        {"a walker strikes a flier",
         {{"2", ally}},
         {{"2", ally}},
         [](AnalysisBattle& t) { flier(t, "bF2"); },
         "bF2"},
        {"a hidden ally is passed for the guard",
         {{"2", ally}},
         {{"2", ally}, {"5", ally}},
         [](AnalysisBattle& t) {
             // Being hidden makes the opposing ally passable, which opens the search for a guard;
             // without it bF2 would be struck and the guard ignored.
             stealthy(t, "bF2");
             guard(t, "bF5");
         },
         "bF5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        AnalysisBattle t(board(c.a, c.b));
        c.setup(t);
        t.ai.DoPreanalysis();
        const CardSlotPtr expected = t.board.slot(c.expected);
        // Stops the case here, since the next checks assume a target was assigned.
        ASSERT_NE(t.entry("aF2").target, nullptr);
        EXPECT_EQ(t.entry("aF2").target, &t.entry(c.expected));
        // Slot 0 is the champion's, so the expected flag follows from the slot.
        EXPECT_EQ(t.entry("aF2").reachesChampion, expected->slot == 0);
        // The last argument is the attacker's slot index, matching the aF2 used in all cases.
        EXPECT_EQ(AttackHandler::GetDefenderForSlot(t.controller, t.board.a, t.board.b, 2),
                  expected);
    }
}

// Covers the three ways corruptedTarget chooses: a sole ally, the first ally left of the striker,
// and the first one overall when none stands to the left.
TEST(AIPreanalysis, CorruptedAllyStrikesItsOwnSide) {
    struct Case {
        int corrupted;
        std::vector<int> others;
        int target;
    };
    const Case cases[] = {
        {1, {3, 4}, 3},  // both to its right: the lowest index
        {3, {1, 4}, 1},  // one to its left wins
        {4, {1, 2}, 1},  // the first one to its left
        {2, {4}, 4},     // a single one, wherever it stands
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("corrupted in slot " + std::to_string(c.corrupted));
        // The corrupted ally has strength 2 while its neighbours have 0, so they do not strike
        // themselves.
        Json field = {{std::to_string(c.corrupted), imp(2, 5)}};
        for (int i : c.others)
            field[std::to_string(i)] = imp(0, 5);
        AnalysisBattle t(board(field, {{"1", imp(0, 5)}}));
        const std::string corrupted = "aF" + std::to_string(c.corrupted);
        t.corrupt(corrupted, "bF1");
        t.ai.DoPreanalysis();
        const AIAttacker& m = t.entry(corrupted);
        // Without this a failed setup would go through normal targeting, and the checks below
        // would report the wrong cause.
        ASSERT_TRUE(m.corrupted);
        EXPECT_EQ(m.target, &t.entry("aF" + std::to_string(c.target)));
        EXPECT_FALSE(m.reachesChampion);
        EXPECT_FALSE(m.usefulAttacker);  // its strike helps the enemy
    }
}

// Compares the analysed model with a fresh one built from the same card, so the checks see what
// the analysis added and not the card's base values. Level, score and usefulness are linked: the
// level picks the score and also feeds the usefulness rules.
TEST(AIPreanalysis, ThreatLevelsBecomeValueAndUsefulness) {
    struct Case {
        const char* label;
        const char* name;
        int mystic;  // a rally threat of this level; 0 for none
        int level;
        std::int32_t added;
        std::int32_t usefulness;
        bool logged;
    };
    // The first row expects 3 + 1 = 4 for two threats. The third starts at 12, is cut to 9 and
    // takes the last table score. The last has strength 0 and no threat, so its champion target
    // leaves it at usefulness 1.
    const Case cases[] = {
        {"level 3 with two threats counts as level 4", "Mummy", 2, 4, 150, 5, false},
        {"one threat keeps its level", "Imp", 3, 3, 100, 5, false},
        {"a level above the table is clamped", "Imp", 12, 9, 100200, 5, true},
        {"no threat", "Imp", 0, 0, 0, 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // Strength 0 keeps the strike rules out, so usefulness comes from the threat level alone
        // or from the target.
        AnalysisBattle t(board({{"2", imp(0, 5)}}, {}));
        fixture::renameCard(*t.board.slot("aF2")->card, c.name);
        if (c.mystic > 0)
            t.give("aF2", "Mystic", "GAIN_MANA", "BEGIN_TURN", c.mystic);
        // Built after the rename and the ability, so the baseline already includes whatever those
        // change in a new model.
        const AIAttacker fresh(
            std::dynamic_pointer_cast<CardInstanceAttack>(t.board.slot("aF2")->card), true, true,
            t.sharedSide(t.board.a));
        // Must exist before the run to catch the message.
        engine::LogCapture log;
        t.ai.DoPreanalysis();
        const AIAttacker& m = t.entry("aF2");
        EXPECT_EQ(m.highestThreatLevel, c.level);
        EXPECT_EQ(m.valueCurrent, fresh.valueCurrent + c.added);
        EXPECT_EQ(m.usefulness, c.usefulness);
        EXPECT_EQ(m.useful, c.usefulness > 2);
        EXPECT_EQ(m.usefulNow, c.usefulness > 4);
        // Usefulness below 3 costs one point of the wish to survive, which here happens in the row
        // without a threat.
        EXPECT_EQ(m.wantsToSurvive, fresh.wantsToSurvive - (c.usefulness < 3 ? 1 : 0));
        EXPECT_TRUE(m.analyzed);
        // The logged level is the one before clamping, so the text says 12 although the model ends
        // at 9.
        EXPECT_EQ(log.contains("AI: highestThreatLevel=12 a.numberThreats=1 for Imp in slot 2"),
                  c.logged);
        EXPECT_EQ(t.entry("aF0").usefulness, 6);
        EXPECT_TRUE(t.entry("aF0").useful);
    }
}

// The knight stands on side b, the enemy of the side of turn, because the bonus is given on that
// side only. An ally facing it in slot 1 must cancel the bonus.
TEST(AIPreanalysis, UnopposedLionheartKnightWantsToHitWithUsefulSoldiers) {
    for (const bool opposed : {false, true}) {
        SCOPED_TRACE(opposed ? "opposed" : "unopposed");
        Json own = Json::object();
        if (opposed)
            own["1"] = imp(0, 5);
        // The soldiers face empty slots and strike the champion with strength 2, which makes them
        // useful.
        AnalysisBattle t(board(
            own, {{"1", imp(0, 5)}, {"2", imp(2, 5, "Soldier")}, {"3", imp(2, 5, "Soldier")}}));
        fixture::renameCard(*t.board.slot("bF1")->card, "Lionheart Knight");
        t.ai.DoPreanalysis();
        ASSERT_TRUE(t.entry("bF2").useful && t.entry("bF3").useful);
        const AIAttacker fresh(
            std::dynamic_pointer_cast<CardInstanceAttack>(t.board.slot("bF1")->card), true, false,
            t.sharedSide(t.board.b));
        // Two useful soldiers minus one gives the +1; the knight itself has no Soldier type here.
        EXPECT_EQ(t.entry("bF1").wantsToHit, fresh.wantsToHit + (opposed ? 0 : 1));
    }
}

TEST(AIPreanalysis, ScratchDamageSpendsTheShieldFirst) {
    struct Case {
        std::int32_t shield, damage, reached, shieldAfter, healthAfter;
    };
    // Shield 2 against 5 lets 3 through and leaves 5 - 3 = 2 health. Shield 4 against 3 keeps 1,
    // and 3 against 3 is the exact boundary where nothing gets through.
    const Case cases[] = {{2, 5, 3, 0, 2}, {0, 3, 3, 0, 2}, {4, 3, 0, 1, 5}, {3, 3, 0, 0, 5}};
    AnalysisBattle t(board({}, {}));
    for (const auto& c : cases) {
        SCOPED_TRACE("shield " + std::to_string(c.shield) + " damage " + std::to_string(c.damage));
        AIAttacker m;
        m.scratchHealth = 5;
        m.scratchShield = c.shield;
        EXPECT_EQ(t.ai.DoScratchDamage(m, c.damage), c.reached);
        EXPECT_EQ(m.scratchShield, c.shieldAfter);
        EXPECT_EQ(m.scratchHealth, c.healthAfter);
    }
}

// The rows follow the order of the rules in CalculateUsefulness. Each starts from a healthy
// striker with strength 2 and a target it can hurt, worth 4, and changes just what its rule needs.
TEST(AIPreanalysis, UsefulnessRows) {
    struct Case {
        const char* label;
        std::function<void(AIAttacker& m, AIAttacker& target)> setup;
        std::int32_t usefulness;
    };
    const Case cases[] = {
        {"corrupted for good with strength",
         [](AIAttacker& m, AIAttacker&) { m.corrupted = m.corruptedPermanently = true; }, 0},
        {"dying while striking its own side",
         [](AIAttacker& m, AIAttacker&) {
             m.scratchHealth = 0;
             m.corruptedActive = true;
         },
         0},
        {"dying friendly attacker",
         [](AIAttacker& m, AIAttacker&) { m.doomed = m.usefulAttacker = m.friendly = true; }, 3},
        {"dying enemy attacker",
         [](AIAttacker& m, AIAttacker&) {
             m.scratchHealth = -1;
             m.usefulAttacker = true;
         },
         2},
        {"striking", [](AIAttacker& m, AIAttacker&) { m.damagesTarget = 2; }, 5},
        {"striking its own side",
         [](AIAttacker& m, AIAttacker&) {
             m.damagesTarget = 2;
             m.corruptedActive = true;
         },
         3},
        {"guard",
         [](AIAttacker& m, AIAttacker& target) {
             // The invulnerable target rules out the value for a target it can hurt, leaving the
             // guard flag as the source of the 5.
             m.guard = true;
             target.invulnerable = true;
         },
         5},
        {"one minor threat while frozen for good",
         [](AIAttacker& m, AIAttacker&) {
             // Without the permanent freeze the same single threat level would give 5.
             m.highestThreatLevel = 1;
             m.frozenPermanently = true;
         },
         4},
        {"a target it can hurt", [](AIAttacker&, AIAttacker&) {}, 4},
        {"a target behind a barrier it pierces",
         [](AIAttacker& m, AIAttacker& target) {
             target.protectPermanently = true;
             m.pierce = true;
         },
         4},
        {"an invulnerable target, attacked",
         [](AIAttacker& m, AIAttacker& target) {
             target.invulnerable = true;
             m.isAttacked = true;
         },
         3},
        {"an invulnerable champion",
         [](AIAttacker&, AIAttacker& target) { target.invulnerable = target.isChampion = true; },
         1},
        {"an invulnerable ally",
         [](AIAttacker&, AIAttacker& target) { target.invulnerable = true; }, 0},
    };
    AnalysisBattle t(board({{"1", imp(2, 5)}}, {}));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        AIAttacker m;
        // The card supplies the strength of 2; a model without one counts as strength 0 and would
        // miss the rule worth 4.
        m.cardInstance = std::dynamic_pointer_cast<CardInstanceAttack>(t.board.slot("aF1")->card);
        m.scratchHealth = 5;
        AIAttacker target;
        target.scratchHealth = 5;
        // The target strikes a champion, so it does not meet the rule worth 1 for targets that
        // strike something else. That lets the last row reach 0.
        AIAttacker beyond;
        beyond.isChampion = true;
        target.target = &beyond;
        m.target = &target;
        c.setup(m, target);
        EXPECT_EQ(t.ai.CalculateUsefulness(m), c.usefulness);
    }
}

}  // namespace
}  // namespace qm
