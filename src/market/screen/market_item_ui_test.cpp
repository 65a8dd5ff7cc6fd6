/*
 * Checks the market tiles inside an opened market screen. A test sets offers and records as data,
 * opens a tab through the fixture, finds a tile by its offer id and reads its texts, sprites and
 * active flags. The data has to be set before the screen opens, because the tiles are filled from
 * it while their page is built. Tests that open the screen once per case destroy it at the end of
 * the round, so the next case starts with new tiles. Purchases and expiry are driven by calling
 * the button or tile directly, or by moving time on with advance.
 */
#include "market/screen/market_item_ui.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/ui/sprite.h"
#include "ui/ui_hooks.h"

#include "core/services/general_utility.h"
#include "core/text/text_icons_parser.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "market/buying/added_item_controller.h"
#include "market/buying/buy_button.h"
#include "market/buying/buy_button_pack.h"
#include "market/buying/buying_hooks.h"
#include "market/monetization_pack_manager.h"
#include "market/screen/item_bundle_timer_ui.h"
#include "market/screen/market_panel_currency_ui.h"
#include "market/screen/market_panel_offer_ui.h"
#include "market/screen/market_panel_pack_ui.h"
#include "market/screen/market_screen_test_fixture.h"
#include "shell/message_controller.h"

namespace qm {
namespace {

using Tab = MarketTab;

// Adds lookups by offer id and visibility checks to the screen fixture, so the tests below reach a
// tile the same way whatever page it is on.
class MarketItemsTest : public testing::MarketScreenTest {
  protected:
    static MarketItemUI* itemFor(const MarketPanelUI& p, const std::string& offer) {
        // A tile without a record, the sign-up invitation, is passed over before its id would be
        // read.
        for (MarketItemUI* item : p.liveItems())
            if (item->getUserMonetizationPack() &&
                item->getUserMonetizationPack()->monetizationPackId == offer)
                return item;
        // Null tells that no live tile sells the offer; tests that expect one assert on it or use
        // the result directly.
        return nullptr;
    }
    // An empty Ref counts as not shown, so a tile that lacks the part altogether also passes a
    // check that it is hidden.
    static bool shown(const engine::Ref<engine::GameObject>& g) { return g && g->activeSelf(); }
    template <class T>
    static bool shown(const engine::Ref<T>& c) {
        return c && c->gameObject().activeSelf();
    }
    MarketPanelUI* open(Tab tab) {
        // The start tab is chosen before the screen opens, so the wanted page is the one it starts
        // on.
        MarketScreenController::init(tab);
        openMarket();
        return pageOf<MarketPanelUI>(tab);
    }
};

// The counts sit on both sides of each limit: 3 and 4, 19 and 20, 79 and 80. The case of 1000 also
// checks the thousands separator in the amount.
TEST_F(MarketItemsTest, PackTilesPickTheirPictureByTheNumberOfPacks) {
    struct Case {
        int packs;
        const char* icon;  // empty: the pack's own image on the single-pack picture
        const char* amount;
    } cases[] = {
        {.packs = 1, .icon = "", .amount = "x1"},
        {.packs = 3, .icon = "", .amount = "x3"},
        {.packs = 4, .icon = "packs_store_4", .amount = "x4"},
        {.packs = 19, .icon = "packs_store_4", .amount = "x19"},
        {.packs = 20, .icon = "packs_store_20", .amount = "x20"},
        {.packs = 79, .icon = "packs_store_20", .amount = "x79"},
        {.packs = 80, .icon = "packs_store_80", .amount = "x80"},
        {.packs = 1000, .icon = "packs_store_80", .amount = "x1,000"},
    };
    std::string list;
    std::vector<Record> records;
    for (const auto& c : cases) {
        const std::string id = "n" + std::to_string(c.packs);
        // Each case becomes an offer of its own, from n1 to n1000, with the count as both card
        // amount and order. They share one icon name, so a different picture can only come from
        // the count.
        list += std::string(list.empty() ? "" : ",") + R"({"idString": ")" + id +
                R"(", "section": "MarketPack", "order": )" + std::to_string(c.packs) +
                R"(, "icon": "tile_icon", "monetization": {"price": 10, "type": "Gold"},
                   "reward": {"cardPacks": [{"item": {"id": "pA"}, "amount": )" +
                std::to_string(c.packs) + "}]}}";
        records.push_back({.offer = id});
    }
    setList("MonetizationPack", "[" + list + "]");
    setRecords(records);
    auto* packs = open(Tab::MarketPack);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.packs);
        // The cast also proves that the pack page builds pack tiles, which alone have the
        // single-pack picture.
        auto* item = dynamic_cast<MarketItemPackUI*>(itemFor(*packs, "n" + std::to_string(c.packs)));
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(textOf(item->amountText), c.amount);
        // An empty name marks the cases where the pack's own art takes the place of the main icon.
        if (*c.icon) {
            EXPECT_EQ(spriteOf(item->icon.get()), c.icon);
            EXPECT_EQ(item->icon->color().a, 1.f) << "a loaded picture draws";
            EXPECT_FALSE(shown(item->iconPackSingle));
        } else {
            EXPECT_EQ(spriteOf(item->iconPackSingle.get()), "pack_a_art");
            EXPECT_EQ(item->iconPackSingle->color().a, 1.f) << "a loaded picture draws";
            EXPECT_TRUE(shown(item->iconPackSingle));
            // The main icon is hidden as an object but keeps its sprite, which the success picture
            // check below relies on.
            EXPECT_FALSE(shown(item->icon));
        }
        // For 1 pack the button keeps "tile_icon" although the tile shows "pack_a_art", since a
        // second picture does not displace one the button already has. For 20 packs the later
        // price call passes "packs_store_20".
        EXPECT_EQ(item->getBuyButton()->_iconSuccess ? item->getBuyButton()->_iconSuccess->name : "",
                  *c.icon ? c.icon : "tile_icon")
            << "the buy button's success picture is the icon shown when the price is set";
    }
}

