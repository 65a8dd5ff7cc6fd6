#include "progression/view/reward_views.h"

#include "core/services/data_store.h"
#include "core/user/user_login_status.h"
#include "core/user/user_resources.h"
#include "engine/game_object.h"
#include "engine/ui/image.h"
#include "market/market_hooks.h"
#include "progression/view/reward_view_hooks.h"
#include "shell/menus/header_controller.h"
#include "shell/menus/header_item_ui.h"
#include "shell/menus/menu_services.h"
#include "shell/view_test_fixture.h"

namespace qm::testing {
namespace {

// Reward flights reach the menus' header items once both are installed.
class RewardHeaderTest : public ViewTest {
  protected:
    void SetUp() override {
        ViewTest::SetUp();
        auto status = std::make_shared<UserLoginStatus>();
        status->userResources = std::make_shared<UserResources>();
        status->userResources->resources = {{"Gold", 100}};
        DataStore::session().UpdateOrAddData(status);
        RewardViewHooks::restoreDefaults();
        MenuServices::install();
        MenuServices::addHeader(*menus);
        installRewardViews();
        frame();
    }
    void TearDown() override {
        uninstallRewardViews();
        MenuServices::uninstall();
        RewardViewHooks::restoreDefaults();
        ViewTest::TearDown();
    }
};

TEST_F(RewardHeaderTest, AFlightLandsOnTheHeadersCounter) {
    RewardFlightTarget* target = RewardViewHooks::current().getHeaderItem("Gold");
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(RewardViewHooks::current().getHeaderItem("Gold"), target) << "one target per item";
    EXPECT_EQ(RewardViewHooks::current().getHeaderItem("Potion"), nullptr);
    HeaderItemUI* gold = HeadersInstanceUI::getHeader()->getHeaderItem("Gold");
    EXPECT_EQ(target->getFlyToLocation(), gold->getFlyToLocation());
    ASSERT_NE(target->flightParent(), nullptr);
    auto* icon = world.engine.createObject("Icon", target->flightParent());
    target->startIconFlightTo(icon);
    EXPECT_EQ(gold->currentState, HeaderItemUI::state::Flying);
    target->finishIconFlightTo(25, false, icon);
    EXPECT_TRUE(icon->isDestroyed());
    EXPECT_EQ(gold->monetizationController->shownAmount(), 125);
}

// A pack's reveal credits each broken card's essence before its flight, without telling the
// header: each landing counts up from what the counter shows, and the icons fly under the item,
// which the flight lifts onto the top layer over the reveal.
TEST_F(RewardHeaderTest, ABrokenCardsAmountFliesOnTheItemsLayerAndCountsUpFromTheShownAmount) {
    HeaderItemUI* gold = HeadersInstanceUI::getHeader()->getHeaderItem("Gold");
    ASSERT_NE(gold, nullptr);
    auto* card = world.engine.createUIObject("Card", menus);
    card->addComponent<engine::Image>();
    auto resources = DataStore::session().GetData<UserLoginStatus>()->userResources;
    struct Case {
        const char* name;
        int shownAfter;  // the counter once this flight has landed and counted
    } cases[] = {
        {.name = "the first card: 100 shown, 5 more", .shownAfter = 105},
        {.name = "a second card after the first landed", .shownAfter = 110},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        resources->addResource("Gold", 5);
        MarketHooks::current().flyRewardToHeader(5, "Gold", card);
        frame();
        frame();
        ASSERT_EQ(gold->iconFly.size(), 1u);
        EXPECT_EQ(gold->iconFly.front()->parent(), &gold->gameObject());
        advance(0.6);  // the flight and the count-up
        EXPECT_TRUE(gold->iconFly.empty());
        EXPECT_EQ(gold->monetizationController->shownAmount(), c.shownAfter);
    }
}

}  // namespace
}  // namespace qm::testing
