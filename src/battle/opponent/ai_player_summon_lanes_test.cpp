/*
 * Checks the slot score and the death score that ScoreSummonLane gives an ally entering field slot
 * 3, opposed or not. A Lane sets up a small battle, builds models for both sides and returns the
 * two numbers from run(). Most tests score two fresh lanes that differ in one respect and compare
 * the difference, so terms common to both cancel out and the expected value belongs to the wish,
 * name or trait under test. Models are adjusted after the Lane is built and before run(); the
 * simulated fightHealth and canIHit are read only after it.
 */
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <span>

#include "battle/opponent/ai_fixture.h"
#include "battle/opponent/ai_summon_math.h"

namespace qm {
namespace {

using fixture::AIBattle;

// An ally from hand (slot aH0) tried in my field slot 3; the enemy's card in slot 3 is the
// opposing ally when there is one. Models are built from the cards as the pre-analysis would.
struct Lane : AIBattle {
    AllyPtr ally;
    AIAttacker d;

    // handCard decides which card is dealt and so which stats fight, while name only decides what
    // the ally is called. That lets a test give an imp's body another ally's name and measure the
    // name alone.
    Lane(const std::string& name, const Json& enemyAlly, const Json& enemyChampion = {},
         const std::string& handCard = "ally_imp")
        : AIBattle(spec(enemyAlly, enemyChampion, handCard)) {
        ally = std::dynamic_pointer_cast<CardInstanceAlly>(board.slot("aH0")->card);
        fixture::renameCard(*ally, name);
        d = AIAttacker(ally, false, true, board.battle->challenger);
        // A slot without a card gets no model, so a lane built with a null enemyAlly has nothing
        // for o() to return.
        for (const char* id : {"bF1", "bF3"})
            if (board.slot(id)->card) {
                auto card = std::dynamic_pointer_cast<CardInstanceAttack>(board.slot(id)->card);
                // The key is the raw card pointer, the same one o() hands to ModelOf, so a test
                // that changes o() changes the model the scoring sees.
                ai.A[card.get()] =
                    std::make_shared<AIAttacker>(card, true, false, board.battle->challenged);
            }
    }
    // Static because the constructor calls it while building the base class, before the Lane's own
    // members exist. A null enemyAlly or enemyChampion leaves its key out of the description
    // instead of writing an empty entry.
    static Json spec(const Json& enemyAlly, const Json& enemyChampion,
                     const std::string& handCard) {
        Json b = Json::object();
        if (!enemyAlly.is_null())
            b["field"] = {{"3", enemyAlly}};
        if (!enemyChampion.is_null())
            b["champion"] = {{"set", enemyChampion}};
        return {{"a", {{"hand", {{"0", {{"card", handCard}}}}}}}, {"b", b}};
    }
    // Dereferences without a check: call it only on a lane that was given an enemy ally.
    AIAttacker& o() { return *ai.ModelOf(board.slot("bF3")->card.get()); }
    // Both totals start at 0, so the pair holds just what the lane adds, without the placing value
    // or neighbour terms. first is the slot score and second the death score.
    std::pair<std::int32_t, std::int32_t> run(bool dangerous = false) {
        std::int32_t s = 0;
        std::int32_t death = 0;
        ai.ScoreSummonLane(d, ally, board.slot("aF3"), dangerous, s, death);
        return {s, death};
    }
};

// The factor is a percentage: it stays at 40 through half-turn 2, has dropped to 35 at 3 and 30 at
// 5, and reaches 0 by 19. The rows at 2 and 3 and at 18 and 19 pin both ends of the slope, and 50
// shows that it does not go negative.
TEST(SummonLaneTest, DeathFactorShrinksWithTheDuelsLength) {
    const std::pair<std::int32_t, std::int32_t> cases[] = {
        {0, 40}, {1, 40}, {2, 40}, {3, 35}, {5, 30}, {17, 1}, {18, 1}, {19, 0}, {50, 0}};
    for (const auto& [halfTurn, factor] : cases) {
        SCOPED_TRACE(halfTurn);
        EXPECT_EQ(laneDeathFactor(halfTurn), factor);
    }
}

// The slot score of the named ally less that of a plain one in the same lane.
std::int32_t strikeTerm(const std::string& name, const Json& enemyAlly,
                        const std::function<void(AIAttacker&)>& setO) {
    // Index 0 is the named ally and index 1 the plain imp. Both lanes get the same enemy and the
    // same setO changes, and both fight with the imp's stats, so the duel itself cancels out of
    // the difference.
    std::int32_t scores[2];
    for (int i = 0; i < 2; ++i) {
        Lane lane(i == 0 ? name : "Imp", enemyAlly);
        setO(lane.o());
        scores[i] = lane.run().first;
    }
    return scores[0] - scores[1];
}

// The health and absorb pairs sit on either side of each kill limit. The dagger kills at 1 health
// but not at 2; the scorpion gets through 1 health plus 1 absorb, a total of 2, but not through 2
// plus 1. A kill is worth 20, a strike that falls short 0, and a dagger aimed at a protected or
// useless ally costs 5.
TEST(SummonLaneTest, SummonStrikesOnTheOpposingAlly) {
    struct Case {
        const char* what;
        std::string name;
        std::int32_t health, absorb;
        bool useful, protect, evade, frozen;
        std::int32_t expected;
    };
    const Case cases[] = {
        {"dagger on a protected ally", "Dagger Slayer", 1, 0, true, true, false, false, -5},
        {"dagger on a useless ally", "Dagger Slayer", 1, 0, false, false, false, false, -5},
        {"dagger kills", "Dagger Slayer", 1, 0, true, false, false, false, 20},
        {"dagger too weak", "Dagger Slayer", 2, 0, true, false, false, false, 0},
        {"scorpion through the shield", "Giant Scorpion", 1, 1, true, false, false, false, 20},
        {"scorpion stopped by the shield", "Giant Scorpion", 2, 1, true, false, false, false, 0},
        {"manticore", "Manticore", 5, 0, true, false, false, false, 20},
        {"imp against evade", "Screaming Imp", 5, 0, true, false, true, false, -15},
        {"imp against an attacker", "Screaming Imp", 5, 0, true, false, false, false, -15},
        {"imp against a frozen ally", "Screaming Imp", 5, 0, true, false, false, true, 20},
        {"no strike", "Imp", 1, 0, true, false, false, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Json enemy = {{"set", {{"healthCurrent", c.health}, {"absorbCurrent", c.absorb}}}};
        EXPECT_EQ(strikeTerm(c.name, enemy,
                             [&](AIAttacker& o) {
                                 // The four flags are overwritten on the finished model, so each
                                 // row depends only on its own values and not on what the enemy
                                 // card would have given. Health and absorb go through the card
                                 // itself.
                                 o.useful = c.useful;
                                 o.protect = c.protect;
                                 o.evade = c.evade;
                                 o.frozen = c.frozen;
                             }),
                  c.expected);
    }
}

// An enemy with no strength earns the same 20 as the frozen one in the table above, although it is
// neither frozen nor evading.
TEST(SummonLaneTest, ScreamingImpAgainstAnAllyWithoutStrength) {
    EXPECT_EQ(strikeTerm("Screaming Imp", {{"set", {{"strengthCurrent", 0}}}},
                         [](AIAttacker& o) { o.useful = true; }),
              20);
}

// The lane's slot and death scores without and then with the wishes `wish` sets; `check` looks
// at the duel each time.
std::array<std::pair<std::int32_t, std::int32_t>, 2> withoutAndWithWishes(
    const std::function<std::unique_ptr<Lane>()>& make, const std::function<void(Lane&)>& wish,
    const std::function<void(Lane&)>& check) {
    // Entry 0 is the run without wishes and entry 1 the run with them, so callers subtract r[0]
    // from r[1].
    std::array<std::pair<std::int32_t, std::int32_t>, 2> results;
    for (int wishes = 0; wishes < 2; ++wishes) {
        // A new lane is made for each pass because run() leaves its results in the models,
        // fightHealth among them; reusing one would start the second duel from the end of the
        // first.
        const std::unique_ptr<Lane> lane = make();
        if (wishes)
            wish(*lane);
        results[static_cast<std::size_t>(wishes)] = lane->run();
        // Checked in both passes, which also shows that the wishes change the score and not who
        // wins the duel.
        check(*lane);
    }
    return results;
}

TEST(SummonLaneTest, AWinningDuelPaysWishesAndTheKilledValue) {
    // The ogre (4 strength, 8 health) takes the imp's first blow, then kills it (3 health).
    struct Case {
        const char* what;
        // Each point of a wish is worth 10 here: a kill wish of 2 pays 20, and three wishes of 1
        // pay 30. The enemy's wish to live pays my side because the enemy falls.
        std::int32_t oSurvive, dKill, dSurvive;
        std::int32_t expected;
    };
    const Case cases[] = {
        {"no wishes", 0, 0, 0, 0},
        {"the enemy wanted to live", 1, 0, 0, 10},
        {"mine wanted to kill", 0, 2, 0, 20},
        {"mine wanted to live", 0, 0, 1, 10},
        {"all of them", 1, 1, 1, 30},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto r = withoutAndWithWishes(
            [] {
                auto lane = std::make_unique<Lane>("Ogre", Json{{"set", {{"healthCurrent", 3}}}},
                                                   Json{}, "ally_ogre");
                // With a value of 100 the death score equals the percentage itself, so the 35
                // expected below can be read directly as the factor for half-turn 3.
                lane->o().valueCurrent = 100;
                return lane;
            },
            [&](Lane& lane) {
                lane.o().wantsToSurvive = c.oSurvive;
                lane.d.wantsToKillAlly = c.dKill;
                lane.d.wantsToSurvive = c.dSurvive;
            },
            [](Lane& lane) {
                EXPECT_LE(lane.o().fightHealth, 0);
                EXPECT_GT(lane.d.fightHealth, 0);
            });
        EXPECT_EQ(r[1].first - r[0].first, c.expected);
        // The killed value: the enemy strikes first while the new ally enters, so the ally's
        // blow ends the duel in the third half-turn, which keeps 40 x (100 - 12) / 100 %.
        EXPECT_EQ(r[1].second, 35);
    }
}

// With nobody dying, each side's survival wish is worth 20 rather than the 10 it brings in a
// decided duel. Mine adds, the enemy's subtracts, and without dispel the two cancel to 0. The
// dispel flag of a side removes that side's part only, leaving +20 or -20.
TEST(SummonLaneTest, SurvivalWishesAndDispel) {
    // An imp (2 strength) against an enemy that cannot hurt it and is too tough to fall.
    struct Case {
        bool oDispel, dDispel;
        std::int32_t expected;  // both want to survive (1 each)
    };
    const Case cases[] = {
        {false, false, -2 * 10 + 2 * 10},
        {true, false, 0 + 2 * 10},   // the enemy's survival is not counted
        {false, true, -2 * 10 + 0},  // nor is mine
        {true, true, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.oDispel << c.dDispel);
        const auto r = withoutAndWithWishes(
            [&] {
                auto lane = std::make_unique<Lane>(
                    "Imp",
                    Json{{"set",
                          {{"healthCurrent", 1000}, {"maxHealth", 1000}, {"strengthCurrent", 0}}}});
                // The strength and the damage per turn are cleared on the model as well as on the
                // card, so that the enemy deals nothing in the simulated duel and both sides are
                // still standing at the end.
                lane->o().strengthCurrent = 0;
                lane->o().initialDamagePerTurn = 0;
                lane->o().dispel = c.oDispel;
                lane->d.dispel = c.dDispel;
                return lane;
            },
            [](Lane& lane) { lane.o().wantsToSurvive = lane.d.wantsToSurvive = 1; },
            [](Lane& lane) {
                EXPECT_GT(lane.o().fightHealth, 0);
                EXPECT_GT(lane.d.fightHealth, 0);
            });
        EXPECT_EQ(r[1].first - r[0].first, c.expected);
        // No death on either side means there is no killed value to gain and no card to lose.
        EXPECT_EQ(r[1].second, 0);
    }
}

// The wishes a case gives one side; the others stay 0.
struct Wishes {
    std::int32_t survive = 0, kill = 0, hit = 0, hitAlly = 0, beHit = 0;
};

// Writes all five fields, so a wish the row leaves at 0 also clears whatever the model held
// before.
void setWishes(AIAttacker& e, const Wishes& w) {
    e.wantsToSurvive = w.survive;
    e.wantsToKillAlly = w.kill;
    e.wantsToHit = w.hit;
    e.wantsToHitAlly = w.hitAlly;
    e.wantsToBeHit = w.beHit;
}

struct WishCase {
    const char* what;
    Wishes mine, enemy;
    std::int32_t expected;
};

// In the last row my wish to live costs 10 and the three enemy wishes, all fulfilled, cost 10
// each, which makes -40. My kill and hit wishes add nothing to it.
TEST(SummonLaneTest, ALosingDuelChargesEachWishToItsOwnSide) {
    // My imp (2 strength, 5 health) enters sick; the enemy imp with 6 strength strikes first in
    // the second half-turn and kills it. My imp never acts, so its own hit wishes count nothing.
    const WishCase cases[] = {
        {"mine wanted to live", {.survive = 1}, {}, -10},
        {"mine wanted to kill", {.kill = 1}, {}, 0},
        {"mine wanted to hit", {.hit = 1}, {}, 0},
        {"the enemy wanted to live", {}, {.survive = 1}, -10},
        {"the enemy wanted to kill", {}, {.kill = 1}, -10},
        {"the enemy wanted to hit", {}, {.hit = 1}, -10},
        {"all of them", {1, 1, 1, 0, 0}, {1, 1, 1, 0, 0}, -40},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto r = withoutAndWithWishes(
            [] {
                return std::make_unique<Lane>("Imp", Json{{"set", {{"strengthCurrent", 6}}}});
            },
            [&](Lane& lane) {
                setWishes(lane.d, c.mine);
                setWishes(lane.o(), c.enemy);
            },
            [](Lane& lane) {
                EXPECT_LE(lane.d.fightHealth, 0);
                EXPECT_GT(lane.o().fightHealth, 0);
            });
        EXPECT_EQ(r[1].first - r[0].first, c.expected);
        // My card's mana (1) times 10 is lost, and a duel over by the second half-turn keeps 40 %.
        EXPECT_EQ(r[0].second, -4);
        // The death score is the same with and without wishes: they move only the slot score.
        EXPECT_EQ(r[1].second, -4);
    }
}

// Each wish is worth 10, positive when it is mine and negative when it is the enemy's, as long as
// the hits land. When my imp cannot reach the enemy, my own hit wishes turn into a loss of 10 and
// the enemy's unfulfilled wish to be hit turns into a gain of 10. The enemy's hits still land, so
// that row keeps its -10.
TEST(SummonLaneTest, HitWishesOfBothSidesInALongDuel) {
    // The enemy (1 strength, 20 health) wears my imp down by the tenth half-turn while my imp
    // hits it every other half-turn, unless the enemy is out of its reach for good.
    const WishCase hitting[] = {
        {"mine wants to hit", {.hit = 1}, {}, 10},
        {"mine wants to hit allies", {.hitAlly = 1}, {}, 10},
        {"mine wants to be hit", {.beHit = 1}, {}, 10},
        {"the enemy wants to hit", {}, {.hit = 1}, -10},
        {"the enemy wants to hit allies", {}, {.hitAlly = 1}, -10},
        {"the enemy wants to be hit", {}, {.beHit = 1}, -10},
    };
    const WishCase outOfReach[] = {
        {"mine cannot hit", {.hit = 1}, {}, -10},
        {"mine cannot hit allies", {.hitAlly = 1}, {}, -10},
        {"the enemy wanted to be hit by mine", {}, {.beHit = 1}, 10},
        {"the enemy hits all the same", {}, {.hit = 1}, -10},
    };
    for (const bool blocked : {false, true}) {
        for (const auto& c :
             blocked ? std::span<const WishCase>(outOfReach) : std::span<const WishCase>(hitting)) {
            SCOPED_TRACE(c.what);
            const auto r = withoutAndWithWishes(
                [&] {
                    auto lane = std::make_unique<Lane>(
                        "Imp",
                        Json{{"set",
                              {{"strengthCurrent", 1}, {"healthCurrent", 20}, {"maxHealth", 20}}}});
                    // Permanent protection is what puts the enemy out of reach; a passing one
                    // could end during the long duel and let my imp hit after all.
                    lane->o().protectPermanently = blocked;
                    return lane;
                },
                [&](Lane& lane) {
                    setWishes(lane.d, c.mine);
                    setWishes(lane.o(), c.enemy);
                },
                [&](Lane& lane) {
                    // Confirms that the duel took the intended path, with only my side blocked,
                    // before the score difference is trusted to mean anything.
                    EXPECT_EQ(lane.d.canIHit, !blocked);
                    EXPECT_TRUE(lane.o().canIHit);
                    EXPECT_LE(lane.d.fightHealth, 0);
                });
            EXPECT_EQ(r[1].first - r[0].first, c.expected);
        }
    }
}

// With no opposing ally the imp faces the champion. Its threat of 2 pays 99 against 2 health and
// nothing against 3, so the limit includes equality.
TEST(SummonLaneTest, UnopposedThreatToTheEnemyChampion) {
    struct Case {
        const char* what;
        std::int32_t championHealth;
        bool guard, slow;
        std::int32_t expected;
    };
    // The imp's threat is its strength, 2.
    const Case cases[] = {
        {"within reach", 2, false, false, 99},
        {"out of reach", 3, false, false, 0},
        {"blocked by a guard", 2, true, false, 0},
        {"not attacking yet", 2, false, true, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::int32_t scores[2];
        for (int i = 0; i < 2; ++i) {
            // The second lane has the same guard and frozen settings but a champion at 30 health,
            // far beyond a threat of 2, so the difference isolates the bonus for being within
            // reach.
            Lane lane("Imp", nullptr, {{"healthCurrent", i == 0 ? c.championHealth : 30}});
            if (c.guard) {
                lane.board.battle->AddCardToSlot(fixture::makeCard(Json::object(), "guard"),
                                                 lane.board.battle->getSlotSlotType(lane.board.b),
                                                 1);
                fixture::AIBattle& battle = lane;
                battle.model("bF1").guard = true;
            }
            // Assigned in each row, also as false, because an ally just entering may not be ready
            // to attack; only the last row is meant to be held back.
            lane.d.frozen = c.slow;
            scores[i] = lane.run().first;
        }
        EXPECT_EQ(scores[0] - scores[1], c.expected);
    }
}

// Without an opponent each point of wanting to be hit costs 10, and a survival wish of -1 costs 5.
// A flyer pays half of the sum: 30 + 5 = 35 becomes 17, since the half is cut towards zero. A
// guard pays nothing for the same wishes.
TEST(SummonLaneTest, UnopposedWishesHalvedForFlyersAndSkippedForGuards) {
    struct Case {
        const char* what;
        bool flight, guard;
        std::int32_t wantsToBeHit, wantsToSurvive;
        std::int32_t expected;
    };
    const Case cases[] = {
        {"plain", false, false, 3, 0, -30}, {"dies gladly", false, false, 0, -1, -5},
        {"flying", true, false, 3, 0, -15}, {"flying, odd", true, false, 3, -1, -17},
        {"guard", false, true, 3, -1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::int32_t scores[2];
        for (int wishes = 0; wishes < 2; ++wishes) {
            Lane lane("Imp", nullptr);
            lane.d.flight = c.flight;
            lane.d.guard = c.guard;
            if (wishes) {
                lane.d.wantsToBeHit = c.wantsToBeHit;
                lane.d.wantsToSurvive = c.wantsToSurvive;
            }
            scores[wishes] = lane.run().first;
        }
        EXPECT_EQ(scores[1] - scores[0], c.expected);
    }
}

// The first three rows change only the name and the last two only the traits, each against an
// unmodified imp in an equally empty lane.
TEST(SummonLaneTest, UnopposedNamesAndTraits) {
    struct Case {
        std::string name;
        bool flight, stealth, lethal;
        std::int32_t expected;
    };
    const Case cases[] = {
        {"Dagger Slayer", false, false, false, -5},
        {"Screaming Imp", false, false, false, 5},
        {"Wicker Knight", false, false, false, -60},
        {"Imp", true, true, false, -10},
        {"Imp", false, true, true, -20},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::int32_t scores[2];
        for (int i = 0; i < 2; ++i) {
            Lane lane(i == 0 ? c.name : "Imp", nullptr);
            if (i == 0) {
                lane.d.flight = c.flight;
                lane.d.stealth = c.stealth;
                lane.d.lethal = c.lethal;
            }
            scores[i] = lane.run().first;
        }
        EXPECT_EQ(scores[0] - scores[1], c.expected);
    }
}

}  // namespace
}  // namespace qm