TEST_F(MarketItemsTest, ATileWithoutAnOfferIconGivesItsBuyButtonThePictureItShowsOnceLoaded) {
    // Loads end frames later, after the prices were set.
    std::vector<std::function<void()>> pending;
    // Queues each load instead of running it. The entry holds a Ref to its image, so a load whose
    // image has gone ends without calling back.
    UiHooks::current().setSprite = [&pending](const std::string& name, engine::Image* image,
                                              std::function<void(engine::Image*)> done, bool) {
        pending.push_back([name, ref = engine::Ref<engine::Image>(image), done] {
            if (engine::Image* i = ref.get()) {
                i->setSprite(engine::Sprite::create(name, 4, 4));
                if (done)
                    done(i);
            }
        });
    };
    struct Case {
        int packs;
        const char* success;
    } cases[] = {{1, "pack_a_art"}, {3, "pack_a_art"}, {4, "packs_store_4"}, {20, "packs_store_20"}};
    std::string list;
    std::vector<Record> records;
    for (const auto& c : cases) {
        const std::string id = "n" + std::to_string(c.packs);
        // These offers name no icon, so the base fill starts no load for the tile. What is left is
        // the store picture from 4 packs up, or the pack's own art below that.
        list += std::string(list.empty() ? "" : ",") + R"({"idString": ")" + id +
                R"(", "section": "MarketPack", "order": )" + std::to_string(c.packs) +
                R"(, "monetization": {"price": 10, "type": "Gold"},
                   "reward": {"cardPacks": [{"item": {"id": "pA"}, "amount": )" +
                std::to_string(c.packs) + "}]}}";
        records.push_back({.offer = id});
    }
    setList("MonetizationPack", "[" + list + "]");
    setRecords(records);
    auto* packs = open(Tab::MarketPack);
    // The prices are set by now, so an empty success picture shows that the button did not get one
    // from the price call.
    for (const auto& c : cases)
        EXPECT_EQ(itemFor(*packs, "n" + std::to_string(c.packs))->getBuyButton()->_iconSuccess, nullptr)
            << "nothing loaded yet";
    for (std::size_t i = 0; i < pending.size(); ++i)  // a load may start another
        pending[i]();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.packs);
        // With 1 and 3 packs the art loads into the second picture, which the button accepts
        // because it has none yet.
        const auto& picture = itemFor(*packs, "n" + std::to_string(c.packs))->getBuyButton()->_iconSuccess;
        EXPECT_EQ(picture ? picture->name : "", c.success);
    }
}

