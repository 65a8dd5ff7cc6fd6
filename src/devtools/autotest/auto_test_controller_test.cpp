// Automatic test play: the options as the console reads them, the checks before a run, the
// campaign's next mission and the end of a run.
#include "devtools/autotest/auto_test_controller.h"

#include "battle/flow/battle_controller.h"
#include "battle/flow/battle_info.h"
#include "core/content/json_cards_manager.h"
#include "devtools/console/console_test_fixture.h"
#include "engine/game_object.h"

namespace qm {
namespace {

using consoletest::ConsoleTest;

// Fixture for the play command: the campaigns come from the JSON set in SetUp, and the tests look
// at the runner through running() and at the log through said().
class AutoTestPlayTest : public ConsoleTest {
  protected:
    void SetUp() override {
        ConsoleTest::SetUp();
        // The two campaigns hold missions 1, 2, 3 and 5. Id 4 is left out so that a run has a gap
        // to jump over, and 5 is the last mission, so 6 lies past the end.
        content->texts["Campaign"] = R"([
            {"idString": "c1", "name": "First", "missions": [{"id": 1}, {"id": 2}, {"id": 3}]},
            {"idString": "c2", "name": "Second", "missions": [{"id": 5}]}])";
        // MISSING_MISSIONS is static and outlives a test, so it is emptied on both sides; the {4}
        // of one test would otherwise change the path of the next.
        AutoTestController::MISSING_MISSIONS.clear();
    }
    void TearDown() override {
        AutoTestController::stop();
        AutoTestController::MISSING_MISSIONS.clear();
        // The step comes after stop() and before the base fixture goes down; the tests below take
        // the same step before they expect the instance to be null.
        world.engine.step(0.02);
        ConsoleTest::TearDown();
    }
    AutoTestController* running() { return AutoTestController::instance.get(); }
    // Compares whole lines, colour tags included; a part of a line does not match.
    bool said(const std::string& line) const {
        const auto lines = log.lines();
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }
};

TEST_F(AutoTestPlayTest, HelpListsTheOptionsAndStops) {
    EXPECT_TRUE(run("play help")) << "the window stays open";
    const auto lines = answer();
    // An assertion rather than an expectation, because lines[15] below is read without a bounds
    // check.
    ASSERT_EQ(lines.size(), 23u);
    EXPECT_EQ(lines.front(), "play commands:");
    EXPECT_EQ(lines[15], "Examples");
    EXPECT_EQ(lines.back(), "<color=cyan>play auto rd rc</color>: will play with a random deck "
                            "against random campaign opponents indefinitely.");
    world.engine.step(0.02);
    EXPECT_EQ(running(), nullptr);
    EXPECT_FALSE(AutoTestController::autotesting());
}

