/*
 * Exercises the in-game purchase calls through a test connection: a test calls a purchase, flushes
 * so that the queued request is written, then inspects the frame or answers it. The analytics
 * hooks, the champion event and the callback helpers append to one `steps` vector, so a single
 * comparison checks which steps ran, with what arguments and in what order. The small factories at
 * the top supply records with fixed ids and prices, which the expected texts repeat.
 */
#include "net/requests/in_game_purchase_service.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/content/app_config.h"
#include "core/content/campaign.h"
#include "core/content/champion.h"
#include "core/content/cosmetic.h"
#include "core/content/monetization_pack.h"
#include "core/services/notification_manager.h"
#include "net/requests/recruit_friend_service.h"
#include "net/social_test_fixture.h"

namespace qm {
namespace {

using nlohmann::json;
using MT = MonetizationType;

// Gold 300, Emeralds 20, Gold 500: the last entry of a currency is its price.
const std::vector<Monetization> kPrices = {
    {.price = 300, .type = MT::Gold}, {.price = 20, .type = MT::Emeralds}, {.price = 500, .type = MT::Gold}};

// Works for record types that have an id, a name and a price list. They share `kPrices`, so a
// purchase in Gold is counted at 500 (the later of 300 and 500) and one in Emeralds at 20, while
// Shards and CraftingEssence have no entry at all.
template <class T>
std::shared_ptr<T> priced(const std::string& id, const std::string& name) {
    auto record = std::make_shared<T>();
    record->idString = id;
    record->name = name;
    record->monetizations = kPrices;
    return record;
}

// A pack carries one price of its own instead of a list, so buying it takes no currency argument.
// The section is set because it becomes the item type of the analytics event.
std::shared_ptr<MonetizationPack> offer() {
    auto pack = std::make_shared<MonetizationPack>();
    pack->idString = "mp7";
    pack->name = "Starter Offer";
    pack->section = MonetizationPack::Section::MarketOffer;
    pack->monetization = Monetization{.price = 4.99, .type = MT::Emeralds};
    return pack;
}

// The frame must carry `idString` ("cfg-user") and not the key. The currency also comes from here,
// which is why the expected frame says "Shards" although the test passes none.
std::shared_ptr<AppConfig> usernameConfig() {
    auto config = std::make_shared<AppConfig>();
    config->idString = "cfg-user";
    config->key = std::string(AppConfig::CHANGE_USERNAME);
    config->monetization = Monetization{.price = 150, .type = MT::Shards};
    return config;
}

// The item type ends up in the analytics text, as "Cosmetic CardBack"; the frame itself says only
// "COSMETIC".
std::shared_ptr<Cosmetic> cardBack() {
    auto cosmetic = priced<Cosmetic>("cb1", "Ember Back");
    cosmetic->itemType = ItemType::CardBack;
    return cosmetic;
}

class InGamePurchaseTest : public testing::SocialTest {
  protected:
    void SetUp() override {
        SocialTest::SetUp();
        // Every step of a success, in the order it happens.
        championEvent = NotificationCallback([this] { steps.push_back("PURCHASE_CHAMPION_EVENT"); });
        // The callback captures this fixture, so the registration must not outlive it; TearDown
        // takes it off again.
        NotificationManager::Instance()->addObserver(
            std::string(NotificationManager::PURCHASE_CHAMPION_EVENT), championEvent);
        // Writes all four arguments into one step. `std::to_string` prints a double with six
        // decimals, so a price of 500 is expected as "500.000000" and 4.99 as "4.990000".
        SessionHooks::current().sendIngamePurchase = [this](const std::string& itemType,
                                                            const std::string& name, double price,
                                                            const std::string& currency) {
            steps.push_back("analytics " + itemType + "|" + name + "|" + std::to_string(price) +
                            "|" + currency);
        };
        // Keeps only the configuration's id. The price and currency of this event are checked in
        // the test that uses the default hooks.
        SessionHooks::current().buyChangeUsernameInGamePuchase = [this](const AppConfig& config) {
            steps.push_back("analytics username " + config.idString);
        };
    }
    void TearDown() override {
        // Removal is given the same callback object that was added, which is why it is kept as a
        // field rather than created inside SetUp.
        NotificationManager::Instance()->removeObserver(
            std::string(NotificationManager::PURCHASE_CHAMPION_EVENT), championEvent);
        SocialTest::TearDown();
    }
    std::function<void()> done() {
        return [this] { steps.push_back("done"); };
    }
    // The quotes keep an empty text visible: a success reported with no text reads "done ''".
    std::function<void(const std::string&)> doneWithText() {
        return [this](const std::string& text) { steps.push_back("done '" + text + "'"); };
    }
    // No expected list contains a "notifyError" step, so a single call of this callback makes the
    // comparison fail.
    std::function<void(const std::string&)> failed() {
        return [this](const std::string& e) { steps.push_back("notifyError " + e); };
    }
    // The inner "purchase" object of the one frame written.
    std::string purchaseText() const {
        // The result runs to the end of the frame, so expected texts close three objects with
        // "}}}": the purchase, the content and the envelope. A frame without a purchase is
        // returned whole, which makes the failure message show what was sent.
        const auto text = frames().back();
        const auto at = text.find(R"("purchase":)");
        return at == std::string::npos ? text : text.substr(at);
    }

