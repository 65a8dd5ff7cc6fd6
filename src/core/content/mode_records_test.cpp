/*
 * Checks the mode records by reading small JSON texts and comparing lookups, cached values and log
 * lines. Tests that need content lists or user state run on the user records fixture and put their
 * own rows in with setList, while the others work on objects built in place. Where a log line is
 * part of the result, a LogCapture is opened just before the call that should write it.
 */
#include "core/content/mode_records.h"

#include <gtest/gtest.h>

#include "core/content/record_json.h"
#include "core/services/date_utils.h"
#include "core/services/text_utils.h"
#include "core/user/user_test_support.h"
#include "engine/log_capture.h"

namespace qm {
namespace {

using ModesTest = testing::UserRecordsTest;

TEST_F(ModesTest, RankByRankPoints) {
    setList("ArenaRank", R"([{"idString":"r1","order":1,"rpFrom":0,"rpTo":99},
                            {"idString":"r2","order":2,"rpFrom":100,"rpTo":199},
                            {"idString":"r3","order":3,"rpFrom":200,"rpTo":299}])");
    struct Case {
        int points;
        const char* rank;
    };
    // Covers both ends of a range (99 is still r1, 100 is already r2), a value inside one (150),
    // the top end 299, and the two ways out of the ladder: 5000 fits no row and gives the highest
    // order, -1 gives the first row.
    for (const Case c : {Case{150, "r2"}, Case{100, "r2"}, Case{99, "r1"}, Case{5000, "r3"},
                         Case{-1, "r1"}, Case{0, "r1"}, Case{299, "r3"}}) {
        const auto rank = ArenaRank::getChampionRank(c.points);
        ASSERT_TRUE(rank) << c.points;
        EXPECT_EQ(rank->idString, c.rank) << c.points;
    }
}

// Passes the table in directly, so no content list is needed. 100 lies above all three ranges; "b"
// and "c" share order 7 and "b" comes first. Row "a" leaves out rpFrom and relies on its default
// of 0.
TEST(ArenaRank, AboveEveryRangeTheEarliestOfTheHighestOrderWins) {
    const auto table =
        readRecordList<ArenaRank>("ArenaRank", R"([{"idString":"a","order":4,"rpTo":9},
        {"idString":"b","order":7,"rpFrom":10,"rpTo":19},{"idString":"c","order":7,"rpFrom":20,"rpTo":29}])");
    EXPECT_EQ(ArenaRank::getChampionRank(*table, 100)->idString, "b");
    EXPECT_EQ(ArenaRank::getChampionRank(JsonList<ArenaRank>{}, 5), nullptr);
}

TEST_F(ModesTest, RanksByOrderAndBesideEachOther) {
    setList("ArenaRank", R"([{"idString":"r1","order":1,"rpTo":99},
                            {"idString":"r2","order":2,"rpFrom":100,"rpTo":199},
                            {"idString":"r3","order":3,"rpFrom":200,"rpTo":299}])");
    EXPECT_EQ(ArenaRank::getRank(2)->idString, "r2");
    EXPECT_EQ(ArenaRank::getRank(99)->idString, "r3");  // no such order: the last row
    const auto first = ArenaRank::getRank(1);
    const auto last = ArenaRank::getRank(3);
    EXPECT_EQ(ArenaRank::getPreviousRank(first.get()), nullptr);
    EXPECT_EQ(ArenaRank::getNextRank(last.get()), nullptr);
    EXPECT_EQ(ArenaRank::getPreviousRank(last.get())->idString, "r2");
    EXPECT_EQ(ArenaRank::getNextRank(first.get())->idString, "r2");
    // This rank was never in the list, and since neighbours are found by address it has none.
    const ArenaRank stranger;
    EXPECT_EQ(ArenaRank::getNextRank(&stranger), nullptr);
    EXPECT_EQ(ArenaRank::getPreviousRank(nullptr), nullptr);
}

// No setList here: the lookups must cope with a ladder that has no rows to offer.
TEST_F(ModesTest, NoRankTableNoRank) {
    EXPECT_EQ(ArenaRank::getChampionRank(10), nullptr);
    EXPECT_EQ(ArenaRank::getRank(1), nullptr);
}

