/*
 * Exercises the shared behaviour of market pages through the currency and special offer pages of a
 * complete screen. Records go into the session, the market opens, and the tests read back which
 * tiles live, which are highlighted and what was sent or logged. Several tests keep the list
 * returned by setRecords and change a purchase count in it, which the pages notice because they
 * share the records. Time has two sources here: advance() moves the engine, while clockMs is the
 * date that expiries are measured against. A second fixture feeds in odd records and screen sizes.
 */
#include "market/screen/market_panel_ui.h"

#include <gtest/gtest.h>

#include "core/content/record_json.h"
#include "core/content/user_progress.h"
#include "core/text/text_icons_parser.h"
#include "market/buying/buy_button.h"
#include "market/screen/item_bundle_timer_ui.h"
#include "market/screen/market_panel_currency_ui.h"
#include "market/screen/market_panel_offer_ui.h"
#include "market/screen/market_screen_test_fixture.h"
#include "shell/analytics_controller.h"

namespace qm {
namespace {

using Tab = MarketTab;

class MarketPagesTest : public testing::MarketScreenTest {
  protected:
    // A tile without a user record is written as "<sign-up>", so the comparison still shows its
    // place instead of failing on a null.
    static std::vector<std::string> offers(const MarketPanelUI& p) {
        std::vector<std::string> out;
        for (MarketItemUI* item : p.liveItems())
            out.push_back(item->getUserMonetizationPack() ? item->getUserMonetizationPack()->monetizationPackId
                                                          : "<sign-up>");
        return out;
    }
    // Skips tiles without a record and returns null when the offer has no tile, which a caller can
    // use to check that it is gone.
    static MarketItemUI* itemFor(const MarketPanelUI& p, const std::string& offer) {
        for (MarketItemUI* item : p.liveItems())
            if (item->getUserMonetizationPack() && item->getUserMonetizationPack()->monetizationPackId == offer)
                return item;
        return nullptr;
    }
    // Judges by whether the highlight object is switched on, so it shows what the player sees and
    // not what was asked for.
    static std::vector<std::string> suggested(const MarketPanelUI& p) {
        std::vector<std::string> out;
        for (MarketItemUI* item : p.liveItems())
            if (item->suggestVFX && item->suggestVFX->activeSelf())
                out.push_back(item->getUserMonetizationPack()->monetizationPackId);
        return out;
    }
    // Matches the action as part of the payload, so the other fields of an event need no spelling
    // out.
    static std::size_t analyticsWith(const std::string& action) {
        std::size_t n = 0;
        for (const auto& e : engine::Recorder::current().events())
            if (e.name == "analytics event" && e.payload.find(action) != std::string::npos)
                ++n;
        return n;
    }
};

TEST_F(MarketPagesTest, TilesFollowTheOrderAndLeaveOutOffersBoughtOut) {
    // Orders 3, 1 and 2 in list order; the order-2 offer (limit 2) bought twice.
    setRecords({{.offer = "e500"}, {.offer = "e100"}, {.offer = "e250", .purchased = 2}});
    MarketScreenController::init(Tab::MarketCurrency);
    openMarket();
    auto* currency = pageOf<MarketPanelCurrencyUI>(Tab::MarketCurrency);
    EXPECT_EQ(offers(*currency), (std::vector<std::string>{"e100", "e500"}));
    // The numbers count tiles made, not records: e250 comes second by order but is skipped, so
    // e500 becomes tile 2 and no gap is left.
    EXPECT_EQ(names(*currency), (std::vector<std::string>{"MarketCurrencyItem1", "MarketCurrencyItem2"}));
}

TEST_F(MarketPagesTest, TheCurrencyOfferClosestToTheMissingEmeraldsIsHighlighted) {
    struct Case {
        const char* name;
        int missing;
        std::vector<Record> records;
        std::vector<std::string> highlighted;
    } cases[] = {
        {.name = "120 missing: 100 is 20 away, 250 is 130",
         .missing = 120,
         .records = {{.offer = "e100"}, {.offer = "e250"}, {.offer = "e500"}},
         .highlighted = {"e100"}},
        {.name = "175 missing: 100 and 250 both 75 away, the later wins",
         .missing = 175,
         .records = {{.offer = "e100"}, {.offer = "e250"}},
         .highlighted = {"e250"}},
        {.name = "nothing missing", .missing = 0, .records = {{.offer = "e100"}}, .highlighted = {}},
    };
    MarketScreenController::init(Tab::MarketCurrency);
    openMarket();
    auto* currency = pageOf<MarketPanelCurrencyUI>(Tab::MarketCurrency);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The missing amount has to be set before the build, because the highlight is chosen when
        // the tiles are ready. Each case builds new tiles, so a highlight of the case before
        // cannot linger.
        screen->setItemResourcesNeeded(c.missing);
        currency->setMonetizationPackItems(*setRecords(c.records));
        EXPECT_EQ(suggested(*currency), c.highlighted);
    }
}

TEST_F(MarketPagesTest, TheNotEnoughPromptOfAnOpenMarketHighlightsTilesBuiltBefore) {
    allRecords();
    openMarket();
    screen->selectTab(Tab::MarketCurrency, 0);
    frame();
    auto* currency = pageOf<MarketPanelCurrencyUI>(Tab::MarketCurrency);
    ASSERT_EQ(currency->liveItems().size(), 3u);
    // The tiles were built while nothing was missing, so none is lit yet. This makes sure the
    // later highlight comes from the prompt.
    EXPECT_TRUE(suggested(*currency).empty());
    // Leaves the currency page, so the prompt has to bring it back as well as light a tile.
    screen->selectTab(Tab::MarketPack, 0);
    frame();
    BuyButton::onGoToStore(175);
    frame();
    EXPECT_EQ(screen->getItemResourcesNeeded(), 175);
    // Of 100, 250 and 500 the first two are both 75 away from 175, and the later one wins the tie.
    EXPECT_EQ(suggested(*currency), (std::vector<std::string>{"e250"}));
}

TEST_F(MarketPagesTest, TheBannerTellsOfTheFirstEmeraldBonusUntilItWasHad) {
    struct Case {
        const char* name;
        bool had;
        const char* text;
        const char* icon;
    } cases[] = {
        {.name = "before", .had = false, .text = "First purchase bonus", .icon = "currencies_promo"},
        {.name = "after", .had = true, .text = "Buy emeralds", .icon = "currencies_promo2"},
    };
    allRecords();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The progress is stored before the market opens, as the banner is read right after the
        // opening with no further update.
        DataStore::session().UpdateOrAddData(std::make_shared<UserProgression>(
            fromJsonText<UserProgression>(c.had ? R"({"progressionMap":{"FIRST_EMERALD_PURCHASE_REWARD":true}})"
                                                : R"({"progressionMap":{}})")));
        MarketScreenController::init(Tab::MarketCurrency);
        openMarket();
        auto* banner = pageOf<MarketPanelCurrencyUI>(Tab::MarketCurrency)->offerItem.get();
        EXPECT_EQ(banner->text->text(), c.text);
        EXPECT_EQ(spriteOf(banner->icon.get()), c.icon);
        // Each case needs a screen of its own, so the old one is destroyed and a frame run before
        // the next opens.
        engine::Object::destroy(screenObject);
        frame();
    }
}

