/*
 * Checks the rank look-ups against a small list of three rows, and the battle record and view that
 * a versus start leaves behind. The fixture loads the list and replaces the view hook with one
 * that only records the requested view, so no real view is opened.
 */
#include "modes/versus/versus_manager.h"

#include <gtest/gtest.h>

#include "battle/flow/battle_info.h"
#include "core/content/mode_records.h"
#include "core/services/data_store.h"
#include "core/user/user_champion.h"
#include "modes/modes_test_fixture.h"

namespace qm {
namespace {

class VersusManagerTest : public testing::ModesTest {
  protected:
    void SetUp() override {
        ModesTest::SetUp();
        setList("ArenaRank", R"([{"idString":"r1","order":1,"rpTo":99},
                                {"idString":"r2","order":2,"rpFrom":100,"rpTo":199},
                                {"idString":"r3","order":3,"rpFrom":200,"rpTo":299}])");
        ModesHooks::current().openView = [this](ViewType view, auto) { opened.push_back(view); };
    }
    void TearDown() override {
        // The tests store a battle in the shared session data, so it is taken out again before the
        // next test can find it.
        DataStore::session().RemoveData<BattleInfo>();
        ModesTest::TearDown();
    }
    std::vector<ViewType> opened;
};

TEST_F(VersusManagerTest, RankLookUpsByOrderAndNeighbour) {
    const auto first = VersusManager::getRank(1);
    const auto last = VersusManager::getRank(3);
    ASSERT_TRUE(first && last);
    // It lives on the stack, so its address can match no row; the look-ups must treat it as
    // unlisted.
    const ArenaRank stranger;  // a rank record that is not a row of the list
    struct Case {
        const char* name;
        std::shared_ptr<ArenaRank> got;
        const char* want;  // null: none
    };
    const Case cases[] = {
        {"an order of no row gives the last row", VersusManager::getRank(99), "r3"},
        {"the order's own row", VersusManager::getRank(2), "r2"},
        {"after the last none", VersusManager::getNextRank(last.get()), nullptr},
        {"before the first none", VersusManager::getPreviousRank(first.get()), nullptr},
        {"after the first the second", VersusManager::getNextRank(first.get()), "r2"},
        {"before the last the middle", VersusManager::getPreviousRank(last.get()), "r2"},
        {"after a stranger the first row", VersusManager::getNextRank(&stranger), "r1"},
        {"before a stranger none", VersusManager::getPreviousRank(&stranger), nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A null expectation is checked on the pointer itself. For the other rows a missing result
        // becomes "none", so the test fails with a readable message instead of reading through
        // null.
        if (!c.want)
            EXPECT_EQ(c.got, nullptr);
        else
            EXPECT_EQ(c.got ? c.got->idString : std::string("none"), c.want);
    }
}

TEST_F(VersusManagerTest, WithoutRowsEveryLookUpIsNone) {
    // An empty list leaves no first row to fall back on, so even the stranger, which gives r1
    // above, now gets none.
    setList("ArenaRank", "[]");
    const ArenaRank stranger;
    EXPECT_EQ(VersusManager::getRank(1), nullptr);
    EXPECT_EQ(VersusManager::getNextRank(&stranger), nullptr);
}

TEST_F(VersusManagerTest, PlayStoresAVersusSeekOnTheLeaderboardAndOpensTheDeckChoice) {
    auto champion = std::make_shared<UserChampion>();
    VersusManager::playVersus(champion);
    const auto info = BattleInfo::getActive();
    ASSERT_TRUE(info);
    EXPECT_TRUE(info->isSeekGame());
    EXPECT_EQ(info->leaderboardId, VersusManager::LEADERBOARD_ID);
    EXPECT_EQ(info->userChampion, champion);
    EXPECT_FALSE(info->botGame);
    EXPECT_EQ(opened, std::vector<ViewType>{ViewType::SELECT_DECK});

    VersusManager::playVersus();
    const auto bare = BattleInfo::getActive();
    ASSERT_TRUE(bare);
    // The second start must replace the stored record and not reuse it; otherwise the champion of
    // the first battle would carry over into a start without one.
    EXPECT_NE(bare, info);
    EXPECT_EQ(bare->userChampion, nullptr);
    EXPECT_TRUE(bare->isVersus());
}

}  // namespace
}  // namespace qm
