/*
 * Checks a news entry's shown texts, its dates and its position in a sorted list. Entries are
 * built from JSON text and convert their dates at the first date query, so what a test sets before
 * that query matters. Further tests send entries through JSON and a clone to see which state comes
 * along.
 */
#include "core/content/popup_definition.h"

#include <gtest/gtest.h>

#include "core/content/record_json.h"
#include "core/services/date_utils.h"
#include "core/services/text_utils.h"
#include "core/user/user_test_support.h"

namespace qm {
namespace {

using testing::UserRecordsTest;
using NewsTest = UserRecordsTest;

std::shared_ptr<PopupDefinition> entry(const std::string& json) {
    return std::make_shared<PopupDefinition>(fromJsonText<PopupDefinition>(json));
}

TEST_F(NewsTest, EndsAfterItsLifetimeOrAtItsEndDate) {
    const std::int64_t from = 1'700'000'000'000, to = 1'800'000'000'000;
    const auto dates = "\"fromDate\":" + std::to_string(from) + ",\"toDate\":" + std::to_string(to);
    // A lifetime above 0 wins over toDate: 3600 seconds add 3600000 milliseconds to the start. The
    // zero and negative lifetimes below fall back to toDate.
    EXPECT_EQ(entry("{" + dates + ",\"expirationTime\":3600}")->validToDate(),
              DateUtils::fromUnixMilliseconds(from + 3'600'000));
    EXPECT_EQ(entry("{" + dates + ",\"expirationTime\":0}")->validToDate(),
              DateUtils::fromUnixMilliseconds(to));
    EXPECT_EQ(entry("{" + dates + ",\"expirationTime\":-5}")->validToDate(),
              DateUtils::fromUnixMilliseconds(to));
    // Multiplying this lifetime by 1000 would overflow 64 bits, so a valid date is asked for, not
    // an exact one.
    EXPECT_TRUE(DateUtils::isValid(
        entry("{" + dates + ",\"expirationTime\":9223372036854775807}")->validToDate()));
}

TEST_F(NewsTest, DatesAreShiftedByTheLoginDifferenceOnce) {
    UserLoginStatus::clientServerTimeDifference = TimeSpan::of(0, 0, 0, 10);
    const auto e = entry(R"({"fromDate":60000})");
    EXPECT_EQ(e->validFromDate(), DateUtils::fromUnixMilliseconds(50000));
    UserLoginStatus::clientServerTimeDifference = {};
    // The absent toDate is 0 and was converted along with the start, while the difference was
    // still 10 seconds; hence -10000 although it is cleared by now.
    EXPECT_EQ(e->validToDate(), DateUtils::fromUnixMilliseconds(-10000));
}

TEST_F(NewsTest, TranslatedTextsAndBannerFallBack) {
    // An empty translation counts as missing, just like the absent one for the body.
    const auto e =
        entry(R"({"title":"T","titleTranslated":"","subtitle":"S","subtitleTranslated":"Sx",
                             "body":"B","urlButtonKey":"Go","urlButtonTranslated":""})");
    EXPECT_EQ(e->getTitleTranslated(), "T");
    EXPECT_EQ(e->getSubtitleTranslated(), "Sx");
    EXPECT_EQ(e->getBodyTranslated(), "B");
    EXPECT_EQ(e->getUrlButtonTranslated(), "Go");
    const std::string banner = e->getImage();
    EXPECT_TRUE(banner.ends_with("/quillmoor/images/news/news-banner.jpg")) << banner;
    EXPECT_EQ(entry(R"({"image":"https://x/y.png"})")->getImage(), "https://x/y.png");
}

TEST_F(NewsTest, SortsByPriorityThenLatestStart) {
    // The low entry starts as late as the may one, so its place after march shows that priority
    // outranks the start. The null sits in the middle so that sorting has to move it.
    const std::int64_t march = 1'709'251'200'000, may = 1'714'521'600'000;
    std::vector<std::shared_ptr<PopupDefinition>> news = {
        entry("{\"idString\":\"low\",\"priority\":1,\"fromDate\":" + std::to_string(may) + "}"),
        entry("{\"idString\":\"march\",\"priority\":5,\"fromDate\":" + std::to_string(march) + "}"),
        nullptr,
        entry("{\"idString\":\"may\",\"priority\":5,\"fromDate\":" + std::to_string(may) + "}"),
    };
    PopupDefinition::sort(news);
    ASSERT_EQ(news.size(), 4u);
    EXPECT_EQ(news[0]->idString, "may");
    EXPECT_EQ(news[1]->idString, "march");
    EXPECT_EQ(news[2]->idString, "low");
    EXPECT_EQ(news[3], nullptr);
}

TEST_F(NewsTest, DecodesItsTextsAndKeepsInvalidOnes) {
    auto e =
        entry("{\"title\":\"" + TextUtils::Base64Encode("Hello") + "\",\"body\":\"not base64!\"}");
    // The exclamation mark is not a Base64 character, so the body has to come back unchanged.
    e->decodeText();
    EXPECT_EQ(e->title, "Hello");
    EXPECT_EQ(e->body, "not base64!");
}

TEST_F(NewsTest, TravelsWithItsReward) {
    const auto e = entry(
        R"({"key":"VERSUS_REWARD","rewardId":"r1","reward":{"resources":{"Gold":5}},"priority":3})");
    const auto back = fromJson<PopupDefinition>(toJson(*e));
    EXPECT_EQ(back.reward->getResource("Gold"), 5);
    EXPECT_EQ(back.priority, 3);
    EXPECT_EQ(back.rewardId, "r1");
}

}  // namespace
}  // namespace qm

namespace qm {
namespace {

TEST_F(NewsTest, CopiesAndSentFlagsConvertTheDatesAnew) {
    const auto e = entry(R"({"fromDate":60000,"expirationTime":60})");
    // Converts the dates before the clone is taken, so the copied entry already has its flag set.
    // The dates themselves are passed as ignored fields, so a flag carried over alone would leave
    // the clone without them.
    ASSERT_EQ(e->validToDate(), DateUtils::fromUnixMilliseconds(120000));
    EXPECT_EQ(cloneRecord(*e).validToDate(), DateUtils::fromUnixMilliseconds(120000));
    // A flag of true in the sent JSON must not suppress the conversion.
    EXPECT_EQ(entry(R"({"fromDate":60000,"hasBeenInitialized":true})")->validFromDate(),
              DateUtils::fromUnixMilliseconds(60000));
}

}  // namespace
}  // namespace qm
