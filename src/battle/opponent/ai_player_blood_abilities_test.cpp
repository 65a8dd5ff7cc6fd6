/*
 * Checks how the AI player values blood abilities one at a time: which names it handles, in which
 * of two passes, with what score and at what target. The tests build a small board from JSON, make
 * an ability instance and pass it to the scoring methods, or look names up in the handler table.
 * Results are read from the returned score and slot and from the evaluation record the AI keeps,
 * which the last test also starts directly to see target checks change with it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "battle/flow/battle_controller.h"
#include "battle/opponent/ai_analysis_fixture.h"
#include "battle/opponent/ai_player.h"
#include "battle/rules/state/castable_cards.h"
#include "battle/rules/state/game_user.h"

namespace qm {
namespace {

using fixture::AIBattle;
using fixture::bloodAbility;

// With just an ogre added, at slot 2 of side b, the legal enemy targets are bF0 and bF2.
const Json kEnemyOgre = {{"b", {{"field", {{"2", {{"card", "ally_ogre"}}}}}}}};

TEST(AIBloodAbilities, OnePassPerAbilityPriceOffHandledResultsAndFallbacks) {
    struct Case {
        const char* name;
        int equipmentCount;
        bool defer;
        std::optional<int> score;  // none: NO_AIRESULT without starting a record
    };
    // Scores are net of 13 per blood, so a gross 999 at price 2 becomes 973. The same ability
    // falls to 0 once the count says a second one is usable, and the fallback for unknown names
    // falls from 50 to 0 in the same way.
    const std::vector<Case> cases = {
        {"Ancestral Revenge", 1, false, 999 - 2 * 13},
        {"Ancestral Revenge", 2, false, 0},
        {"Ancestral Revenge", 1, true, std::nullopt},
        {"Army of Doom", 1, false, std::nullopt},
        {"Not a blood ability of the table", 1, false, 50},
        {"Not a blood ability of the table", 3, false, 0},
        {"Exterminate", 1, true, std::nullopt},  // only "Exterminate!" is deferred
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + (c.defer ? " deferred pass" : " first pass") +
                     " count " + std::to_string(c.equipmentCount));
        AIBattle battle(kEnemyOgre);
        battle.ai.equipmentCount = c.equipmentCount;
        std::set<CardSlotPtr> aimedAt;
        // The slot is picked at random, so one call can't show both legal targets. If the pick is
        // even, 48 rounds miss one of them with a chance of 2 in 2^48.
        for (int i = 0; i < 48; ++i) {
            const AIResult r = battle.ai.ScoreEquipment(bloodAbility(battle, c.name, 2), c.defer);
            // An ability that is not handled in this pass must leave nothing behind: no score, no
            // target and no record in data. There are no slots to collect, so one round is enough.
            if (!c.score) {
                EXPECT_EQ(r.score, 0);
                EXPECT_FALSE(r.hasTarget());
                EXPECT_FALSE(battle.ai.data);
                break;
            }
            EXPECT_EQ(r.score, *c.score);
            EXPECT_EQ(r.equipmentToPlay, nullptr);
            aimedAt.insert(r.targetSlot);
        }
        if (c.score) {
            EXPECT_EQ(aimedAt,
                      (std::set<CardSlotPtr>{battle.board.slot("bF0"), battle.board.slot("bF2")}));
        }
        // Random target picks must not draw integers from the battle's own generator.
        EXPECT_EQ(battle.controller.rng->getIntsCount(), 0);
    }
}

TEST(AIBloodAbilities, NameTableMatchesNamesExactly) {
    AIBattle battle(kEnemyOgre);
    const auto& methods = battle.ai.equipmentMethods;
    EXPECT_EQ(methods.size(), 114u);
    std::vector<AIPlayer::Handler> handlers;  // member pointers have no order
    for (const auto& [name, handler] : methods)
        if (std::find(handlers.begin(), handlers.end(), handler) == handlers.end())
            handlers.push_back(handler);
    // Five fewer than the names, because some names share a handler.
    EXPECT_EQ(handlers.size(), 109u);
    EXPECT_EQ(battle.ai.deferredEquipment.size(), 22u);
    for (const auto& name : battle.ai.deferredEquipment)
        EXPECT_TRUE(methods.contains(name)) << name;

    struct Row {
        const char* name;
        AIPlayer::Handler handler;  // none: not in the table
    };
    // The keys must match to the letter: "Pharoah's Needle" is found and "Pharaoh's Needle" is
    // not. The null rows show that a dropped exclamation mark, a dropped apostrophe or lower case
    // is not forgiven.
    const Row rows[] = {
        {"Exterminate!", &AIPlayer::Exterminate},
        {"Pharoah's Needle", &AIPlayer::PharoahsNeedle},
        {"Feather of Ma'at", &AIPlayer::FeatherOfMaat},
        {"That Treasure Be Mine!", &AIPlayer::HeroOfTheHighlands},
        {"Twilight Embrace", &AIPlayer::StillTheSpirit},
        {"Longsword", &AIPlayer::PillarOfFlame},
        {"Betrayal", &AIPlayer::ServeTheShadow},
        {"Ethereal Net", &AIPlayer::EtherealChains},
        {"Bull Rush", &AIPlayer::GladiatorsGlory},
        {"Desolate", &AIPlayer::Apotheosis},
        {"Dance of the Dead", &AIPlayer::Wish},
        {"Curse", &AIPlayer::DefaultBloodAbilityImplementation},
        {"Exterminate", nullptr},
        {"Pharaoh's Needle", nullptr},
        {"Feather of Maat", nullptr},
        {"sun slash", nullptr},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const auto it = methods.find(row.name);
        if (!row.handler) {
            EXPECT_EQ(it, methods.end());
            continue;
        }
        // Stops the test for an absent name before the iterator is dereferenced.
        ASSERT_NE(it, methods.end());
        EXPECT_TRUE(it->second == row.handler);
    }
    EXPECT_TRUE(battle.ai.IsEquipmentDeferred("Exterminate!"));
    EXPECT_FALSE(battle.ai.IsEquipmentDeferred("Exterminate"));
}

TEST(AIBloodAbilities, WithoutAValidTargetTheResultIsTheEmptyOne) {
    // Side b has no ally here and a Loyal champion, which leaves nothing to aim at.
    AIBattle battle(Json{{"b", {{"champion", {{"set", {{"specification", "Loyal"}}}}}}}});
    battle.ai.equipmentCount = 1;
    const AIResult r =
        battle.ai.ScoreEquipment(bloodAbility(battle, "Ancestral Revenge", 1), false);
    EXPECT_EQ(r.score, AIResult::EMPTY_SCORE);
    EXPECT_FALSE(r.hasTarget());
}

TEST(AIBloodAbilities, TargetChecksFollowTheCardBeingValued) {
    AIBattle battle(kEnemyOgre);
    auto& ai = battle.ai;
    // No card is being valued yet, so even an enemy ally is refused.
    EXPECT_FALSE(ai.IsTargetValid(battle.board.slot("bF2"), false));
    EXPECT_EQ(ai.GetAnyValidTarget(), nullptr);
    ai.StartEvaluationFresh(bloodAbility(battle, "Sting", 1));
    EXPECT_TRUE(ai.IsTargetValid(battle.board.slot("bF2"), false));
    EXPECT_FALSE(ai.IsTargetValid(battle.board.slot("aF0"), true));
    EXPECT_FALSE(ai.IsTargetValid(nullptr, false));
    // bF2 is legal as well, but the search returns bF0.
    EXPECT_EQ(ai.GetAnyValidTarget(), battle.board.slot("bF0"));
    // Starting with another card replaces the previous one, so the targets of "Sting" must not
    // linger.
    ai.StartEvaluationFresh(std::make_shared<CardInstanceAlly>());
    EXPECT_EQ(ai.GetAnyValidTarget(), nullptr);

    EXPECT_EQ(ai.LogDestination(nullptr), " to null slot");
    EXPECT_EQ(ai.LogDestination(battle.board.slot("bF2")), " to enemy slot 2 (Ogre)");
    EXPECT_EQ(ai.LogDestination(battle.board.slot("aF3")), " to friendly slot 3 (empty)");
}

}  // namespace
}  // namespace qm
