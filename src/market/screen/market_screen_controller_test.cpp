/*
 * Drives the market screen through a simulated engine and checks what the player would see: the
 * layout, the shown tab and page, the slides and sounds, and the notifications posted. Most tests
 * set the offer records first, open the market, and then advance frames or time before checking,
 * since selections land at the end of a frame and slides are off just after a layout. The recorder
 * stands in for sound and tutorial calls, so tests clear it or compare counts to isolate one
 * action. Tests that loop over openings destroy the screen and run a frame between cases. A
 * separate test at the end covers the mapping from offer words to market views.
 */
#include "market/screen/market_screen_controller.h"

#include <gtest/gtest.h>

#include "core/services/notification_manager.h"
#include "engine/anim/animator.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/ui_driver.h"
#include "market/screen/go_to_market.h"
#include "market/screen/market_content_ui.h"
#include "market/screen/market_panel_offer_ui.h"
#include "market/screen/market_screen_test_fixture.h"
#include "market/screen/market_tabs_ui.h"
#include "shell/menu_controller.h"
#include "shell/menus/menu_hooks.h"
#include "shell/resolution_manager.h"
#include "shell/view_hooks.h"

namespace qm {
namespace {

using Tab = MarketTab;

class MarketScreenTabsTest : public testing::MarketScreenTest {
  protected:
    // Gives an empty string when the tab's page is no MarketPanelUI or has no animator. The slide
    // test relies on this for the champion grid.
    std::string stateOf(Tab tab) const {
        auto* page = pageOf<MarketPanelUI>(tab);
        return page && page->animator ? std::string(page->animator->currentState().name) : "";
    }
    // Past the 0.1 s in which a new layout plays no slides.
    void settle() {
        // The 0.05 s beyond the delay makes sure the task that enables slides has run.
        advance(0.15);
    }
};

// The cases sit on both sides of the limit: 1700 / 1000 is exactly 1.7 and passes the >=
// comparison, while 1699 / 1000 is 1.699 and does not.
TEST_F(MarketScreenTabsTest, TheLayoutFollowsTheScreenRatio) {
    struct Case {
        const char* name;
        int width, height;
        const char* layout;
    } cases[] = {
        {.name = "1920 x 1080 (1.78) is wide", .width = 1920, .height = 1080, .layout = "Wide"},
        {.name = "2048 x 1536 (1.33) is normal", .width = 2048, .height = 1536, .layout = "Normal"},
        {.name = "exactly 1.7 is wide", .width = 1700, .height = 1000, .layout = "Wide"},
        {.name = "just under 1.7 is normal", .width = 1699, .height = 1000, .layout = "Normal"},
    };
    allRecords();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        openMarket(c.width, c.height);
        EXPECT_EQ(currentLayout(), c.layout);
        EXPECT_TRUE(screen->currentContent->gameObject().activeSelf());
        const std::string other = std::string(c.layout) == "Wide" ? "Normal" : "Wide";
        // Looks the unused layout up by name under the screen, because currentContent only leads
        // to the active one.
        EXPECT_FALSE(screenObject->find(other)->activeSelf());
        EXPECT_EQ(screenObject->find(std::string(c.layout) + "/Content/Panels") != nullptr, true)
            << "the shared pages sit under the active layout";
        // The extra frame lets the destruction finish before the next case opens its own market.
        engine::Object::destroy(screenObject);
        frame();
    }
}

TEST_F(MarketScreenTabsTest, TheStartTabIsConsumedAndResetToTheSpecialOffers) {
    allRecords();
    // Goes through the shell's hook instead of calling init directly, so the wiring from the hook
    // to startTab is tested too.
    ShellViewHooks::current().setMarketStartTab(Tab::MarketCurrency);
    openMarket();
    EXPECT_EQ(shownTab(), Tab::MarketCurrency);
    EXPECT_TRUE(page(Tab::MarketCurrency)->activeSelf());
    EXPECT_FALSE(page(Tab::MarketOffer)->activeSelf());
    // The static start tab is already reset while this market is still open; the second opening
    // below shows that the reset also holds for a new screen.
    EXPECT_EQ(MarketScreenController::startTab, Tab::MarketOffer);
    engine::Object::destroy(screenObject);
    frame();

    openMarket();
    EXPECT_EQ(shownTab(), Tab::MarketOffer) << "the next market opens on the special offers";
}

// The market asks for the offer tab by default in each case. When that tab has nothing to sell,
// the check after the selection must hide its button and move on to the packs.
TEST_F(MarketScreenTabsTest, WithoutASpecialOfferToBuyTheOfferTabHidesAndPacksShow) {
    struct Case {
        const char* name;
        std::vector<Record> records;
        bool offerTab;
        Tab shown;
    } cases[] = {
        {.name = "a special offer to buy",
         .records = {{.offer = kDeal1}, {.offer = "pk1"}},
         .offerTab = true,
         .shown = Tab::MarketOffer},
        {.name = "the only special offer bought out",
         .records = {{.offer = kDeal1, .purchased = 1}, {.offer = "pk1"}},
         .offerTab = false,
         .shown = Tab::MarketPack},
        {.name = "no special offer at all",
         .records = {{.offer = "pk1"}},
         .offerTab = false,
         .shown = Tab::MarketPack},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Records are set before opening because the tabs are judged during the layout.
        setRecords(c.records);
        openMarket();
        EXPECT_EQ(tabButtonShown(Tab::MarketOffer), c.offerTab);
        EXPECT_FALSE(tabButtonShown(Tab::MarketCosmetic))
            << "nothing cosmetic for sale: the tabs after a hidden selected one are judged too";
        EXPECT_EQ(shownTab(), c.shown);
        EXPECT_TRUE(page(c.shown)->activeSelf());
        engine::Object::destroy(screenObject);
        frame();
    }
}

// Uses the same single pack as the last case of the test above, this time for a guest, whose tab
// must stay hidden as well.
TEST_F(MarketScreenTabsTest, AGuestWithoutSpecialOffersSeesNoOfferTab) {
    user("");
    setRecords({{.offer = "pk1"}});
    openMarket();
    EXPECT_FALSE(tabButtonShown(Tab::MarketOffer)) << "the sign-up item does not count";
}

TEST_F(MarketScreenTabsTest, SelectingTheSelectedTabOnlyStoresTheMissingAmount) {
    allRecords();
    openMarket();
    screen->selectTab(Tab::MarketCurrency, 0);
    frame();
    // Once settled, slides are allowed, so an unchanged sound count below shows that the repeated
    // selection was skipped and not merely muted.
    settle();
    const auto slidesBefore = engine::Recorder::current().count("sfx");
    screen->selectTab(Tab::MarketCurrency, 175);
    frame();
    EXPECT_EQ(screen->getItemResourcesNeeded(), 175);
    EXPECT_EQ(shownTab(), Tab::MarketCurrency);
    EXPECT_EQ(engine::Recorder::current().count("sfx"), slidesBefore) << "no slide, no sound";
}

// The direction follows the tab positions: moving to a higher position pushes the old page left
// and brings the new one in from the right, and moving to a lower one does the reverse. Each case
// checks the animator states, the sound, the offsets halfway through and the final resting place.
TEST_F(MarketScreenTabsTest, PagesSlideInTheDirectionOfTheChosenTab) {
    struct Case {
        const char* name;
        Tab from, to;
        const char* outState;
        const char* inState;
        float outSide, inSide;  // halfway: the sign of each page's x offset (0: not moved)
    } cases[] = {
        {.name = "to a higher position",
         .from = Tab::MarketOffer,
         .to = Tab::MarketCurrency,
         .outState = "PanelOutLeftAnim",
         .inState = "PanelInRightAnim",
         .outSide = -1.f,
         .inSide = 1.f},
        {.name = "from the third tab back to the first",
         .from = Tab::MarketChampion,
         .to = Tab::MarketOffer,
         .outState = "",  // the champion grid is no market page: it has no slide of its own
         .inState = "PanelInLeftAnim",
         .outSide = 0.f,
         .inSide = -1.f},
        {.name = "to a lower position",
         .from = Tab::MarketCurrency,
         .to = Tab::MarketPack,
         .outState = "PanelOutRightAnim",
         .inState = "PanelInLeftAnim",
         .outSide = 1.f,
         .inSide = -1.f},
    };
    // Reduces an x offset to its sign. Offsets from -1 to 1 count as not moved, so tiny deviations
    // do not pass for a slide.
    const auto side = [](engine::GameObject* g) {
        const float x = g->transform().localPosition().x;
        return x > 1.f ? 1.f : x < -1.f ? -1.f : 0.f;
    };
    allRecords();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MarketScreenController::init(c.from);
        openMarket();
        // Without this wait the slides would still be off and the switch would be instant.
        settle();
        ASSERT_EQ(shownTab(), c.from);
        // Clears what opening the market recorded, so the single sound expected below belongs to
        // this switch.
        engine::Recorder::current().clear();
        screen->selectTab(c.to, 0);
        frame();  // the tab lands at the end of the frame, the entry slide at the next one
        EXPECT_EQ(stateOf(c.from), c.outState);
        // The new page is already selected but stays transparent for this frame, until its entry
        // slide starts.
        EXPECT_FLOAT_EQ(page(c.to)->getComponent<engine::CanvasGroup>()->alpha, 0.f);
        frame();
        EXPECT_EQ(stateOf(c.to), c.inState);
        EXPECT_EQ(engine::Recorder::current().count("sfx"), 1u);
        ASSERT_NE(engine::Recorder::current().last("sfx"), nullptr);
        EXPECT_EQ(engine::Recorder::current().last("sfx")->payload, "ui_store_tab_switch:UI_GAME");
        // At half time both pages are between their end positions, so each offset has a clear
        // sign.
        advance(kSlideSeconds / 2);
        EXPECT_EQ(side(page(c.from)), c.outSide) << "the old page moves out sideways";
        EXPECT_EQ(side(page(c.to)), c.inSide) << "the new page comes in from that side";
        // Runs the second half plus 0.05 s, so the end of the slide has certainly been handled.
        advance(kSlideSeconds / 2 + 0.05);
        EXPECT_EQ(page(c.to)->transform().localPosition().x, 0.f) << "in place once slid in";
        // The champion grid has no exit slide whose end could be checked here.
        if (c.from != Tab::MarketChampion) {
            EXPECT_FALSE(page(c.from)->activeSelf()) << "the ended exit slide hides the old page";
        }
        EXPECT_TRUE(page(c.to)->activeSelf());
        EXPECT_FLOAT_EQ(page(c.to)->getComponent<engine::CanvasGroup>()->alpha, 1.f);
        engine::Object::destroy(screenObject);
        frame();
    }
}

