/*
 * Checks the pack tab and the champion tab of the market on a whole built screen instead of on
 * single widgets. A test puts content lists and the user's offer records in place, opens the
 * market so that its pages build from them, then compares what live tiles, selector entries and
 * buttons show. One fixture serves the pack page, where the chosen pack filters the offers, and
 * one the champion page, where the clicked cell decides the buy buttons. Engine frames, server
 * answers and header objects are supplied by hand, so every step between a click and its effect
 * can be looked at.
 */
#include "market/screen/market_panel_pack_ui.h"

#include <gtest/gtest.h>

#include "core/content/card_pack_definition.h"
#include "core/content/champion.h"
#include "core/content/json_cards_manager.h"
#include "engine/ui/button.h"
#include "market/buying/buy_button.h"
#include "market/buying/buy_button_champion.h"
#include "market/champions/champion_grid.h"
#include "market/packs/open_pack_button.h"
#include "market/screen/market_screen_test_fixture.h"
#include "engine/recorder.h"
#include "engine/screen.h"
#include "shell/menu_controller.h"
#include "market/market_hooks.h"
#include "market/screen/marketplace_champions_controller.h"
#include "ui/back_button.h"

namespace qm {
namespace {

using Tab = MarketTab;

class MarketPackTabTest : public testing::MarketScreenTest {
  protected:
    // The tab is chosen before the screen is made, because the market lands on it while opening.
    // The returned page belongs to that screen and must not be used after the screen is destroyed.
    MarketPanelPackUI* openPacks() {
        MarketScreenController::init(Tab::MarketPack);
        openMarket();
        return pageOf<MarketPanelPackUI>(Tab::MarketPack);
    }
    // Ids of all the packs the arrows can reach, in walking order, not only the one on show.
    static std::vector<std::string> selectorPacks(const MarketPacksSelectUI& s) {
        std::vector<std::string> out;
        for (const auto& pack : s.defPacks)
            out.push_back(pack->idString);
        return out;
    }
    // Goes through liveItems, so a tile already marked destroyed is not counted. Each tile must
    // hold a user record, as the id is read without a null check.
    static std::vector<std::string> offers(const MarketPanelUI& p) {
        std::vector<std::string> out;
        for (MarketItemUI* item : p.liveItems())
            out.push_back(item->getUserMonetizationPack()->monetizationPackId);
        return out;
    }
    // A destroyed entry can still be referenced for a while after a step, so the first entry whose
    // object lives gives the name. An empty result means that no pack is on show.
    static std::string shownPack(const MarketPacksSelectUI& s) {
        for (const auto& ref : s.items)
            if (ref && !ref->gameObject().isDestroyed())
                return ref->name->text();
        return "";
    }
    // A flight is recognised only by the name of its object, the template's name plus the clone
    // suffix; with a renamed template the count would stay 0.
    int flights(const MarketPanelPackUI& page) const {
        int n = 0;
        for (engine::GameObject* child : page.gameObject().children())
            if (child->name() == "MarketPackFlight(Clone)" && !child->isDestroyed())
                ++n;
        return n;
    }
};

TEST_F(MarketPackTabTest, TheSelectorHoldsEachFirstPackOnceAndTheArrowsWalkIt) {
    // Three offers selling A, B and A, in that list order.
    setRecords({{.offer = "pk3"}, {.offer = "pkB"}, {.offer = "pk1"}});
    auto* packs = openPacks();
    MarketPacksSelectUI* selector = packs->packSelected.get();
    // pk3 and pk1 both sell pack A, so A enters once, at the place of pk3, and pkB adds B behind
    // it. The second A must not make a third stop for the arrows.
    EXPECT_EQ(selectorPacks(*selector), (std::vector<std::string>{"pA", "pB"}));
    EXPECT_EQ(shownPack(*selector), "Pack A");
    ASSERT_EQ(selector->items.size(), 1u);
    // The sprite and the alpha are checked apart, since the right picture with an alpha of 0 would
    // still be invisible.
    EXPECT_EQ(spriteOf(selector->items[0]->icon.get()), "pack_a_art");
    EXPECT_EQ(selector->items[0]->icon->color().a, 1.f) << "the shown pack's picture draws";
    EXPECT_EQ(offers(*packs), (std::vector<std::string>{"pk3", "pk1"})) << "sorted by order";
    // With two packs the first position has nothing before it, so only the right arrow is on; one
    // step later it is the other way round.
    EXPECT_FALSE(selector->arrowLeft->gameObject().activeSelf());
    EXPECT_TRUE(selector->arrowRight->gameObject().activeSelf());

    // The click goes through the button's own event, so an arrow that was never wired to the
    // selector fails here too.
    selector->arrowRight->onClick.invoke();
    EXPECT_EQ(shownPack(*selector), "Pack B");
    EXPECT_EQ(offers(*packs), (std::vector<std::string>{"pkB"}));
    EXPECT_FALSE(selector->arrowRight->gameObject().activeSelf());
    EXPECT_TRUE(selector->arrowLeft->gameObject().activeSelf());

    // Going back has to bring the same two tiles in the same order as at the opening.
    selector->arrowLeft->onClick.invoke();
    EXPECT_EQ(shownPack(*selector), "Pack A");
    EXPECT_EQ(offers(*packs), (std::vector<std::string>{"pk3", "pk1"}));
}

TEST_F(MarketPackTabTest, AnOfferIsListedUnderEveryPackItHolds) {
    // Four shapes of reward: two packs in one offer, a single pack, no reward at all, and a pack
    // id that is not in the content.
    setList("MonetizationPack", R"([
        {"idString": "both", "section": "MarketPack", "order": 1, "monetization": {"price": 1, "type": "Gold"},
         "reward": {"cardPacks": [{"item": {"id": "pA"}, "amount": 1}, {"item": {"id": "pB"}, "amount": 2}]}},
        {"idString": "onlyB", "section": "MarketPack", "order": 2, "monetization": {"price": 1, "type": "Gold"},
         "reward": {"cardPacks": [{"item": {"id": "pB"}, "amount": 5}]}},
        {"idString": "nothing", "section": "MarketPack", "order": 3, "monetization": {"price": 1, "type": "Gold"}},
        {"idString": "ghost", "section": "MarketPack", "order": 4, "monetization": {"price": 1, "type": "Gold"},
         "reward": {"cardPacks": [{"item": {"id": "pNone"}, "amount": 1}]}}])");
    setRecords({{.offer = "both"}, {.offer = "onlyB"}, {.offer = "nothing"}, {.offer = "ghost"}});
    auto* packs = openPacks();
    MarketPacksSelectUI* selector = packs->packSelected.get();
    // "both" brings in pA, its first pack, and "onlyB" brings in pB. If "onlyB" were missing, pB
    // would have no stop, although "both" also holds it.
    EXPECT_EQ(selectorPacks(*selector), (std::vector<std::string>{"pA", "pB"}))
        << "only the first pack of an offer; no reward and unknown packs add none";
    EXPECT_EQ(offers(*packs), (std::vector<std::string>{"both"}));
    // Filtering looks at all the packs of an offer, unlike the selector's list: under pB "both"
    // appears again, ahead of "onlyB" because its order is 1 against 2.
    selector->loadNext();
    EXPECT_EQ(offers(*packs), (std::vector<std::string>{"both", "onlyB"}));
}

TEST_F(MarketPackTabTest, WithoutPackOffersTheSelectorShowsNothingAndItsArrowsDoNothing) {
    setRecords({{.offer = kDeal1}});
    auto* packs = openPacks();
    MarketPacksSelectUI* selector = packs->packSelected.get();
    // Both steps run on an empty list. The position has to stay at -1, since a step to 0 would
    // point at an entry that does not exist.
    selector->loadPrev();
    selector->loadNext();
    EXPECT_TRUE(selector->items.empty());
    EXPECT_EQ(selector->currentPos, -1);
    EXPECT_TRUE(packs->liveItems().empty());
}

// The tutorial's pack step points at the first tile's buy button as soon as the market reports
// its arrival, which a show without animation does in the frame the screen is made.
TEST_F(MarketPackTabTest, AtTheBuyPackCheckpointTheReplacedOfferLeadsAndIsTaggedBeforeTheArrival) {
    // Has to equal the id of the "Starter" entry in the list below, because the records refer to
    // their offers by id.
    constexpr const char* kStarter = "5d0a4e3112c28fdfd1b71af2";
    setList("MonetizationPack", R"([
        {"idString": "pk3", "name": "Three A", "section": "MarketPack", "order": 1,
         "monetization": {"price": 250, "type": "Gold"}, "reward": {"cardPacks": [{"item": {"id": "pA"}, "amount": 3}]}},
        {"idString": "pkB", "name": "Four B", "section": "MarketPack", "order": 3,
         "monetization": {"price": 300, "type": "Gold"}, "reward": {"cardPacks": [{"item": {"id": "pB"}, "amount": 4}]}},
        {"idString": "5d0a4e3112c28fdfd1b71af2", "name": "Starter", "section": "MarketPack", "order": 5,
         "monetization": {"price": 100, "type": "Gold"}, "reward": {"cardPacks": [{"item": {"id": "pB"}, "amount": 3}]}},
        {"idString": "ftue", "name": "First", "section": "Tutorial", "ftuePack": true,
         "monetization": {"price": 0, "type": "Gold"}, "reward": {"cardPacks": [{"item": {"id": "pA"}, "amount": 1}]}}])");
    // By order alone pk3 (1) leads, so the selector reads pA, pB and shows pk3. At the checkpoint
    // the starter offer moves to the front despite its order of 5: its pack pB becomes the first
    // stop, and under pB it stands before pkB, whose order is 3.
    struct Case {
        const char* name;
        bool atBuyPack;
        std::vector<std::string> selector, shown;
        const char* firstSells;  // the offer on the first tile's button
    } cases[] = {
        {"at BuyPack", true, {"pB", "pA"}, {kStarter, "pkB"}, "ftue"},
        {"elsewhere", false, {"pA", "pB"}, {"pk3"}, "pk3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both hooks hold references to locals of this loop pass. The next pass replaces them, and
        // restoreDefaults after the loop drops the last pair.
        MarketHooks::current().tutorialAtBuyPack = [&c] { return c.atBuyPack; };
        std::vector<engine::GameObject*> clickable;  // the tagged widgets that keep their input
        MarketHooks::current().addTutorialWidget = [&clickable](engine::GameObject* object, int widget, bool takeInput) {
            // The tagging goes into the same recorder as the arrival report, which is what makes
            // their order comparable further down.
            engine::Recorder::current().record("tutorial widget", std::to_string(widget));
            if (takeInput)
                clickable.push_back(object);
        };
        setRecords({{.offer = "pk3"}, {.offer = "pkB"}, {.offer = kStarter}});
        MarketScreenController::init(Tab::MarketPack);
        engine::Screen::setSize(1920, 1080);
        // Cleared just before the screen is made, so events of the previous case cannot count
        // towards this one.
        engine::Recorder::current().clear();
        screenObject = world.engine.instantiate("Market View", world.canvas);
        screen = screenObject->getComponent<MarketScreenController>();
        // Ends the opening animation at once. The arrival must not be reported by this call itself
        // but in the frame that follows, hence one check on each side of frame().
        screenObject->getComponent<MenuController>()->finishAnimStart();
        EXPECT_EQ(engine::Recorder::current().count("tutorial"), 0u) << "not before the tab landed";
        frame();
        std::vector<std::string> order;
        // Keeps only the two kinds of event whose order matters, so that unrelated recordings do
        // not disturb the comparison.
        for (const auto& e : engine::Recorder::current().events())
            if (e.name == "tutorial" || e.name == "tutorial widget")
                order.push_back(e.name + " " + e.payload);
        EXPECT_EQ(order, (std::vector<std::string>{"tutorial widget 9", "tutorial onLandOnMarket"}));
        auto* packs = pageOf<MarketPanelPackUI>(Tab::MarketPack);
        ASSERT_NE(packs, nullptr);
        EXPECT_EQ(selectorPacks(*packs->packSelected), c.selector);
        EXPECT_EQ(offers(*packs), c.shown);
        ASSERT_FALSE(packs->liveItems().empty());
        MarketItemUI* first = packs->liveItems().front();
        EXPECT_EQ(first->gameObject().name(), "MarketPackItem1");
        // The tile's record is still the starter's, as the ids above show, while its button sells
        // the "ftue" offer. Only the offer behind the button is exchanged.
        EXPECT_EQ(first->getBuyButton()->_monetizationPack->idString, c.firstSells);
        // Comparing the whole list also proves that no second widget keeps its input.
        EXPECT_EQ(clickable, (std::vector<engine::GameObject*>{&first->getBuyButton()->gameObject()}))
            << "the tutorial lifts the button and the player clicks it";
        // The old screen has to be gone before the next case builds its own.
        engine::Object::destroy(screenObject);
        frame();
    }
    MarketHooks::restoreDefaults();
}

TEST_F(MarketPackTabTest, TheFirstTileBuysWithoutPopupAsTheTutorialsWidgetAndFliesToTheHeader) {
    setRecords({{.offer = "pk3"}, {.offer = "pk1"}});
    auto* packs = openPacks();
    auto live = packs->liveItems();
    ASSERT_EQ(live.size(), 2u);
    // The first tile answers a purchase with a flight to the header in place of the success popup;
    // the second keeps the popup.
    EXPECT_FALSE(live[0]->getBuyButton()->_showSuccessPurchase);
    EXPECT_TRUE(live[1]->getBuyButton()->_showSuccessPurchase);
    ASSERT_NE(engine::Recorder::current().last("tutorial widget"), nullptr);
    EXPECT_EQ(engine::Recorder::current().last("tutorial widget")->payload, "9");

    // Runs before the header exists, so it covers a purchase with no target to fly to.
    live[0]->onSuccessPurchase();
    EXPECT_EQ(flights(*packs), 0) << "no header: no flight";

    // A flight needs both static instances, which are set by hand here because this test makes its
    // own header.
    auto* header = engine::GameObject::createUI("Header", world.canvas);
    BackButton::instance = header->addComponent<BackButton>();
    auto* packsButton = engine::GameObject::createUI("OpenPack", header);
    OpenPackButton::instance = packsButton->addComponent<OpenPackButton>();
    live[1]->onSuccessPurchase();
    EXPECT_EQ(flights(*packs), 0) << "only the first tile flies";
    live[0]->onSuccessPurchase();
    EXPECT_EQ(flights(*packs), 1);
    EXPECT_EQ(offers(*packs), (std::vector<std::string>{"pk3", "pk1"})) << "pack tiles stay";
    // The statics outlive the test, so they are emptied to keep later tests from reaching this
    // header's objects.
    BackButton::instance = nullptr;
    OpenPackButton::instance = nullptr;
}

class MarketChampionTabTest : public testing::MarketScreenTest {
  protected:
    void SetUp() override {
        MarketScreenTest::SetUp();
        // One champion with two prices, one that the user owns, and one without any price, which
        // together cover the three states of the buy area.
        setList("Champion", R"([
            {"idString": "c_two", "name": "Two", "cardType": "CHAMPION", "itemType": "Champion",
             "monetizations": [{"price": 500, "type": "Gold"}, {"price": 50, "type": "Emeralds"}]},
            {"idString": "c_owned", "name": "Owned", "cardType": "CHAMPION", "itemType": "Champion",
             "monetizations": [{"price": 500, "type": "Gold"}]},
            {"idString": "c_free", "name": "Unpriced", "cardType": "CHAMPION", "itemType": "Champion"}])");
        setList("StarterDeck", R"([{"champion": {"id": "c_two"}}, {"champion": {"id": "c_owned"}},
            {"champion": {"id": "c_free"}}])");
        setList("ChampionAscension", R"([{"idString": "a1", "level": 1, "xpRequired": 0, "equipments": 1}])");
        setList("Ally", "[]");
        setList("Spell", "[]");
        ownChampion("c_owned", 1);
        allRecords();
        MarketScreenController::init(Tab::MarketChampion);
        openMarket();
        frame();  // the page starts
        page = pageOf<MarketplaceChampionsController>(Tab::MarketChampion);
    }
    // Finds a cell by champion id, passing over empty cells; null when the grid has none for that
    // id.
    ChampionGridItemRefs* cell(const std::string& id) const {
        for (const auto& ref : page->championGrid->championItems)
            if (ref && ref->champion() && ref->champion()->idString == id)
                return ref.get();
        return nullptr;
    }
    // Counts active buttons, as the page keeps the unused ones in its list and merely switches
    // them off.
    int shownButtons() const {
        int n = 0;
        for (const auto& b : page->buyButtons)
            n += b->gameObject().activeSelf() ? 1 : 0;
        return n;
    }
    MarketplaceChampionsController* page = nullptr;
};

