/*
 * Tests MarketRecords by calling handle directly with enveloped requests, without a running
 * server. read splits the returned frames into a result and a pushed status, which the tests
 * compare with the balances in ProgressionRecords and with the stored market records.
 * MarketRecordsTest supplies offers and unpriced cosmetics, and MarketCatalogueTest adds
 * champions, a consumable and an ascension table. Several tests walk a table of cases against the
 * same account, so each row starts from what the rows before it left, and their order matters.
 */
#include "server/market_records.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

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

// Tells the frames apart by shape, not by position: one that parses as JSON is the reply, any
// other is taken as a status frame. With no reply frame the result stays empty, and with no status
// frame the status stays null.
Answer read(const std::vector<std::string>& frames) {
    Answer out;
    for (const auto& frame : frames) {
        const json whole = json::parse(frame, nullptr, false);
        if (!whole.is_discarded()) {
            out.result = whole.value("result", "");
            continue;
        }
        // The status body is the JSON that starts at the first brace after the frame's head. The
        // search skips past the head's end so that the head's own braces are not taken for it.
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

    // Must be declared before market, which is constructed with a reference to it.
    ProgressionRecords resources;
    // Only o_gold has a purchase limit. No champion list is set here, so buying a champion is left
    // to the canned answer, and the cosmetics have no prices of their own.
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
    // The rows build on each other from 150 gold and 5 emeralds. The first takes 100 gold and
    // gives 10 emeralds (50 and 15), the second needs 100 gold and fails, the third adds 100
    // emeralds (115), and the last takes 50 of them (65).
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
    // The 4 packs come from the one successful o_gold purchase. The first-emerald gift goes to a
    // different pack id and does not show in this count.
    const json inventory = market.recordsOf(kAccount)["inventory"];
    EXPECT_EQ(inventory["packs"]["core"], 4);
    EXPECT_EQ(inventory["cosmetics"], json::array({"skin_a2"}));
}

// 1000 gold covers ten purchases at 100, so the third one can fail only because of the limit of 2.
TEST_F(MarketRecordsTest, AnOfferBoughtUpFailsAndOtherPurchasesAreLeftToTheCannedReply) {
    resources.seed(kAccount, json::parse(R"({"userResources": {"resources": {"Gold": 1000}}})"));
    EXPECT_EQ(read(*market.handle(envelope(buy("MONETIZATION_PACK", "o_gold")), kAccount)).result, "OK");
    EXPECT_EQ(read(*market.handle(envelope(buy("MONETIZATION_PACK", "o_gold")), kAccount)).result, "OK");
    EXPECT_EQ(read(*market.handle(envelope(buy("MONETIZATION_PACK", "o_gold")), kAccount)).result,
              "MaxPurchases");
    // Three ways to get no value: an offer outside the catalogue, a champion while the champion
    // list is empty, and a message name that handle does not know.
    EXPECT_FALSE(market.handle(envelope(buy("MONETIZATION_PACK", "o_unknown")), kAccount));
    EXPECT_FALSE(market.handle(envelope(buy("CHAMPION", "ch1")), kAccount));
    EXPECT_FALSE(market.handle(envelope({{"message", "OpenPack"}}), kAccount));
}

TEST_F(MarketRecordsTest, FavouritesBadgeAndSeenMarksChangeTheRecordsWithoutAReply) {
    for (const char* id : {"skin_a1", "skin_b1", "back_1", "skin_a2"}) {
        const auto frames = market.handle(
            envelope({{"message", "SetCosmeticGlobalFavorite"}, {"cosmeticId", id}}, std::nullopt),
            kAccount);
        // A value holding an empty list means handled without a reply; no value at all would hand
        // the request to the canned answer.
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
    // Maps each offer id to its viewed mark, so the comparison does not depend on the order of the
    // records but does fail on an extra one.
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


// Adds the currency that buyRecord looks up among the record's prices; offers carry their own and
// do not need it.
json directBuy(const std::string& type, const std::string& id, const std::string& with) {
    json out = buy(type, id);
    out["purchase"]["purchaseWith"] = with;
    return out;
}

// Extends the base fixture with the lists given to setCatalogue. The balance is seeded again at
// 1000 gold and 40 emeralds, which leaves ch_b, at 50 emeralds, 10 out of reach.
class MarketCatalogueTest : public MarketRecordsTest {
  protected:
    void SetUp() override {
        MarketRecordsTest::SetUp();
        resources.seed(kAccount, json::parse(R"({"userResources": {"resources": {"Gold": 1000, "Emeralds": 40}}})"));
        market.setCatalogue(json::parse(R"([
            {"idString": "ch_a", "monetizations": [{"price": 300, "type": "Gold"}, {"price": 600, "type": "Gold"}]},
            {"idString": "ch_b", "monetizations": [{"price": 50, "type": "Emeralds"}]},
            {"idString": "ch_free"}])"),
            json::parse(R"([{"idString": "elixir", "amount": 150}])"),
            json::parse(R"([{"level": 1, "xpRequired": 0}, {"level": 2, "xpRequired": 100}, {"level": 3, "xpRequired": 300}])"));
        // Clears the champions a new account's status may bring, so the tests see only those they
        // add themselves.
        market.seedInventory(kAccount, {{"userChampions", json::array()}});
    }
    std::vector<std::string> championIds() {
        std::vector<std::string> out;
        const json owned = market.recordsOf(kAccount)["inventory"].value("userChampions", json::array());
        for (const auto& c : owned)
            out.push_back(c["championReference"]["id"]);
        return out;
    }
    int gold() { return resources.recordsOf(kAccount)["userResources"]["resources"].value("Gold", 0); }
};

TEST_F(MarketCatalogueTest, AChampionOrCosmeticIsBoughtWithItsLastPriceInTheChosenCurrency) {
    struct Case {
        const char* name;
        json request;
        std::string result;
        int gold;
        std::vector<std::string> champions;
    } cases[] = {
        {.name = "the last gold price of two", .request = directBuy("CHAMPION", "ch_a", "Gold"),
         .result = "OK", .gold = 400, .champions = {"ch_a"}},
        {.name = "an owned champion is not bought twice", .request = directBuy("CHAMPION", "ch_a", "Gold"),
         .result = "AlreadyOwned", .gold = 400, .champions = {"ch_a"}},
        {.name = "no price in that currency", .request = directBuy("CHAMPION", "ch_free", "Gold"),
         .result = "NoPrice", .gold = 400, .champions = {"ch_a"}},
        {.name = "too few emeralds", .request = directBuy("CHAMPION", "ch_b", "Emeralds"),
         .result = "NotEnoughResources", .gold = 400, .champions = {"ch_a"}},
        {.name = "a skin for gold", .request = directBuy("COSMETIC", "skin_a1", "Gold"),
         .result = "NoPrice", .gold = 400, .champions = {"ch_a"}},
    };
    // Only the first row changes anything: 1000 less the last gold price of 600 leaves 400. The
    // second row could not pay 600 either, so its AlreadyOwned also shows that ownership is tested
    // before the balance.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto frames = market.handle(envelope(c.request), kAccount);
        ASSERT_TRUE(frames.has_value());
        const auto answer = read(*frames);
        EXPECT_EQ(answer.result, c.result);
        EXPECT_EQ(gold(), c.gold);
        EXPECT_EQ(championIds(), c.champions);
        if (c.result == "OK") {
            ASSERT_TRUE(answer.status.is_object()) << "the status goes out before the reply";
            EXPECT_EQ(answer.status["userResources"]["resources"]["Gold"], c.gold);
        } else {
            EXPECT_TRUE(answer.status.is_null());
        }
    }
}

// This second MarketRecords keeps its own accounts but shares the balance with the fixture. The
// first purchase brings 1000 gold to 750, and the refused second one must leave it there.
TEST_F(MarketCatalogueTest, APricedCosmeticJoinsTheInventoryOnce) {
    MarketRecords priced{resources, json::array(), json::parse(R"([
        {"idString": "back_9", "itemType": "CardBack", "monetizations": [{"price": 250, "type": "Gold"}]}])")};
    EXPECT_EQ(read(*priced.handle(envelope(directBuy("COSMETIC", "back_9", "Gold")), kAccount)).result, "OK");
    EXPECT_EQ(read(*priced.handle(envelope(directBuy("COSMETIC", "back_9", "Gold")), kAccount)).result,
              "AlreadyOwned");
    EXPECT_EQ(priced.recordsOf(kAccount)["inventory"]["cosmetics"], json::array({"back_9"}));
    EXPECT_EQ(gold(), 750);
}

// The offer has no limit, so both purchases succeed and are paid. The first adds ch_b, the second
// finds it owned, and not_a_champion is skipped because it is not in the champion list.
TEST_F(MarketCatalogueTest, AnOfferRewardingAChampionAddsItOnce) {
    MarketRecords withChampion{resources, json::parse(R"([
        {"idString": "o_champ", "monetization": {"price": 100, "type": "Gold"},
         "reward": {"items": [{"item": {"id": "ch_b"}, "amount": 1}, {"item": {"id": "not_a_champion"}, "amount": 1}]}}])"),
        json::array()};
    withChampion.setCatalogue(json::parse(R"([{"idString": "ch_b"}])"), json::array(), json::array());
    withChampion.seedInventory(kAccount, {{"userChampions", json::array()}});
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(read(*withChampion.handle(envelope(buy("MONETIZATION_PACK", "o_champ")), kAccount)).result, "OK");
    const json owned = withChampion.recordsOf(kAccount)["inventory"]["userChampions"];
    ASSERT_EQ(owned.size(), 1u);
    EXPECT_EQ(owned[0]["championReference"]["id"], "ch_b");
    EXPECT_EQ(owned[0]["level"], 1);
}

