/*
 * Checks what an offer read from JSON says about its dates, reward, price and place in the stored
 * list. The fixture pins the clock, and fields left out of the short JSON texts show their
 * defaults. The date tests combine the offer's own milliseconds, the offset on the stored user and
 * the static login difference. Lookups go through a list that setList puts in place before the
 * first query.
 */
#include "core/content/monetization_pack.h"

#include <gtest/gtest.h>

#include "core/content/cosmetic.h"
#include "core/content/meta_test_support.h"
#include "core/content/record_json.h"
#include "core/services/date_utils.h"
#include "core/user/user.h"
#include "engine/log_capture.h"

namespace qm {
namespace {

class OfferTest : public testing::MetaRecordsTest {
  protected:
    void SetUp() override {
        MetaRecordsTest::SetUp();
        // With a running clock, time would pass between localMs and hasStarted, and cases one
        // millisecond apart could flip.
        setClock(now);
    }
    // Local now as the calendar milliseconds the client dates are compared in.
    static std::int64_t localMs() { return DateUtils::toUnixMilliseconds(DateUtils::localNow()); }
    static void offsetUser(std::int64_t seconds) {
        auto user = std::make_shared<User>();
        user->globalTimeOffsetInSeconds = seconds;
        DataStore::session().UpdateOrAddData(user);
    }
    // Gives a new object per call. An offer keeps its dates once converted, so sharing one between
    // cases would carry the first conversion along.
    static std::shared_ptr<MonetizationPack> offer(const std::string& json) {
        return std::make_shared<MonetizationPack>(fromJsonText<MonetizationPack>(json));
    }