TEST_F(MarketChampionTabTest, AnUnownedChampionGetsOneBuyButtonPerPrice) {
    // The cases share one page and build on each other, so their order counts: choosing an owned
    // champion leaves the blocked sign as the choice before it had set it, and only a priced
    // champion takes it away.
    struct Case {
        const char* name;
        const char* champion;
        int buttons;
        bool blocked;
    } cases[] = {
        {.name = "two prices", .champion = "c_two", .buttons = 2, .blocked = false},
        {.name = "owned", .champion = "c_owned", .buttons = 0, .blocked = false},
        {.name = "no prices", .champion = "c_free", .buttons = 0, .blocked = true},
        {.name = "owned after an unpriced one: the sign stays", .champion = "c_owned", .buttons = 0, .blocked = true},
        {.name = "priced again: the sign goes", .champion = "c_two", .buttons = 2, .blocked = false},
    };
    ASSERT_NE(page, nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ChampionGridItemRefs* chosen = cell(c.champion);
        ASSERT_NE(chosen, nullptr);
        page->onChampionAvatarClicked(*chosen);
        EXPECT_EQ(shownButtons(), c.buttons);
        EXPECT_EQ(page->blockedChampion->activeSelf(), c.blocked);
    }
}

TEST_F(MarketChampionTabTest, APurchaseHidesTheButtonsAndShowsTheCellOwned) {
    ChampionGridItemRefs* chosen = cell("c_two");
    page->onChampionAvatarClicked(*chosen);
    ASSERT_EQ(shownButtons(), 2);
    // Buttons follow the order of the champion's prices, so index 1 is the 50 Emeralds one and
    // index 0 the 500 Gold one.
    EXPECT_EQ(page->buyButtons[1]->getAmountPrice(), 50.0);
    // Plays the end of a purchase without a server: first the button's success callback, then the
    // notification.
    page->buyButtons[0]->_callBackSuccess();
    NotificationManager::post(NotificationManager::PURCHASE_CHAMPION_EVENT);
    EXPECT_EQ(shownButtons(), 0);
    EXPECT_EQ(chosen->frame->color(), ChampionGridItemRefs::kOwnedFrame);
}

