/*
 * Checks the turn rules and configuration lookups against small JSON tables instead of real
 * content. Each test first calls install, which resets the shared content state, loads the given
 * tables and points the battle at cfg_a. The tests then set actualTurn and compare the answers
 * and, where a fallback is expected, the logged warning.
 */
#include "battle/flow/battle_turn_rules.h"

#include <gtest/gtest.h>

#include "battle/rules/state/game_instance.h"
#include "core/content/json_cards_manager.h"
#include "core/content/json_table_source.h"
#include "core/content/json_tools.h"
#include "core/services/data_store.h"
#include "engine/log_capture.h"

namespace qm {
namespace {

class TurnRulesTest : public ::testing::Test {
  protected:
    void install(JsonTableSource::Table texts) {
        // Content records and session data outlive a single test, so they are cleared before the
        // new source is set; otherwise records from an earlier test could answer the lookups
        // below.
        JsonTools::resetForTests();
        DataStore::session().clear();
        JsonCardsManager::clearCachedJsons();
        // Written after the caller's tables, so this one replaces any BattleConfig table passed
        // in. cfg_b and cfg_c share both name and default flag, which gives the lookup test ties
        // to settle.
        texts["BattleConfig"] = R"([{"idString":"cfg_a","name":"Arena"},)"
                                R"({"idString":"cfg_b","name":"Ladder","selectedAsDefault":true},)"
                                R"({"idString":"cfg_c","name":"Ladder","selectedAsDefault":true}])";
        JsonTools::setEntrySource(std::make_shared<JsonTableSource>(texts));
        battle.config = BattleConfigLookups::getBattleConfigById("cfg_a");
        // A fatal assertion in a helper leaves only the helper: the calling test would still run
        // on with a null config.
        ASSERT_NE(battle.config, nullptr);
    }
    void TearDown() override { JsonTools::resetForTests(); }
    GameInstance battle;
};

TEST_F(TurnRulesTest, WithoutBehavioursTheBuiltInValuesApplyWithTheirWarnings) {
    install({{"ManaBehaviour", "[]"}, {"BloodBehaviour", "[]"}, {"DrawBehaviour", "[]"}});
    // The formula gives 10, 20 and 50 for turns 0, 1 and 4; turn 7 would give 80 and shows the
    // upper limit.
    const std::pair<int, int> manaByTurn[] = {{0, 10}, {1, 20}, {4, 50}, {7, 50}};
    for (auto [turn, mana] : manaByTurn) {
        battle.actualTurn = turn;
        // A new capture for each turn means the warning has to be logged again by that turn's
        // call.
        engine::LogCapture log;
        EXPECT_EQ(BattleTurnRules::GetManaGainedAtRound(battle), mana) << turn;
        EXPECT_TRUE(log.contains("No ManaBehaviour configured for battle!"));
    }
    engine::LogCapture log;
    EXPECT_EQ(BattleTurnRules::GetBloodGainedAtRound(battle), 1);
    EXPECT_TRUE(log.contains("No BloodBehaviour configured for battle!"));
    EXPECT_EQ(BattleTurnRules::GetDrawActionAtRound(battle), DrawAction::DO_NOTHING);
    EXPECT_TRUE(log.contains("No DrawBehaviour configured for battle!"));
    EXPECT_EQ(BattleTurnRules::GetMaxMana(battle), 100);
    EXPECT_FALSE(BattleTurnRules::IsManaCumulative(battle));
}

TEST_F(TurnRulesTest, DefaultBehavioursAnswerByTheFirstApplyingRow) {
    install(
        {{"ManaBehaviour",
          R"([{"idString":"m0","name":"Other","maxMana":7},)"
          R"({"idString":"m1","name":"Steady","selectedAsDefault":true,"maxMana":12,"cumulative":true,)"
          R"("roundBehaviours":[{"from":1,"to":2,"mana":3},{"from":2,"to":5,"mana":9}]}])"},
         {"BloodBehaviour", R"([{"idString":"b1","name":"Blood","selectedAsDefault":true,)"
                            R"("roundBehaviours":[{"from":3,"tillEnd":true,"blood":2}]}])"},
         {"DrawBehaviour",
          R"([{"idString":"d1","name":"Draws","selectedAsDefault":true,"onBattleStart":"SELECT_THREE",)"
          R"("roundBehaviours":[{"from":1,"to":1,"drawAction":"DRAW_ONE_CARD"}]}])"}});
    // Steady is listed second but carries the default flag, so 12 rather than 7 shows that the
    // flag decides here, not the list order.
    EXPECT_EQ(BattleTurnRules::GetMaxMana(battle), 12);
    EXPECT_TRUE(BattleTurnRules::IsManaCumulative(battle));
    struct Case {
        int turn, mana, blood;
        DrawAction draw;
    };
    // Turn 2 fits both mana rows and takes the first, 3. Turn 5 shows that the upper bound is
    // included. Turn 40 is past the mana rows and falls back to 50, above maxMana 12, while
    // tillEnd keeps blood at 2. Turn 0 draws from onBattleStart.
    const Case cases[] = {
        {0, 10, 1, DrawAction::SELECT_THREE}, {1, 3, 1, DrawAction::DRAW_ONE_CARD},
        {2, 3, 1, DrawAction::DO_NOTHING},    {5, 9, 2, DrawAction::DO_NOTHING},
        {40, 50, 2, DrawAction::DO_NOTHING},
    };
    for (const auto& c : cases) {
        battle.actualTurn = c.turn;
        EXPECT_EQ(BattleTurnRules::GetManaGainedAtRound(battle), c.mana) << c.turn;
        EXPECT_EQ(BattleTurnRules::GetBloodGainedAtRound(battle), c.blood) << c.turn;
        EXPECT_EQ(BattleTurnRules::GetDrawActionAtRound(battle), c.draw) << c.turn;
    }
    battle.actualTurn = 6;
    engine::LogCapture log;
    BattleTurnRules::GetManaGainedAtRound(battle);
    EXPECT_TRUE(
        log.contains("Could not find ManaRoundBehaviour for round 6 in ManaBehaviour Steady"));
}

TEST_F(TurnRulesTest, ConfigurationLookupsTakeTheFirstMatch) {
    install({});
    EXPECT_EQ(BattleConfigLookups::getDefaultBattleConfig()->idString, "cfg_b");
    EXPECT_EQ(BattleConfigLookups::getBattleConfigByName("Ladder")->idString, "cfg_b");
    // Names are compared exactly, including case.
    EXPECT_EQ(BattleConfigLookups::getBattleConfigByName("ladder"), nullptr);
    EXPECT_EQ(BattleConfigLookups::getBattleConfigById("cfg_c")->name, "Ladder");
    EXPECT_EQ(BattleConfigLookups::getBattleConfigById("none"), nullptr);
}

}  // namespace
}  // namespace qm
