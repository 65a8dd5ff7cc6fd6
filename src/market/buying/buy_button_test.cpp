/*
 * Drives the buy buttons from price to popup against the test fixture. A typical test makes a
 * button, gives it an offer or record, clicks or calls purchase(), flushes the request, answers it
 * and then checks popups and events. The order of events is gathered in `steps`, and yes-or-no
 * prompts are kept so that a test can answer them later. The amounts set in SetUp decide which
 * prices are affordable, so changing them shifts the expected results of many tests.
 */
#include "market/buying/buy_button.h"

#include <gtest/gtest.h>

#include "core/content/champion.h"
#include "core/content/cosmetic.h"
#include "core/content/glory_path.h"
#include "core/services/notification_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "market/buying/added_cosmetic_controller.h"
#include "market/buying/buy_button_campaign.h"
#include "market/buying/buy_button_champion.h"
#include "market/buying/buy_button_pack.h"
#include "market/buying/buying_test_fixture.h"
#include "market/buying/market_controller.h"
#include "market/buying/purchased_champion_controller.h"
#include "ui/helpers/material_to_images.h"
#include "ui/helpers/resource_image_ui.h"

namespace qm {
namespace {

using engine::Color;

// Text color expected on a price the user cannot pay. It is compared exactly.
const Color kRed{1.f, 0.f, 0.f, 1.f};

class BuyButtonTest : public testing::BuyingTest {
  protected:
    // The user starts with 500 gold and 100 emeralds. The gold offer at 500 is therefore just
    // affordable, the emerald offer at 250 is 150 short, and the dollars offer does not depend on
    // either amount.
    void SetUp() override {
        BuyingTest::SetUp();
        setList("MonetizationPack", R"([
            {"idString": "o_gold", "name": "Gold Deal", "section": "MarketOffer", "monetization": {"price": 500, "type": "Gold"}},
            {"idString": "o_gems", "name": "Gem Deal", "section": "MarketOffer", "monetization": {"price": 250, "type": "Emeralds"},
             "reward": {"resources": {"Emeralds": 20}}},
            {"idString": "o_cash", "name": "Cash", "section": "MarketCurrency", "monetization": {"price": 4.99, "type": "Dollars"}}])");
        setList("Resource", R"([{"idString": "res_emeralds", "name": "Emeralds", "itemType": "Resource"},
                                {"idString": "res_gold", "name": "Gold", "itemType": "Resource"}])");
        // Two prices on purpose: position 0 is 1500 gold, position 1 is 250 emeralds, and position
        // 2 is the first one outside the list.
        setList("Champion", R"([{"idString": "champion_oren", "name": "Oren", "cardType": "CHAMPION", "itemType": "Champion",
            "nameKey": "oren_name", "monetizations": [{"price": 1500, "type": "Gold"}, {"price": 250, "type": "Emeralds"}]}])");
        setList("Cosmetic", R"([{"idString": "back_1", "name": "Back", "itemType": "CardBack", "image": "back_gold",
            "monetizations": [{"price": 300, "type": "Gold"}]}])");
        setTexts({{"confirm_emeralds_title", "Spend?"},
                  {"confirm_emeralds_body", "Spend {0} emeralds?"},
                  {"button_purchase", "Buy"},
                  {"button_cancel", "Cancel"},
                  {"not_enough_emeralds_title", "Need {0} more"},
                  {"not_enough_emeralds_body", "Get more"},
                  {"not_enough_emeralds_button_yes", "Get"},
                  {"not_enough_emeralds_button_no", "No"},
                  {"reward_purchase_complete_title", "Done"},
                  {"reward_purchase_complete_body", "Added"},
                  {"first_purchase_unlock_title", "Unlocked"},
                  {"first_purchase_unlock_body", "Free packs"}});
        setResource("Gold", 500);
        setResource("Emeralds", 100);
        // Stands in for the yes-or-no popup. It writes down the texts and keeps the callbacks, so
        // a test can press yes by calling onYes itself.
        UiHooks::current().showYesOrNo = [this](UiHooks::YesOrNo popup) {
            prompts.push_back(popup.title + "|" + popup.message + "|" + popup.yesText + "|" + popup.noText);
            prompt = std::move(popup);
        };
        // Adds a "resources" step for every announcement, which lets the tests check where it
        // falls among the popup and callback steps.
        resources = UserResourcesChanged([this](const UserResources&) { steps.push_back("resources"); });
        NotificationManager::Instance()->listenToUserResourcesChanges(resources);
    }
    void TearDown() override {
        // The listener captures the fixture, so it has to be gone before the fixture is.
        NotificationManager::Instance()->stopListeningToUserResourcesChanges(resources);
        // The flag is static and would otherwise carry over into the next test.
        BuyButtonFreeOffer::_hasPurchased = false;
        BuyingTest::TearDown();
    }

    // Builds a button of type T under the canvas. With `withMaterial` false the MaterialToImages
    // component is removed again before any price is set, which gives the button whose look never
    // changes.
    template <class T = BuyButton>
    T* makeButton(const std::string& name = "Buy", bool withMaterial = true) {
        auto* root = engine::UiFactory::object(name, world.canvas);
        auto* button = makeBuyButton<T>(*root);
        if (!withMaterial)
            destroyNow(root->getComponent<MaterialToImages>());
        return button;
    }
    static engine::Sprite* noSprite() { return nullptr; }
    std::shared_ptr<engine::Sprite> picture() {
        auto sprite = std::make_shared<engine::Sprite>();
        // The name is what the popup test checks to see that the offer's own picture arrived.
        sprite->name = "offer_picture";
        return sprite;
    }
    static bool interactable(BuyButton& b) {
        return b.gameObject().getComponent<engine::Button>()->interactable;
    }
    std::vector<std::string> opened() { return recordedLines({"open"}); }

    // `steps` holds the order of events and `prompts` the texts of each prompt, while `prompt` is
    // only the latest one, with its callbacks.
    std::vector<std::string> steps, prompts;
    std::optional<UiHooks::YesOrNo> prompt;
    UserResourcesChanged resources;
};

