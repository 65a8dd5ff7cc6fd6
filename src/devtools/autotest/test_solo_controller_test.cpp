// The solo result words fake a run on the session's records and open the solo arena, sending
// nothing.
#include "devtools/autotest/test_solo_controller.h"

#include "battle/flow/battle_info.h"
#include "core/content/mode_records.h"
#include "devtools/console/console_test_fixture.h"
#include "modes/solo/solo_manager.h"

namespace qm {
namespace {

using consoletest::ConsoleTest;

// Fixture that stores a solo run in the session and reads its opponents' statuses back as one line
// of text.
class SoloResultTest : public ConsoleTest {
  protected:
    // A run of `count` opponents, all still to play.
    void storeRun(int count) {
        auto run = std::make_shared<UserSoloProgression>();
        // opponents is an optional list, so it has to be created before anything is pushed into
        // it.
        run->opponents.emplace();
        for (int i = 0; i < count; ++i) {
            auto opponent = std::make_shared<SoloOpponent>();
            // LOCKED is a status the scenarios never write; an opponent that was passed over would
            // show up as LOCKED in the result.
            opponent->status = "LOCKED";
            run->opponents->push_back(opponent);
        }
        DataStore::session().UpdateOrAddData<UserSoloProgression>(run);
    }
    // Joins the statuses in order with single spaces, so one comparison checks each position. It
    // needs a stored run with an opponents list.
    std::string statuses() const {
        std::string out;
        for (const auto& o : *DataStore::session().GetData<UserSoloProgression>()->opponents) {
            if (!out.empty())
                out += ' ';
            out += o->status;
        }
        return out;
    }
};

TEST_F(SoloResultTest, EachWordFakesItsScenarioAndOpensTheSoloArena) {
    struct Case {
        const char* word;
        const char* statuses;  // opponents 0 to 6 of a run of seven
        int loses;
        int last;
        bool finished;
    };
    // The positions count from 0: testsolowin loses at 1 and wins at 2, 3 and 4, which leaves 0, 5
    // and 6 as NOT_PLAYED. The reward is expected exactly where the run is finished.
    const Case cases[] = {
        {.word = "testsolowin",
         .statuses = "NOT_PLAYED LOST WON WON WON NOT_PLAYED NOT_PLAYED",
         .loses = 1, .last = 3, .finished = false},
        {.word = "testsololose",
         .statuses = "LOST NOT_PLAYED WON WON WON NOT_PLAYED NOT_PLAYED",
         .loses = 1, .last = 0, .finished = false},
        // Position 7 is past the run: it changes nothing.
        {.word = "testsolofinish", .statuses = "WON WON WON WON WON WON WON",
         .loses = 0, .last = 6, .finished = true},
        {.word = "testsolofinishlose", .statuses = "LOST LOST WON WON WON WON WON",
         .loses = 2, .last = 0, .finished = true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        // A new run, no BattleInfo and a reset mark for each case, so that its checks cannot pass
        // on what the previous word left behind.
        storeRun(7);
        DataStore::session().RemoveData<BattleInfo>();
        SoloManager::resetJustPlayedMatch();
        EXPECT_FALSE(run(c.word)) << "the window closes";
        EXPECT_EQ(statuses(), c.statuses);
        const auto progression = DataStore::session().GetData<UserSoloProgression>();
        EXPECT_EQ(progression->loses, c.loses);
        EXPECT_EQ(progression->finished, c.finished);
        EXPECT_EQ(progression->reward != nullptr, c.finished);
        const auto battle = DataStore::session().GetData<BattleInfo>();
        // Both pointers are asserted before opponentPos is read through them.
        ASSERT_TRUE(battle && battle->soloMatch);
        EXPECT_EQ(battle->soloMatch->opponentPos, c.last);
        EXPECT_TRUE(SoloManager::hasJustPlayedMatch());
        EXPECT_EQ(calls.front(), "open ARENA_SOLO");
    }
}

TEST_F(SoloResultTest, WithoutARunOnlyTheLastMatchIsStored) {
    // No run was stored, so the statuses, losses and reward have nowhere to go. The word must not
    // create a progression, yet the match at position 3 is kept and the arena opens.
    run("testsolowin");
    EXPECT_FALSE(DataStore::session().GetData<UserSoloProgression>());
    const auto battle = DataStore::session().GetData<BattleInfo>();
    ASSERT_TRUE(battle && battle->soloMatch);
    EXPECT_EQ(battle->soloMatch->opponentPos, 3);
    EXPECT_EQ(calls.front(), "open ARENA_SOLO");
}

}  // namespace
}  // namespace qm
