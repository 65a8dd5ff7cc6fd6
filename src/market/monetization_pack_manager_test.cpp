/*
 * Checks the offer rules against a small content list: which offers are visible, how records are
 * cleaned, what can be afforded or bought again, which offer the tutorial puts in, and what the
 * badge shows. The tests put records and resources in the session, replace hooks where a rule
 * depends on them, and then read the results, the frames sent or the recorded events. Tables of
 * cases share one session, with each case overwriting what the one before it set.
 */
#include "market/monetization_pack_manager.h"

#include <gtest/gtest.h>

#include "core/content/user_progress.h"
#include "market/market_test_fixture.h"
#include "market/purchase.h"

namespace qm {
namespace {

class OffersTest : public testing::MarketTest {
  protected:
    void SetUp() override {
        // Has to come first: the base SetUp resets the content source and the lookup, and would
        // drop the list and texts given below.
        MarketTest::SetUp();
        // Nine offers, two of them disabled. Their order counts: a disabled ftuePack offer stands
        // ahead of two enabled ones, so the tutorial lookup must skip it and then stop at the
        // first of the pair. o_free and o_ftue2 carry no price.
        setList("MonetizationPack", R"([
            {"idString": "o_gems", "name": "Gems", "section": "MarketCurrency", "monetization": {"price": 0.99, "type": "Dollars"}},
            {"idString": "o_deal", "name": "Deal", "section": "MarketOffer", "maxPurchases": 3, "monetization": {"price": 500, "type": "Gold"}},
            {"idString": "o_off", "name": "Off", "section": "MarketOffer", "disable": true, "monetization": {"price": 1, "type": "Gold"}},
            {"idString": "o_packs", "name": "Packs", "section": "MarketPack", "monetization": {"price": 60, "type": "Emeralds"}},
            {"idString": "5d0a4e3112c28fdfd1b71af2", "name": "Starter", "section": "MarketPack", "monetization": {"price": 100, "type": "Gold"}},
            {"idString": "o_ftue_off", "name": "Old tutorial", "section": "Tutorial", "ftuePack": true, "disable": true},
            {"idString": "o_ftue", "name": "Tutorial", "section": "Tutorial", "ftuePack": true, "monetization": {"price": 0, "type": "Gold"}},
            {"idString": "o_ftue2", "name": "Tutorial 2", "section": "Tutorial", "ftuePack": true},
            {"idString": "o_free", "name": "Free", "section": "MarketOffer"}])");
        setTexts({{"purchase_error_title", "Purchase failed"},
                  {"purchase_error_key", "Could not buy {0}"},
                  {"purchase_error_not_initialize", "Store not ready"},
                  {"purchase_canceled_body", "You cancelled"},
                  {"purchase_info_title", "Info"}});
    }