TEST_F(MarketItemsTest, AnEmeraldTileTellsAfterTheFirstEmeraldPurchaseThatItUnlockedFreePacks) {
    allRecords();
    setTexts({{"reward_purchase_complete_title", "Done"}, {"first_purchase_unlock_title", "Free packs"}});
    // The flag is static and outlives a single test, so it is reset to make the next purchase
    // count as the first.
    BuyButtonFreeOffer::_hasPurchased = false;
    auto* currency = open(Tab::MarketCurrency);
    ASSERT_NE(currency, nullptr);
    std::vector<std::string> titles;
    for (int purchase = 0; purchase < 2; ++purchase) {
        // Looked up again in each round, so the test does not rely on the tile outliving a
        // purchase.
        MarketItemUI* tile = itemFor(*currency, "e100");
        ASSERT_NE(tile, nullptr);
        tile->getBuyButton()->onSuccess("");
        // Reads up to three popups per purchase, one more than the first should give, so a surplus
        // popup would appear in the list.
        for (int popups = 0; popups < 3; ++popups) {
            auto* shown = popupOf<AddedItemController>("AddedItem Popup");
            if (!shown)
                break;
            titles.push_back(shown->_title->text());
            // Destroyed once read, so the next lookup finds the following popup or none.
            destroyNow(&shown->gameObject());
        }
    }
    // The first purchase gives "Done" and "Free packs", the second only "Done".
    EXPECT_EQ(titles, (std::vector<std::string>{"Done", "Free packs", "Done"}))
        << "the free packs once, after the first success popup";
}

TEST_F(MarketItemsTest, APackTilesPurchaseTellsTheTutorialAndItsPopupLeadsToThePacks) {
    allRecords();
    int told = 0;
    // Counts the calls of the hook, which has to fire with or without a success popup.
    BuyingHooks::current().onPurchasePack = [&told] { ++told; };
    auto* packs = open(Tab::MarketPack);
    auto live = packs->liveItems();
    ASSERT_EQ(live.size(), 2u);
    // The second tile is bought first, as it is the one that shows a popup.
    live[1]->getBuyButton()->onSuccess("");
    EXPECT_EQ(told, 1);
    auto* popup = popupOf<AddedItemController>("AddedItem Popup");
    ASSERT_NE(popup, nullptr) << "the second tile shows its success popup";
    EXPECT_TRUE(popup->_button && popup->_button->gameObject().activeSelf()) << "the way to the packs";
    // Removed so that the null check after the next purchase cannot find this popup instead.
    destroyNow(&popup->gameObject());
    live[0]->getBuyButton()->onSuccess("");
    EXPECT_EQ(told, 2) << "the first tile too, without a popup";
    EXPECT_EQ(popupOf<AddedItemController>("AddedItem Popup"), nullptr);
}

TEST_F(MarketItemsTest, BonusLabelsShowAPacksResourceAndACurrencysPercentage) {
    allRecords();
    auto* packs = open(Tab::MarketPack);
    screen->selectTab(Tab::MarketPack, 0);
    auto* selector = dynamic_cast<MarketPanelPackUI*>(packs)->packSelected.get();
    selector->loadNext();  // pack B: the offer with 500 gold besides
    auto* withGold = itemFor(*packs, "pkB");
    ASSERT_NE(withGold, nullptr);
    EXPECT_TRUE(shown(withGold->bonusItem));
    // The expected text goes through the same parser, so the test does not depend on how an icon
    // is written in the markup.
    EXPECT_EQ(withGold->bonusItem->text->text(),
              TextIconsParser::parseTextIcons("Gold +500", false, TypeString::All, false));
    // Goes back to the previous pack, whose offer pk3 rewards no resource.
    selector->loadPrev();
    EXPECT_FALSE(shown(itemFor(*packs, "pk3")->bonusItem)) << "packs alone: no label";

    screen->selectTab(Tab::MarketCurrency, 0);
    frame();
    auto* currency = pageOf<MarketPanelUI>(Tab::MarketCurrency);
    EXPECT_EQ(textOf(itemFor(*currency, "e250")->bonusItem->text), "20%");
    // The currency tile writes its label only for a bonus above 0, so here it stays as init hid
    // it.
    EXPECT_FALSE(shown(itemFor(*currency, "e100")->bonusItem)) << "bonus 0";
    EXPECT_EQ(textOf(itemFor(*currency, "e100")->amountText), "100");
}