    std::vector<std::string> steps;
    NotificationCallback championEvent;
};

// Compares raw text, so the order of the keys and the spaces count too. The expected texts are raw
// string literals: the backslashes in the user name case are really in the frame, as JSON escapes
// of the quotes, while the outer blanks and the "ë" must come through unchanged. The callbacks are
// left empty because nothing is answered here.
TEST_F(InGamePurchaseTest, EachPurchaseSendsOneBuyFrameInTheBackendEnvelope) {
    struct Case {
        const char* name;
        std::function<void()> buy;
        std::string purchase;
    } cases[] = {
        {"a champion with gold",
         [] { InGamePurchaseService::buyChampion(priced<Champion>("ch1", "Brann"), MT::Gold, {}, {}); },
         R"("purchase":{"type":"CHAMPION", "id":"ch1", "platform":"ANDROID", "purchaseWith":"Gold"}}})"},
        {"a plain buy has no currency key at all",
         [] { InGamePurchaseService::buy(InGamePurchaseService::SEASON_PASS, "sp3", {}, {}); },
         R"("purchase":{"type":"SEASON_PASS", "id":"sp3", "platform":"ANDROID"}}})"},
        {"a campaign with emeralds",
         [] { InGamePurchaseService::buyCampaign(priced<Campaign>("c2", "Ashes"), MT::Emeralds, {}, {}); },
         R"("purchase":{"type":"CAMPAIGN", "id":"c2", "platform":"ANDROID", "purchaseWith":"Emeralds"}}})"},
        {"a cosmetic with crafting essence",
         [] { InGamePurchaseService::buyCosmetic(cardBack(), MT::CraftingEssence, {}, {}); },
         R"("purchase":{"type":"COSMETIC", "id":"cb1", "platform":"ANDROID", "purchaseWith":"CraftingEssence"}}})"},
        {"a pack names no currency", [] { InGamePurchaseService::buyMonetizationPack(offer(), {}, {}); },
         R"("purchase":{"type":"MONETIZATION_PACK", "id":"mp7", "platform":"ANDROID"}}})"},
        {"a user name as typed, with the configuration's currency",
         [] { InGamePurchaseService::buyChangeUsername(" Zoë \"Z\" ", usernameConfig(), {}, {}); },
         R"("purchase":{"type":"CHANGE_USERNAME", "id":"cfg-user", "platform":"ANDROID", "purchaseWith":"Shards", "value":" Zoë \"Z\" "}}})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.buy();
        // Clearing after the purchase and before the flush drops the frames of earlier cases, so
        // the count below covers this case alone.
        written.clear();
        flush();
        ASSERT_EQ(written.size(), 1u);
        // `frames()` shows the request id as N, so the expected text need not know the number.
        // That form is no longer JSON, which is why the validity check further down reads
        // `written` instead.
        EXPECT_TRUE(frames().back().starts_with(
            R"({"message":"backendMessage", "id":N, "content":{"message":"buy", )"))
            << frames().back();
        EXPECT_EQ(purchaseText(), c.purchase);
        EXPECT_TRUE(json::accept(written.back()));
    }
}

