/*
 * Runs the reward popups through the real view manager and checks what they show and what closing
 * them leaves behind. SetUp supplies a two-item catalogue, a small English text file and a
 * notification bus of the fixture's own, so rewards parsed from JSON resolve to known names and
 * nextSteps counts the battle-result notifications. Each test opens a popup, lets frames pass and
 * then reads the controller's parts directly, so the tests depend on the object names and starting
 * states set by the popup templates.
 */
#include "progression/view/reward_item_controller.h"

#include <filesystem>
#include <fstream>

#include "core/content/card.h"
#include "core/content/card_pack_definition.h"
#include "core/content/record_json.h"
#include "core/services/notification_manager.h"
#include "core/text/text_manager.h"
#include "core/text/text_resources.h"
#include "core/user/reward.h"
#include "core/user/user_services.h"
#include "core/content/cosmetic.h"
#include "engine/ui/text.h"
#include "market/screen/cosmetic/cosmetic_templates.h"
#include "market/screen/cosmetic/cosmetic_zoom_controller.h"
#include "platform/test_data_folder.h"
#include "progression/rewards_manager.h"
#include "progression/view/reward_item_ui.h"
#include "progression/view/reward_view_hooks.h"
#include "progression/view/reward_views.h"
#include "progression/view/rewards_fly_anim_controller.h"
#include "progression/view/rewards_loader_ui.h"
#include "shell/view_test_fixture.h"

namespace qm {
namespace {

// REWARD_ITEM through the real view manager, opened the way the progression models open it.
class RewardItemDialogTest : public testing::ViewTest {
  protected:
    void SetUp() override {
        ViewTest::SetUp();
        useRegistryTemplates();
        installRewardViews();
        auto catalogue = std::make_shared<SimpleItemCatalogue>();
        auto gold = std::make_shared<Item>();
        gold->idString = "res_gold";
        gold->name = "Gold";
        gold->itemType = ItemType::Resource;
        catalogue->add(gold);
        auto card = std::make_shared<Card>();
        card->idString = "c_wolf";
        card->name = "wolf";
        card->nameKey = "c_wolf_name";
        card->itemType = ItemType::Card;
        catalogue->add(card);
        UserServices::setItems(catalogue);
        const auto& folder = texts.path;
        std::filesystem::create_directories(folder / "Languages");
        // The stream is a temporary, so the file is closed at the end of this statement, before
        // loadTranslation reads the folder.
        std::ofstream(folder / "Languages" / "English.json")
            << R"([{"key": "general_reward_popup_title", "text": "New reward"},
                  {"key": "earned_reward", "text": "earned!"},
                  {"key": "c_wolf_name", "text": "wolf"}])";
        TextResources::setFolder(folder);
        TextManager::reset();
        TextManager::loadTranslation(LoadFrom::Local);
        // The source hands out the address of a fixture member, so TearDown has to replace it
        // before the fixture is destroyed.
        NotificationManager::setInstanceSource([this] { return &bus; });
        bus.addObserver(
            NotificationManager::NEXT_BATTLE_RESULT_STEP, [this](const std::any&) { ++nextSteps; });
    }
    // The view world goes down first, while the bus, hooks and catalogue are still installed, so
    // whatever it posts or looks up on the way out still finds them.
    void TearDown() override {
        ViewTest::TearDown();
        NotificationManager::setInstanceSource({});
        uninstallRewardViews();
        UserServices::restoreDefaults();
        TextManager::reset();
    }
    // Null when the popup is not open, so the tests use it both to reach the controller and to
    // prove that it closed.
    RewardItemController* dialog() {
        engine::GameObject* popup = manager().getPopup(ViewType::REWARD_ITEM);
        return popup ? popup->getComponent<RewardItemController>() : nullptr;
    }
    static std::vector<std::string> itemTexts(RewardItemController& d) {
        std::vector<std::string> out;
        for (RewardItemUI* view : d._rewardItem->getRewards())
            out.push_back(view->_text->text());
        return out;
    }
    // Its own folder: ctest runs this fixture's tests side by side.
    platform::TempFolder texts{"qm-reward-dialog"};
    NotificationManager bus;
    int nextSteps = 0;
};

