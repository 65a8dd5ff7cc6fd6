/*
 * SetUp layers the screen's needs over BuyingTest: a pinned clock, installed services, UI hooks
 * replaced by lambdas, content lists and texts, then the registered templates. A test usually
 * writes records and a user, calls openMarket, and moves time itself with frame() or by changing
 * clockMs. The lambdas read the fixture's fields at each call, so a value changed in the middle of
 * a test counts from the next call on. The helpers that look at pages, tabs and layouts go through
 * `screen` or `screenObject` and need openMarket first.
 */
#pragma once
// Test support for the market screen: the market's models over content served from memory (two
// resources, three card packs, offers of every section), our screen templates in a UI world on
// a manual clock, sprites that load at once under their own names, a fixed wall clock, and the
// hint "market" viewed unless a test says otherwise.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/services/date_utils.h"
#include "core/user/user.h"
#include "engine/game_object.h"
#include "engine/screen.h"
#include "engine/ui/image.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"
#include "market/buying/buying_test_fixture.h"
#include "market/screen/market_content_ui.h"
#include "market/screen/market_item_ui.h"
#include "market/screen/market_panel_ui.h"
#include "market/screen/market_screen_controller.h"
#include "market/screen/market_screen_hooks.h"
#include "market/screen/market_screen_services.h"
#include "market/screen/market_screen_templates.h"

namespace qm::testing {

class MarketScreenTest : public BuyingTest {
  protected:
    // 86,400,000 milliseconds. It is 64 bits wide because 25 days already exceed a 32-bit count of
    // milliseconds.
    static constexpr std::int64_t kDayMs = 24LL * 3600 * 1000;
    static constexpr std::int64_t kNowUtcMs = 1'780'000'000'000;  // a fixed instant