TEST_F(MarketPagesTest, SeenOffersAreReportedOnceInOneRequest) {
    user("someone@example.com");
    auto* session = engine::GameObject::create("Analytics");
    session->addComponent<AnalyticsController>();
    allRecords();
    openMarket();
    // Waiting 0.5 s is enough for the 0.3 s report, and flush() then sends what has been queued.
    advance(0.5);  // the arrows report the stopped scroll after 0.3 s
    flush();
    ASSERT_EQ(frames().size(), 1u);
    EXPECT_EQ(frames().back(),
              R"({"message":"backendMessage", "content":{"message":"MarkMonetizationPackSeen", "packIds":["5d0144fd953effb8e272f698", "5d014534a81025c20253f236"]}})");
    // One request carries both ids, but the analytics get one event per offer, hence 1 frame and 2
    // events.
    EXPECT_EQ(analyticsWith("Special Offer Seen - Featured Tab"), 2u);

    auto* offersPage = pageOf<MarketPanelOfferUI>(Tab::MarketOffer);
    // Reports the same stop of the scroll again; the records are marked as viewed by now, so
    // nothing may be sent.
    offersPage->onScrollFinishedScrolling();
    flush();
    EXPECT_EQ(frames().size(), 1u) << "seen offers are not reported again";

    MarketItemUI* deal = itemFor(*offersPage, kDeal1);
    // Taking back the mark on one record allows a single new report. Opening its description sends
    // that id alone, under a different analytics action.
    deal->getUserMonetizationPack()->viewed = false;
    deal->onClickInfo();
    flush();
    ASSERT_EQ(frames().size(), 2u);
    EXPECT_NE(frames().back().find(R"("packIds":["5d014534a81025c20253f236"])"), std::string::npos);
    EXPECT_EQ(analyticsWith("Special Offer Seen - Description"), 1u);
    EXPECT_NE(popup("BundleInfo Popup"), nullptr);
}