TEST_F(AutoTestPlayTest, OptionsAreReadLeftToRightAndBadValuesChangeNothing) {
    struct Case {
        const char* line;
        const char* said;  // a line of the log
        int difficulty;
        std::uint64_t mission;
    };
    // Difficulty 1 and mission 1 are the values a bad option leaves in place. A bare number is a
    // mission, so "play rd 2" selects mission 2, and in "play rd deck 5" the 5 is still read as
    // the mission after the deck option has failed.
    const Case cases[] = {
        {"play rd diff", "Error parsing difficulty {0}", 1, 1},
        {"play rd diff x", "Error parsing difficulty x: not a whole number", 1, 1},
        {"play rd diff 2", "<color=cyan>AutoTest</color> Difficulty 2 selected", 2, 1},
        {"play rd m", "The mission id must follow the 'mission' parameter. ie: 'play auto mission 4'", 1, 1},
        {"play rd m 3", "<color=cyan>AutoTest</color> random deck enabled", 1, 3},
        {"play rd 2", "<color=cyan>AutoTest</color> random deck enabled", 1, 2},
        {"play rd nobody", "Unidentified parameter nobody. not an option, champion or number", 1, 1},
        {"play rd deck 5", "There is no champion selected, could not load deck", 1, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // The commands run one after another without a stop between them. The difficulty 2 of the
        // third case is back at 1 in the fourth, so a command starts from the defaults and not
        // from the last runner's options.
        run(c.line);
        EXPECT_TRUE(said(c.said));
        ASSERT_NE(running(), nullptr);
        EXPECT_EQ(running()->campaignDifficulty, c.difficulty);
        EXPECT_EQ(running()->autotestId, c.mission);
    }
}

TEST_F(AutoTestPlayTest, TheChecksNeedAChampionADeckAndAKnownMission) {
    EXPECT_TRUE(run("play auto")) << "a failed check keeps the window open";
    EXPECT_TRUE(said("No champion selected for autotest"));
    ASSERT_NE(running(), nullptr) << "the instance stays with its options";
    EXPECT_TRUE(AutoTestController::autotesting());
    EXPECT_TRUE(BattleController::autotesting);

    // This second command follows a run in auto mode. It has to clear the flags of both
    // AutoTestController and BattleController, or later battles would still count as automatic.
    EXPECT_TRUE(run("play rd 99"));
    EXPECT_TRUE(said("play command error: Mission id '99' doesn't exist"));
    EXPECT_FALSE(AutoTestController::autotesting()) << "the new instance has no auto";
    EXPECT_FALSE(BattleController::autotesting);
}

TEST_F(AutoTestPlayTest, TheNextMissionSkipsTheMissingOnesAndTheRunEndsAfterTheLast) {
    run("play rd auto m 2");
    AutoTestController* runner = running();
    ASSERT_NE(runner, nullptr);
    runner->randomPlayerDeck = false;  // the missions only, without a deck to save
    // From mission 2 the next one is 3; from 3 the listed 4 is passed over and 5 is loaded.
    AutoTestController::MISSING_MISSIONS = {4};
    runner->loadNextGame();
    EXPECT_EQ(runner->autotestId, 3u);
    EXPECT_TRUE(said("<color=cyan>AutoTest</color> Loading next campaign mission, mission id = 3"));
    runner->loadNextGame();
    EXPECT_EQ(runner->autotestId, 5u) << "4 is missing";
    // Mission 6 is past the last one, so playCampaign has to choose between another cycle and the
    // end. With 2 cycles it uses one up and goes back to mission 1.
    runner->autotestId = 6;
    runner->cycles = 2;
    runner->playCampaign();
    EXPECT_EQ(runner->autotestId, 1u) << "another cycle starts at mission 1";
    EXPECT_EQ(runner->cycles, 1);
    EXPECT_TRUE(said("<color=white>Playing mission: 1 1</color>"));
    EXPECT_TRUE(said("Can't go to battle because MenuManager.Instance is null. Are you on the right "
                     "scene (MainMenu)?"));
    // One cycle is left now, so the same position ends the run: the id becomes 0 and the instance
    // is gone after the next step.
    runner->autotestId = 6;
    runner->playCampaign();
    EXPECT_EQ(runner->autotestId, 0u);
    world.engine.step(0.02);
    EXPECT_EQ(running(), nullptr) << "the run stops after the last mission";
}

TEST_F(AutoTestPlayTest, AFinishedBattleLoadsTheNextGameOnlyInAutoMode) {
    run("play rd m 1");
    ASSERT_NE(running(), nullptr);
    // Stored so that the removal by onBattleFinished can be seen; without it the check below would
    // pass on an empty session.
    DataStore::session().UpdateOrAddData<BattleInfo>(std::make_shared<BattleInfo>());
    AutoTestController::onBattleFinished();
    EXPECT_FALSE(DataStore::session().GetData<BattleInfo>());
    world.engine.step(0.02);
    EXPECT_EQ(running(), nullptr) << "without auto the runner stops";

    run("play rd auto m 1");
    running()->randomPlayerDeck = false;
    AutoTestController::onBattleFinished();
    ASSERT_NE(running(), nullptr);
    EXPECT_EQ(running()->autotestId, 2u);
}

}  // namespace
}  // namespace qm