    static constexpr std::int64_t now = 1'780'000'000'000;
};

TEST_F(OfferTest, ZeroDatesMeanStartedAndEnded) {
    const auto open = offer(R"({"idString":"o1"})");
    EXPECT_TRUE(open->hasStarted());
    EXPECT_TRUE(open->hasEnded());
}

TEST_F(OfferTest, DatesAreClientDatesTestedStrictlyAgainstTheUsersClock) {
    const std::int64_t local = localMs();
    struct Case {
        std::int64_t startFromNow, endFromNow, offsetSeconds;
        bool started, ended;
    };
    // Starts and ends are in milliseconds, offsets in seconds: with an offset of 2 the user's
    // clock stands at 2000, so a start 1000 ahead is reached while an end 5000 ahead is not.
    const Case cases[] = {
        {-1, 1000, 0, true, false},
        {0, 1000, 0, false, false},  // the very moment is not later
        {1000, 5000, 0, false, false},
        {1000, 5000, 2, true, false},  // the user's offset moves the clock on
        {-5000, -1, 0, true, true},
        {-5000, 1000, 2, true, true},
    };
    for (const auto& c : cases) {
        const auto o = offer("{\"startDate\":" + std::to_string(local + c.startFromNow) +
                             ",\"endDate\":" + std::to_string(local + c.endFromNow) + "}");
        // Set for every row, zero included, since the user stored by the row before would
        // otherwise still apply.
        offsetUser(c.offsetSeconds);
        EXPECT_EQ(o->hasStarted(), c.started) << c.startFromNow << " offset " << c.offsetSeconds;
        EXPECT_EQ(o->hasEnded(), c.ended) << c.endFromNow << " offset " << c.offsetSeconds;
    }
}

TEST_F(OfferTest, ClientDatesAreShiftedOnceByTheLoginDifference) {
    // One hour is taken off the sent start: 7200000 - 3600000 = 3600000.
    UserLoginStatus::clientServerTimeDifference = TimeSpan::of(0, 1, 0, 0);
    const auto o = offer(R"({"startDate":7200000})");
    EXPECT_EQ(o->validStartDate(), DateUtils::fromUnixMilliseconds(3600000));
    // The first validStartDate call has fixed the result, so clearing the difference changes
    // nothing in this offer.
    UserLoginStatus::clientServerTimeDifference = {};
    EXPECT_EQ(o->validStartDate(), DateUtils::fromUnixMilliseconds(3600000));
}

TEST_F(OfferTest, AbsurdDatesStayInsideTheCalendar) {
    // Both values sit at the edge of 64 bits, where applying a shift could overflow. The far start
    // must read as not yet reached, the far end as long past.
    const auto o = offer(R"({"startDate":9223372036854775807,"endDate":-9223372036854775807})");
    EXPECT_FALSE(o->hasStarted());
    EXPECT_TRUE(o->hasEnded());
    EXPECT_TRUE(DateUtils::isValid(o->validStartDate()));
}

TEST_F(OfferTest, HeadlineAmountBySection) {
    struct Case {
        const char* section;
        const char* reward;
        int amount;
    };
    // The section decides which part of the reward counts: MarketCurrency takes the Emeralds,
    // MarketPack the card pack item. In the row with two items res_gold comes first with 9, yet
    // pk_core gives the 3.
    const Case cases[] = {
        {"MarketCurrency", R"({"resources":{"Emeralds":500}})", 500},
        {"MarketOffer", R"({"resources":{"Emeralds":500}})", 0},
        {"MarketPack", R"({"resources":{"Emeralds":500}})", 0},
        {"MarketPack",
         R"({"items":[{"item":{"id":"res_gold"},"amount":9},{"item":{"id":"pk_core"},"amount":3}]})",
         3},
        {"MarketChampion", R"({"items":[{"item":{"id":"pk_core"},"amount":3}]})", 0},
        {"MarketCurrency", "null", 0},
    };
    for (const auto& c : cases) {
        const auto o =
            offer(std::string(R"({"section":")") + c.section + R"(","reward":)" + c.reward + "}");
        EXPECT_EQ(o->getAmountForSection(), c.amount) << c.section << " " << c.reward;
    }
}

TEST_F(OfferTest, RewardQueries) {
    const auto o = offer(R"({"reward":{"resources":{"Gold":40,"Emeralds":5},
                                      "items":[{"item":{"id":"pk_core"},"amount":2}]}})");
    EXPECT_EQ(o->GetAmountResource("Gold"), 40);
    EXPECT_EQ(o->getBundleCardsPackId(), "pk_core");
    EXPECT_EQ(o->getBundlePackAmount(*catalogue->getItem("pk_core")), 2);
    EXPECT_EQ(o->getBundlePackAmount(*catalogue->getItem("pk_hero")), 0);
    // With two resources just the presence of a first one is checked; the single Gold below pins
    // the name.
    EXPECT_TRUE(o->getFirstRewardResource().has_value());
    EXPECT_TRUE(o->givesFirstPurchase3CorePacks());
    const auto bare = offer(R"({"reward":{"resources":{"Gold":40}}})");
    EXPECT_FALSE(bare->givesFirstPurchase3CorePacks());
    EXPECT_EQ(bare->getFirstRewardResource(), "Gold");
    EXPECT_EQ(bare->getBundleCardsPackId(), std::nullopt);
}

TEST_F(OfferTest, AnOfferWithoutPriceIsCountedAsEmeraldsWithAnError) {
    const auto o = offer(R"({"idString":"o7","name":"Starter"})");
    // Two rounds show that the error is logged again on a repeated call. Each round has its own
    // capture, so one line is expected each time.
    for (int call = 1; call <= 2; ++call) {
        engine::LogCapture log;
        EXPECT_EQ(o->getMonetizationType(), MonetizationType::Emeralds);
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_NE(log.lines()[0].find(
                      "Monetization pack has id:o7 name:Starter monetization field missing"),
                  std::string::npos);
    }
    EXPECT_EQ(offer(R"({"monetization":{"price":3,"type":"Gold"}})")->getMonetizationType(),
              MonetizationType::Gold);
}

TEST_F(OfferTest, LookupByIdAndReferencesAskAgainAfterAMiss) {
    setList("MonetizationPack", R"([{"idString":"o1","order":2},{"idString":"o2","order":1}])");
    EXPECT_EQ(MonetizationPack::getById("o2")->order, 1);
    EXPECT_EQ(MonetizationPack::getById("O2"), nullptr);
    MonetizationPackReference reference;
    // The miss on o9 must not stick: once the id changes to o1 the same reference has to resolve,
    // and to the very object getById returns.
    reference.setRefId("o9");
    EXPECT_EQ(reference.monetizationPack(), nullptr);
    reference.setRefId("o1");
    EXPECT_EQ(reference.monetizationPack(), MonetizationPack::getById("o1"));
}

TEST_F(OfferTest, ExperimentFieldsComeFromTheBase) {
    const auto o = offer(
        R"({"idString":"o1","name":"Big","experiment":{"id":"e1","group":"B"},"section":"Tutorial"})");
    EXPECT_EQ(o->experiment->group, "B");
    EXPECT_EQ(o->ToString(), "Big");
    EXPECT_EQ(o->section, MonetizationPack::Section::Tutorial);
}

}  // namespace
}  // namespace qm