// Each case leaves exactly one reason for slides to be off. The first meets the hint and
// checkpoint conditions but does not wait; the other two wait 0.3 s, well past the 0.1 s delay, so
// only the hint or the checkpoint can be the cause.
TEST_F(MarketScreenTabsTest, NoSlidesWhileSettlingBeforeTheHintOrAtTheMarketCheckpoint) {
    struct Case {
        const char* name;
        bool hint;
        int checkpoint;
        double wait;
    } cases[] = {
        {.name = "within 0.1 s of the layout", .hint = true, .checkpoint = 7, .wait = 0.0},
        {.name = "the market hint not viewed", .hint = false, .checkpoint = 7, .wait = 0.3},
        {.name = "the tutorial at its Market checkpoint", .hint = true, .checkpoint = 10, .wait = 0.3},
    };
    allRecords();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both values are set before opening because the screen asks for them when its delay ends,
        // not when a tab is selected.
        hintViewed = c.hint;
        checkpoint = c.checkpoint;
        openMarket();
        advance(c.wait);
        engine::Recorder::current().clear();
        screen->selectTab(Tab::MarketCurrency, 0);
        frame();
        EXPECT_EQ(shownTab(), Tab::MarketCurrency);
        // Idle, no sound and an immediate swap of the active pages together show that the tab
        // changed without a slide.
        EXPECT_EQ(stateOf(Tab::MarketCurrency), "Idle");
        EXPECT_EQ(engine::Recorder::current().count("sfx"), 0u);
        EXPECT_TRUE(page(Tab::MarketCurrency)->activeSelf());
        EXPECT_FALSE(page(Tab::MarketOffer)->activeSelf());
        engine::Object::destroy(screenObject);
        frame();
    }
}