TEST_F(MarketChampionTabTest, ABuyAnsweredByTheServerHidesTheButtonsAndShowsTheCellOwned) {
    // 1000 Gold covers the price of 500, so the click leads to a request.
    setResource("Gold", 1000);
    ChampionGridItemRefs* chosen = cell("c_two");
    page->onChampionAvatarClicked(*chosen);
    page->buyButtons[0]->onClickPurchase();
    flush();
    // frames() holds the messages sent to the server, while frame() elsewhere runs one engine
    // frame.
    ASSERT_EQ(frames().size(), 1u);
    EXPECT_NE(frames().back().find(R"("purchase":{"type":"CHAMPION", "id":"c_two")"), std::string::npos)
        << frames().back();
    EXPECT_EQ(shownButtons(), 2) << "nothing before the answer";
    // The answer is what changes the page; the short wait lets its effects run before the checks.
    answerLast("buy");
    advance(0.2);
    EXPECT_EQ(shownButtons(), 0);
    EXPECT_EQ(chosen->frame->color(), ChampionGridItemRefs::kOwnedFrame);
}

TEST_F(MarketChampionTabTest, TheSessionsChampionIsPreselectedWhenUnowned) {
    struct Case {
        const char* name;
        const char* stored;
        bool preselected;
    } cases[] = {
        {.name = "unowned", .stored = "c_two", .preselected = true},
        {.name = "owned", .stored = "c_owned", .preselected = false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The session's champion is replaced first, because setup() reads it to choose the cell.
        DataStore::session().UpdateOrAddData(JsonCardsManager::getChampion(c.stored));
        page->setup();
        frame();
        ChampionGridItemRefs* selected = page->championGrid->selectedItem.get();
        // True only when a cell is selected and it is the stored champion. For the owned case both
        // no selection and another champion selected are accepted.
        EXPECT_EQ(selected && selected->champion()->idString == c.stored, c.preselected);
    }
}

}  // namespace
}  // namespace qm