// Limit 3 is tried with one purchase and with none, limit 1 to see the text disappear.
TEST_F(MarketItemsTest, PurchasesLeftShowOnlyForALimitAboveOne) {
    struct Case {
        const char* name;
        const char* offer;
        int purchased;
        const char* text;
    } cases[] = {
        {.name = "limit 3, bought once", .offer = kDeal2, .purchased = 1, .text = "2 left"},
        {.name = "limit 3, never bought", .offer = kDeal2, .purchased = 0, .text = "3 left"},
        {.name = "limit 1", .offer = kDeal1, .purchased = 0, .text = "<hidden>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        setRecords({{.offer = c.offer, .purchased = c.purchased}});
        auto* offers = open(Tab::MarketOffer);
        // A hidden text reads as "<hidden>", so one comparison covers both the wording and the
        // visibility.
        EXPECT_EQ(textOf(itemFor(*offers, c.offer)->amountLeftText), c.text);
        // The screen goes before the next round sets its records, so a lookup cannot meet a tile
        // from this one.
        engine::Object::destroy(screenObject);
        frame();
    }
}

TEST_F(MarketItemsTest, APurchaseRefreshesThePurchasesLeftFromTheFreshRecord) {
    // The list is kept so that the count can be changed after the tile was built from it.
    auto list = setRecords({{.offer = kDeal2, .purchased = 1}});
    auto* offers = open(Tab::MarketOffer);
    MarketItemUI* item = itemFor(*offers, kDeal2);
    (*list)[0]->purchased = 2;
    // The tile asks the manager for its record again and rewrites the text: a limit of 3 less 2
    // bought leaves 1.
    item->onSuccessPurchase();
    EXPECT_EQ(textOf(item->amountLeftText), "1 left");
}

TEST_F(MarketItemsTest, DescriptionsBreakLinesAtBackslashN) {
    // The raw string holds a backslash followed by an n, twice; the expected text has real line
    // breaks, including one at the very end.
    EXPECT_EQ(MarketItemUI::breakLines(R"(Two packs\nand a card\n)"), "Two packs\nand a card\n");
    EXPECT_EQ(MarketItemUI::breakLines("no breaks"), "no breaks");
}

// The fourth combination, hint unviewed and record seen, is left out, as either condition alone
// already hides the mark.
TEST_F(MarketItemsTest, TheNewMarkNeedsTheHintViewedAndAnUnviewedRecordAtBuild) {
    struct Case {
        const char* name;
        bool hint;
        bool viewed;
        bool mark;
    } cases[] = {
        {.name = "hint viewed, record new", .hint = true, .viewed = false, .mark = true},
        {.name = "hint viewed, record seen", .hint = true, .viewed = true, .mark = false},
        {.name = "hint not viewed, record new", .hint = false, .viewed = false, .mark = false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Set before the screen opens, because the tile asks about the hint while it is being
        // filled.
        hintViewed = c.hint;
        setRecords({{.offer = kDeal1, .viewed = c.viewed}});
        auto* offers = open(Tab::MarketOffer);
        MarketItemUI* item = itemFor(*offers, kDeal1);
        EXPECT_EQ(shown(item->newVfx), c.mark);
        // The flag is the opposite of the hint: only a tile built before the hint was viewed has
        // to ask again when enabled.
        EXPECT_EQ(item->toCheckNewsVFX, !c.hint);
        if (c.mark) {
            item->markedViewed();
            EXPECT_FALSE(shown(item->newVfx)) << "opening the info hides it";
        }
        engine::Object::destroy(screenObject);
        frame();
    }
}

TEST_F(MarketItemsTest, AnOfferScrolledOutOfViewHidesItsTileButKeepsItsPlace) {
    allRecords();
    auto* offers = open(Tab::MarketOffer);
    MarketItemUI* item = itemFor(*offers, kDeal1);
    // Called directly in place of scrolling. The content disappears while the tile's own object
    // stays active, which is what keeps its place.
    item->setBeingDisplayed(false);
    EXPECT_FALSE(shown(item->content));
    EXPECT_TRUE(item->gameObject().activeSelf());
    item->setBeingDisplayed(true);
    EXPECT_TRUE(shown(item->content));
}

TEST_F(MarketItemsTest, AnExpirableRecordCountsDownInDaysAndHours) {
    // 2.25 days are 2 days and 6 hours; the second offer has no expiry, for comparison.
    setRecords({{.offer = kDeal1, .expiresOn = localMsIn(2.25)}, {.offer = kDeal2}});
    auto* offers = open(Tab::MarketOffer);
    // Longer than the timer's step of 0.5 s, so at least one update has written the text or hidden
    // the timer.
    advance(0.6);
    MarketItemUI* timed = itemFor(*offers, kDeal1);
    EXPECT_TRUE(shown(timed->itemTimerUI));
    EXPECT_EQ(timed->itemTimerUI->getTimeSpan().days(), 2);
    EXPECT_EQ(timed->itemTimerUI->getTimeSpan().hours(), 6);
    EXPECT_EQ(timed->itemTimerUI->_timeText->text(),
              GeneralUtility::toTimeRemainingStringDaysOrHours(TimeSpan::of(2, 6, 0, 0)));
    EXPECT_FALSE(shown(itemFor(*offers, kDeal2)->itemTimerUI)) << "no expiry: the timer hides";
}

// The ages cover both ends of the countdown: day 2 and day 5 around the end at 3 days, day 15 and
// day 20 around the one at 17.
TEST_F(MarketItemsTest, TheSignUpTileInvitesGuestsUntilItsEnd) {
    struct Case {
        const char* name;
        double installedDaysAgo;
        bool afterFirstUpdate;
        double daysLeft;  // at build: finish - now
    } cases[] = {
        {.name = "installed 2 days ago: about a day left", .installedDaysAgo = 2, .afterFirstUpdate = true, .daysLeft = 1},
        {.name = "installed 5 days ago: removed at the first update", .installedDaysAgo = 5, .afterFirstUpdate = false, .daysLeft = -2},
        {.name = "installed 15 days ago: until day 17", .installedDaysAgo = 15, .afterFirstUpdate = true, .daysLeft = 2},
        {.name = "installed 20 days ago: removed at once", .installedDaysAgo = 20, .afterFirstUpdate = false, .daysLeft = -3},
    };
    allRecords();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // An empty mail address makes the user a guest, which the tile requires.
        user("", c.installedDaysAgo);
        const TimeSpan left =
            DateUtils::subtract(MarketItemSignUpOfferUI::getDateFinish(), DateUtils::localNow());
        // The finish date and the check read the clock at slightly different moments, hence the
        // tolerance; 1e-6 days are about 0.09 s.
        EXPECT_NEAR(left.totalDays(), c.daysLeft, 1e-6);
        auto* offers = open(Tab::MarketOffer);
        auto live = offers->liveItems();
        // Two offers with records and the invitation, which is there at first even when its end
        // has passed.
        ASSERT_EQ(live.size(), 3u);
        auto* signUp = dynamic_cast<MarketItemSignUpOfferUI*>(live.back());
        ASSERT_NE(signUp, nullptr) << "last in the list";
        // List order and screen order differ for this tile: last among the live items, yet sibling
        // 0, and its name counts it as the third.
        EXPECT_EQ(signUp->gameObject().siblingIndex(), 0) << "first on screen";
        EXPECT_EQ(signUp->gameObject().name(), "MarketOfferItem3");
        // One timer update: a countdown that is already over ends here, and onExpired takes the
        // tile out, leaving 2 of 3.
        advance(0.6);
        EXPECT_EQ(offers->liveItems().size(), c.afterFirstUpdate ? 3u : 2u);
        engine::Object::destroy(screenObject);
        frame();
    }
    // Two days after the install a guest would still see the tile, so its absence here is due to
    // the mail address alone.
    user("someone@example.com", 2);
    EXPECT_FALSE(MarketItemSignUpOfferUI::hasToShow()) << "a user with a mail address";
    auto* offers = open(Tab::MarketOffer);
    EXPECT_EQ(offers->liveItems().size(), 2u);
}

TEST_F(MarketItemsTest, TheSignUpTileOpensTheAccountCreation) {
    // A guest one day after the install, so the invitation exists and is the last live item.
    user("", 1);
    allRecords();
    auto* offers = open(Tab::MarketOffer);
    auto* signUp = dynamic_cast<MarketItemSignUpOfferUI*>(offers->liveItems().back());
    ASSERT_NE(signUp, nullptr);
    signUp->onClickSignIn();
    // Checked for null first, since the payload is read through the returned entry.
    ASSERT_NE(engine::Recorder::current().last("open"), nullptr);
    EXPECT_EQ(engine::Recorder::current().last("open")->payload, "CREATE_ACCOUNT");
}

TEST_F(MarketItemsTest, AtTheBuyPackCheckpointTheReplacedOfferSellsTheTutorialOffer) {
    // The tutorial offer is in another section and gets no record below, so it can reach the
    // button only by replacing the first offer.
    setList("MonetizationPack", R"([
        {"idString": "5d0a4e3112c28fdfd1b71af2", "section": "MarketPack", "monetization": {"price": 100, "type": "Gold"},
         "reward": {"cardPacks": [{"item": {"id": "pA"}, "amount": 1}]}},
        {"idString": "ftue", "section": "Tutorial", "ftuePack": true, "monetization": {"price": 0, "type": "Gold"},
         "reward": {"cardPacks": [{"item": {"id": "pA"}, "amount": 1}]}}])");
    struct Case {
        const char* name;
        bool atBuyPack;
        const char* sold;
    } cases[] = {
        {.name = "at BuyPack", .atBuyPack = true, .sold = "ftue"},
        {.name = "after the tutorial", .atBuyPack = false, .sold = "5d0a4e3112c28fdfd1b71af2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MarketHooks::current().tutorialAtBuyPack = [&c] { return c.atBuyPack; };
        setRecords({{.offer = "5d0a4e3112c28fdfd1b71af2"}});
        auto* packs = open(Tab::MarketPack);
        // Found by the replaced offer's id in both cases, because the swap changes the button's
        // offer and not the tile's record.
        auto* item = itemFor(*packs, "5d0a4e3112c28fdfd1b71af2");
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->getBuyButton()->_monetizationPack->idString, c.sold);
        engine::Object::destroy(screenObject);
        frame();
    }
}