    // The base runs first, so the hooks, lists and texts set here stand on top of whatever it
    // prepared.
    void SetUp() override {
        BuyingTest::SetUp();
        // The lambda reads clockMs on each call, so `clockMs += kDayMs` moves the wall clock a day
        // forward without setting a new clock.
        DateUtils::setClock([this] { return clockMs; });
        // startTab is static and outlives a test; without this line a tab chosen in one test would
        // be the opening tab of the next.
        MarketScreenController::startTab = MarketTab::MarketOffer;
        MarketScreenServices::install();
        MarketScreenHooks::restoreDefaults();
        // As the asset manager's: transparent while loading, opaque only when asked.
        UiHooks::current().setSprite = [](const std::string& name, engine::Image* image,
                                          std::function<void(engine::Image*)> done,
                                          bool overrideColor) {
            // A null image is allowed: nothing is drawn, but the callback below still runs.
            if (image) {
                // The colour is cleared before the sprite is set, so a caller that neither passes
                // overrideColor nor sets a colour itself ends with an image of alpha 0, and a test
                // can notice that.
                image->setColor({0.f, 0.f, 0.f, 0.f});
                image->setSprite(engine::Sprite::create(name, 4, 4));
                if (overrideColor)
                    image->setColor(engine::Color::white());
            }
            // The callback runs inside the call itself, so code under test sees its sprite
            // finished before setSprite returns.
            if (done)
                done(image);
        };
        // The hint's name is ignored: one flag answers for every hint.
        UiHooks::current().isHintAlreadyViewed = [this](const std::string&) { return hintViewed; };
        UiHooks::current().tutorialCheckpoint = [this] { return checkpoint; };
        // This gives null until openMarket has filled `screen`, and the hook follows the field
        // from then on.
        BuyingHooks::current().currentMarket = [this]() -> MarketController* {
            return screen.get();
        };
        // The rewards in the offers below refer to these two ids.
        setList("Resource", R"([
            {"idString": "r_emeralds", "name": "Emeralds", "itemType": "Resource"},
            {"idString": "r_gold", "name": "Gold", "itemType": "Resource"}])");
        // No offer below rewards pSeason, so tests reach it by its id. Its rules carry card names
        // in `description`, which is the field SeasonsPackInfoController matches against the
        // cards.
        setList("CardPackDefinition", R"([
            {"idString": "pA", "name": "Pack A", "nameKey": "pack_a", "itemType": "CardPack", "imagePath": "pack_a_art", "amountOfCards": 5},
            {"idString": "pB", "name": "Pack B", "nameKey": "pack_b", "itemType": "CardPack", "imagePath": "pack_b_art", "amountOfCards": 5},
            {"idString": "pSeason", "name": "Season", "itemType": "CardPack", "typePack": "season",
             "distributionRules": [{"description": "Ember Fox", "expression": "COMMON"},
                                   {"description": "Nobody", "expression": "COMMON"},
                                   {"description": "Frost Bolt", "expression": "RARE"},
                                   {"description": "Old Oak", "expression": "EPIC_RARE"}]}])");
        // The `order` values differ from the listing on purpose of comparison: Deal 2 (1) sorts
        // before Deal 1 (2), and pk3 (1) before pk1 (2), so sorted output can be told from listed
        // output. Packs come as a single (pk1, 100 for one), a multiple of the same pack (pk3, 250
        // for three, about 83 each) and a mixed reward (pkB, four packs and 500 gold). Some offers
        // have a purchase limit or a bonus and others leave the field out, which covers both
        // branches.
        setList("MonetizationPack", R"([
            {"idString": "5d014534a81025c20253f236", "name": "Deal 1", "nameKey": "deal_1", "section": "MarketOffer", "order": 2,
             "maxPurchases": 1, "bonus": 30, "monetization": {"price": 100, "type": "Gold"},
             "reward": {"items": [{"item": {"id": "r_gold"}, "amount": 50}]}},
            {"idString": "5d0144fd953effb8e272f698", "name": "Deal 2", "nameKey": "deal_2", "section": "MarketOffer", "order": 1,
             "maxPurchases": 3, "monetization": {"price": 40, "type": "Emeralds"}},
            {"idString": "pk1", "name": "One A", "section": "MarketPack", "order": 2, "maxPurchases": 1,
             "monetization": {"price": 100, "type": "Gold"}, "reward": {"cardPacks": [{"item": {"id": "pA"}, "amount": 1}]}},
            {"idString": "pk3", "name": "Three A", "section": "MarketPack", "order": 1,
             "monetization": {"price": 250, "type": "Gold"}, "reward": {"cardPacks": [{"item": {"id": "pA"}, "amount": 3}]}},
            {"idString": "pkB", "name": "Four B", "section": "MarketPack", "order": 3,
             "monetization": {"price": 300, "type": "Gold"},
             "reward": {"cardPacks": [{"item": {"id": "pB"}, "amount": 4}], "items": [{"item": {"id": "r_gold"}, "amount": 500}]}},
            {"idString": "e100", "name": "Handful", "section": "MarketCurrency", "order": 1, "icon": "gems_small.png",
             "monetization": {"price": 0.99, "type": "Dollars"}, "reward": {"items": [{"item": {"id": "r_emeralds"}, "amount": 100}]}},
            {"idString": "e250", "name": "Pouch", "section": "MarketCurrency", "order": 2, "bonus": 20, "maxPurchases": 2,
             "monetization": {"price": 1.99, "type": "Dollars"}, "reward": {"items": [{"item": {"id": "r_emeralds"}, "amount": 250}]}},
            {"idString": "e500", "name": "Chest", "section": "MarketCurrency", "order": 3,
             "monetization": {"price": 3.99, "type": "Dollars"}, "reward": {"items": [{"item": {"id": "r_emeralds"}, "amount": 500}]}}])");
        // "{0}" is the place of the number, so two purchases left read "2 left".
        setTexts({{"amount_purchases_left", "{0} left"},
                  {"buy_emeralds", "Buy emeralds"},
                  {"offer_store_currency_first", "First purchase bonus"},
                  {"pack_a", "Pack A"},
                  {"pack_b", "Pack B"}});
        // openMarket instantiates "Market View" by name, so the templates must be registered
        // before it is called.
        registerMarketScreenTemplates();
    }
    // The references to the screen go first, so currentMarket already answers null while services
    // and base are taken down. The clock is emptied because its lambda captures this fixture and
    // would otherwise outlive it.
    void TearDown() override {
        screenObject = nullptr;
        screen = nullptr;
        MarketScreenServices::uninstall();
        DateUtils::setClock({});
        BuyingTest::TearDown();
    }

    static constexpr const char* kDeal1 = "5d014534a81025c20253f236";
    static constexpr const char* kDeal2 = "5d0144fd953effb8e272f698";
    // Every offer of the list once, none bought, none viewed.
    static void allRecords() {
        // Only the offer id is given; the other fields keep their defaults. The ids repeat the
        // MonetizationPack list of SetUp, so an offer added there needs its record here too.
        setRecords({{.offer = kDeal1}, {.offer = kDeal2}, {.offer = "pk1"}, {.offer = "pk3"},
                    {.offer = "pkB"}, {.offer = "e100"}, {.offer = "e250"}, {.offer = "e500"}});
    }

    // Milliseconds of the local wall clock `days` from now, as the records carry them.
    static std::int64_t localMsIn(double days) {
        // Fractions and negative values work: 0.5 adds 43,200,000 ms and -2 takes away 172,800,000
        // ms. The sum starts from the local time, not from clockMs, so it can be compared with
        // other local times.
        return DateUtils::toUnixMilliseconds(DateUtils::localNow()) +
               static_cast<std::int64_t>(days * static_cast<double>(kDayMs));
    }
    // Puts the user into the session store and returns the same object. With installedDaysAgo = 3
    // the install time lies 259,200,000 ms before the local now.
    static std::shared_ptr<User> user(const std::string& mail, double installedDaysAgo = 0) {
        auto u = std::make_shared<User>();
        u->id = 77;
        u->level = 3;
        u->mail = mail;
        u->installed = localMsIn(-installedDaysAgo);
        DataStore::session().UpdateOrAddData(u);
        return u;
    }

    // The market view laid out on a screen of that size, a frame run (the tab lands).
    MarketScreenController* openMarket(int width = 1920, int height = 1080) {
        // The size is set before the view is made, so the view meets the right screen from its
        // first moment.
        engine::Screen::setSize(width, height);
        screenObject = world.engine.instantiate("Market View", world.canvas);
        screen = screenObject->getComponent<MarketScreenController>();
        frame();
        return screen.get();
    }
    // One step is 1/60 s, so a slide of kSlideSeconds (0.25 s) takes about 15 calls and the 0.1 s
    // check after a purchase about 6.
    void frame() { world.engine.step(1.0 / 60); }

    // Finds the page by its path, trying "Normal" first and then "Wide"; null means neither layout
    // holds it.
    engine::GameObject* page(MarketTab tab) const {
        // The shared pages sit under the active layout.
        for (const char* layout : {"Normal", "Wide"})
            if (engine::GameObject* g = screenObject->find(std::string(layout) + "/Content/Panels/" +
                                                           marketTabName(tab)))
                return g;
        return nullptr;
    }
    // Null stands for both a missing page and a page without that component.
    template <class T>
    T* pageOf(MarketTab tab) const {
        engine::GameObject* g = page(tab);
        return g ? g->getComponent<T>() : nullptr;
    }
    // The tab of the page now shown on the active layout.
    MarketTab shownTab() const {
        // Without current content the answer is MarketOffer as well, so a test of that tab should
        // also check that content exists.
        return screen->currentContent ? screen->currentContent->getSelectedTab()
                                      : MarketTab::MarketOffer;
    }
    // An empty string means that no layout is current.
    std::string currentLayout() const {
        return screen->currentContent ? screen->currentContent->gameObject().name() : "";
    }
    // Looks at the button's own active flag, not at its parents'; a tab without a button counts as
    // not shown.
    bool tabButtonShown(MarketTab tab) const {
        MarketTabsUI* tabs = screen->currentContent->tabs.get();
        TabButton* button = tabs->getTabButton(tab);
        return button && button->gameObject().activeSelf();
    }

    // Item names, texts of a part, in list order.
    static std::vector<std::string> names(const MarketPanelUI& p) {
        std::vector<std::string> out;
        for (MarketItemUI* item : p.liveItems())
            out.push_back(item->gameObject().name());
        return out;
    }
    // "<hidden>" covers a missing text and an inactive one, which keeps both apart from a shown
    // text that is empty.
    static std::string textOf(const engine::Ref<engine::Text>& t) {
        return t && t->gameObject().activeSelf() ? t->text() : "<hidden>";
    }
    // The name is the one the setSprite stub was asked for; an empty result means no image or no
    // sprite.
    static std::string spriteOf(const engine::Image* image) {
        return image && image->sprite() ? image->sprite()->name : "";
    }

    // Tests add to this to let offers or timers run out; frame() does not touch it.
    std::int64_t clockMs = kNowUtcMs;
    bool hintViewed = true;
    int checkpoint = 7;
    // Set by openMarket and cleared in TearDown; page() looks below it, so it works only in
    // between.
    engine::GameObject* screenObject = nullptr;
    engine::Ref<MarketScreenController> screen;
};

}  // namespace qm::testing
