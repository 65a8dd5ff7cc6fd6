/*
 * Runs purchases through MonetizationPackManager::purchase and checks what the caller, the popups
 * and the notification channels see, and in which order. The fixture writes closings of the
 * loading popup, resource announcements, the posted event and the caller's callbacks into one
 * list, steps, so a single comparison covers the order across all of them. A test that needs the
 * server calls flush() to send the request and answerLast("buy") to deliver the reply. Others call
 * the purchase object's methods directly to reach an error or a cancel without a reply.
 */
#include "market/purchase.h"

#include <gtest/gtest.h>

#include "core/services/notification_manager.h"
#include "engine/device_state.h"
#include "market/market_test_fixture.h"
#include "net/net_popups.h"
#include "platform/test_data_folder.h"

namespace qm {
namespace {

// The two notification callbacks are members because TearDown has to hand the same objects back to
// unregister them.
class PurchaseTest : public testing::MarketTest {
  protected:
    void SetUp() override {
        MarketTest::SetUp();
        // One offer per route: o_packs is paid in emeralds and goes straight to the "buy" request,
        // o_free has no price and is not bought, and o_gems is priced in dollars and goes through
        // the store first.
        setList("MonetizationPack", R"([
            {"idString": "o_packs", "name": "Four Packs", "section": "MarketPack", "monetization": {"price": 60, "type": "Emeralds"}},
            {"idString": "o_free", "name": "Free", "section": "MarketOffer"},
            {"idString": "o_gems", "name": "Gems", "section": "MarketCurrency", "monetization": {"price": 0.99, "type": "Dollars"}}])");
        setTexts({{"purchase_error_title", "Purchase failed"},
                  {"purchase_error_key", "Could not buy {0}."},
                  {"purchase_error_not_initialize", "Store not ready"},
                  {"purchase_canceled_body", "You cancelled"},
                  {"purchase_info_title", "Info"}});
        // Announcements therefore read "resources 100" unless a test sets another amount.
        setResource("Emeralds", 100);
        // Every step a purchase takes, in order.
        auto& hooks = MarketHooks::current();
        // The fixture's own hook is copied before it is replaced, and the wrapper calls that copy,
        // so the popup really closes as well as being logged. Calling the hook through hooks
        // instead would make the wrapper call itself.
        auto close = hooks.removeLoadingPopup;
        hooks.removeLoadingPopup = [this, close] {
            steps.push_back("loading closed");
            close();
        };
        resources = UserResourcesChanged([this](const UserResources& r) {
            steps.push_back("resources " + std::to_string(r.getEmeralds()));
        });
        NotificationManager::Instance()->listenToUserResourcesChanges(resources);
        purchased = NotificationCallback([this] { steps.push_back("PURCHASE_RESOURCE"); });
        NotificationManager::Instance()->addObserver(NotificationManager::PURCHASE_RESOURCE,
                                                     purchased);
        // Reachability is static state outside the fixture. It has to be online here, or
        // errorPurchasing would stop at the connectivity popup.
        engine::DeviceState::setInternetReachability(
            engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    }
    // Undoes SetUp in reverse, with the base class last. Both observers capture this, so they must
    // be unregistered before the fixture object goes.
    void TearDown() override {
        NotificationManager::Instance()->removeObserver(NotificationManager::PURCHASE_RESOURCE,
                                                        purchased);
        NotificationManager::Instance()->stopListeningToUserResourcesChanges(resources);
        engine::DeviceState::setInternetReachability(
            engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        MarketTest::TearDown();
    }

    // Each callback logs its own name. The success id is quoted so that an empty one still shows,
    // as "success ''".
    void buy(const std::string& offer) {
        MonetizationPackManager::purchase(
            MonetizationPackManager::getMonetizationPack(offer),
            [this](const std::string& id) { steps.push_back("success '" + id + "'"); },
            [this](const std::string& key) { steps.push_back("error " + key); },
            [this] { steps.push_back("cancel"); });
    }
    // Needs a purchase that was really started before it: the manager has no purchase object
    // otherwise, and this would dereference null.
    Purchase& object() { return *MonetizationPackManager::purchaseObject(); }

    std::vector<std::string> steps;
    UserResourcesChanged resources;
    NotificationCallback purchased;
};

TEST_F(PurchaseTest, ASuccessClosesThePopupAnnouncesTheResourcesThenCallsBack) {
    buy("o_packs");
    // The loading popup is already up before flush() sends the request.
    EXPECT_EQ(recordedLines({"loading popup"}), (std::vector<std::string>{"loading popup"}));
    flush();
    ASSERT_EQ(frames().size(), 1u);
    EXPECT_EQ(frames().back(),
              R"({"message":"backendMessage", "id":N, "content":{"message":"buy", "purchase":{"type":"MONETIZATION_PACK", "id":"o_packs", "platform":"ANDROID"}}})");
    // 40 is the 100 held less the price of 60. The test sets it by hand because successPurchase
    // announces what the session holds and subtracts nothing itself.
    setResource("Emeralds", 40);  // the status push before the reply
    answerLast("buy");
    EXPECT_EQ(steps, (std::vector<std::string>{"loading closed", "resources 40", "PURCHASE_RESOURCE",
                                               "success ''"}));
    // A finished purchase leaves no callback behind that a later one could run by mistake.
    EXPECT_FALSE(object().hasListeners());
}

TEST_F(PurchaseTest, ASuccessWithoutCallbacksStillAnnounces) {
    buy("o_packs");
    // With the callbacks gone and no reply involved, the two direct calls show that the
    // announcements do not depend on a caller listening. No "success" step appears in the list.
    object().removeListeners();
    object().successPurchase("");
    object().successPurchase("");
    EXPECT_EQ(steps, (std::vector<std::string>{"loading closed", "resources 100", "PURCHASE_RESOURCE",
                                               "resources 100", "PURCHASE_RESOURCE"}))
        << "the second success finds the popup closed already";
}

TEST_F(PurchaseTest, ASuccessCallbackThatStartsTheNextPurchaseKeepsItsCallbacks) {
    // The success callback starts a second purchase on the spot, so the second set of callbacks is
    // stored while successPurchase of the first is still running.
    MonetizationPackManager::purchase(
        MonetizationPackManager::getMonetizationPack("o_packs"),
        [this](const std::string&) {
            steps.push_back("first success");
            buy("o_packs");
        },
        {}, {});
    flush();
    answerLast("buy");
    // This would be false if successPurchase cleared the listeners after running the callback
    // instead of before.
    EXPECT_TRUE(object().hasListeners()) << "the second purchase is still waiting for its reply";
    flush();
    answerLast("buy");
    EXPECT_EQ(steps.back(), "success ''");
    EXPECT_FALSE(object().hasListeners());
}

// The manager stops at the missing price: no request is written, no loading popup opens, and the
// null object shows that no purchase variant was set up.
TEST_F(PurchaseTest, AnOfferWithoutAPriceIsNotBought) {
    buy("o_free");
    flush();
    EXPECT_TRUE(written.empty());
    EXPECT_EQ(MonetizationPackManager::purchaseObject(), nullptr);
    EXPECT_TRUE(recordedLines({"loading popup"}).empty());
}

TEST_F(PurchaseTest, ErrorsShowTheTitleAndTheOffersNameAndDropTheCallbacks) {
    struct Case {
        const char* name;
        std::string offer;  // empty: no offer stored
        std::string popup;
    } cases[] = {
        {"the offer's name fills the text", "o_packs",
         "message popup Purchase failed|Could not buy Four Packs."},
        {"no offer: an empty argument", "", "message popup Purchase failed|Could not buy ."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The rows share one fixture, so the log and the steps are emptied to keep one row's lines
        // out of the next.
        engine::Recorder::current().clear();
        steps.clear();
        // Needed in both rows, because object() exists only once a purchase has been started.
        buy("o_packs");
        // Storing a null offer replaces "Four Packs", so the error text gets an empty argument and
        // reads "Could not buy ."
        if (c.offer.empty())
            object().purchase(nullptr, {}, {}, {});
        object().errorPurchasing("purchase_error_key");
        EXPECT_EQ(recordedLines({"message popup"}), (std::vector<std::string>{c.popup}));
        EXPECT_FALSE(object().hasListeners());
        // Clearing the callbacks is not the same as calling them: the caller hears nothing, and
        // the popup alone reports the error.
        EXPECT_TRUE(std::find(steps.begin(), steps.end(), "error purchase_error_key") == steps.end())
            << "the caller's error callback is not called";
    }
}

// A refusal reaches neither successPurchase nor errorPurchasing, so the test checks that resources
// and purchase count keep their values and that the general error popup shows the server's text.
TEST_F(PurchaseTest, ABuyTheServerRefusesChangesNothingAndIsLeftToTheErrorPopup) {
    struct Case {
        const char* name;
        std::string result;
        int code;
    } cases[] = {
        {"too few resources on the server", "NotEnoughResources", 10},
        {"an offer bought up", "MaxPurchases", 11},
        {"a code the client has no text for", "SomethingElse", 99},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        steps.clear();
        popups.clear();
        // Starts the count at 2, so the check for 2 further down shows that the refused buy was
        // not added to it.
        setRecords({{.offer = "o_packs", .purchased = 2}});
        buy("o_packs");
        flush();
        answerLast("buy", c.result, c.code);
        EXPECT_TRUE(steps.empty()) << "no callback, no resources announced, no PURCHASE_RESOURCE";
        EXPECT_EQ(popups, (std::vector<std::string>{c.result})) << "the server's text";
        const auto held = DataStore::session().GetData<UserResources>();
        ASSERT_TRUE(held);
        EXPECT_EQ(held->getEmeralds(), 100);
        const auto record = MonetizationPackManager::getUserMonetizationPack("o_packs");
        ASSERT_TRUE(record);
        EXPECT_EQ(record->purchased, 2);
        // The next purchase is not held up by the refused one.
        buy("o_packs");
        flush();
        answerLast("buy");
        // Asserted first because back() on an empty vector is undefined.
        ASSERT_FALSE(steps.empty());
        EXPECT_EQ(steps.back(), "success ''");
    }
}

TEST_F(PurchaseTest, AnErrorWhileOfflineShowsOnlyTheConnectivityPopup) {
    buy("o_packs");
    // Goes offline after the purchase has started, so just the error handling meets the lost
    // connection.
    engine::DeviceState::setInternetReachability(engine::NetworkReachability::NotReachable);
    object().errorPurchasing("purchase_error_key");
    EXPECT_TRUE(recordedLines({"message popup"}).empty());
    EXPECT_TRUE(NetPopups::current().isViewOpen(NetView::CONNECTIVITY));
    // The offline path returns before removeListeners.
    EXPECT_TRUE(object().hasListeners()) << "the callbacks stay";
}

TEST_F(PurchaseTest, ACancelKeepsTheCallbacksAndItsButtonRunsTheCancel) {
    buy("o_packs");
    object().cancelPurchase();
    EXPECT_EQ(recordedLines({"loading popup closed", "message popup"}),
              (std::vector<std::string>{"loading popup closed", "message popup Info|You cancelled"}));
    EXPECT_TRUE(object().hasListeners());
    // The cancel callback waits for the player: it has not run while the popup is showing, and the
    // press below is what runs it.
    EXPECT_TRUE(std::find(steps.begin(), steps.end(), "cancel") == steps.end());
    EXPECT_TRUE(MarketHooks::pressMessageButton());
    EXPECT_EQ(steps.back(), "cancel");
}

TEST_F(PurchaseTest, MessageOrUpdateReplacesTheLoadingTextWhenOneIsOpen) {
    // No loading popup is open yet, so the text comes up as a message popup with its title. After
    // createLoadingPopup the same call changes the loading text instead.
    Purchase::createMessageOrUpdatePopup("purchase_canceled_body", "purchase_info_title");
    EXPECT_EQ(recordedLines({"message popup"}), (std::vector<std::string>{"message popup Info|You cancelled"}));
    Purchase::createLoadingPopup("");
    Purchase::createMessageOrUpdatePopup("purchase_canceled_body", "purchase_info_title");
    EXPECT_EQ(recordedLines({"loading popup text"}),
              (std::vector<std::string>{"loading popup text You cancelled"}));
    // Its removeLoadingDialog call closes the loading popup opened above, which the last check
    // confirms.
    Purchase::createMessagePopupWait("purchase_canceled_body", "purchase_info_title");
    EXPECT_EQ(recordedLines({"message popup wait"}),
              (std::vector<std::string>{"message popup wait Info|You cancelled"}));
    EXPECT_FALSE(MarketHooks::current().isLoadingPopupOpen()) << "the wait popup replaces it";
}

TEST_F(PurchaseTest, ARealMoneyOfferGoesThroughTheStoreThenTheOrdinaryBuy) {
    platform::TestDataFolder data;  // the call log goes to a folder of its own
    using Answer = platform::StoreClient::Answer;
    // Each row gives the store's answer and what must follow. In the success row the loading popup
    // closes once, after the reply, because the processing text goes into the open popup; hence no
    // message popup is expected. The other rows send no frame, and their message popup closes the
    // loading popup.
    struct Case {
        const char* name;
        Answer answer;
        bool initializeFails;
        // The number of "buy" requests sent: 1 after a store success, 0 otherwise.
        std::size_t frames;
        std::vector<std::string> steps;      // after the reply, when a frame went out
        std::vector<std::string> popups;
    } cases[] = {
        {.name = "a success: the store's id reaches the caller after the buy's reply",
         .answer = Answer::Success, .initializeFails = false, .frames = 1,
         .steps = {"loading closed", "resources 100", "PURCHASE_RESOURCE", "success 'store-1'"},
         .popups = {}},
        {.name = "a cancel", .answer = Answer::Cancel, .initializeFails = false, .frames = 0,
         .steps = {"loading closed"}, .popups = {"message popup Info|You cancelled"}},
        {.name = "an error key from the store", .answer = Answer::Error, .initializeFails = false,
         .frames = 0, .steps = {"loading closed"},
         .popups = {"message popup Purchase failed|Could not buy Gems."}},
        {.name = "a store that is not initialised", .answer = Answer::Success,
         .initializeFails = true, .frames = 0, .steps = {"loading closed"},
         .popups = {"message popup Purchase failed|Store not ready"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The manager and the store are reset for each row because the rows differ in whether the
        // store initialises. The answer and the failure flag have to be set before buy() starts
        // the purchase.
        MonetizationPackManager::reset();
        platform::StoreClient::reset();
        // The key is passed in every row but read just for Answer::Error, where it selects the
        // text "Could not buy {0}."
        platform::StoreClient::answerWith(c.answer, "purchase_error_key");
        platform::StoreClient::setInitializeFails(c.initializeFails);
        engine::Recorder::current().clear();
        steps.clear();
        written.clear();
        buy("o_gems");
        flush();
        ASSERT_EQ(written.size(), c.frames);
        if (c.frames) {
            EXPECT_NE(frames().back().find(R"("purchase":{"type":"MONETIZATION_PACK", "id":"o_gems")"),
                      std::string::npos);
            answerLast("buy");
        }
        EXPECT_EQ(steps, c.steps);
        EXPECT_EQ(recordedLines({"message popup"}), c.popups);
        const auto* call = engine::Recorder::current().last("store.purchase");
        // An uninitialised store is never asked: purchase() turns to errorPurchasing before
        // onPurchase runs.
        if (c.initializeFails) {
            EXPECT_EQ(call, nullptr);
        } else {
            ASSERT_NE(call, nullptr);
            // The cancel and error rows are checked here too, since the store gets the offer's id
            // and price before it answers.
            EXPECT_NE(call->payload.find(R"("offer":"o_gems")"), std::string::npos) << call->payload;
            EXPECT_NE(call->payload.find(R"("price":0.99)"), std::string::npos) << call->payload;
        }
    }
}

}  // namespace
}  // namespace qm