TEST_F(MarketPagesTest, AnExpiredOfferLeavesThePageAndTheNoOffersSignFollows) {
    // Half a day of life for the deal. The pack offer belongs to another tab and must not show up
    // among the special offers.
    setRecords({{.offer = kDeal1, .expiresOn = localMsIn(0.5)}, {.offer = "pk1"}});
    openMarket();
    auto* offersPage = pageOf<MarketPanelOfferUI>(Tab::MarketOffer);
    ASSERT_EQ(offers(*offersPage), (std::vector<std::string>{kDeal1}));
    EXPECT_FALSE(offersPage->noOffersSign->activeSelf());
    // Moves only the engine by 0.6 s, enough for a countdown to run, while the date stays where it
    // was.
    advance(0.6);
    EXPECT_EQ(offers(*offersPage).size(), 1u) << "half a day left";
    // One day forward puts the date half a day past the expiry. The tile goes only when the next
    // countdown looks at the clock, so time has to advance once more.
    clockMs += kDayMs;
    advance(0.6);
    EXPECT_TRUE(offers(*offersPage).empty());
    // Follows from the hook that onExpired runs after taking the tile out.
    EXPECT_TRUE(offersPage->noOffersSign->activeSelf());
}

TEST_F(MarketPagesTest, APurchaseRemovesABoughtOutSpecialOfferButNoCurrencyTile) {
    // The deal is one purchase away from its limit and so is e250, which allows 2 and has 1.
    auto list = setRecords({{.offer = kDeal1}, {.offer = "e250", .purchased = 1}});
    openMarket();
    auto* offersPage = pageOf<MarketPanelOfferUI>(Tab::MarketOffer);
    MarketItemUI* deal = itemFor(*offersPage, kDeal1);
    (*list)[0]->purchased = 1;
    // The count is raised first, because the page asks the record whether it can be bought again
    // when the success arrives.
    deal->onSuccessPurchase();
    frame();
    EXPECT_TRUE(offers(*offersPage).empty());
    // The page is empty now, yet the sign stays off: removal after a purchase does not run the
    // hook that updates it.
    EXPECT_FALSE(offersPage->noOffersSign->activeSelf()) << "a purchase leaves the sign as it was";

    screen->selectTab(Tab::MarketCurrency, 0);
    frame();
    auto* currency = pageOf<MarketPanelCurrencyUI>(Tab::MarketCurrency);
    MarketItemUI* pouch = itemFor(*currency, "e250");
    ASSERT_NE(pouch, nullptr);
    (*list)[1]->purchased = 2;
    pouch->onSuccessPurchase();
    frame();
    // The currency tile stays although 2 of 2 are bought; it would be left out only by a new
    // build, as the first test shows.
    EXPECT_EQ(offers(*currency), (std::vector<std::string>{"e250"}));
}