// The page is asked for "gems_small"; as it has no such sprite, the loader receives the name with
// its ending.
TEST_F(MarketItemsTest, AnIconThePageLacksIsLoadedByItsName) {
    allRecords();
    auto* currency = open(Tab::MarketCurrency);
    EXPECT_EQ(spriteOf(itemFor(*currency, "e100")->icon.get()), "gems_small.png")
        << "not among the page's sprites: the asset manager loads the unchanged name";
}

TEST_F(MarketItemsTest, TheInfoButtonShowsAWhiteLetterOnAColouredPlate) {
    allRecords();
    auto* offers = open(Tab::MarketOffer);
    ASSERT_FALSE(offers->liveItems().empty());
    // Found by its object name below the content, so renaming that object breaks the lookup.
    engine::GameObject* infoObject = offers->liveItems().front()->content->find("Info");
    ASSERT_NE(infoObject, nullptr);
    auto* info = infoObject->getComponent<engine::Button>();
    auto* plate = infoObject->getComponent<engine::Image>();
    engine::Text* letter = MessageController::labelOf(info);
    ASSERT_TRUE(plate && letter);
    EXPECT_EQ(letter->text(), "i");
    EXPECT_EQ(letter->color(), (engine::Color{1.f, 1.f, 1.f, 1.f}));
    // Asks only that the two colours differ, which leaves the plate's own colour free to change.
    EXPECT_NE(plate->color(), letter->color()) << "a white letter on a white plate is unreadable";
}

}  // namespace
}  // namespace qm