TEST_F(MarketScreenTabsTest, TheHeaderShortcutSelectsOnAnOpenMarketAndTheStartTabOtherwise) {
    allRecords();
    // The false result tells the caller that nothing was selected, so that it can fall back on the
    // start tab.
    EXPECT_FALSE(MenuHooks::current().selectMarketTab(static_cast<int>(Tab::MarketChampion)))
        << "no market open";
    openMarket();
    EXPECT_TRUE(MenuHooks::current().selectMarketTab(static_cast<int>(Tab::MarketChampion)));
    frame();
    EXPECT_EQ(shownTab(), Tab::MarketChampion);
    // The shortcut passes 0 as the missing amount, since no purchase led to it.
    EXPECT_EQ(screen->getItemResourcesNeeded(), 0);
}

TEST_F(MarketScreenTabsTest, TheShowEndReportsTheArrivalAndTheExitTakesTheTabsOffTheirCanvas) {
    allRecords();
    openMarket();
    auto* controller = screenObject->getComponent<MenuController>();
    ASSERT_NE(controller, nullptr);
    // The header's counters, back button and packs button (the pack flight's end) stay shown.
    EXPECT_TRUE(controller->showHeader);
    EXPECT_TRUE(controller->showHeaderBackButton);
    EXPECT_TRUE(controller->showLeftButtons);
    engine::Recorder::current().clear();
    // No frame is run before the check: the start tab landed during the opening, so the report has
    // nothing left to wait for.
    controller->finishAnimStart();
    ASSERT_NE(engine::Recorder::current().last("tutorial"), nullptr);
    EXPECT_EQ(engine::Recorder::current().last("tutorial")->payload, "onLandOnMarket");

    TabButton* selected = screen->currentContent->tabs->getTabButton(Tab::MarketOffer);
    auto* canvas = selected->gameObject().getComponent<engine::Canvas>();
    ASSERT_NE(canvas, nullptr) << "the selected tab draws from its own canvas";
    ASSERT_TRUE(canvas->enabled());
    // The exit callback reaches the current content through the controller. It must switch off the
    // tab's own canvas while leaving the tab bar active.
    controller->playAnimExit();
    EXPECT_FALSE(canvas->enabled());
    EXPECT_TRUE(screen->currentContent->tabs->gameObject().activeSelf());
}