// Covers both sides of the limit. Holding 500 for a price of 500 is enough, 1500 is not, and
// shards were never given. Emeralds at 250 against 100 held still look enabled, because a click
// then leads to the currency tab.
TEST_F(BuyButtonTest, ThePriceLooksEnabledOnlyWhenTheUserCanPayItEmeraldsAlways) {
    struct Case {
        const char* name;
        Monetization price;
        std::string text;
        bool enabled;
    } cases[] = {
        {"gold held exactly", {.price = 500, .type = MonetizationType::Gold}, "500", true},
        {"gold above what is held", {.price = 1500, .type = MonetizationType::Gold}, "1,500", false},
        {"shards not held", {.price = 10, .type = MonetizationType::Shards}, "10", false},
        {"emeralds above what is held", {.price = 250, .type = MonetizationType::Emeralds}, "250", true},
    };
    // One button takes all prices in turn, so the emerald case also proves that the look recovers
    // after two disabled prices.
    auto* button = makeButton();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        button->setMonetization(c.price);
        EXPECT_EQ(button->_textPriceWithIcon->text(), c.text);
        EXPECT_TRUE(button->_textPriceWithIcon->gameObject().activeSelf());
        EXPECT_FALSE(button->_textPrice->gameObject().activeSelf());
        EXPECT_EQ(interactable(*button), c.enabled);
        EXPECT_EQ(button->_textPriceWithIcon->color(), c.enabled ? Color::white() : kRed);
        // The hidden plain text is colored along with the visible one.
        EXPECT_EQ(button->_textPrice->color(), c.enabled ? Color::white() : kRed);
        EXPECT_EQ(button->_showConfirmation, c.price.type == MonetizationType::Emeralds);
    }
    // The same 1500 gold that turned the first button red leaves this one white and interactable.
    auto* plain = makeButton("Plain", false);
    plain->setMonetization({.price = 1500, .type = MonetizationType::Gold});
    EXPECT_TRUE(interactable(*plain)) << "without the material component the look never changes";
    EXPECT_EQ(plain->_textPriceWithIcon->color(), Color::white());
}

