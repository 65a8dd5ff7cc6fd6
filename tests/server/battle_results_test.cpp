/*
 * Checks the experience climb on its own and then a whole win against real market and progression
 * records. The first test drives gainChampionExperience through a small four-level table. The
 * fixture seeds one account with two champions and calls onWin, comparing three views of the same
 * win: the returned rewards, the stored records and the pushed status frame.
 */
#include "server/battle_results.h"

#include <gtest/gtest.h>

#include "server/market_records.h"
#include "server/progression_records.h"

namespace qm::testing {
namespace {

using nlohmann::json;

constexpr std::int64_t kAccount = 1001;

// Levels 1 to 4, each next one needing more inside the level; 4 is the last.
const json kAscensions = json::parse(R"([
    {"level": 1, "xpRequired": 0},
    {"level": 2, "xpRequired": 100, "reward": {"resources": {"Gold": 50}}},
    {"level": 3, "xpRequired": 150, "reward": {"cardPacks": [{"item": {"id": "core"}, "amount": 1}]}},
    {"level": 4, "xpRequired": 200, "finalLevel": true}])");

// Each case gives the champion's level and xp before the gain and what both must be after it. For
// two levels at once, 260 xp pays 100 for level 2 and 150 for level 3, which leaves 10. For the
// last level, 100 + 500 pays 200 for level 4, and the other 400 stays there.
TEST(ChampionExperienceTest, XpCountsInsideTheLevelAndCarriesOverALevelUp) {
    struct Case {
        const char* name;
        int level, xp, amount;
        int toLevel, toXp;
    } cases[] = {
        {"within the level", 1, 10, 50, 1, 60},
        {"exactly the need", 1, 40, 60, 2, 0},
        {"over the need: the rest stays in the new level", 1, 40, 100, 2, 40},
        {"two levels at once", 1, 0, 260, 3, 10},
        {"the last level stops the climb", 3, 100, 500, 4, 400},
        {"at the last level nothing rises", 4, 0, 1000, 4, 1000},
        {"a level without a next row stays", 7, 5, 500, 7, 505},
        {"a negative amount adds nothing", 2, 30, -80, 2, 30},
        {"a negative xp counts as none", 1, -50, 100, 2, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        json champion{{"championReference", {{"id", "ch_a"}}}, {"level", c.level}, {"xp", c.xp}};
        const ExperienceGain gain = gainChampionExperience(champion, c.amount, kAscensions);
        EXPECT_EQ(gain.fromLevel, c.level);
        EXPECT_EQ(gain.toLevel, c.toLevel);
        EXPECT_EQ(champion["level"], c.toLevel);
        EXPECT_EQ(champion["xp"], c.toXp);
    }
    // An object is not an array of rows, so no next row is found, the need is 0 and even 1000 xp
    // raises nothing.
    json champion{{"level", 1}, {"xp", 0}};
    EXPECT_EQ(gainChampionExperience(champion, 1000, json::object()).toLevel, 1) << "no table";
}

// The body of a status frame: what follows the separator.
json statusBody(const std::string& frame) {
    const std::string separator = "#BODY_SEPARATOR#";
    const auto at = frame.find(separator);
    // EXPECT_NE records the failure but goes on, so the return below must still handle a frame
    // without the separator; it yields a null json.
    EXPECT_NE(at, std::string::npos) << frame;
    return at == std::string::npos ? json() : json::parse(frame.substr(at + separator.size()));
}

class BattleResultsTest : public ::testing::Test {
  protected:
    // ch_a starts 50 xp short of level 2, so one win's 60 xp lifts it; ch_b already stands on the
    // final row. The level table goes in through the catalogue, from which the market has to take
    // its needs and rewards.
    void SetUp() override {
        progression.seed(kAccount, json::parse(R"({"userResources": {"resources": {"Gold": 100, "Glory": 5}}})"));
        market.setCatalogue(json::array(), json::array(), kAscensions);
        market.seedInventory(kAccount, {{"userChampions", json::parse(R"([
            {"championReference": {"id": "ch_a"}, "level": 1, "xp": 50},
            {"championReference": {"id": "ch_b"}, "level": 4, "xp": 0}])")}});
    }
    json owned(int i) { return market.recordsOf(kAccount)["inventory"]["userChampions"][i]; }
    json resources() { return progression.recordsOf(kAccount)["userResources"]["resources"]; }

    // The order of these three matters: members are built top to bottom, market takes progression,
    // and results keeps references to both.
    ProgressionRecords progression;
    MarketRecords market{progression, json::array(), json::array()};
    BattleResults results{market, progression};
};

// Plays two wins in a row with the same champion, the first raising its level and the second not,
// so both shapes of the result are seen.
TEST_F(BattleResultsTest, AWinPaysGoldAndGloryAndRaisesThePlayingChampion) {
    const auto first = results.onWin(kAccount, "ch_a");
    EXPECT_EQ(first.winnerReward, json::parse(R"({"resources": {"Gold": 25, "Glory": 10}})"));
    EXPECT_EQ(owned(0)["level"], 2) << "50 + 60 passes the 100 level 2 needs";
    EXPECT_EQ(owned(0)["xp"], 10);
    ASSERT_EQ(first.otherWinnerRewards.size(), 1u);
    EXPECT_EQ(first.otherWinnerRewards[0],
              json::parse(R"({"resources": {"Gold": 50}, "key": "CHAMPION_LEVEL"})"));
    // Gold is 100 + 25 for the win + 50 for level 2 = 175, and Glory is 5 + 10 = 15.
    EXPECT_EQ(resources(), json::parse(R"({"Gold": 175, "Glory": 15})")) << "the win and the level's Gold";
    const json pushed = statusBody(first.status);
    EXPECT_EQ(pushed["userResources"]["resources"], resources());
    EXPECT_EQ(pushed["inventory"]["userChampions"][0], owned(0)) << "the push carries the raised record";

    // The 10 xp left over plus 60 makes 70, below the 150 that level 3 needs, so only the win's 25
    // Gold is added: 175 + 25 = 200.
    const auto second = results.onWin(kAccount, "ch_a");
    EXPECT_EQ(owned(0)["level"], 2);
    EXPECT_EQ(owned(0)["xp"], 70);
    EXPECT_TRUE(second.otherWinnerRewards.empty()) << "no level, no level reward";
    EXPECT_EQ(resources()["Gold"], 200);

    json gameOver{{"winner", {{"id", kAccount}}}};
    BattleResults::addTo(gameOver, first);
    EXPECT_EQ(gameOver["winnerReward"], first.winnerReward);
    EXPECT_EQ(gameOver["otherWinnerRewards"], first.otherWinnerRewards);
    // A win without a level reward must leave the key out altogether, not write an empty list.
    json plain = json::object();
    BattleResults::addTo(plain, second);
    EXPECT_FALSE(plain.contains("otherWinnerRewards"));
}

// The cases share one account, so Gold builds up across them: 125, 150, then 175. An inventory is
// pushed for an owned champion even when its level cannot rise.
TEST_F(BattleResultsTest, AChampionNotOwnedOrAtItsLastLevelGetsNoLevelReward) {
    struct Case {
        const char* name;
        std::string champion;
        bool inventory;
    } cases[] = {
        {"the last level", "ch_b", true},
        {"not owned", "ch_z", false},
        {"no champion named", "", false},
    };
    int gold = 100;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto win = results.onWin(kAccount, c.champion);
        gold += BattleResults::kWinGold;
        EXPECT_TRUE(win.otherWinnerRewards.empty());
        EXPECT_EQ(resources()["Gold"], gold) << "the win's resources all the same";
        EXPECT_EQ(statusBody(win.status).contains("inventory"), c.inventory);
    }
    EXPECT_EQ(owned(1)["level"], 4);
}

}  // namespace
}  // namespace qm::testing
