/*
 * Checks the battle settings panel against a battle screen and a preloader built anew for each
 * test. The toggle tests store preferences, open the panel, flip toggles and read the outcome in
 * up to three places: the stored preferences, the count of posted change events and the
 * preloader's template list. The remaining tests cover the screen opening the panel, the input's
 * pause and the surrender callback. Preferences, the current user id, the menu hooks and the
 * notification manager outlive a single test, so tests set the values they rely on and TearDown
 * takes back the observer, the hook and the user id.
 */
#include "battle/view/session/battle_settings_controller.h"

#include <gtest/gtest.h>

#include <string>

#include "battle/flow/rules_fixture.h"
#include "battle/view/battle_screen.h"
#include "battle/view/battle_screen_template.h"
#include "battle/view/battle_view_references.h"
#include "battle/view/input/battle_input_manager.h"
#include "battle/view/session/battle_session.h"
#include "core/services/notification_manager.h"
#include "core/services/user_preferences.h"
#include "core/user/user.h"
#include "engine/ui/toggle.h"
#include "shell/define_views.h"
#include "shell/menus/menu_hooks.h"
#include "shell/preload_templates.h"
#include "shell/view_test_fixture.h"

namespace qm {
namespace {

using V = ViewType;

class BattleSettingsTest : public testing::ViewTest {
  protected:
    void SetUp() override {
        ViewTest::SetUp();
        useRegistryTemplates();
        BattleSettingsController::registerTemplate();
        board = fixture::makeBoard(Json::object());
        // Side a becomes the local user before the screen is created on the battle.
        User::currentUserId = board.a->userId();
        registerBattleScreenTemplate();
        engine::GameObject* root = world.engine.instantiate(BattleScreen::TEMPLATE, world.canvas);
        screen = root->getComponent<BattleScreen>();
        // The battle comes from the board, which is a fixture member, so the screen is told not to
        // own it before it is handed over.
        screen->ownsBattle = false;
        screen->create(board.battle);
        preloader = world.engine.createObject("Preloader")->addComponent<PreloadTemplates>();
        NotificationManager::Instance()->addObserver(BattleScreen::VFX_SETTINGS_CHANGED, onChanged);
    }
    void TearDown() override {
        // The callback captures this fixture; left registered, a later post would call into a
        // destroyed object.
        NotificationManager::Instance()->removeObserver(BattleScreen::VFX_SETTINGS_CHANGED,
                                                        onChanged);
        MenuHooks::current().isFirstTutorial = nullptr;
        User::currentUserId = -1;
        ViewTest::TearDown();
    }
    // Gives null when the panel did not open, so callers assert on the result before touching its
    // toggles.
    BattleSettingsController* openPanel() {
        engine::GameObject* panel = open(V::SETTINGS_BATTLE, false, 5);
        return panel ? panel->getComponent<BattleSettingsController>() : nullptr;
    }
    bool loadingIcon() { return manager().getPopup(V::LOADING_ICON) != nullptr; }

    fixture::Board board;
    BattleScreen* screen = nullptr;
    PreloadTemplates* preloader = nullptr;
    int changes = 0;
    // Kept as a member because adding and removing the observer must name the same callback
    // object.
    NotificationCallback onChanged{[this](const std::any&) { ++changes; }};
};

TEST_F(BattleSettingsTest, OpeningShowsTheStoredChoicesAndChangesNothing) {
    struct Case {
        const char* name;
        int vfx;
        int emotes;
    };
    // The mixed case tells the two pairs apart: with effects 0 and emotes 1, a panel that read one
    // preference for both pairs would fail.
    for (const Case& c : {Case{"both on", 1, 1}, Case{"both off", 0, 0}, Case{"mixed", 0, 1}}) {
        SCOPED_TRACE(c.name);
        UserPreferences::SetVFXEnabledPreference(c.vfx);
        UserPreferences::SetEmotesEnabledPreference(c.emotes);
        // Reset for each case, so the zero expected below speaks for this opening alone.
        changes = 0;
        BattleSettingsController* panel = openPanel();
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->battleVfxOnToggle->isOn(), c.vfx == 1);
        EXPECT_EQ(panel->battleVfxOffToggle->isOn(), c.vfx != 1);
        EXPECT_EQ(panel->emotesOnToggle->isOn(), c.emotes == 1);
        EXPECT_EQ(panel->emotesOffToggle->isOn(), c.emotes != 1);
        EXPECT_EQ(UserPreferences::GetVFXEnabledPreference(), c.vfx);
        EXPECT_EQ(UserPreferences::GetEmotesEnabledPreference(), c.emotes);
        EXPECT_EQ(changes, 0);
        EXPECT_TRUE(preloader->templatesToLoad().empty());
        manager().removeAllPopupsAndViews();
        frames(3);
    }
}

TEST_F(BattleSettingsTest, TheScreenOpensThePanelAndTheInputHoldsStillWhileItShows) {
    BattleInputManager* input = screen->refs->inputManager.get();
    ASSERT_NE(input, nullptr);
    struct Case {
        const char* name;
        bool dragging;
        bool opens;
    };
    const Case cases[] = {{.name = "a card dragged: nothing", .dragging = true, .opens = false},
                          {.name = "otherwise the panel", .dragging = false, .opens = true}};
    // Both cases make the same showSettings call and differ only in movingObject, so that flag
    // alone decides whether a panel appears.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        screen->movingObject = c.dragging;
        screen->showSettings();
        frames(5);
        engine::GameObject* panel = DefineViews::find(V::SETTINGS_BATTLE)->getView();
        EXPECT_EQ(panel != nullptr && panel->getComponent<BattleSettingsController>() != nullptr,
                  c.opens);
        EXPECT_EQ(input->showingSettings, c.opens);
        manager().removeAllPopupsAndViews();
        frames(3);
        EXPECT_FALSE(input->showingSettings) << "the panel's hiding lets the input go on";
    }
    screen->movingObject = false;
}

