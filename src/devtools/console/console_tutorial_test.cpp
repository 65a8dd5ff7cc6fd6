// The console's tutorial words: checkpoint jumps rewrite the tutorial missions' progress, store
// the checkpoint, navigate and start the checkpoint; other sub-words answer or change nothing.
#include <gtest/gtest.h>

#include <map>

#include "core/content/user_progress.h"
#include "devtools/console/command_line.h"
#include "devtools/console/console_services.h"
#include "tutorial/tutorial_test_fixture.h"

namespace qm {
namespace {

// Starts each test at checkpoint 2 with only mission 1001 recorded, and collects console and
// tutorial calls in one list, so their order can be checked too.
class ConsoleTutorialTest : public tutorialtest::TutorialTest {
  protected:
    void SetUp() override {
        TutorialTest::SetUp();
        ::setenv("QM_LOG_DEBUG", "1", 1);
        ConsoleServices::restoreDefaults();
        // These entries write to the same list as the tutorial fixture's own notes.
        ConsoleServices& s = ConsoleServices::current();
        s.goToDialog = [this](ViewType v) { note("open " + std::string(viewTypeName(v))); };
        s.goToMainAndRemoveAll = [this](bool t) { note(t ? "main transitioning" : "main"); };
        s.closeWindow = [this] { note("close"); };
        progress = std::make_shared<UserCampaignProgression>();
        progress->missions = {{"1001", 2}};
        // The session store shares this object, so a test sees a command's changes through
        // `progress` without fetching it again.
        DataStore::session().UpdateOrAddData(progress);
        store(2);
    }
    void TearDown() override {
        ConsoleServices::restoreDefaults();
        ::unsetenv("QM_LOG_DEBUG");
        TutorialTest::TearDown();
    }
    int storedCheckpoint() const {
        const auto record = DataStore::session().GetData<UserTutorialProgression>();
        // -1 stands for "no record" and matches none of the checkpoints expected here.
        return record ? record->checkpoint : -1;
    }
    bool called(const std::string& call) const {
        return std::find(calls.begin(), calls.end(), call) != calls.end();
    }

    std::shared_ptr<UserCampaignProgression> progress;
};

TEST_F(ConsoleTutorialTest, CheckpointThreeOpensThePackMarket) {
    CommandLine::executeCommand("tutorial 3");
    // Jumping to 3 raises 1002 to 2 and opens 1003 at 1, while 1001 keeps its 2. Mission 1004 gets
    // no entry.
    EXPECT_EQ(progress->missions,
              (std::map<std::string, int>{{"1001", 2}, {"1002", 2}, {"1003", 1}}));
    EXPECT_EQ(storedCheckpoint(), 3);
    // Guards the two indexed reads below.
    ASSERT_GE(calls.size(), 2u);
    EXPECT_EQ(calls[0], "main transitioning");
    EXPECT_EQ(calls[1], "open MARKET_PACK");
    EXPECT_EQ(manager().currentCheckpoint, CheckPoints::BuyPack);
    // The window closes last, after the navigation.
    EXPECT_EQ(calls.back(), "close");
}

TEST_F(ConsoleTutorialTest, CheckpointSevenSelectsTheFirstCampaign) {
    CommandLine::executeCommand("ftue 7");
    EXPECT_EQ(storedCheckpoint(), 7);
    // At checkpoint 7 all four missions stand at 2, including 1003, which checkpoint 3 leaves at
    // 1.
    EXPECT_EQ(progress->missions,
              (std::map<std::string, int>{{"1001", 2}, {"1002", 2}, {"1003", 2}, {"1004", 2}}));
    EXPECT_TRUE(called("first campaign"));
    EXPECT_TRUE(called("main"));
    EXPECT_FALSE(TutorialManager::active) << "the completed checkpoint hides the tutorial";
}

TEST_F(ConsoleTutorialTest, CheckpointsOfTheFirstBattlesGoToTheMainMenuInTutorialMode) {
    CommandLine::executeCommand("tutorial 2");
    EXPECT_EQ(storedCheckpoint(), 2);
    EXPECT_TRUE(called("tutorial mode"));
}

TEST_F(ConsoleTutorialTest, FeatureCheckpointsNavigateNowhere) {
    for (const char* c : {"8", "9", "10", "11"}) {
        SCOPED_TRACE(c);
        // The list would otherwise still hold the previous round's calls.
        calls.clear();
        CommandLine::executeCommand(std::string("tutorial ") + c);
        EXPECT_FALSE(called("main") || called("main transitioning") || called("tutorial mode"));
        // The checkpoint is started although no screen changes, and its enum value equals the
        // number typed.
        EXPECT_EQ(manager().currentCheckpoint, static_cast<CheckPoints>(std::stoi(c)));
    }
}

TEST_F(ConsoleTutorialTest, OtherSubWordsChangeNothing) {
    struct Case {
        const char* line;
        const char* debug;  // the debug answer's end, or none
    };
    // 0 and 12 lie just outside the accepted 1 to 11. "03" is refused although "3" works, so the
    // word is compared as text and not read as a number.
    const Case cases[] = {
        {"tutorial", "Not enough parameters!"},
        {"tutorial 0", "Command '0' not recognized"},
        {"tutorial 12", "Command '12' not recognized"},
        {"tutorial 03", "Command '03' not recognized"},
        {"tutorial hint", "Not enough parameters!"},
        {"tutorial hints show", "hint command 'show' not recognized"},
        {"tutorial battle", "Not enough parameters!"},
        {"tutorial dance", "Command 'dance' not recognized"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // Cleared in each round, so an answer left by an earlier line cannot satisfy this one.
        log.clear();
        calls.clear();
        CommandLine::executeCommand(c.line);
        EXPECT_EQ(storedCheckpoint(), 2);
        EXPECT_EQ(progress->missions, (std::map<std::string, int>{{"1001", 2}}));
        EXPECT_TRUE(log.contains(std::string("DEBUG CommandLine - ") + c.debug)) << c.debug;
        // Even a refused word closes the window, and it makes no other call.
        EXPECT_EQ(calls, (std::vector<std::string>{"close"}));
    }
}

// Unlike the refused words above, a battle word that is not a number is an error, which keeps the
// window open so the line can be typed again.
TEST_F(ConsoleTutorialTest, ATutorialBattleNumberMustBeANumber) {
    calls.clear();
    CommandLine::executeCommand("tutorial battle two");
    EXPECT_TRUE(log.contains("tutorial battle command error: 'two' is not a whole number"));
    EXPECT_TRUE(calls.empty()) << "the window stays open";
}

TEST_F(ConsoleTutorialTest, AHintWordForgetsTheSeenHintsAndShowsThatHint) {
    // Two hints count as seen, but only "arena" is asked for. That "quest" is gone afterwards
    // shows the whole list was reset, not just the named hint.
    store(7, {"arena", "quest"});
    CommandLine::executeCommand("tutorial arena");
    const auto record = DataStore::session().GetData<UserTutorialProgression>();
    // Both the record and its hint list may be absent, and both are dereferenced next.
    ASSERT_TRUE(record && record->hints);
    EXPECT_TRUE(std::find(record->hints->begin(), record->hints->end(), "quest") ==
                record->hints->end());
    EXPECT_TRUE(called("hint arena"));
}

}  // namespace
}  // namespace qm