TEST_F(MarketCatalogueTest, AnElixirRaisesTheChampionsXpInsideTheLevelByTheAscensionTable) {
    market.handle(envelope(directBuy("CHAMPION", "ch_a", "Gold")), kAccount);
    // Dereferences the answer at once, so it suits only items in the catalogue; the unknown item
    // below calls handle itself.
    const auto use = [this](const std::string& item, const std::string& to) {
        return *market.handle(envelope({{"message", "useItem"}, {"itemId", item}, {"toId", to}}), kAccount);
    };
    EXPECT_EQ(read(use("elixir", "ch_a")).result, "NotEnoughItems") << "none held yet";
    EXPECT_FALSE(market.handle(envelope({{"message", "useItem"}, {"itemId", "not_in_catalogue"}, {"toId", "ch_a"}}),
                               kAccount))
        << "left to the canned reply";
    struct Case {
        const char* name;
        std::string to;
        std::string result;
        int xp, level, left;
    } cases[] = {
        {.name = "150 xp passes the 100 of level 2, 50 stay", .to = "ch_a", .result = "OK", .xp = 50, .level = 2, .left = 2},
        {.name = "an unowned champion", .to = "ch_b", .result = "UnknownChampion", .xp = 50, .level = 2, .left = 2},
        {.name = "200 of the 300 level 3 needs", .to = "ch_a", .result = "OK", .xp = 200, .level = 2, .left = 1},
        {.name = "350 passes level 3, 50 stay", .to = "ch_a", .result = "OK", .xp = 50, .level = 3, .left = 0},
        {.name = "none left", .to = "ch_a", .result = "NotEnoughItems", .xp = 50, .level = 3, .left = 0},
    };
    // Three elixirs of 150 xp each are traced through the rows. 150 passes the 100 of level 2 and
    // leaves 50, the unowned champion uses up nothing, 50 + 150 = 200 stays below 300, and 350
    // passes level 3 and leaves 50. The last row finds the count at 0.
    market.seedInventory(kAccount, {{"consumables", {{"elixir", 3}}}});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto answer = read(use("elixir", c.to));
        EXPECT_EQ(answer.result, c.result);
        const json inventory = market.recordsOf(kAccount)["inventory"];
        EXPECT_EQ(inventory["consumables"]["elixir"], c.left);
        // Index 0 is ch_a, the one champion this account owns.
        EXPECT_EQ(inventory["userChampions"][0]["xp"], c.xp);
        EXPECT_EQ(inventory["userChampions"][0]["level"], c.level);
        if (c.result == "OK") {
            EXPECT_EQ(answer.status["inventory"], inventory) << "the status goes out before the reply";
        }
    }
}

}  // namespace
}  // namespace qm::testing

