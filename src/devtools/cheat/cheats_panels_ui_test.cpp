// The cheat panels: every holder removes its panels in its first frame; the buttons and the
// name filter work as a developer who puts them back would expect.
#include <gtest/gtest.h>

#include "devtools/cheat/cheat_button.h"
#include "devtools/cheat/cheat_content_ui.h"
#include "devtools/cheat/cheats_panels_ui.h"
#include "devtools/console/console_services.h"
#include "engine/game_object.h"
#include "engine/log_capture.h"
#include "engine/test_support.h"
#include "engine/ui/text.h"

namespace qm {
namespace {

// Runs the cheat panels in a small engine world and checks what survives one frame, then tries the
// button list on its own. The tests build objects through the fixture, step the engine where a
// removal is expected, and look at the result through references that turn null once their object
// is gone. The captured log shows which console word was run, and the console hooks are put back
// after each test.
class CheatPanelsTest : public ::testing::Test {
  protected:
    void TearDown() override { ConsoleServices::restoreDefaults(); }
    // Without a parent the object is made by the test's own engine; with one it is created as a
    // child.
    engine::GameObject* object(const char* name, engine::GameObject* parent = nullptr) {
        return parent ? engine::GameObject::create(name, parent) : world.engine.createObject(name);
    }
    engine::testing::TestWorld world;
    engine::LogCapture log;
};

TEST_F(CheatPanelsTest, EveryHolderRemovesItsPanelsInItsFirstFrame) {
    engine::GameObject* pane = object("CheatsPane");
    auto* panels = pane->addComponent<CheatsPanelsUI>();
    engine::GameObject* init = object("InitCheats");
    init->addComponent<InitCheatsButtons>()->_cheatsPane = panels;

    engine::GameObject* container = object("CheatsContainer");
    engine::GameObject* button = object("CheatsButton");
    engine::GameObject* battle = object("BattleCheats");
    auto* cheats = battle->addComponent<BattleViewCheats>();
    cheats->cheatsContainer = container;
    cheats->cheatsButton = button;

    engine::GameObject* ui = object("BattleCheatsUI");
    auto* panel = ui->addComponent<BattleViewCheatsUI>();
    // The panel is alive here but has no toggle, which must read as the player's side.
    EXPECT_TRUE(BattleViewCheatsUI::isPlayerSelected());
    // Called by hand, because this panel removes itself in init and not in start as the other
    // holders do.
    panel->init(false);

    // Held as Refs, since raw pointers would dangle after the step and could not be compared with
    // null.
    const std::pair<const char*, engine::Ref<engine::GameObject>> held[] = {
        {"the tabbed panel", pane}, {"the container", container}, {"the show button", button},
        {"the battle holder itself", battle}, {"the battle panel", ui}};
    // One step runs the holders' start and also carries out the removals they ask for.
    world.engine.step(0.02);
    for (const auto& [what, ref] : held)
        EXPECT_EQ(ref.get(), nullptr) << what << " is gone after the first frame";
    EXPECT_TRUE(BattleViewCheatsUI::isPlayerSelected()) << "no panel: the player's side";
    EXPECT_FALSE(init->isDestroyed()) << "the panels' holder stays";
}

TEST_F(CheatPanelsTest, TheBattleViewsPanelIsAddedAndGoneAfterItsFirstFrame) {
    engine::GameObject* screen = object("BattleScreen");
    // The Ref is taken after init has already asked for removal, so the next check proves that the
    // object outlasts the call.
    engine::Ref<BattleViewCheatsUI> panel = BattleViewCheatsUI::addTo(*screen, false);
    ASSERT_TRUE(panel);
    EXPECT_EQ(&panel->gameObject().transform().parent()->gameObject(), screen);
    world.engine.step(0.02);
    EXPECT_EQ(panel.get(), nullptr);
    EXPECT_FALSE(screen->isDestroyed()) << "only the panel goes";
    EXPECT_TRUE(BattleViewCheatsUI::isPlayerSelected());
}

TEST_F(CheatPanelsTest, ButtonsRunTheirCommandsAndTheFilterIgnoresCase) {
    engine::GameObject* panelObject = object("Panel");
    auto* panel = panelObject->addComponent<CheatContentUI>();
    engine::GameObject* content = object("Content", panelObject);
    engine::GameObject* templ = object("ButtonTemplate", panelObject);
    // The label sits under the template, so each copy brings a Text of its own.
    engine::GameObject* label = object("Text", templ);
    label->addComponent<engine::Text>();
    templ->addComponent<CheatButton>()->_text = label->getComponent<engine::Text>();
    panel->_content = content;
    panel->_buttonCheatTemplate = templ;

    std::vector<std::string> ran;
    // The name is captured by value because it changes with each round; the list is captured by
    // reference so that the test can read it.
    for (const char* name : {"Add Mana", "Add Blood", "Win Battle"})
        panel->addButton(std::make_shared<CheatButtonCommand>(
            name, [&ran, name] { ran.push_back(name); }));
    ASSERT_EQ(panel->_buttons.size(), 3u);
    EXPECT_FALSE(templ->activeSelf()) << "the template is put away";
    // If the copies shared one Text, this would read "Win Battle", the label set last.
    EXPECT_EQ(panel->_buttons[1]->getText(), "Add Blood");
    // "ADD" is found in "Add Mana" and "Add Blood" but not in "Win Battle", so two stay and the
    // third is switched off.
    EXPECT_EQ(panel->filterButtonsByName("ADD"), 2);
    EXPECT_FALSE(panel->_buttons[2]->gameObject().activeSelf());
    // An empty text is part of every label, so the hidden button comes back.
    EXPECT_EQ(panel->filterButtonsByName(""), 3);
    panel->_buttons[2]->onClick();
    EXPECT_EQ(ran, (std::vector<std::string>{"Win Battle"}));

    // A finished command asks for the console window to be closed; an empty hook stands in for it
    // until TearDown restores the default.
    ConsoleServices::current().closeWindow = [] {};
    CheatCommandLineMap line("Stats", "Spellinfo");
    line.doCommand();
    EXPECT_TRUE(log.contains("execute command: spellinfo"));
    // A command may be made without an action, and without a colour it takes the default one.
    EXPECT_EQ(CheatButtonCommand("x", nullptr)._color, CheatButtonCommand::kDefaultColor);
}

}  // namespace
}  // namespace qm
