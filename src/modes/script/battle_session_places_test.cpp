/*
 * Checks the popup and settings place names against a built battle screen, in one test that goes
 * from nothing open, through the victory and defeat popups, to the settings panel. Each popup is
 * destroyed before the next one opens, because the lookup asks the engine for a popup by type
 * alone. Paths are compared as text and also followed back to the object.
 */
#include "modes/script/battle_session_places.h"

#include <gtest/gtest.h>

#include "battle/view/battle_screen.h"
#include "battle/view/battle_view_references.h"
#include "battle/view/session/battle_settings_controller.h"
#include "battle/view/session/defeat_popup.h"
#include "battle/view/testing/battle_screen_fixture.h"
#include "engine/ui/button.h"
#include "engine/ui/toggle.h"
#include "modes/script/battle_places.h"

namespace qm {
namespace {

using testing::BattleScreenTest;

// Finds a button by its object name without the code under test, so the expected path is worked
// out separately; null when no button has the name.
const engine::GameObject* childNamed(const engine::GameObject& root, const std::string& name) {
    for (const engine::Button* button : root.getComponentsInChildren<engine::Button>())
        if (button->gameObject().name() == name)
            return &button->gameObject();
    return nullptr;
}

TEST_F(BattleScreenTest, TheResultAndSettingsPlacesNameTheOpenPopupsParts) {
    build(Json::object());
    frames(1);
    for (const char* place : {"button continue", "settings vfxOn", "settings surrender"}) {
        SCOPED_TRACE(place);
        EXPECT_EQ(battleSessionPlacePath(place), std::optional<std::string>(""))
            << "nothing open: the place names nothing";
    }
    engine::GameObject* canvas = screen->gameObject().parent();
    ASSERT_NE(canvas, nullptr);
    for (const bool victory : {true, false}) {
        SCOPED_TRACE(victory ? "victory" : "defeat");
        engine::GameObject* popup = openResultPopupOver(*canvas, victory);
        ASSERT_NE(popup, nullptr);
        frames(1);
        const struct {
            const char* place;
            const char* button;
        } buttons[] = {{"button continue", "Continue"},
                       {"button market", "Market"},
                       {"button upgrade", "Upgrade"}};
        for (const auto& c : buttons) {
            SCOPED_TRACE(c.place);
            const engine::GameObject* button = childNamed(*popup, c.button);
            ASSERT_NE(button, nullptr);
            // Goes through battlePlacePath, the lookup the script runner uses, so the test also
            // covers that these names are reached from there.
            const std::string path = battlePlacePath(c.place);
            EXPECT_EQ(path, treePathOf(*button));
            // Equal text alone would not show that the path is unique; it must lead back to this
            // very object.
            EXPECT_EQ(world.engine.findObject(path), button);
        }
        // Were the victory popup still there in the second round, its buttons could be found
        // instead of the defeat popup's.
        world.engine.destroy(popup);
        frames(1);
    }

    BattleSettingsController::registerTemplate();
    engine::GameObject* panel = world.engine.instantiate(BattleSettingsController::TEMPLATE, canvas);
    ASSERT_NE(panel, nullptr);
    frames(1);
    auto* settings = panel->getComponentInChildren<BattleSettingsController>(true);
    ASSERT_NE(settings, nullptr);
    const struct {
        const char* place;
        const engine::Component* part;
    } parts[] = {
        {"settings vfxOn", settings->battleVfxOnToggle.get()},
        {"settings vfxOff", settings->battleVfxOffToggle.get()},
        {"settings emotesOn", settings->emotesOnToggle.get()},
        {"settings emotesOff", settings->emotesOffToggle.get()},
        {"settings surrender", settings->surrenderButton.get()},
    };
    for (const auto& c : parts) {
        SCOPED_TRACE(c.place);
        // The part is dereferenced below, so a null one has to stop the test here.
        ASSERT_NE(c.part, nullptr);
        const std::string path = battlePlacePath(c.place);
        EXPECT_EQ(path, treePathOf(c.part->gameObject()));
        EXPECT_EQ(world.engine.findObject(path), &c.part->gameObject());
    }
    // Any second word after "settings" is taken as a settings place, so an unknown one gives an
    // empty path, while an unknown button name gives nullopt.
    EXPECT_EQ(battleSessionPlacePath("settings volume"), std::optional<std::string>(""));
    // The screen's own places stay theirs.
    EXPECT_EQ(battleSessionPlacePath("button attack"), std::nullopt);
    EXPECT_EQ(battlePlacePath("button attack"), treePathOf(refs().attackButton->gameObject()));
    EXPECT_EQ(battleSessionPlacePath("settings"), std::nullopt);
    world.engine.destroy(panel);
    frames(1);
}

}  // namespace
}  // namespace qm