// Each case is bought, flushed and then answered with a success. The champion cases pin the
// strictest order: bus event, analytics, callback.
TEST_F(InGamePurchaseTest, ASuccessSendsTheEventBeforeTheCallback) {
    struct Case {
        const char* name;
        std::function<void()> buy;
        const char* reply;
        std::vector<std::string> steps;
    } cases[] = {
        {"a champion posts its bus event first",
         [&] { InGamePurchaseService::buyChampion(priced<Champion>("ch1", "Brann"), MT::Gold, doneWithText(), failed()); },
         "buy",
         {"PURCHASE_CHAMPION_EVENT", "analytics Champion|Brann|500.000000|Gold", "done ''"}},
        {"a campaign in emeralds",
         [&] { InGamePurchaseService::buyCampaign(priced<Campaign>("c2", "Ashes"), MT::Emeralds, done(), failed()); },
         "buy", {"analytics Campaign|Ashes|20.000000|Emeralds", "done"}},
        {"a card back",
         [&] { InGamePurchaseService::buyCosmetic(cardBack(), MT::Gold, doneWithText(), failed()); },
         "buy", {"analytics Cosmetic CardBack|Ember Back|500.000000|Gold", "done ''"}},
        {"a pack names its section and its own price",
         [&] { InGamePurchaseService::buyMonetizationPack(offer(), doneWithText(), failed()); },
         "buy", {"analytics MarketOffer|Starter Offer|4.990000|Emeralds", "done ''"}},
        {"a user name sends its own event",
         [&] { InGamePurchaseService::buyChangeUsername("Zoe", usernameConfig(), done(), failed()); },
         "buy", {"analytics username cfg-user", "done"}},
        {"a plain buy only calls back",
         [&] { InGamePurchaseService::buy(InGamePurchaseService::SEASON_PASS, "sp3", done(), failed()); },
         "buy", {"done"}},
        {"a price missing in the currency is sent and counted as 0",
         [&] { InGamePurchaseService::buyChampion(priced<Champion>("ch1", "Brann"), MT::Shards, doneWithText(), failed()); },
         "buy",
         {"PURCHASE_CHAMPION_EVENT", "analytics Champion|Brann|0.000000|Shards", "done ''"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        steps.clear();
        c.buy();
        flush();
        // Nothing may be counted or called back while the request is only on its way; the steps
        // belong to the reply.
        EXPECT_TRUE(steps.empty());
        answerLast(c.reply);
        EXPECT_EQ(steps, c.steps);
    }
    // The warning comes from the last case, a champion bought with Shards. Popups are checked
    // after the loop and so cover every case: a missing price is not shown to the player.
    EXPECT_TRUE(log.contains("ch1 has no price in Shards"));
    EXPECT_TRUE(popups.empty());
}

// Covers both ways to fail, one after the other, with real callbacks passed in so that a wrong
// call would leave a step behind.
TEST_F(InGamePurchaseTest, ARefusalOrATimeOutShowsThePopupAndCallsNothing) {
    InGamePurchaseService::buyChampion(priced<Champion>("ch1", "Brann"), MT::Gold, doneWithText(),
                                       failed());
    flush();
    // The error text and the code 1 turn the answer into a refusal.
    answerLast("buy", "NotEnoughResources", 1);
    ASSERT_EQ(popups.size(), 1u);
    InGamePurchaseService::buyCampaign(priced<Campaign>("c2", "Ashes"), MT::Gold, done(), failed());
    flush();
    // The refused champion purchase has already left the waiting list, so the one entry is the
    // campaign.
    ASSERT_EQ(connector.waiting().size(), 1u);
    // Passes a time 30.5 past the request's start instead of waiting for it, which is enough to
    // time the request out.
    connector.waiting().front()->Update(connector.waiting().front()->startTime + 30.5);
    EXPECT_EQ(popups.size(), 2u);
    EXPECT_TRUE(steps.empty());
}

// The other tests replace the analytics hooks; this one checks what the default ones record.
TEST_F(InGamePurchaseTest, TheRecordingDefaultKeepsEachEventWithItsArguments) {
    // Undoes the two hooks set in SetUp, so the events reach `AnalyticsLog` and not `steps`.
    SessionHooks::restoreDefaults();
    // Empty callbacks also show that a success without a listener is accepted.
    InGamePurchaseService::buyCampaign(priced<Campaign>("c2", "Ashes"), MT::Gold, {}, {});
    flush();
    answerLast("buy");
    InGamePurchaseService::buyChangeUsername("Zoe", usernameConfig(), {}, {});
    flush();
    answerLast("buy");
    const auto& entries = AnalyticsLog::entries();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].name, "sendIngamePurchase");
    // Comparing parsed objects leaves the order of the parameters free.
    EXPECT_EQ(json::parse(entries[0].parameters),
              (json{{"itemType", "Campaign"}, {"itemName", "Ashes"}, {"price", 500.0},
                    {"currency", "Gold"}}));
    EXPECT_EQ(entries[1].name, "buyChangeUsernameInGamePuchase");
    EXPECT_EQ(json::parse(entries[1].parameters),
              (json{{"idString", "cfg-user"}, {"price", 150.0}, {"currency", "Shards"}}));
}

// The counter tells the two outcomes apart: it reaches 1 with the good answer and must still be 1
// after the refused one, which adds a popup instead.
TEST_F(InGamePurchaseTest, TheRecruitDataIsAskedInTheEnvelopeAndItsFailureGoesToThePopups) {
    int loaded = 0;
    RecruitFriendService::sendRecruitFriendServiceMessage([&] { ++loaded; });
    flush();
    EXPECT_EQ(frames().back(),
              R"({"message":"backendMessage", "id":N, "content":{"message":"recruitFriends"}})");
    answerLast("recruitFriends");
    EXPECT_EQ(loaded, 1);
    RecruitFriendService::sendRecruitFriendServiceMessage([&] { ++loaded; });
    flush();
    answerLast("recruitFriends", "InternalError", 1);
    EXPECT_EQ(loaded, 1);
    EXPECT_EQ(popups, std::vector<std::string>{"InternalError"});
}

}  // namespace
}  // namespace qm