namespace qm::testing {
namespace {

// The overlay has to be set before the first call that touches the account, because the records
// are built from it once. The purchase then takes o_gold from 1 to 2, its limit, and o_skin keeps
// its 0.
TEST_F(MarketRecordsTest, APurchaseBuildsOnTheOfferRecordsOfTheStatusOverlay) {
    market.setStatusOverlay(json::parse(R"({"monetizationPacks": [
        {"monetizationPackId": "o_skin", "purchased": 0, "viewed": true},
        {"monetizationPackId": "o_gold", "purchased": 1, "viewed": false}]})"));
    market.handle(envelope(buy("MONETIZATION_PACK", "o_gold")), kAccount);
    std::map<std::string, int> purchased;
    const json records = market.recordsOf(kAccount)["monetizationPacks"];
    for (const auto& r : records)
        purchased[r["monetizationPackId"].get<std::string>()] = r["purchased"].get<int>();
    EXPECT_EQ(purchased, (std::map<std::string, int>{{"o_gold", 2}, {"o_skin", 0}}))
        << "the overlay's records stay and its count goes on";
}

TEST_F(MarketRecordsTest, TheFirstPurchaseGivingEmeraldsAddsThreeCorePacksOnce) {
    // Written out here instead of taken from kCorePack, so a change of that constant makes the
    // test fail.
    static constexpr const char* kCore = "4fe333af17ff31fea7cf6b88";
    struct Case {
        const char* name;
        const char* overlay;  // the status overlay's progression, or null
        // Needs one pushedFlag entry for each offer, since both are read with the same index.
        std::vector<std::string> offers;
        int corePacks;                 // added
        std::vector<bool> pushedFlag;  // per purchase: the push carries the flag
    } cases[] = {
        {"the first emerald offer only", nullptr, {"o_gems", "o_gems"}, 3, {true, false}},
        {"emeralds as a bonus count too", nullptr, {"o_gold"}, 3, {true}},
        {"no emeralds, no reward", nullptr, {"o_skin"}, 0, {false}},
        {"already given", R"({"userProgression": {"progressionMap": {"FIRST_EMERALD_PURCHASE_REWARD": true}}})",
         {"o_gems"}, 0, {false}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets fresh balances and records, so a flag set in one case cannot suppress the
        // gift in the next.
        ProgressionRecords held;
        held.seed(kAccount, json::parse(R"({"userResources": {"resources": {"Gold": 500, "Emeralds": 100}}})"));
        MarketRecords records{held, json::parse(R"([
            {"idString": "o_gold", "monetization": {"price": 100, "type": "Gold"},
             "reward": {"resources": {"Emeralds": 10}}},
            {"idString": "o_gems", "monetization": {"price": 0.99, "type": "Dollars"}, "reward": {"resources": {"Emeralds": 100}}},
            {"idString": "o_skin", "monetization": {"price": 50, "type": "Emeralds"}, "reward": {"cosmetic": {"id": "skin_a2"}}}])"),
                              json::array()};
        if (c.overlay)
            records.setStatusOverlay(json::parse(c.overlay));
        const auto corePacks = [&records] {
            return records.recordsOf(kAccount)["inventory"].value("packs", json::object()).value(kCore, 0);
        };
        // This call already builds the account's records, so the overlay must be in place by now.
        // Comparing with the starting count keeps the test independent of what a new account
        // holds.
        const int before = corePacks();  // a new account's own
        for (std::size_t i = 0; i < c.offers.size(); ++i) {
            const auto answer = read(*records.handle(envelope(buy("MONETIZATION_PACK", c.offers[i])), kAccount));
            ASSERT_EQ(answer.result, "OK");
            // The progression is pushed just with the purchase that sets the flag, so buying
            // o_gems twice gives true, then false, and 3 packs in all.
            EXPECT_EQ(answer.status.contains("userProgression"), c.pushedFlag[i]) << i;
            if (c.pushedFlag[i]) {
                EXPECT_EQ(answer.status["userProgression"]["progressionMap"]["FIRST_EMERALD_PURCHASE_REWARD"], true);
                EXPECT_EQ(answer.status["inventory"]["packs"][kCore], before + 3);
            }
        }
        EXPECT_EQ(corePacks(), before + c.corePacks);
    }
}

}  // namespace
}  // namespace qm::testing