// The rebuild is put off, not lost: the event merely sets a flag on the hidden page, and showing
// the page acts on it.
TEST_F(MarketPagesTest, AChampionPurchaseRebuildsAHiddenSpecialOfferPageAtItsNextShowing) {
    auto list = setRecords({{.offer = kDeal1}, {.offer = kDeal2}});
    openMarket();
    frame();  // the page has run
    auto* offersPage = pageOf<MarketPanelOfferUI>(Tab::MarketOffer);
    screen->selectTab(Tab::MarketPack, 0);
    frame();
    (*list)[1]->purchased = 3;  // bought out meanwhile
    NotificationManager::post(NotificationManager::PURCHASE_CHAMPION_EVENT);
    EXPECT_TRUE(offersPage->initOnEnable);
    // Still two tiles, since liveItems also counts those of a hidden page and the bought-out one
    // has not been removed yet.
    EXPECT_EQ(offers(*offersPage).size(), 2u);
    screen->selectTab(Tab::MarketOffer, 0);
    frame();
    EXPECT_EQ(offers(*offersPage), (std::vector<std::string>{kDeal1}));
}

}  // namespace
}  // namespace qm

namespace qm {
namespace {

// Adds no helpers of its own; it keeps the odd input apart from the regular page tests.
class MarketBadInputTest : public testing::MarketScreenTest {};

TEST_F(MarketBadInputTest, OddRecordsAndDatesShowLessNeverCrash) {
    // The wait separates what the build drops from what the countdown drops. An unknown offer
    // never gets a tile, so 0 s will do, while an offer three days past its expiry is built first
    // and needs a countdown to go. The far date, 36500 days or about 3.15 trillion milliseconds,
    // is well beyond 32 bits and must not wrap into the past.
    struct Case {
        const char* name;
        std::vector<Record> records;
        double wait;
        std::size_t offerTiles;
    } cases[] = {
        {.name = "a record of an unknown offer is dropped",
         .records = {{.offer = "nowhere"}, {.offer = kDeal1}},
         .wait = 0.0,
         .offerTiles = 1},
        {.name = "an expiry in the past goes at the first countdown",
         .records = {{.offer = kDeal1, .expiresOn = localMsIn(-3)}, {.offer = kDeal2}},
         .wait = 0.6,
         .offerTiles = 1},
        {.name = "an expiry far ahead stays",
         .records = {{.offer = kDeal1, .expiresOn = localMsIn(36500)}, {.offer = kDeal2}},
         .wait = 0.6,
         .offerTiles = 2},
        {.name = "no records at all: packs, and nothing on them",
         .records = {},
         .wait = 0.0,
         .offerTiles = 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        setRecords(c.records);
        openMarket();
        advance(c.wait);
        // The offer page is read whichever tab the market landed on, which matters for the case
        // without records.
        EXPECT_EQ(pageOf<MarketPanelUI>(Tab::MarketOffer)->liveItems().size(), c.offerTiles);
        engine::Object::destroy(screenObject);
        frame();
    }
}

TEST_F(MarketBadInputTest, AScreenWithoutHeightCountsAsWide) {
    // Height 0 gives no usable ratio of the sides, yet a layout has to be picked. The reverse
    // case, width 0 over 768, is an ordinary ratio of 0 and counts as narrow.
    EXPECT_TRUE(MarketScreenController::isWide(1024, 0));
    EXPECT_FALSE(MarketScreenController::isWide(0, 768));
}

}  // namespace
}  // namespace qm
