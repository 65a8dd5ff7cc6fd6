// The text editing panel: the selected label follows the input, nothing changes without one, the
// blocker and the time switch toggle.
#include "devtools/tools/edit_text_panel_ui.h"

#include <gtest/gtest.h>

#include "engine/game_object.h"
#include "engine/time.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_test_world.h"
#include "ui/localization/localization_ui.h"

namespace qm {
namespace {

// Builds a fully wired panel and, outside its tree, a localised label, so that switching the panel
// off leaves the label active.
class EditTextPanelTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::GameObject* root = world.engine.createObject("EditTextPanel");
        panel = root->addComponent<EditTextPanelUI>();
        field = engine::GameObject::create("Input", root)->addComponent<engine::InputField>();
        panel->input = field;
        panel->_selectedIdText = engine::GameObject::create("Id", root)->addComponent<engine::Text>();
        panel->_blockInput = engine::GameObject::create("Blocker", root);
        // The blocker starts hidden, so the first click has to show it.
        panel->_blockInput->setActive(false);
        panel->_textBlockInput =
            engine::GameObject::create("BlockLabel", root)->addComponent<engine::Text>();
        labelObject = world.engine.createObject("Title");
        shown = labelObject->addComponent<engine::Text>();
        label = labelObject->addComponent<LocalizationUI>();
        label->_id = "title_key";
        // The first frame runs the panel's start, which connects the listener; `input` has to be
        // assigned before it.
        world.engine.step(1.0 / 60);
        // Set after that frame, so nothing the components do in it can replace the text the tests
        // expect.
        shown->setText("Old title");
    }
    // The time scale is global to the process; without this reset a test that stops time would
    // pass that on to the next one.
    void TearDown() override { engine::Time::setTimeScale(1.0); }

    engine::testing::UiWorld world;
    EditTextPanelUI* panel = nullptr;
    engine::InputField* field = nullptr;
    engine::GameObject* labelObject = nullptr;
    engine::Text* shown = nullptr;
    LocalizationUI* label = nullptr;
};

TEST_F(EditTextPanelTest, TheSelectedLabelFollowsTheInput) {
    // setText on the field raises its change event, so it stands in for typing.
    field->setText("typed before any label");
    EXPECT_EQ(shown->text(), "Old title") << "no label selected: nothing changes";

    panel->setText(*shown);
    EXPECT_EQ(field->text(), "Old title");
    EXPECT_EQ(panel->_selectedIdText->text(), "title_key");
    field->setText("New title");
    EXPECT_EQ(shown->text(), "New title");

    // Activating the panel again forgets the selection.
    panel->gameObject().setActive(false);
    // Activation runs onEnable, which drops the selection and empties the field. The listener
    // stays connected, so the next change still reaches the panel but finds no label to write to.
    panel->gameObject().setActive(true);
    EXPECT_EQ(panel->_selectedText.get(), nullptr);
    EXPECT_EQ(field->text(), "");
    field->setText("Later");
    EXPECT_EQ(shown->text(), "New title");
}

TEST_F(EditTextPanelTest, AnUnlocalisedTextIsNotSelected) {
    // Has a text component but no LocalizationUI, so the overload taking a text finds nothing to
    // select.
    auto* plain = world.engine.createObject("Plain")->addComponent<engine::Text>();
    panel->setText(*plain);
    EXPECT_EQ(panel->_selectedText.get(), nullptr);
}

TEST_F(EditTextPanelTest, TheSwitchesToggleTheBlockerAndTheTime) {
    panel->clickBlockInput();
    EXPECT_TRUE(panel->_blockInput->activeSelf());
    EXPECT_EQ(panel->_textBlockInput->text(), "Unblock input");
    panel->clickBlockInput();
    EXPECT_FALSE(panel->_blockInput->activeSelf());
    EXPECT_EQ(panel->_textBlockInput->text(), "Block input");

    // A scale other than 0 and 1 shows that resuming always gives 1 and does not bring back 0.1.
    engine::Time::setTimeScale(0.1);
    panel->clickStopTime();
    EXPECT_EQ(engine::Time::timeScale(), 0.0);
    panel->clickStopTime();
    EXPECT_EQ(engine::Time::timeScale(), 1.0);

    // The panel polls the keys in its update, so the shortcut takes effect in the next step. The
    // scale is 1 at this point, and a result of 0 means it toggled once.
    world.engine.keyboard().press(engine::KeyCode::LeftControl);
    world.engine.keyboard().press(engine::KeyCode::LeftShift);
    world.engine.keyboard().press(engine::KeyCode::Q);
    world.engine.step(1.0 / 60);
    EXPECT_EQ(engine::Time::timeScale(), 0.0) << "Left Control + Left Shift + Q";
}

}  // namespace
}  // namespace qm
