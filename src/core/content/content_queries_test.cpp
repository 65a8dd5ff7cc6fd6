/*
 * Pins the exact text lines that ContentQueries answers with. Most cases place a content list as
 * JSON through the fixture's setList, then query it; news entries are instead parsed one by one
 * and passed in. Fields left out of the JSON matter as much as those given, since the expected
 * lines also fix what a record shows without them.
 */
#include "core/content/content_queries.h"

#include <gtest/gtest.h>

#include "core/content/record_json.h"
#include "core/services/date_utils.h"
#include "core/user/user_test_support.h"

namespace qm {
namespace {

using QueriesTest = testing::UserRecordsTest;

constexpr std::int64_t kDay = 86'400'000;
constexpr std::int64_t kJan1 = 1'767'225'600'000;  // 2026-01-01 00:00 UTC

TEST(ContentQueries, MomentsAsDatesOrMilliseconds) {
    EXPECT_EQ(ContentQueries::parseMoment("20260101000000"), kJan1);
    EXPECT_EQ(ContentQueries::parseMoment("1767225600000"), kJan1);
    EXPECT_EQ(ContentQueries::parseMoment("-5"), -5);
    // The third text has the 14 digits of a date but month 13: it gives nullopt rather than being
    // read as a millisecond count.
    for (const char* bad : {"", "2026-01-01", "20261301000000", "12ab"})
        EXPECT_EQ(ContentQueries::parseMoment(bad), std::nullopt) << bad;
}

TEST_F(QueriesTest, OffersAtAMoment) {
    // The first offer has no dates and counts as both started and ended. The second names no
    // section or order, so its lines show MarketCurrency and 0.
    setList("MonetizationPack",
            "[{\"idString\":\"always\",\"section\":\"MarketPack\",\"order\":3},"
            "{\"idString\":\"january\",\"startDate\":" +
                std::to_string(kJan1) + ",\"endDate\":" + std::to_string(kJan1 + 31 * kDay) + "}]");
    EXPECT_EQ(ContentQueries::offersAt(kJan1 + kDay),
              (std::vector<std::string>{"always\tMarketPack\t3\tstarted\tended",
                                        "january\tMarketCurrency\t0\tstarted\trunning"}));
    // The start is exclusive: at exactly startDate the offer has not started yet.
    EXPECT_EQ(ContentQueries::offersAt(kJan1)[1],
              "january\tMarketCurrency\t0\tnot started\trunning");
    EXPECT_EQ(ContentQueries::offersAt(kJan1 + 40 * kDay)[1],
              "january\tMarketCurrency\t0\tstarted\tended");
}

TEST_F(QueriesTest, GloryPathStepsAtAGlory) {
    // startBonus counts steps from 1, so with 3 the step at 300 is the first bonus one.
    setList("GloryPath", R"([{"idString":"s5","order":2,"startBonus":3,
        "rewards":[{"glory":100},{"glory":200},{"glory":300}]}])");
    const auto lines = ContentQueries::gloryPathsAt(kJan1, 200);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], "s5\torder 2\tstarted\tfinished");
    // A step is reached at exactly its own glory, here 200 of 200.
    EXPECT_EQ(lines[2], "\t200\tnormal\ts5-200-f\ts5-200-p\treached");
    EXPECT_EQ(lines[3], "\t300\tbonus\ts5-300-f\ts5-300-p\tlocked");
}

TEST_F(QueriesTest, CampaignMissionsWithAProgressRecord) {
    setList("Campaign",
            R"([{"idString":"camp1","missions":[{"id":101,"chapter":1},{"id":102,"chapter":1},
                                                          {"id":103,"chapter":2}]}])");
    auto progress = std::make_shared<UserCampaignProgression>();
    // At difficulty 1 a stored 2 means won, while a stored 1 means unlocked but not yet won.
    // Mission 103 has no entry and stays locked.
    progress->missions = {{"101", 2}, {"102", 1}};
    EXPECT_EQ(ContentQueries::campaignMissions("camp1", progress, 1),
              (std::vector<std::string>{"101\tchapter 1\twon\tunlocked",
                                        "102\tchapter 1\tnot won\tunlocked",
                                        "103\tchapter 2\tnot won\tlocked", "selectable: Normal"}));
    EXPECT_EQ(ContentQueries::campaignMissions("camp1", nullptr, 1)[1],
              "102\tchapter 1\tnot won\tlocked");
    // An unknown campaign gives no lines at all, not even the one with the selectable
    // difficulties.
    EXPECT_TRUE(ContentQueries::campaignMissions("nope", nullptr, 1).empty());
}

TEST_F(QueriesTest, NewsInScreenOrderWithTheirState) {
    auto entry = [](const std::string& json) {
        return std::make_shared<PopupDefinition>(fromJsonText<PopupDefinition>(json));
    };
    const std::string from = std::to_string(kJan1);
    // The higher priority sorts first, even though "b" is passed second and has not started. "a"
    // has no toDate: its end is fromDate plus 3600 seconds, so it still runs 1800 seconds in.
    const auto lines = ContentQueries::newsAt(
        {entry("{\"idString\":\"a\",\"priority\":1,\"fromDate\":" + from +
               ",\"expirationTime\":3600}"),
         entry("{\"idString\":\"b\",\"priority\":5,\"fromDate\":" + std::to_string(kJan1 + kDay) +
               ",\"toDate\":" + std::to_string(kJan1 + 2 * kDay) + "}")},
        kJan1 + 1800 * 1000);
    EXPECT_EQ(lines,
              (std::vector<std::string>{"b\tpriority 5\tnot started\tends 2026-01-03 00:00:00",
                                        "a\tpriority 1\tshown\tends 2026-01-01 01:00:00"}));
}

TEST_F(QueriesTest, RankForPoints) {
    // Has to come before setList, as it checks the answer without a rank table.
    EXPECT_EQ(ContentQueries::rankFor(5), std::nullopt);
    setList(
        "ArenaRank",
        R"([{"idString":"r1","order":1,"rpTo":99},{"idString":"r2","order":2,"rpFrom":100,"rpTo":199}])");
    EXPECT_EQ(ContentQueries::rankFor(150), "r2\torder 2");
}

}  // namespace
}  // namespace qm
