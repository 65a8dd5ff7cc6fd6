/*
 * Checks the tutorial battles at three levels: the battle body made for each mission, a whole
 * scenario run with its reported steps and final state, and the battle screen with a tutorial
 * switched on. The tests share one installed content folder and build their battles from it.
 * Mission 2001 stands for a number outside the tutorial and has to be refused by both the body and
 * the scenario.
 */
#include "sim_tutorial.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "battle/view/battle_screen.h"
#include "battle/view/battle_view_references.h"
#include "battle/view/battle_view_user_references.h"
#include "sim_battle.h"
#include "sim_runs.h"
#include "sim_setup.h"
#include "sim_view_check.h"

namespace qm::sim {
namespace {
using json = nlohmann::json;

class TutorialBattlesTest : public ::testing::Test {
  protected:
    // Installed once for the suite, since the missions, decks and configurations are read from it
    // by the tests.
    static void SetUpTestSuite() { installContent(QM_SIM_CONTENT); }
    static void TearDownTestSuite() { uninstallContent(); }
};

// Keeps the pile's order and duplicates, so comparing with majusDeck() checks the sequence as well
// as the contents.
std::vector<std::string> pileIds(const json& side) {
    std::vector<std::string> ids;
    for (const auto& card : side["pileCards"])
        ids.push_back(card["id"]);
    return ids;
}

TEST_F(TutorialBattlesTest, EachMissionIsMajusAgainstItsEnemyWithTheConfiguredDeck) {
    struct Case {
        std::uint64_t mission;
        const char* enemy;
        const char* firstEnemyCard;
    };
    // The first enemy card tells the configured decks apart and shows that their order is kept.
    const Case cases[] = {
        {1001, "champion_pixie_queen", "ally_forest_nymph"},
        {1002, "champion_highwaymen", "ally_guild_thief"},
        {1003, "champion_deranged_savant", "ally_sworn_sword"},
        {1004, "champion_hercules", "ally_order_footman"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mission);
        const json body = TutorialBattles::body(c.mission, 77);
        EXPECT_EQ(body["tutorial"], true);
        EXPECT_EQ(body["initialTurn"], "CHALLENGED");
        EXPECT_EQ(body["challenger"]["user"]["id"], 77);
        EXPECT_EQ(body["challenger"]["champion"]["id"], TutorialBattles::kMajus);
        EXPECT_EQ(pileIds(body["challenger"]), TutorialBattles::majusDeck());
        EXPECT_EQ(body["challenged"]["champion"]["id"], c.enemy);
        // The body is const, and indexing a const JSON array past its end is undefined, so an
        // empty pile has to stop the test before the next line.
        ASSERT_FALSE(body["challenged"]["pileCards"].empty());
        EXPECT_EQ(body["challenged"]["pileCards"][0]["id"], c.firstEnemyCard);
    }
}

TEST_F(TutorialBattlesTest, AMissionOutsideTheTutorialHasNoBody) {
    EXPECT_FALSE(TutorialBattles::isTutorialMission(2001));
    EXPECT_THROW(TutorialBattles::body(2001, 77), std::runtime_error);
}

TEST_F(TutorialBattlesTest, AScenarioOfTheFirstBattlePlaysItsStepsAndScriptedDraws) {
    // With no moves listed, the steps and the hand come from the battle's start alone.
    const json scenario = {{"content", QM_SIM_CONTENT}, {"tutorialMission", 1001},
                           {"localUserId", SIDE_A_USER_ID}, {"moves", json::array()}};
    const auto report = runScenario(scenario, ".", nullptr);
    ASSERT_TRUE(report.finished) << report.failure;
    // The battle-start steps of checkpoint 1, each gone a second later.
    ASSERT_EQ(report.steps.size(), 2u);
    // The size assertion above makes both indexes valid.
    EXPECT_NE(report.steps[0].find("step: "), std::string::npos);
    EXPECT_NE(report.steps[0].find("tuto_b1_welcome"), std::string::npos);
    EXPECT_NE(report.steps[1].find("tuto_b1_champion"), std::string::npos);
    EXPECT_EQ(report.finalState["tutorial"], true);
    // Round 0 of the configuration: both in the player's starting hand, whatever the shuffle.
    const std::string hand = report.finalState["challenger"]["cardsInHand"].dump();
    // Searching the dumped text finds a card at whatever place in the hand it was dealt.
    EXPECT_NE(hand.find("ally_bog_lizard"), std::string::npos) << hand;
    EXPECT_NE(hand.find("ally_hoplite"), std::string::npos) << hand;
}

TEST_F(TutorialBattlesTest, OnTheScreenTheFirstBattleHidesBothSidesBloodAbilities) {
    // The second mission is the counterexample: its blood abilities stay visible, so hiding them
    // for every tutorial would fail.
    for (const std::uint64_t mission : {1001u, 1002u}) {
        SCOPED_TRACE(mission);
        // The battle and its screen come first, so this covers the constructor's repeated screen
        // set-up. Being declared later, the tutorial is also destroyed first, while the battle's
        // engine still exists.
        SimBattle battle(TutorialBattles::body(mission, SIDE_A_USER_ID), SIDE_A_USER_ID, true, true,
                         battleScreen());
        SimTutorial tutorial(mission, nullptr);
        BattleScreen* screen = BattleScreen::find();
        ASSERT_NE(screen, nullptr);
        for (const bool isPlayer : {true, false})
            EXPECT_EQ(screen->refs->getUserRefs(isPlayer)->bloodAbilitiesHidden, mission == 1001)
                << isPlayer;
    }
}

TEST_F(TutorialBattlesTest, AScenarioOfAnotherMissionIsRefused) {
    // The number is refused with an exception and not through the report's failure text.
    const json scenario = {{"content", QM_SIM_CONTENT}, {"tutorialMission", 2001}};
    EXPECT_THROW(runScenario(scenario, ".", nullptr), std::runtime_error);
}

}  // namespace
}  // namespace qm::sim