TEST_F(RewardItemDialogTest, ARewardsCosmeticOpensTheMarketsZoomOfItsKindFilledWithIt) {
    registerCosmeticTemplates();
    // The purchase flag differs between the two cases, so a hook that ignored it would fail one of
    // them. The pairs match what RewardCosmeticUI::onClickZoom passes.
    struct Case {
        const char* view;
        ViewType type;
        ItemType itemType;
        bool disablePurchase;
    } cases[] = {
        {"CARD_BACK_ZOOM", ViewType::CARD_BACK_ZOOM, ItemType::CardBack, false},
        {"SKIN_ZOOM", ViewType::SKIN_ZOOM, ItemType::Skin, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.view);
        auto cosmetic = std::make_shared<Cosmetic>();
        cosmetic->idString = std::string("reward_") + c.view;
        cosmetic->itemType = c.itemType;
        RewardViewHooks::current().showCosmeticZoom(c.view, cosmetic, c.disablePurchase);
        frames(3);
        engine::GameObject* popup = manager().getPopup(c.type);
        ASSERT_NE(popup, nullptr);
        auto* zoom = popup->getComponent<CosmeticZoomController>();
        ASSERT_NE(zoom, nullptr);
        // Compares the pointers: the zoom must hold this very cosmetic, not an equal one.
        EXPECT_EQ(zoom->_cosmetic, cosmetic);
        EXPECT_EQ(zoom->_forceDisablePurchase, c.disablePurchase);
    }
}

TEST_F(RewardItemDialogTest, OpensFromTheModelsShowsTheRewardAndClosesOnAClick) {
    RewardsManager::showRewardedItem(
        std::make_shared<Reward>(fromJsonText<Reward>(R"({"resources": {"Gold": 1500}})")),
        "general_reward_popup_title", "A gift");
    frames(3);
    RewardItemController* d = dialog();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->_title->text(), "New reward");
    EXPECT_EQ(d->_textDescription->text(), "A gift");
    // 1500 passes through GeneralUtility::formatCost, which adds the thousands separator.
    EXPECT_EQ(itemTexts(*d), std::vector<std::string>{"1,500"});
    EXPECT_FALSE(d->_itemImage->activeSelf());
    // The path names the full-screen image behind the panel. The controller pointer must not be
    // used after this click, because the popup goes away.
    ASSERT_TRUE(world.driver.click(d->gameObject().path() + "/ClickToClose"));
    frames(30);
    EXPECT_EQ(dialog(), nullptr);
    EXPECT_EQ(nextSteps, 1);
}

TEST_F(RewardItemDialogTest, TheTitleNamesTheFirstCardAndClosingRunsNoCompletion) {
    manager().goToDialog(ViewType::REWARD_ITEM);
    frames(3);
    RewardItemController* d = dialog();
    ASSERT_NE(d, nullptr);
    int completions = 0;
    // The title joins the card's translated name, "wolf", with its first letter raised, and the
    // text of "earned_reward".
    d->init(std::make_shared<Reward>(
                fromJsonText<Reward>(R"({"cardRewards": [{"card": {"id": "c_wolf"}}]})")),
            [&] { ++completions; }, nullptr);
    EXPECT_EQ(d->_title->text(), "Wolf earned!");
    manager().destroyAllPopups();
    frames(2);
    // Destroying the popup from outside skips the completion callback, yet the next battle-result
    // step is still announced once.
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(nextSteps, 1);
}

TEST_F(RewardItemDialogTest, TheFlyDialogOpenedByTheViewManagerLeavesItWhenItCloses) {
    RewardsFlyAnimController* fly = nullptr;
    manager().goToDialog<RewardsFlyAnimController>(
        ViewType::REWARDS_FLY_ANIM, [&](RewardsFlyAnimController* c) { fly = c; });
    frames(3);
    ASSERT_NE(fly, nullptr);
    int dismissed = 0;
    // The callback counts into a local, so the dialog has to be finished before the test returns;
    // the checks below confirm that.
    fly->setReward(std::make_shared<Reward>(fromJsonText<Reward>(R"({"resources": {"Gold": 5}})")),
                   {0.f, 0.f, 0.f}, [&] { ++dismissed; });
    advance(0.5);
    fly->onClickDismiss();
    advance(2.1);
    EXPECT_EQ(dismissed, 1);
    EXPECT_EQ(manager().getPopup(ViewType::REWARDS_FLY_ANIM), nullptr);
    // Looking up the type is not enough here: the manager must also have no popup left in its own
    // list.
    EXPECT_FALSE(manager().hasPopups());
}

}  // namespace
}  // namespace qm
