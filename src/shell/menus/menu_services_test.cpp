/*
 * Drives the hooks that MenuServices installs the way code outside the menus would, through
 * SessionHooks, UserServices, ShellViewHooks and UiHooks, and checks the effect on the engine
 * objects and the menus' own state. The fixture puts the hooks in place before a test and the
 * defaults back after it, because the hooks are shared state that would otherwise leak into the
 * next test.
 */
#include "shell/menus/menu_services.h"

#include "core/content/user_progress.h"
#include "core/services/user_prefs.h"
#include "core/user/user_services.h"
#include "engine/game_object.h"
#include "net/session_hooks.h"
#include "shell/menus/header_controller.h"
#include "shell/menus/main_menu_controller.h"
#include "shell/menus/menus_test_fixture.h"
#include "shell/menus/pending_actions_manager.h"
#include "shell/menus/push_notification_manager.h"
#include "ui/ui_hooks.h"

namespace qm::testing {
namespace {

class MenuServicesTest : public MenusTest {
  protected:
    void SetUp() override {
        MenusTest::SetUp();
        PendingActionsManager::init();
        MenuServices::install();
    }
    void TearDown() override {
        // The hooks go back first and the base fixture last, the reverse of SetUp, so that no hook
        // installed here is left when the base takes its part down.
        MenuServices::uninstall();
        SessionHooks::restoreDefaults();
        UserServices::restoreDefaults();
        MenusTest::TearDown();
    }
};

TEST_F(MenuServicesTest, TheSessionObjectGetsTheManagersAndTheLoginStatusItsPendingActions) {
    auto* session = world.engine.createObject("GameSession");
    SessionHooks::current().attachSessionComponents(*session);
    EXPECT_NE(session->getComponent<PendingActionsManager>(), nullptr);
    EXPECT_NE(session->getComponent<GameNotificationsManagerSingleton>(), nullptr);
    EXPECT_EQ(
        UserPrefs::GetInt(PushNotificationManager::PF_KEY_MOBILE_NOTIFICATION_INITIAL_ANDROID), 1)
        << "the start-up asks for permission, which writes the defaults";

    auto progression = std::make_shared<UserTutorialProgression>();
    // A single "market" hint is enough to make the Collection action pending.
    progression->hints = std::vector<std::string>{"market"};
    UserServices::account().addNotifications(progression);
    EXPECT_TRUE(PendingActionsManager::hasPendingAction(PendingAction::Collection));
    EXPECT_EQ(PendingActionsManager::getActionDataInternal(PendingAction::Collection).state,
              PendingActionsManager::ActionData::State::Idle)
        << "in memory only";
    UserServices::account().addNotifications(nullptr);  // no record: nothing, no crash
}

TEST_F(MenuServicesTest, TheViewHooksReachTheHeaderAndTheMainMenu) {
    auto& views = ShellViewHooks::current();
    EXPECT_FALSE(views.headerExists());
    engine::GameObject* header = MenuServices::addHeader(*menus);
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(MenuServices::addHeader(*menus), header) << "once";
    frame();
    EXPECT_TRUE(views.headerExists());
    // Siblings are drawn in index order, so the lower index keeps the header beneath the popups
    // under "Modal Views".
    EXPECT_LT(header->transform().siblingIndex(),
              menus->find("Modal Views")->transform().siblingIndex());

    // Starts from a mode other than Normal, so that the check below can only pass if the hook
    // changed it.
    MainMenuController::setModeToStart(MainMenuController::Mode::Campaign);
    views.setMainMenuModeNormal();
    EXPECT_EQ(MainMenuController::_currentMode, MainMenuController::Mode::Normal);
}

TEST_F(MenuServicesTest, APanelSwitchHidesEveryPanelOfTheMenuHeader) {
    auto* root = world.engine.createObject("Panels", world.canvas);
    auto* panels = root->addComponent<MenuHeader>();
    // Two panels, so that hiding only the first one would fail.
    for (const char* name : {"A", "B"})
        panels->_panels.emplace_back(world.engine.createObject(name, root));
    UiHooks::current().hideAllHeaderPanels();
    for (const auto& panel : panels->_panels)
        EXPECT_FALSE(panel->activeSelf());
}

}  // namespace
}  // namespace qm::testing