TEST_F(BuyButtonTest, EveryLiveButtonAppliesItsPriceAgainOnTheUpdateEvents) {
    for (auto event : {NotificationManager::PURCHASE_RESOURCE, NotificationManager::UPDATE_BUY_BUTTONS,
                       NotificationManager::NEWS_CHANGED_NOTIFICATION}) {
        SCOPED_TRACE(std::string(event));
        setResource("Gold", 500);
        auto* button = makeButton();
        button->setMonetization({.price = 800, .type = MonetizationType::Gold});
        // Makes sure the button starts disabled, 800 asked and 500 held. Otherwise the check after
        // the event would pass without the event doing anything.
        ASSERT_FALSE(interactable(*button));
        setResource("Gold", 800);
        NotificationManager::post(event);
        EXPECT_TRUE(interactable(*button));
        EXPECT_EQ(button->_textPriceWithIcon->color(), Color::white());
        // Destroyed in every round, so that the count after the loop can reach zero.
        destroyNow(&button->gameObject());
    }
    EXPECT_EQ(NotificationManager::Instance()->observerCount(NotificationManager::PURCHASE_RESOURCE), 0u)
        << "a destroyed button leaves no registration";
}

TEST_F(BuyButtonTest, ADollarsPriceShowsThePlainTextAndBuysThroughTheStoreWithoutAsking) {
    auto* button = makeButton();
    button->init("o_cash", picture(), {}, {});
    EXPECT_EQ(button->_textPrice->text(), "4.99");
    EXPECT_TRUE(button->_textPrice->gameObject().activeSelf());
    EXPECT_FALSE(button->_textPriceWithIcon->gameObject().activeSelf());
    EXPECT_FALSE(button->_iconImage->gameObject().activeSelf());
    EXPECT_TRUE(interactable(*button));
    button->onClickPurchase();
    // Paying in dollars must not open the emerald confirmation.
    EXPECT_TRUE(recordedLines({"yes or no resources"}).empty());
    const auto* call = engine::Recorder::current().last("store.purchase");
    ASSERT_NE(call, nullptr) << "the store variant took the purchase";
    EXPECT_NE(call->payload.find(R"("offer":"o_cash")"), std::string::npos) << call->payload;
}

// Holding 300 emeralds covers the 250, so the click asks for confirmation instead of leading to
// the market.
TEST_F(BuyButtonTest, AnAffordableEmeraldPriceAsksFirstAndBuysOnYesOnly) {
    setResource("Emeralds", 300);
    auto* button = makeButton();
    button->init("o_gems", picture(), {}, {});
    button->onClickPurchase();
    EXPECT_EQ(recordedLines({"yes or no resources"}),
              (std::vector<std::string>{"yes or no resources Spend?|Spend 250 emeralds?|Buy|Cancel"}));
    flush();
    EXPECT_TRUE(frames().empty()) << "nothing bought before the answer";
    // Answering no must send nothing and must leave the button ready for another click.
    ASSERT_TRUE(BuyingHooks::answerYesOrNo(false));
    flush();
    EXPECT_TRUE(frames().empty());
    button->onClickPurchase();
    ASSERT_TRUE(BuyingHooks::answerYesOrNo(true));
    flush();
    // Two clicks and one yes give exactly one request.
    ASSERT_EQ(frames().size(), 1u);
    EXPECT_EQ(frames().back(),
              R"({"message":"backendMessage", "id":N, "content":{"message":"buy", "purchase":{"type":"MONETIZATION_PACK", "id":"o_gems", "platform":"ANDROID"}}})");
}