TEST_F(MarketScreenTabsTest, EveryTabTakesClicksAgainAfterItWasSelected) {
    allRecords();
    openMarket();
    settle();
    engine::UiDriver driver(world.engine);
    // The path names the wide layout, which is the one openMarket gives here without a size.
    const std::string tabs = "Canvas/Market View(Clone)/Wide/Tabs/";
    // Pack, Offer and Champion each come up twice, so a tab that stopped taking clicks after being
    // selected and left would fail on its second turn.
    for (Tab tab : {Tab::MarketPack, Tab::MarketOffer, Tab::MarketChampion, Tab::MarketOffer,
                    Tab::MarketCurrency, Tab::MarketChampion, Tab::MarketPack}) {
        SCOPED_TRACE(marketTabName(tab));
        ASSERT_TRUE(driver.click(tabs + marketTabName(tab)));
        advance(1.0);  // the old page's exit slide is over
        EXPECT_EQ(shownTab(), tab);
        // Checks all four pages after each click, so a page left behind by an earlier switch is
        // caught too.
        for (Tab other : {Tab::MarketOffer, Tab::MarketPack, Tab::MarketChampion, Tab::MarketCurrency})
            EXPECT_EQ(page(other)->activeSelf(), other == tab)
                << marketTabName(other) << ": only the page shown is on screen";
    }
}

TEST_F(MarketScreenTabsTest, ClosingTheMarketPostsClosedStore) {
    allRecords();
    int posts = 0;
    // Kept in a variable because the same callback object is needed again to remove the observer.
    const NotificationCallback count([&posts] { ++posts; });
    NotificationManager::Instance()->addObserver(NotificationManager::CLOSED_STORE, count);
    openMarket();
    // Opening alone must not post; the single post has to come from the destruction below.
    EXPECT_EQ(posts, 0);
    engine::Object::destroy(screenObject);
    frame();
    EXPECT_EQ(posts, 1);
    // The counter lives on this stack: later tests must not reach it.
    NotificationManager::Instance()->removeObserver(NotificationManager::CLOSED_STORE, count);
}