    // Comparing ids in list order checks both content and order, and a failure prints names
    // instead of pointers.
    static std::vector<std::string> ids(const MonetizationPackManager::Offers& list) {
        std::vector<std::string> out;
        for (const auto& o : list)
            out.push_back(o->idString);
        return out;
    }
    // Reads the id held by the record itself, so it works even where the offer is unknown.
    static std::vector<std::string> ids(const MonetizationPackManager::Records& list) {
        std::vector<std::string> out;
        for (const auto& r : list)
            out.push_back(r->monetizationPackId);
        return out;
    }
};

TEST_F(OffersTest, OfferLookupsLeaveDisabledOffersOut) {
    using S = MonetizationPack::Section;
    // o_off is in this section but disabled. o_free has no price and is still listed, as the
    // section alone decides.
    EXPECT_EQ(ids(MonetizationPackManager::getMonetizationPacks(S::MarketOffer)),
              (std::vector<std::string>{"o_deal", "o_free"}));
    // A price of 0 still has a currency, so o_ftue is listed; o_free and o_ftue2 have no price and
    // are left out.
    EXPECT_EQ(ids(MonetizationPackManager::getMonetizationPacks(MonetizationType::Gold)),
              (std::vector<std::string>{"o_deal", "5d0a4e3112c28fdfd1b71af2", "o_ftue"}));
    // Nine offers less the two disabled ones.
    EXPECT_EQ(MonetizationPackManager::getMonetizationPacks().size(), 7u);
    EXPECT_EQ(MonetizationPackManager::getMonetizationPack("o_off"), nullptr);
    EXPECT_NE(MonetizationPackManager::getMonetizationPack("o_deal"), nullptr);
}

TEST_F(OffersTest, TheCleaningShrinksTheSessionsOwnList) {
    // Without a list in the session the plain lookup gives null while the section lookup gives an
    // empty result, so hasNewSpecialOfferPacks needs no check of its own.
    EXPECT_EQ(MonetizationPackManager::getUserMonetizationPack(), nullptr);
    EXPECT_TRUE(MonetizationPackManager::getUserMonetizationPack(MonetizationPack::Section::MarketOffer).empty());
    EXPECT_EQ(MonetizationPackManager::getUserMonetizationPack("o_deal"), nullptr);
    EXPECT_FALSE(MonetizationPackManager::hasNewSpecialOfferPacks());

    // o_off is disabled and o_unknown has no offer, so two of these four records survive the
    // cleaning.
    const auto session = setRecords({{.offer = "o_deal"}, {.offer = "o_off"}, {.offer = "o_unknown"},
                                     {.offer = "o_packs"}});
    const auto cleaned = MonetizationPackManager::getUserMonetizationPack();
    EXPECT_EQ(cleaned, session) << "the session's list itself";
    // `session` was taken before the lookup, so its shorter content shows that the erasing
    // happened in place.
    EXPECT_EQ(ids(*session), (std::vector<std::string>{"o_deal", "o_packs"}));
    EXPECT_EQ(ids(MonetizationPackManager::getUserMonetizationPack(MonetizationType::Emeralds)),
              (std::vector<std::string>{"o_packs"}));
    EXPECT_EQ(MonetizationPackManager::getUserMonetizationPack("o_packs")->monetizationPackId,
              "o_packs");
}

// The last case matches the first in section and viewed flag, but its offer is disabled, so the
// cleaning removes the record before the flag is looked at.
TEST_F(OffersTest, NewSpecialOffersAreUnviewedMarketOfferRecordsOnly) {
    struct Case {
        const char* name;
        std::vector<testing::MarketTest::Record> records;
        bool expected;
    } cases[] = {
        {"an unviewed special offer", {{.offer = "o_deal"}}, true},
        {"a viewed special offer", {{.offer = "o_deal", .viewed = true}}, false},
        {"unviewed pack and currency offers only", {{.offer = "o_packs"}, {.offer = "o_gems"}}, false},
        {"an unviewed disabled special offer", {{.offer = "o_off"}}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        setRecords(c.records);
        EXPECT_EQ(MonetizationPackManager::hasNewSpecialOfferPacks(), c.expected);
    }
}

// o_deal allows 3 purchases: 2 < 3 passes and 3 < 3 does not. o_packs states no maxPurchases, so
// even 40 purchases do not stop another.
TEST_F(OffersTest, BuyingAgainFollowsMaxPurchases) {
    struct Case {
        const char* name;
        testing::MarketTest::Record record;
        bool again;
    } cases[] = {
        {"below the limit", {.offer = "o_deal", .purchased = 2}, true},
        {"at the limit", {.offer = "o_deal", .purchased = 3}, false},
        {"no limit", {.offer = "o_packs", .purchased = 40}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto list = setRecords({c.record});
        EXPECT_EQ(MonetizationPackManager::canPurchaseAgain(*list->front()), c.again);
        // Checked before the next line so that the record's own rule is compared with its offer
        // known.
        ASSERT_NE(list->front()->monetizationPack(), nullptr) << "the catalogue knows the offer";
        EXPECT_EQ(list->front()->canPurchaseAgain(), c.again) << "the record's own rule agrees";
    }
}

TEST_F(OffersTest, SeenMarksSendOneFrameAndSetViewedBeforeAnyReply) {
    MonetizationPackManager::markPacksAsViewed({});
    flush();
    EXPECT_TRUE(written.empty()) << "an empty list sends nothing";

    // With the hint reported as viewed, only the records could keep the badge from "none".
    UiHooks::current().isHintAlreadyViewed = [](const std::string&) { return true; };
    const auto list = setRecords({{.offer = "o_deal"}, {.offer = "o_packs"}, {.offer = "o_free"}});
    MonetizationPackManager::markPacksAsViewed(*list);
    // Looked at before the flush, so the marks cannot depend on the frame having gone out.
    for (const auto& record : *list)
        EXPECT_TRUE(record->viewed);
    flush();
    ASSERT_EQ(frames().size(), 1u);
    EXPECT_EQ(frames().back(),
              R"({"message":"backendMessage", "content":{"message":"MarkMonetizationPackSeen", "packIds":["o_deal", "o_packs", "o_free"]}})");
    EXPECT_FALSE(MonetizationPackManager::hasNewSpecialOfferPacks());
    // The badge is worked out after the marking. None of the records expires, and the two in
    // MarketOffer, o_deal and o_free, are now viewed, which leaves "none".
    ASSERT_NE(engine::Recorder::current().last("market badge"), nullptr);
    EXPECT_EQ(engine::Recorder::current().last("market badge")->payload, "none");
}

// The prices sit on the boundary: 500 against 500 passes and against 499 fails. In the third case
// 900 gold must not make up for having 9 emeralds against a price of 10.
TEST_F(OffersTest, AffordabilityComparesThePriceWithTheResource) {
    struct Case {
        const char* name;
        Monetization price;
        int gold, emeralds;
        bool affordable;
    } cases[] = {
        {"exactly the price", {.price = 500, .type = MonetizationType::Gold}, 500, 0, true},
        {"one short", {.price = 500, .type = MonetizationType::Gold}, 499, 0, false},
        {"another currency does not count", {.price = 10, .type = MonetizationType::Emeralds}, 900, 9, false},
        {"emeralds", {.price = 10, .type = MonetizationType::Emeralds}, 0, 10, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both amounts are set on each pass, because the session carries over from the case
        // before.
        setResource("Gold", c.gold);
        setResource("Emeralds", c.emeralds);
        EXPECT_EQ(MonetizationPackManager::canPurchase(c.price), c.affordable);
    }
    // This overload takes the whole offer and returns false for the missing price before it reads
    // any resource.
    EXPECT_FALSE(MonetizationPackManager::canPurchase(*MonetizationPackManager::getMonetizationPack("o_free")))
        << "an offer without a price";
}

TEST_F(OffersTest, TutorialRules) {
    ASSERT_NE(MonetizationPackManager::getMonetizationPackTutorial(), nullptr);
    EXPECT_EQ(MonetizationPackManager::getMonetizationPackTutorial()->idString, "o_ftue")
        << "the first enabled ftuePack offer";
    // This id equals TUTORIAL_REPLACED_OFFER, the one offer the tutorial swaps out.
    const auto starter = MonetizationPackManager::getMonetizationPack("5d0a4e3112c28fdfd1b71af2");
    const auto packs = MonetizationPackManager::getMonetizationPack("o_packs");
    EXPECT_TRUE(MonetizationPackManager::shouldReplaceWithTutorialPack(*starter));
    EXPECT_FALSE(MonetizationPackManager::shouldReplaceWithTutorialPack(*packs));

    EXPECT_EQ(MonetizationPackManager::offerForItem(starter), starter) << "no tutorial running";
    // From here the hook reports the checkpoint, so the starter gives o_ftue. o_packs has another
    // id and comes back unchanged.
    MarketHooks::current().tutorialAtBuyPack = [] { return true; };
    EXPECT_EQ(MonetizationPackManager::offerForItem(starter)->idString, "o_ftue");
    EXPECT_EQ(MonetizationPackManager::offerForItem(packs), packs);

    // The session holds no progression yet, which reads as not rewarded. The entry added below
    // turns the answer to true.
    EXPECT_FALSE(MonetizationPackManager::hasGot3FreeCorePacksWithEmeralds());
    auto progression = std::make_shared<UserProgression>();
    progression->progressionMap["FIRST_EMERALD_PURCHASE_REWARD"] = true;
    DataStore::session().UpdateOrAddData(progression);
    EXPECT_TRUE(MonetizationPackManager::hasGot3FreeCorePacksWithEmeralds());
}

TEST_F(OffersTest, TheTutorialRuleWithoutATutorialOfferKeepsTheItemsOffer) {
    DataStore::session().clear();
    JsonTools::resetForTests();
    // The only offer has no ftuePack, so the tutorial lookup finds nothing and offerForItem falls
    // back to the starter although the hook says yes.
    setList("MonetizationPack", R"([{"idString": "5d0a4e3112c28fdfd1b71af2", "section": "MarketPack"}])");
    MarketHooks::current().tutorialAtBuyPack = [] { return true; };
    const auto starter = MonetizationPackManager::getMonetizationPack("5d0a4e3112c28fdfd1b71af2");
    EXPECT_EQ(MonetizationPackManager::offerForItem(starter), starter);
}

// The timer case is unviewed too, so it would read "new" if the timer were not checked first. In
// the bought-up case 3 < 3 fails, so the expiry stops counting, and the viewed flag keeps the new
// mark away.
TEST_F(OffersTest, TheBadgeShowsATimerForAnExpirableOfferElseTheNewMark) {
    // Reported as viewed so that the table tests the records alone.
    UiHooks::current().isHintAlreadyViewed = [](const std::string&) { return true; };
    struct Case {
        const char* name;
        std::vector<testing::MarketTest::Record> records;
        std::string state;
    } cases[] = {
        {"nothing new", {{.offer = "o_deal", .viewed = true}}, "none"},
        {"an unviewed special offer", {{.offer = "o_deal"}}, "new"},
        {"an expirable offer that can be bought", {{.offer = "o_deal", .expiresOn = 99}}, "timer"},
        {"an expirable offer bought up", {{.offer = "o_deal", .purchased = 3, .viewed = true, .expiresOn = 99}}, "none"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        setRecords(c.records);
        EXPECT_EQ(MonetizationPackManager::badgeState(), c.state);
    }
    // With no records left, the unseen hint has to bring up the mark by itself.
    setRecords({});
    UiHooks::current().isHintAlreadyViewed = [](const std::string&) { return false; };
    EXPECT_EQ(MonetizationPackManager::badgeState(), "new") << "the market hint not yet viewed";
}

}  // namespace
}  // namespace qm