// The offer costs 250 and the user holds 100, so 150 are missing. That number has to appear in the
// prompt and in the tab switch inside the market.
TEST_F(BuyButtonTest, MissingEmeraldsLeadToTheCurrencyTab) {
    struct Case {
        const char* name;
        bool inMarket;
        std::vector<std::string> lines;
    } cases[] = {
        {"inside the market the open market switches tab", true, {"market select tab 3 150"}},
        {"elsewhere every popup goes and the coins market opens", false,
         {"destroy all popups", "open MARKET_COINS"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Drops the lines and prompts of the previous case, since the comparisons below expect
        // exact lists.
        engine::Recorder::current().clear();
        prompts.clear();
        auto* marketObject = engine::UiFactory::object("Market", world.canvas);
        auto* market = marketObject->addComponent<MarketController>();
        // The hook captures loop variables by reference, so it is valid only within this round.
        // Null means that no market is open.
        BuyingHooks::current().currentMarket = [&] { return c.inMarket ? market : nullptr; };
        auto* button = makeButton();
        button->init("o_gems", picture(), {}, {});
        button->onClickPurchase();
        EXPECT_EQ(prompts, (std::vector<std::string>{"Need 150 more|Get more|Get|No"}));
        ASSERT_TRUE(prompt);
        // Presses yes through the callback kept by the hook in SetUp.
        prompt->onYes();
        EXPECT_EQ(recordedLines({"market select tab", "destroy all popups", "open"}), c.lines);
        flush();
        // Being led to the market is not a purchase, so nothing may be sent.
        EXPECT_TRUE(frames().empty());
    }
}

// Checks the full order for a market offer. "resources" appears twice, once from the purchase
// itself and once from the button after the success callback.
TEST_F(BuyButtonTest, ASuccessShowsThePopupThenCallsBackAnnouncesAndClearsTheWait) {
    struct Case {
        const char* name;
        bool showPopup;
        bool tutorial;
        std::vector<std::string> steps;
    } cases[] = {
        // The first "resources" is the purchase's own, before it reports the success.
        {"the whole order", true, false, {"resources", "popup", "callback", "resources"}},
        {"no popup, the rest kept", false, false, {"resources", "callback", "resources"}},
        {"the tutorial hears of it while active", true, true,
         {"resources", "popup", "callback", "resources", "tutorial"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        steps.clear();
        // The waiting flag is set on mobile platforms only, and without it the second click below
        // would not be ignored.
        mobile = true;
        BuyingHooks::current().tutorialActive = [&] { return c.tutorial; };
        BuyingHooks::current().onMonetizationPackPurchased = [this] { steps.push_back("tutorial"); };
        // Records the moment the popup is requested and then creates it at once, so the popup's
        // texts and picture can be checked as well.
        BuyingHooks::current().goToDialog = [this](ViewType type, auto onOpened) {
            steps.push_back("popup");
            EXPECT_EQ(type, ViewType::ADDED_ITEM);
            auto* made = world.engine.instantiate("AddedItem Popup", world.canvas);
            onOpened(made);
        };
        auto* button = makeButton();
        button->init("o_gold", picture(), [this] { steps.push_back("callback"); }, {});
        button->enableSuccessPurchaseDialog(c.showPopup);
        button->onClickPurchase();
        EXPECT_TRUE(button->isWaitingForPurchase()) << "set on a mobile platform";
        // Clicks again before the answer. The single request counted below shows that this click
        // was dropped.
        button->onClickPurchase();
        flush();
        EXPECT_EQ(frames().size(), 1u) << "a click while waiting is ignored";
        answerLast("buy");
        EXPECT_EQ(steps, c.steps);
        EXPECT_FALSE(button->isWaitingForPurchase());
        if (c.showPopup) {
            auto* popup = popupOf<AddedItemController>("AddedItem Popup");
            ASSERT_TRUE(popup);
            EXPECT_EQ(popup->_title->text(), "Done");
            EXPECT_EQ(popup->_textDescription->text(), "Added");
            EXPECT_EQ(popup->_itemImage->sprite()->name, "offer_picture");
            // Removed so that the next case finds its own popup and not this one.
            destroyNow(&popup->gameObject());
        }
        // Forgets the sent requests, because each case expects to count exactly one.
        written.clear();
        writtenIds.clear();
    }
}

TEST_F(BuyButtonTest, AFreeOfferTellsOnceThatTheFirstEmeraldPurchaseUnlockedPacks) {
    auto* button = makeButton<BuyButtonFreeOffer>();
    setResource("Emeralds", 1000);
    button->init("o_gems", picture(), {}, {});
    EXPECT_FALSE(BuyButtonFreeOffer::_hasPurchased);
    // Calls the success step directly, without a request, since only the popups matter here.
    button->onSuccess("");
    auto* first = popupOf<AddedItemController>("AddedItem Popup");
    ASSERT_TRUE(first);
    // Destroying a popup counts as closing it, which runs onFinishSuccessDialog().
    destroyNow(&first->gameObject());
    auto* second = popupOf<AddedItemController>("AddedItem Popup");
    ASSERT_TRUE(second) << "closing the success popup opens the unlock popup"
;
    EXPECT_EQ(second->_title->text(), "Unlocked");
    EXPECT_TRUE(BuyButtonFreeOffer::_hasPurchased);
    // Closes the unlock popup, so that one found later could only be new.
    destroyNow(&second->gameObject());
    // The second success still shows its own popup. Closing that one must open nothing more, as
    // `_hasPurchased` is set by now.
    button->onSuccess("");
    destroyNow(popup("AddedItem Popup"));
    EXPECT_FALSE(popup("AddedItem Popup")) << "only once";
}

// Follows the champion's own success path, which differs from that of a market offer: a delay, a
// different popup, one resources announcement and no tutorial hook, even with the tutorial
// reported as active.
TEST_F(BuyButtonTest, AChampionIsBoughtInItsCurrencyAndPresentedAFramesLater) {
    auto* button = makeButton<BuyButtonChampion>();
    button->setOnSuccessCallBack([this] { steps.push_back("callback"); });
    BuyingHooks::current().tutorialActive = [] { return true; };
    BuyingHooks::current().onMonetizationPackPurchased = [this] { steps.push_back("tutorial"); };
    button->setChampion(ChampionsManager::getChampion("champion_oren"), 0);
    EXPECT_EQ(button->_textPriceWithIcon->text(), "1,500");
    setResource("Gold", 2000);
    // The price of 1500 was applied while 500 gold was held. The event makes the button apply it
    // again with the 2000 held now.
    NotificationManager::post(NotificationManager::PURCHASE_RESOURCE);
    button->onClickPurchase();
    flush();
    ASSERT_EQ(frames().size(), 1u);
    EXPECT_EQ(frames().back(),
              R"({"message":"backendMessage", "id":N, "content":{"message":"buy", "purchase":{"type":"CHAMPION", "id":"champion_oren", "platform":"ANDROID", "purchaseWith":"Gold"}}})");
    answerLast("buy");
    // The answer has arrived but no time has passed, so none of the delayed steps may have run.
    EXPECT_FALSE(popup("PurchasedChampion Popup"));
    EXPECT_TRUE(steps.empty());
    // Longer than the delay of 0.05 s, so the whole task finishes.
    advance(0.1);
    EXPECT_TRUE(popupOf<PurchasedChampionController>("PurchasedChampion Popup"));
    // "resources" comes once here, because the button's own announcement is the only one on this
    // path.
    EXPECT_EQ(steps, (std::vector<std::string>{"resources", "callback"})) << "no tutorial hook";

    auto* outside = makeButton<BuyButtonChampion>("Outside");
    outside->setChampion(ChampionsManager::getChampion("champion_oren"), 2);
    EXPECT_FALSE(outside->gameObject().activeSelf()) << "a price position outside the list hides it";
}

TEST_F(BuyButtonTest, ADestroyedChampionButtonRunsNoDelayedStep) {
    auto* button = makeButton<BuyButtonChampion>();
    button->setChampion(ChampionsManager::getChampion("champion_oren"), 1);
    setResource("Emeralds", 300);
    // Skips the click, and with it the emerald confirmation that a price of 250 would open.
    button->purchase();
    flush();
    answerLast("buy");
    engine::Object::destroy(&button->gameObject());
    // Four times the delay, so a task that outlived the button would have opened its popup by now.
    advance(0.2);
    EXPECT_FALSE(popup("PurchasedChampion Popup"));
}

TEST_F(BuyButtonTest, ACosmeticShowsItsPopupAfterTwoWaitsAndCallsBackWhenItCloses) {
    std::vector<std::string> posted;
    // Observes the book event through a local callback, which has to be removed again before
    // `posted` goes out of scope.
    NotificationCallback book([&] { posted.push_back("UPDATE_COSMETIC_BOOK"); });
    NotificationManager::Instance()->addObserver(NotificationManager::UPDATE_COSMETIC_BOOK_ITEMS_DATA, book);
    auto* button = makeButton<BuyButtonCosmetic>();
    button->_closeCurrentPopup = true;
    int exits = 0;
    // Replaces the closing of the top popup with a counter, so nothing really closes.
    UiHooks::current().exitTopPopup = [&] { ++exits; return true; };
    button->setOnSuccessCallBack([this] { steps.push_back("callback"); });
    button->setCosmetic(CosmeticManager::getCosmetic("back_1"), 0);
    button->purchase();
    flush();
    EXPECT_NE(frames().back().find(R"("type":"COSMETIC", "id":"back_1", "platform":"ANDROID", "purchaseWith":"Gold")"),
              std::string::npos);
    answerLast("buy");
    // Passes the first wait of 0.05 s but not the second, so the top popup was asked to close and
    // the success popup is not there yet.
    advance(0.06);
    EXPECT_EQ(exits, 1);
    EXPECT_FALSE(popup("AddedCosmetic Popup"));
    // 0.12 s in total, past both waits.
    advance(0.06);
    auto* popupObject = popup("AddedCosmetic Popup");
    ASSERT_TRUE(popupObject);
    EXPECT_EQ(steps, (std::vector<std::string>{"resources"})) << "the callback waits for the close";
    destroyNow(popupObject);
    // Exactly one event. The button is still alive, so it is posted through
    // onFinishSuccessDialog() and not by the fallback for a destroyed button.
    EXPECT_EQ(posted, (std::vector<std::string>{"UPDATE_COSMETIC_BOOK"}));
    EXPECT_EQ(steps, (std::vector<std::string>{"resources", "callback"}));
    NotificationManager::Instance()->removeObserver(NotificationManager::UPDATE_COSMETIC_BOOK_ITEMS_DATA, book);
}

TEST_F(BuyButtonTest, TheSeasonPassIsBoughtWithoutACurrencyAndAnnouncedWhenItsPopupCloses) {
    // The season is supplied twice. The button takes its price from the current path hook, while
    // the purchase report takes its data from this list. Only the list has the subtitle, so
    // "season_one" in the report proves the lookup.
    setList("GloryPath", R"([{"idString": "gp_1", "subtitleKey": "season_one", "monetization": {"price": 400, "type": "Emeralds"}}])");
    BuyingHooks::current().currentGloryPath = [] {
        auto path = std::make_shared<GloryPath>();
        path->idString = "gp_1";
        path->monetization = Monetization{.price = 400, .type = MonetizationType::Emeralds};
        return path;
    };
    std::vector<std::string> posted;
    NotificationCallback season([&] { posted.push_back("PURCHASED_SEASON"); });
    NotificationManager::Instance()->addObserver(NotificationManager::PURCHASED_SEASON, season);
    auto* button = makeButton<BuyButtonSeason>();
    button->spriteIcon = picture();
    button->setGloryPath("gp_1");
    EXPECT_EQ(button->_textPriceWithIcon->text(), "400");
    // Called directly, because a click at 400 emeralds with 100 held would lead to the market
    // instead.
    button->purchase();
    flush();
    // Unlike a champion purchase, the request has no "purchaseWith".
    EXPECT_EQ(frames().back(),
              R"({"message":"backendMessage", "id":N, "content":{"message":"buy", "purchase":{"type":"SEASON_PASS", "id":"gp_1", "platform":"ANDROID"}}})");
    answerLast("buy");
    EXPECT_EQ(recordedLines({"ingame purchase"}),
              (std::vector<std::string>{"ingame purchase GloryPath|season_one|400|Emeralds"}));
    auto* popupController = popupOf<AddedItemController>("AddedItem Popup");
    ASSERT_TRUE(popupController);
    // The size comes from ICON_WIDTH and ICON_HEIGHT, set by the season button's own popup.
    EXPECT_EQ(popupController->_itemImage->gameObject().rectTransform()->sizeDelta(),
              (engine::Vector2{316.f, 283.f}));
    // An open popup has announced nothing yet. The event belongs to its closing.
    EXPECT_TRUE(posted.empty());
    destroyNow(&popupController->gameObject());
    EXPECT_EQ(posted, (std::vector<std::string>{"PURCHASED_SEASON"}));
    NotificationManager::Instance()->removeObserver(NotificationManager::PURCHASED_SEASON, season);
}

}  // namespace
}  // namespace qm