TEST_F(MarketScreenTabsTest, APurchaseRechecksTheTabsATenthOfASecondLater) {
    // The returned list is the one the market reads, so changing a record in it later acts like a
    // completed purchase.
    auto list = setRecords({{.offer = kDeal1}, {.offer = "pk1"}});
    openMarket();
    settle();
    ASSERT_TRUE(tabButtonShown(Tab::MarketOffer));
    (*list)[0]->purchased = 1;  // the only special offer bought out
    NotificationManager::post(NotificationManager::PURCHASE_RESOURCE);
    // Checks before and after the delay: at 0.05 s the tab is still there, and at 0.15 s in total
    // the recheck has hidden it.
    advance(0.05);
    EXPECT_TRUE(tabButtonShown(Tab::MarketOffer));
    advance(0.1);
    EXPECT_FALSE(tabButtonShown(Tab::MarketOffer));
    // Hiding the selected tab also moves the selection, so the player is not left on a page
    // without a button.
    EXPECT_EQ(shownTab(), Tab::MarketPack);
}

// The size goes from 1.33 to 1.78 while the screen is inactive. The event may only set the flag;
// the layout switches when the object becomes active again.
TEST_F(MarketScreenTabsTest, ARatioChangeWhileHiddenReLaysOnTheNextShowingKeepingTheTab) {
    allRecords();
    openMarket(2048, 1536);
    screen->selectTab(Tab::MarketCurrency, 0);
    frame();
    ASSERT_EQ(currentLayout(), "Normal");
    screenObject->setActive(false);
    engine::Screen::setSize(1920, 1080);
    // The screen's listener ignores the manager argument, so null is enough here.
    ResolutionManager::onChangedRatio().invoke(nullptr);
    EXPECT_TRUE(screen->waitingForChagingRatio);
    EXPECT_EQ(currentLayout(), "Normal");
    screenObject->setActive(true);
    frame();
    EXPECT_EQ(currentLayout(), "Wide");
    EXPECT_FALSE(screen->waitingForChagingRatio);
    // The tab was chosen in the normal layout and must survive the move to the wide one.
    EXPECT_EQ(shownTab(), Tab::MarketCurrency);
}

TEST_F(MarketScreenTabsTest, ARatioChangeWhileShownReLaysATenthOfASecondLater) {
    allRecords();
    openMarket(2048, 1536);
    engine::Screen::setSize(1920, 1080);
    ResolutionManager::onChangedRatio().invoke(nullptr);
    // The old layout must still stand at 0.05 s, and the new one must be in place at 0.15 s in
    // total.
    advance(0.05);
    EXPECT_EQ(currentLayout(), "Normal");
    advance(0.1);
    EXPECT_EQ(currentLayout(), "Wide");
}

TEST_F(MarketScreenTabsTest, APageNamedNoTabCountsAsTheSpecialOffers) {
    allRecords();
    openMarket();
    auto* pagePanel = pageOf<MarketPanelUI>(Tab::MarketPack);
    // The tab is derived from the object's name, so renaming the page makes it unknown and brings
    // out the fallback.
    pagePanel->gameObject().setName("Elsewhere");
    EXPECT_EQ(MarketTabsUI::getPanelTabType(*pagePanel), Tab::MarketOffer);
    EXPECT_EQ(MarketTabsUI::tabByName("marketpack"), std::nullopt) << "names are case-sensitive";
}

}  // namespace
}  // namespace qm

namespace qm {
namespace {

// Words are matched by exact case: "GOLD" leads to the coins, while "gold" matches nothing and
// gets the pack view, the same result as "PACK".
TEST(GoToMarketTest, TheTypeWordChoosesTheMarketView) {
    struct Case {
        const char* word;
        ViewType view;
    } cases[] = {
        {.word = "GOLD", .view = ViewType::MARKET_COINS},
        {.word = "SILVER", .view = ViewType::MARKET_COINS},
        {.word = "EVENTBOX", .view = ViewType::MARKET},
        {.word = "CHAMPION", .view = ViewType::MARKET_CHAMPIONS},
        {.word = "PACK", .view = ViewType::MARKET_PACK},
        {.word = "gold", .view = ViewType::MARKET_PACK},
        {.word = "", .view = ViewType::MARKET_PACK},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.word);
        EXPECT_EQ(GoToMarket::viewFor(c.word), c.view);
    }
}

}  // namespace
}  // namespace qm