TEST_F(BattleSettingsTest, EffectsOnPreloadFirstAndAreStoredOnlyAfterwards) {
    UserPreferences::SetVFXEnabledPreference(0);
    BattleSettingsController* panel = openPanel();
    ASSERT_NE(panel, nullptr);
    panel->battleVfxOnToggle->setIsOn(true);
    // Two frames are enough for the icon to show but end before the wait does, so the stored value
    // must still be 0.
    frames(2);
    EXPECT_TRUE(loadingIcon());
    EXPECT_EQ(UserPreferences::GetVFXEnabledPreference(), 0);
    EXPECT_TRUE(preloader->templatesToLoad().empty()) << "0.5 s pass first";
    advance(0.5);
    EXPECT_FALSE(preloader->templatesToLoad().empty()) << "the battle's effects are listed";
    // The number of frames a preload takes is not fixed, so this runs until the event arrives. The
    // limit of 600 turns a preload that never ends into a failed check instead of a hang.
    for (int i = 0; i < 600 && changes == 0; ++i)
        frame();
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(UserPreferences::GetVFXEnabledPreference(), 1);
    frames(5);
    EXPECT_FALSE(loadingIcon());
}

TEST_F(BattleSettingsTest, EffectsOffAndEmotesAreStoredAtOnce) {
    UserPreferences::SetVFXEnabledPreference(1);
    UserPreferences::SetEmotesEnabledPreference(1);
    BattleSettingsController* panel = openPanel();
    ASSERT_NE(panel, nullptr);
    panel->battleVfxOffToggle->setIsOn(true);
    // No frame runs between the flip and this check, which is what proves that the value is stored
    // at once.
    EXPECT_EQ(UserPreferences::GetVFXEnabledPreference(), 0);
    EXPECT_EQ(changes, 1);
    panel->emotesOffToggle->setIsOn(true);
    EXPECT_EQ(UserPreferences::GetEmotesEnabledPreference(), 0);
    panel->emotesOnToggle->setIsOn(true);
    EXPECT_EQ(UserPreferences::GetEmotesEnabledPreference(), 1);
    EXPECT_EQ(changes, 1) << "emotes post nothing";
}

TEST_F(BattleSettingsTest, ChangesWhileClosingAreIgnored) {
    UserPreferences::SetVFXEnabledPreference(1);
    UserPreferences::SetEmotesEnabledPreference(1);
    BattleSettingsController* panel = openPanel();
    ASSERT_NE(panel, nullptr);
    panel->onClickClose();
    ASSERT_TRUE(panel->closing);
    // No frame has run since the close click, so the panel and its toggles still exist. Both
    // preferences start at 1, so a handler that still acted would show up as a 0.
    panel->battleVfxOffToggle->setIsOn(true);
    panel->emotesOffToggle->setIsOn(true);
    EXPECT_EQ(UserPreferences::GetVFXEnabledPreference(), 1);
    EXPECT_EQ(UserPreferences::GetEmotesEnabledPreference(), 1);
    EXPECT_EQ(changes, 0);
}

// The panel's surrender reaches the screen's question only through the session's wiring.
TEST_F(BattleSettingsTest, TheSessionSendsThePanelsSurrenderToTheScreen) {
    // The callback is static and starts empty; the test passes through installed, installed
    // without a screen, and uninstalled, in that order.
    EXPECT_FALSE(SettingsController::battleSurrender);
    BattleSession::install();
    ASSERT_TRUE(SettingsController::battleSurrender);
    EXPECT_TRUE(SettingsController::battleSurrender()) << "the screen is there";
    engine::Object::destroy(&screen->gameObject());
    // Lets the destruction take effect before the callback looks for the screen again.
    frames(2);
    EXPECT_FALSE(SettingsController::battleSurrender()) << "no screen, nothing asked";
    BattleSession::uninstall();
    EXPECT_FALSE(SettingsController::battleSurrender);
}

TEST_F(BattleSettingsTest, InTheTutorialTheEmoteTogglesAreOffAndInert) {
    // Must be in place before the panel opens, since the opened toggles are checked straight away.
    MenuHooks::current().isFirstTutorial = [] { return true; };
    UserPreferences::SetEmotesEnabledPreference(1);
    BattleSettingsController* panel = openPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->emotesOnToggle->isOn());
    EXPECT_FALSE(panel->emotesOffToggle->isOn());
    // The off toggle is the telling one: the stored value is 1, so a live handler would change it
    // to 0, while flipping the on toggle would prove nothing.
    panel->emotesOffToggle->setIsOn(true);
    EXPECT_EQ(UserPreferences::GetEmotesEnabledPreference(), 1);
}

}  // namespace
}  // namespace qm
