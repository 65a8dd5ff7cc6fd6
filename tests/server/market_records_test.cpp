#include "server/market_records.h"

#include <gtest/gtest.h>

#include <map>

#include "server/backend_envelope.h"

namespace qm::testing {
namespace {

using nlohmann::json;

constexpr std::int64_t kAccount = 1001;

json buy(const std::string& type, const std::string& id) {
    return {{"message", "buy"}, {"purchase", {{"type", type}, {"id", id}, {"platform", "ANDROID"}}}};
}

// The reply's result and the status pushed before it (null when none).
struct Answer {
    std::string result;
    json status;
};

Answer read(const std::vector<std::string>& frames) {
    Answer out;
    for (const auto& frame : frames) {
        const json whole = json::parse(frame, nullptr, false);
        if (!whole.is_discarded()) {
            out.result = whole.value("result", "");
            continue;
        }
        const std::string headEnd = "\"resultCode\":0}";
        out.status = json::parse(frame.substr(frame.find('{', frame.find(headEnd) + headEnd.size())));
    }
    return out;
}

class MarketRecordsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        resources.seed(kAccount, json::parse(R"({"userResources": {"resources": {"Gold": 150, "Emeralds": 5}}})"));
    }

    ProgressionRecords resources;
    MarketRecords market{resources, json::parse(R"([
        {"idString": "o_gold", "monetization": {"price": 100, "type": "Gold"}, "maxPurchases": 2,
         "reward": {"resources": {"Emeralds": 10}, "cardPacks": [{"item": {"id": "core"}, "amount": 4}]}},
        {"idString": "o_gems", "monetization": {"price": 0.99, "type": "Dollars"}, "reward": {"resources": {"Emeralds": 100}}},
        {"idString": "o_skin", "monetization": {"price": 50, "type": "Emeralds"}, "reward": {"cosmetic": {"id": "skin_a2"}}}])"),
        json::parse(R"([
        {"idString": "skin_a1", "itemType": "Skin", "champion": {"id": "a"}},
        {"idString": "skin_a2", "itemType": "Skin", "champion": {"id": "a"}},
        {"idString": "skin_b1", "itemType": "Skin", "champion": {"id": "b"}},
        {"idString": "back_1", "itemType": "CardBack"}])")};
};

TEST_F(MarketRecordsTest, BuyingAnOfferTakesThePriceGivesTheRewardAndCountsThePurchase) {
    struct Case {
        const char* name;
        std::string offer;
        std::string result;
        int gold, emeralds, purchased;
    } cases[] = {
        {"gold off, emeralds and packs on", "o_gold", "OK", 50, 15, 1},
        {"too little gold: nothing changes", "o_gold", "NotEnoughResources", 50, 15, 1},
        {"a Dollars offer costs no resource", "o_gems", "OK", 50, 115, 1},
        {"an emerald offer with a cosmetic", "o_skin", "OK", 50, 65, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto frames = market.handle(envelope(buy("MONETIZATION_PACK", c.offer)), kAccount);
        ASSERT_TRUE(frames.has_value());
        const auto answer = read(*frames);
        EXPECT_EQ(answer.result, c.result);
        const json held = resources.recordsOf(kAccount)["userResources"]["resources"];
        EXPECT_EQ(held.value("Gold", 0), c.gold);
        EXPECT_EQ(held.value("Emeralds", 0), c.emeralds);
        if (c.result == "OK") {
            ASSERT_TRUE(answer.status.is_object()) << "the status goes out before the reply";
            EXPECT_EQ(answer.status["userResources"]["resources"], held);
            for (const auto& record : answer.status["monetizationPacks"]) {
                if (record["monetizationPackId"] == c.offer) {
                    EXPECT_EQ(record["purchased"], c.purchased);
                }
            }
        } else {
            EXPECT_TRUE(answer.status.is_null());
        }
    }
    const json inventory = market.recordsOf(kAccount)["inventory"];
    EXPECT_EQ(inventory["packs"]["core"], 4);
    EXPECT_EQ(inventory["cosmetics"], json::array({"skin_a2"}));
}

TEST_F(MarketRecordsTest, AnOfferBoughtUpFailsAndOtherPurchasesAreLeftToTheCannedReply) {
    resources.seed(kAccount, json::parse(R"({"userResources": {"resources": {"Gold": 1000}}})"));
    EXPECT_EQ(read(*market.handle(envelope(buy("MONETIZATION_PACK", "o_gold")), kAccount)).result, "OK");
    EXPECT_EQ(read(*market.handle(envelope(buy("MONETIZATION_PACK", "o_gold")), kAccount)).result, "OK");
    EXPECT_EQ(read(*market.handle(envelope(buy("MONETIZATION_PACK", "o_gold")), kAccount)).result,
              "MaxPurchases");
    EXPECT_FALSE(market.handle(envelope(buy("MONETIZATION_PACK", "o_unknown")), kAccount));
    EXPECT_FALSE(market.handle(envelope(buy("CHAMPION", "ch1")), kAccount));
    EXPECT_FALSE(market.handle(envelope({{"message", "OpenPack"}}), kAccount));
}

TEST_F(MarketRecordsTest, FavouritesBadgeAndSeenMarksChangeTheRecordsWithoutAReply) {
    for (const char* id : {"skin_a1", "skin_b1", "back_1", "skin_a2"}) {
        const auto frames = market.handle(
            envelope({{"message", "SetCosmeticGlobalFavorite"}, {"cosmeticId", id}}, std::nullopt),
            kAccount);
        ASSERT_TRUE(frames.has_value());
        EXPECT_TRUE(frames->empty());
    }
    EXPECT_EQ(market.recordsOf(kAccount)["inventory"]["favoriteCosmetics"],
              json::array({"skin_b1", "back_1", "skin_a2"}))
        << "the second skin of champion a replaces the first";
    market.handle(envelope({{"message", "setFavoriteBadge"}, {"badgeId", "badge_x"}}, std::nullopt),
                  kAccount);
    EXPECT_EQ(market.recordsOf(kAccount)["inventory"]["favoriteBadge"], "badge_x");

    resources.seed(kAccount,
                   json::parse(R"({"userResources": {"resources": {"Gold": 1000, "Emeralds": 100}}})"));
    market.handle(envelope(buy("MONETIZATION_PACK", "o_gold")), kAccount);
    market.handle(envelope(buy("MONETIZATION_PACK", "o_skin")), kAccount);
    const auto viewed = [this] {
        std::map<std::string, bool> out;
        const json records = market.recordsOf(kAccount)["monetizationPacks"];
        for (const auto& r : records)
            out[r["monetizationPackId"].get<std::string>()] = r["viewed"].get<bool>();
        return out;
    };
    EXPECT_EQ(viewed(), (std::map<std::string, bool>{{"o_gold", false}, {"o_skin", false}}));
    market.handle(envelope({{"message", "MarkMonetizationPackSeen"}, {"packIds", {"o_gold"}}},
                           std::nullopt),
                  kAccount);
    EXPECT_EQ(viewed(), (std::map<std::string, bool>{{"o_gold", true}, {"o_skin", false}}));
}

}  // namespace
}  // namespace qm::testing
