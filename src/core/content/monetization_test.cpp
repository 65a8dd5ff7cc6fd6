/*
 * Covers prices, their lookup and display text, the check against what the user holds, and the
 * keyed configuration list whose entries can carry a price. The plain tests work on values alone,
 * while the session fixture adds stored resources and record lists. AppConfig keeps its list in
 * static state, so the tests that use it reset it before and after.
 */
#include "core/content/monetization.h"

#include <gtest/gtest.h>

#include "core/content/app_config.h"
#include "core/content/monetization_pack.h"
#include "core/content/record_json.h"
#include "core/text/text_manager.h"
#include "core/user/user_resources.h"
#include "core/user/user_test_support.h"

namespace qm {
namespace {

using testing::UserRecordsTest;

TEST(Monetization, FindsAPriceByItsExactResourceName) {
    const std::vector<Monetization> prices = {{100, MonetizationType::Gold},
                                              {5, MonetizationType::Emeralds}};
    const auto emeralds = Monetization::getMonetization(&prices, "Emeralds");
    ASSERT_TRUE(emeralds);
    EXPECT_EQ(emeralds->getPrice(), 5);
    EXPECT_FALSE(Monetization::getMonetization(&prices, "emeralds"));
    EXPECT_FALSE(Monetization::getMonetization(&prices, std::nullopt));
    EXPECT_FALSE(Monetization::getMonetization(nullptr, "Gold"));
}

TEST(Monetization, EveryCurrencyReadsAndOnlyInGameOnesNameAResource) {
    // The third entry has its type written with the enum's name in front and must still read as
    // Shards.
    const auto list = readRecordList<Monetization>(
        "Prices",
        R"([{"price":1,"type":"Gold"},{"price":2,"type":"Dollars"},{"price":3,"type":"MonetizationType.Shards"}])");
    ASSERT_EQ(list->size(), 3u);
    EXPECT_EQ((*list)[1]->getType(), MonetizationType::Dollars);
    // Dollars name no in-game resource, so the result is empty, and the text key built from it is
    // just resource_.
    EXPECT_EQ((*list)[1]->getResourceName(), "");
    EXPECT_EQ((*list)[2]->getResourceName(), "Shards");
    EXPECT_EQ(Monetization::mTypeToResource(MonetizationType::CraftingEssence), "CraftingEssence");
}

TEST(Monetization, TextShowsTheCurrencyWordAndTheGeneralNumber) {
    // Looks the word up under the key the price should use, so the test does not depend on the
    // wording.
    const auto word = [](const char* key) { return TextManager::getText(key, StyleText::Icons); };
    EXPECT_EQ(Monetization({250, MonetizationType::Gold}).getMonetizationText(),
              word("resource_gold") + " 250");
    EXPECT_EQ(Monetization::getMonetizationText({4.5, MonetizationType::CraftingEssence}),
              word("resource_craftingessence") + " 4.5");
    // As a double the sum is 0.30000000000000004; the general number format drops the tail and
    // shows 0.3.
    EXPECT_EQ(Monetization::getMonetizationText({0.1 + 0.2, MonetizationType::Gold}),
              word("resource_gold") + " 0.3");
    EXPECT_EQ(Monetization::getMonetizationText({1, MonetizationType::Dollars}),
              word("resource_") + " 1");
    EXPECT_EQ(Monetization::setColorTextEmerald("5"), "<color=#03F8ADFF>5</color>");
}

class MonetizationSessionTest : public UserRecordsTest {
  protected:
    void holdGold(int amount) {
        auto resources = std::make_shared<UserResources>();
        resources->resources["Gold"] = amount;
        DataStore::session().UpdateOrAddData(resources);
    }
};

TEST_F(MonetizationSessionTest, ValidatesTheWholeAmountOfThePrice) {
    // The price is cut to a whole number before it is compared: 99.9 becomes 99, so 99 Gold is
    // enough and 98 is not.
    const Monetization price{99.9, MonetizationType::Gold};
    struct Case {
        int held;
        bool enough;
    };
    for (const Case c : {Case{99, true}, Case{98, false}}) {
        holdGold(c.held);
        // The starting values -1 and false mean that a callback has not run, so the checks below
        // also show that the other one stayed silent.
        int given = -1;
        bool refused = false;
        price.validateHasEnough(
            [&](MonetizationType, int amount) { given = amount; },
            [&](MonetizationType type) { refused = type == MonetizationType::Gold; });
        EXPECT_EQ(given, c.enough ? 99 : -1) << c.held;
        EXPECT_EQ(refused, !c.enough) << c.held;
    }
}

TEST_F(MonetizationSessionTest, AppConfigReadsItsListOnceAndFindsKeysExactly) {
    setList(
        "AppConfig",
        R"([{"idString":"cfg1","key":"CHANGE_USERNAME","monetization":{"price":50,"type":"Emeralds"}},
                            {"idString":"cfg2","key":"SOLO_FREE_ENTRY_HOURS","value":"12.5"}])");
    // Drops a list kept from earlier use; otherwise the entries set above might not be read.
    AppConfig::resetForTests();
    const auto change = AppConfig::GetConfig(AppConfig::CHANGE_USERNAME);
    ASSERT_TRUE(change);
    EXPECT_EQ(change->idString, "cfg1");
    EXPECT_EQ(change->monetization->getPrice(), 50);
    // The kept list answers even when the session's store has been cleared.
    DataStore::session().clear();
    // Pointers are compared, so both sides must be the same object out of the kept list.
    EXPECT_EQ(AppConfig::GetConfig("SOLO_FREE_ENTRY_HOURS"), AppConfig::AppConfiguration()->at(1));
    EXPECT_EQ(AppConfig::GetConfig("change_username"), nullptr);
    EXPECT_EQ(AppConfig::getPlatform(), "ANDROID");
    AppConfig::resetForTests();
}

TEST_F(MonetizationSessionTest, AMissingConfigListIsTriedAgain) {
    AppConfig::resetForTests();
    // A miss before the list exists must not be kept as an empty result, or the entry set next
    // would not be found.
    EXPECT_EQ(AppConfig::GetConfig("CHANGE_USERNAME"), nullptr);
    setList("AppConfig", R"([{"idString":"cfg1","key":"CHANGE_USERNAME"}])");
    EXPECT_TRUE(AppConfig::GetConfig("CHANGE_USERNAME"));
    AppConfig::resetForTests();
}

// Dollars has to be a readable type: one offer priced in it must not cost the other offer its
// place in the list.
TEST_F(MonetizationSessionTest, AnOfferInDollarsDoesNotFailTheMarketList) {
    setList("MonetizationPack",
            R"([{"idString":"o1","monetization":{"price":4.99,"type":"Dollars"}},
                                   {"idString":"o2","monetization":{"price":10,"type":"Gold"}}])");
    const auto offers = JsonTools::getList<MonetizationPack>();
    ASSERT_TRUE(offers);
    EXPECT_EQ(offers->size(), 2u);
}

}  // namespace
}  // namespace qm