TEST(SoloOpponent, StateByNameInAnyCase) {
    SoloOpponent opponent;
    for (const char* status : {"won", "WON", "Won", "wOn"}) {
        opponent.status = status;
        EXPECT_EQ(opponent.getState(), SoloOpponent::state::WON) << status;
    }
    opponent.status = "playing";
    EXPECT_EQ(opponent.getState(), SoloOpponent::state::PLAYING);
    // Opened after the valid names were read, so the single line counted below is the warning for
    // "RETIRED".
    engine::LogCapture log;
    opponent.status = "RETIRED";
    EXPECT_EQ(opponent.getState(), SoloOpponent::state::LOCKED);
    EXPECT_EQ(log.lines().size(), 1u);
}

// The three opponents cover an encoded nickname, an explicit null and a missing field; the last
// two must pass through decodeNames without being decoded.
TEST_F(ModesTest, SoloRunDecodesEveryNickname) {
    const std::string name = TextUtils::Base64Encode("Ana");
    auto run = fromJsonText<UserSoloProgression>(
        R"({"currentOpponent":1,"opponents":[{"userNickname":")" + name +
        R"("},{"userNickname":null},{"status":"LOST"}],"reward":{"xp":3}})");
    run.decodeNames();
    ASSERT_TRUE(run.opponents);
    EXPECT_EQ((*run.opponents)[0]->userNickname, "Ana");
    EXPECT_EQ((*run.opponents)[1]->userNickname, std::nullopt);
    EXPECT_EQ((*run.opponents)[2]->getState(), SoloOpponent::state::LOST);
    // A run without opponents must keep the optional empty and not gain an empty list.
    UserSoloProgression empty;
    empty.decodeNames();
    EXPECT_FALSE(empty.opponents);
}

TEST_F(ModesTest, SeasonDatesAreClientDates) {
    // Two hours are 7,200,000 ms, which are taken off both server dates: 0 becomes -7,200,000 and
    // 86,400,000 becomes 79,200,000. The offset has to be set before the first date is read,
    // because the season keeps its converted dates.
    UserLoginStatus::clientServerTimeDifference = TimeSpan::of(0, 2, 0, 0);
    const auto season =
        fromJsonText<VersusSeason>(R"({"idString":"v1","startDate":0,"endDate":86400000})");
    EXPECT_EQ(season.validStartDate(), DateUtils::fromUnixMilliseconds(-7'200'000));
    EXPECT_EQ(season.validEndDate(), DateUtils::fromUnixMilliseconds(86'400'000 - 7'200'000));
}

TEST_F(ModesTest, VersusChestByLevel) {
    setList(
        "VersusReward",
        R"([{"name":"Bronze","chestLevel":1},{"name":"Silver","chestLevel":2,"isFinal":true}])");
    EXPECT_EQ(VersusReward::getReward(2)->name, "Silver");
    // The capture starts after the successful lookup, so the line found belongs to the miss for
    // level 9.
    engine::LogCapture log;
    EXPECT_EQ(VersusReward::getReward(9), nullptr);
    EXPECT_TRUE(log.contains("Could not find VersusReward for chest level 9"));
}

TEST_F(ModesTest, StarterDeckChampionIsCachedOnceFound) {
    auto deck = fromJsonText<StarterDeck>(R"({"champion":{"id":"c1"}})");
    EXPECT_EQ(deck.order, 1);
    EXPECT_TRUE(deck.cards.empty());
    // This first call fills the deck's cache and has to come before the store is cleared. The
    // later comparison is by pointer, so it demands the very same record.
    const auto found = deck.referencedChampion();
    ASSERT_TRUE(found);
    // The cached champion answers even once the list is gone.
    DataStore::session().clear();
    EXPECT_EQ(deck.referencedChampion(), found);

    auto missing = fromJsonText<StarterDeck>(R"({"champion":{"id":"c404"}})");
    // Each pass has a fresh capture, so the warning must be written twice; a remembered miss would
    // leave the second capture without it.
    for (int read = 0; read < 2; ++read) {
        engine::LogCapture log;
        EXPECT_EQ(missing.referencedChampion(), nullptr);
        EXPECT_TRUE(log.contains("The champion c404 is missing."));
    }
}

// Lists and nested references are read straight from the text, without any content list behind
// them.
TEST(Train, ReadsItsSetUp) {
    const auto train =
        fromJsonText<Train>(R"({"trainId":7,"userCards":[{"id":"a1"}],"enemyChampion":{"id":"c1"},
                                              "userEquipments":[{"id":"e1","name":"Axe"}],"cardsLevel":3})");
    EXPECT_EQ(train.trainId, 7);
    EXPECT_EQ(train.userCards.at(0)->id, "a1");
    EXPECT_EQ(train.userEquipments.at(0)->name, "Axe");
    EXPECT_EQ(train.enemyChampion->id, "c1");
}

}  // namespace
}  // namespace qm
