/*
 * Checks the header counters against the fake user resources and the notification bus, then the
 * two price labels. Counters are made through the same hook as the header's, so the mapping from
 * resource name to type is tested along with them. A test usually changes a resource, announces it
 * and compares the text shown with the amount recorded. The later cases cover the counter's life:
 * quitting, destruction and a change of bus.
 */
#include "market/buying/gui_monetization_controller.h"

#include <gtest/gtest.h>

#include "core/services/notification_manager.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "market/buying/buying_test_fixture.h"
#include "market/buying/market_buy_button.h"
#include "market/buying/monetization_price_ui.h"
#include "shell/view_hooks.h"
#include "ui/helpers/resource_image_ui.h"

namespace qm {
namespace {

// The amounts are chosen to need no comma, one comma and two commas.
class CounterTest : public testing::BuyingTest {
  protected:
    void SetUp() override {
        BuyingTest::SetUp();
        setResource("Gold", 12500);
        setResource("Emeralds", 40);
        setResource("Shards", 7);
        setResource("CraftingEssence", 1234567);
    }
    // A counter as the header makes it, on an active item with a text.
    GUIMonetizationController* counter(const std::string& resource) {
        auto* item = engine::UiFactory::object("Header " + resource, world.canvas);
        auto* text = engine::UiFactory::text("Amount", item, "");
        auto* made = ShellViewHooks::current().attachHeaderCounter(*item, text, resource);
        // Null when the hook makes no counter for the resource, which the "Glory" case relies on.
        return dynamic_cast<GUIMonetizationController*>(made);
    }
    static std::string shown(const GUIMonetizationController& c) {
        return c.textFieldReference->text();
    }
    // Sends the stored resources over the bus serving now, so a test that swaps the bus notifies
    // through its own object instead.
    static void announce() {
        NotificationManager::Instance()->notifyUserResourcesChanged(
            *DataStore::session().GetData<UserResources>());
    }
};

// "gold" shows that case is ignored, "Silver" that a currency without an amount still gets a
// counter reading 0, and "Glory" that an unknown name gets none.
TEST_F(CounterTest, EachResourceFindsItsCounterAndShowsItsAmountWithCommas) {
    struct Case {
        const char* resource;
        std::optional<GUIMonetizationType> type;
        std::string text;
    } cases[] = {
        {"Gold", GUIMonetizationType::GOLD, "12,500"},
        {"Emeralds", GUIMonetizationType::EMERALDS, "40"},
        {"Shards", GUIMonetizationType::SHARDS, "7"},
        {"CraftingEssence", GUIMonetizationType::ESSENCE, "1,234,567"},
        {"gold", GUIMonetizationType::GOLD, "12,500"},
        {"Silver", GUIMonetizationType::SILVER, "0"},
        {"Glory", std::nullopt, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.resource);
        EXPECT_EQ(GUIMonetizationController::typeOfResource(c.resource), c.type);
        auto* made = counter(c.resource);
        ASSERT_EQ(made != nullptr, c.type.has_value());
        if (!made)
            continue;
        EXPECT_EQ(shown(*made), c.text);
        // Strips the commas from the expected text, so "12,500" becomes "12500", and compares it
        // with the recorded amount: text and number must agree.
        EXPECT_EQ(std::to_string(made->getCurrentAmount()), [&] {
            std::string digits;
            for (char ch : c.text)
                if (ch != ',')
                    digits += ch;
            return digits;
        }());
    }
}

// The change to 20,000 arrives during the hold and is not stored by the counter; the release reads
// the resources again, so it needs no further announcement.
TEST_F(CounterTest, HeldCountersIgnoreChangesAndShowTheTrueAmountWhenReleased) {
    auto* gold = counter("Gold");
    setResource("Gold", 13000);
    announce();
    EXPECT_EQ(shown(*gold), "13,000") << "a free counter follows the channel";
    NotificationManager::post(NotificationManager::DISALBE_UPDATE_HEADER_VALUES);
    setResource("Gold", 20000);
    announce();
    EXPECT_EQ(shown(*gold), "13,000");
    NotificationManager::post(NotificationManager::ENABLE_UPDATE_HEADER_VALUES);
    EXPECT_EQ(shown(*gold), "20,000");
    EXPECT_EQ(gold->currentAmount, 20000);
}

// Plays through a reward of 300 gold: the resources already hold 12,800 while the counter is set
// back to 12,500 and then run up.
TEST_F(CounterTest, ARewardShowsTheOldAmountUntilTheHeaderCountsUp) {
    auto* gold = counter("Gold");
    setResource("Gold", 12800);  // the status with a 300-gold reward
    announce();
    NotificationManager::post(NotificationManager::DISALBE_UPDATE_HEADER_VALUES);
    // Works during the hold because addAmount goes through setText, which the hold doesn't stop.
    gold->addAmount(-300);  // the header, before the flight
    EXPECT_EQ(shown(*gold), "12,500");
    EXPECT_EQ(gold->getCurrentAmount(), 12500);
    // The flight lands; the header runs the number from currentAmount to the resources.
    const int from = gold->getCurrentAmount(), to = gold->getAmountResource();
    // With a difference of 300 the steps show 12,600, 12,700 and 12,800. Multiplying before
    // dividing makes the last step land exactly on the target.
    for (int step = 1; step <= 3; ++step)
        gold->setText(from + (to - from) * step / 3);
    gold->setCurrentAmount(to);
    EXPECT_EQ(shown(*gold), "12,800");
    EXPECT_EQ(gold->getCurrentAmount(), 12800);
    // A value plainly different from the text, so a label that followed setCurrentAmount would be
    // noticed.
    gold->setCurrentAmount(1);
    EXPECT_EQ(shown(*gold), "12,800") << "recording the target changes no text";
}

// The last text stays on screen while getAmountResource turns to 0: updateText returns before it
// could write that 0.
TEST_F(CounterTest, AQuittingCounterReadsZeroAndShowsNothingNew) {
    auto* gold = counter("Gold");
    gold->onApplicationQuit();
    setResource("Gold", 99);
    announce();
    EXPECT_EQ(shown(*gold), "12,500");
    EXPECT_EQ(gold->getAmountResource(), 0);
}

TEST_F(CounterTest, ADestroyedCounterStopsListening) {
    auto* bus = NotificationManager::Instance();
    // Counts are compared with this baseline, so observers that were there before don't matter.
    const auto before = bus->observerCount(NotificationManager::DISALBE_UPDATE_HEADER_VALUES);
    auto* gold = counter("Gold");
    EXPECT_EQ(bus->observerCount(NotificationManager::DISALBE_UPDATE_HEADER_VALUES), before + 1);
    destroyNow(&gold->gameObject());
    EXPECT_EQ(bus->observerCount(NotificationManager::DISALBE_UPDATE_HEADER_VALUES), before);
    EXPECT_EQ(bus->observerCount(NotificationManager::ENABLE_UPDATE_HEADER_VALUES), before);
    announce();  // no counter left to call
}

// Swaps the bus under a living counter and checks both sides of the move: the new bus is heard and
// the old one has one observer fewer.
TEST_F(CounterTest, ACounterMadeBeforeTheSessionFollowsTheSessionsBus) {
    NotificationManager* first = NotificationManager::Instance();
    auto* gold = counter("Gold");
    const auto held = first->observerCount(NotificationManager::DISALBE_UPDATE_HEADER_VALUES);
    NotificationManager session;  // the bus a session brings at login
    NotificationManager::setInstanceSource([&session] { return &session; });
    // Declared after `session` and therefore destroyed before it, so the source no longer returns
    // the local bus by the time that bus goes, even when an assertion ends the test early.
    struct Restore {
        ~Restore() { NotificationManager::setInstanceSource({}); }
    } restore;
    // One frame is enough: the counter's update notices that the instance differs and moves its
    // registrations.
    advance(1.0 / 60);
    setResource("Gold", 13000);
    session.notifyUserResourcesChanged(*DataStore::session().GetData<UserResources>());
    EXPECT_EQ(shown(*gold), "13,000") << "the change came on the session's bus";
    EXPECT_EQ(first->observerCount(NotificationManager::DISALBE_UPDATE_HEADER_VALUES), held - 1)
        << "the first bus was left";
    session.postNotification(NotificationManager::DISALBE_UPDATE_HEADER_VALUES);
    EXPECT_FALSE(gold->isUpdateEnabled()) << "the holds come on the new bus too";
    // The bus must still be the serving one here, as the counter leaves a session's bus only in
    // that case.
    destroyNow(&gold->gameObject());
    EXPECT_EQ(session.observerCount(NotificationManager::DISALBE_UPDATE_HEADER_VALUES), 0u)
        << "a destroyed counter leaves the bus it listens on";
}

// Covers the two labels that show a price: one wraps the number in a colour tag, the other groups
// thousands and keeps the decimals, so 1500.25 reads "1,500.25".
TEST_F(CounterTest, PriceLabelsShowTheirCurrency) {
    auto* root = engine::UiFactory::object("Labels", world.canvas);
    auto* name = root->addComponent<MonetizationPriceUI>();
    name->textValue = engine::UiFactory::text("Value", root, "");
    auto* image = engine::UiFactory::image("Icon", root);
    name->icon = image->gameObject().addComponent<ResourceImageUI>();
    name->icon->image = image;
    std::vector<std::string> sprites;
    // Stands in for the sprite loader and notes the names asked for; the test only needs to know
    // that some icon was requested.
    UiHooks::current().setSprite = [&](const std::string& s, engine::Image*, auto, bool) {
        sprites.push_back(s);
    };
    name->setMonetization({.price = 50, .type = MonetizationType::Emeralds});
    EXPECT_EQ(name->textValue->text(), "<color=#03F8ADFF>50</color>");
    // A fraction is kept as it is, neither rounded nor padded to two digits.
    EXPECT_EQ(MonetizationPriceUI::priceText(4.5), "4.5");

    auto* market = root->addComponent<MarketBuyButton>();
    market->price = engine::UiFactory::text("Price", root, "");
    market->setMonetization({.price = 1500.25, .type = MonetizationType::Gold});
    EXPECT_EQ(market->price->text(), "1,500.25");
    ASSERT_TRUE(market->monetization);
    EXPECT_EQ(market->monetization->type, MonetizationType::Gold);
    EXPECT_FALSE(sprites.empty());
}

}  // namespace
}  // namespace qm
