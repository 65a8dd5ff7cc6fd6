/*
 * Drives the tab strip, the small button components and the custom toggle group through a test
 * world, partly by direct calls and partly by simulated pointer and key input. Tab tests read a
 * journal that the panels write, and need a frame() between a selection and its effect on the
 * panel. Button tests read click counters or the events kept by recorder(), which show what
 * reached the hooks. Toggle tests check their results straight after each call, with no frame
 * between.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/log_capture.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/toggle.h"
#include "ui/anim_fade_ui.h"
#include "ui/back_button.h"
#include "ui/button_key_action.h"
#include "ui/button_transitions.h"
#include "ui/button_video_skip.h"
#include "ui/click_buttons.h"
#include "ui/tabs_ui.h"
#include "ui/testing/widget_fixture.h"
#include "ui/toggle_group_custom.h"

namespace qm {
namespace {

using testing::WidgetTest;

// Writes its callbacks under the object's name into a journal shared by the test's panels, so one
// list shows the order across panels. The journal must be set before the first callback, which
// uses the pointer unchecked.
class JournalPanel : public TabPanelUI {
  public:
    std::vector<std::string>* journal = nullptr;
    void onInit() override { journal->push_back(gameObject().name() + ".init"); }
    void onActivate() override { journal->push_back(gameObject().name() + ".activate"); }
};

class TabsTest : public WidgetTest {
  protected:
    void SetUp() override {
        WidgetTest::SetUp();
        strip = object("Tabs")->addComponent<TabsUI>();
    }
    // The button exists before TabButton is added, because TabButton::init() looks for it on the
    // same object to subscribe to clicks. The strip, panel and image are read only when the
    // selection changes, so they can be wired afterwards.
    TabButton* tab(const std::string& name, JournalPanel* panel) {
        engine::Button* button = engine::UiFactory::button(name, world.canvas, name);
        auto* t = button->gameObject().addComponent<TabButton>();
        t->_tabs = strip;
        t->_panel = panel;
        t->_selectedImage = engine::UiFactory::image(name + "Selected", &button->gameObject());
        return t;
    }
    JournalPanel* panel(const std::string& name) {
        auto* p = object(name)->addComponent<JournalPanel>();
        p->journal = &journal;
        // Starts hidden, so that an active panel later on proves the strip has shown it.
        p->gameObject().setActive(false);
        return p;
    }
    static engine::Canvas* canvasOf(TabButton* t) {
        return t->gameObject().getComponent<engine::Canvas>();
    }
    TabsUI* strip = nullptr;
    std::vector<std::string> journal;
};

TEST_F(TabsTest, ASelectedTabDrawsOverItsNeighboursAtTheEndOfTheFrame) {
    JournalPanel* p = panel("Shop");
    TabButton* t = tab("ShopTab", p);
    t->onClickButton();
    EXPECT_TRUE(t->isSelected());
    EXPECT_TRUE(t->_selectedImage->gameObject().activeSelf());  // the image at once
    // The canvas is added by setSelectedLayer(), which runs in the step waiting for the end of the
    // frame, so there is none yet.
    EXPECT_EQ(canvasOf(t), nullptr);
    EXPECT_TRUE(journal.empty());
    frame();
    ASSERT_NE(canvasOf(t), nullptr);
    EXPECT_TRUE(canvasOf(t)->overrideSorting);
    EXPECT_EQ(canvasOf(t)->sortingOrder, 120);
    EXPECT_EQ(canvasOf(t)->sortingLayerName(), "Default") << "the layer of the screen's canvas";
    EXPECT_TRUE(p->gameObject().activeSelf());
    // The panel is activated before its first initialisation, so onActivate() cannot count on what
    // onInit() prepares.
    EXPECT_EQ(journal, (std::vector<std::string>{"Shop.activate", "Shop.init"}));
    t->onClickButton();  // the selected tab: nothing
    frame();
    EXPECT_TRUE(t->isSelected());
    EXPECT_EQ(journal.size(), 2u);
    t->unSelect();
    frame();
    EXPECT_FALSE(t->isSelected());
    // Unselecting only switches the override off; the canvas added by the selection stays on the
    // tab for the next time.
    EXPECT_FALSE(canvasOf(t)->overrideSorting);
}

TEST_F(TabsTest, ASelectedTabSortsOnTheLayerOfTheCanvasItSitsIn) {
    // The layer is set before the click, because the tab copies the name at the moment it is
    // selected and does not follow later changes.
    world.canvas->getComponent<engine::Canvas>()->setSortingLayerName("Views");
    TabButton* t = tab("ShopTab", panel("Shop"));
    t->onClickButton();
    frame();
    ASSERT_NE(canvasOf(t), nullptr);
    EXPECT_EQ(canvasOf(t)->sortingLayerName(), "Views");
    EXPECT_EQ(canvasOf(t)->sortingOrder, 120);
}

TEST_F(TabsTest, PanelsInitialiseOnceAndTheCurrentOneIsNotShownAgain) {
    JournalPanel* a = panel("A");
    JournalPanel* b = panel("B");
    strip->showPanel(a);
    strip->showPanel(a);
    strip->showPanel(b);
    strip->showPanel(a);
    // Of the four calls the second does nothing, as A is already current. The first and third each
    // give activate and init, and the last only activate, which makes five entries.
    EXPECT_EQ(journal, (std::vector<std::string>{"A.activate", "A.init", "B.activate", "B.init",
                                                 "A.activate"}));
    EXPECT_EQ(strip->_currentPanel.get(), a);
    EXPECT_TRUE(b->gameObject().activeSelf());  // the base strip hides nothing
}

TEST_F(TabsTest, TwoChangesInAFrameLeaveTheLast) {
    JournalPanel* p = panel("Deck");
    TabButton* t = tab("DeckTab", p);
    t->select();
    // unSelect() stops the step that select() stored on the panel and schedules its own. That one
    // finds the tab unselected and looks for a canvas without creating one, so no canvas appears.
    t->unSelect();
    frame();
    EXPECT_TRUE(journal.empty());  // the selection's step was stopped
    EXPECT_FALSE(t->isSelected());
    EXPECT_EQ(canvasOf(t), nullptr);
    t->select();
    frame();
    EXPECT_EQ(journal, (std::vector<std::string>{"Deck.activate", "Deck.init"}));
    // select() clears the flag before flipping it, so the tab ends up selected again instead of
    // toggling off.
    t->select();  // again: selects again and tells the strip again
    frame();
    EXPECT_TRUE(t->isSelected());
    EXPECT_EQ(journal.size(), 2u);  // the strip shows its current panel only once
}

TEST_F(TabsTest, AClickThroughTheEngineSelects) {
    JournalPanel* p = panel("Quests");
    tab("QuestsTab", p);
    // There is no frame() here: the panel is shown only at the end of a frame, so the simulated
    // click has to run the engine that far by itself.
    ASSERT_TRUE(world.driver.click("Canvas/QuestsTab"));
    EXPECT_TRUE(p->gameObject().activeSelf());
    EXPECT_EQ(journal.front(), "Quests.activate");
}

class ButtonsTest : public WidgetTest {};

TEST_F(ButtonsTest, TheBackButtonRunsOnlyItsReplacement) {
    auto* back = object("Back")->addComponent<BackButton>();
    back->_content = object("Content", &back->gameObject());
    BackButton::show(true);  // before init: no instance yet... or a stale one from elsewhere
    back->init();
    // init() hides the content, so the show(true) made before it has no lasting effect; the same
    // call after it works.
    EXPECT_FALSE(back->_content->activeSelf());
    BackButton::show(true);
    EXPECT_TRUE(back->_content->activeSelf());

    int replaced = 0;
    BackButton::addClickAction([&] { ++replaced; });
    back->onClickButton();
    EXPECT_EQ(replaced, 1);
    // With a replacement set, neither the tutorial event nor the back event is sent.
    EXPECT_EQ(recorder().count("back view"), 0u);
    EXPECT_EQ(recorder().count("tutorial ui action"), 0u);

    // An empty function removes the replacement, and the click takes the default route again.
    BackButton::addClickAction({});
    back->onClickButton();
    EXPECT_EQ(replaced, 1);
    // Exactly two events in the whole test also confirms that the replaced click recorded nothing.
    // The tutorial hears of the click before the view goes back.
    ASSERT_EQ(recorder().events().size(), 2u);
    EXPECT_EQ(recorder().events()[0].name, "tutorial ui action");
    EXPECT_EQ(recorder().events()[1].name, "back view");
}

TEST_F(ButtonsTest, PointerLooksWithAndWithoutAPressedLook) {
    // The second round leaves _pressed empty, to show what a press does when there is no look for
    // it.
    for (bool withPressed : {true, false}) {
        SCOPED_TRACE(withPressed ? "pressed look" : "no pressed look");
        engine::Image* image = world.box("Look", {300.f, 300.f}, {100.f, 100.f});
        auto* t = image->gameObject().addComponent<ButtonTransitions>();
        engine::GameObject* normal = object("Normal", &image->gameObject());
        engine::GameObject* over = object("Over", &image->gameObject());
        engine::GameObject* pressed = object("Pressed", &image->gameObject());
        t->_normal = {normal};
        t->_highlight = {over};
        if (withPressed)
            t->_pressed = {pressed};
        world.driver.moveTo({300.f, 300.f});
        EXPECT_TRUE(over->activeSelf());
        EXPECT_FALSE(normal->activeSelf());
        world.driver.press();
        if (withPressed) {
            EXPECT_TRUE(pressed->activeSelf());
        }
        // With a pressed look the highlight gives way to it; without one the highlight stays on
        // while the button is held down.
        EXPECT_EQ(over->activeSelf(), !withPressed);
        world.driver.release();
        world.driver.moveTo({900.f, 900.f});
        EXPECT_TRUE(normal->activeSelf());
        EXPECT_FALSE(over->activeSelf());
        EXPECT_EQ(pressed->activeSelf(), !withPressed);  // in no list: never touched
        // The next round puts another box at the same spot, so this one has to be gone before the
        // pointer returns there.
        engine::Object::destroy(&image->gameObject());
        frame();
    }
}

TEST_F(ButtonsTest, KeyButtonsActOnTheKeyReleasedThisFrame) {
    engine::Button* button = engine::UiFactory::button("Ok", world.canvas, "OK");
    auto* k = button->gameObject().addComponent<ButtonKeyAction>();
    int clicks = 0;
    button->onClick.addListener([&] { ++clicks; });
    // Escape does nothing with the component's default settings, while Return counts as a click on
    // the button.
    world.driver.key(engine::KeyCode::Escape);
    EXPECT_EQ(clicks, 0);
    world.driver.key(engine::KeyCode::Return);
    EXPECT_EQ(clicks, 1);
    k->isDesable = true;
    world.driver.key(engine::KeyCode::Return);
    EXPECT_EQ(clicks, 1);

    engine::Toggle* toggle = engine::UiFactory::toggle("Remember", world.canvas, "Remember");
    toggle->interactable = false;  // so that its own Return handling stays out of the way
    k->isDesable = false;
    k->toggle = toggle;
    // With a toggle wired and selected, Return switches the toggle on in place of clicking, so the
    // count stays at 1.
    world.engine.eventSystem().setSelectedGameObject(&toggle->gameObject());
    world.driver.key(engine::KeyCode::Return);
    EXPECT_TRUE(toggle->isOn());
    EXPECT_EQ(clicks, 1);
    // noToggle gives the key back to the button though the toggle is still wired: clicks goes to 2
    // and the toggle keeps its state.
    k->noToggle = true;
    world.driver.key(engine::KeyCode::Return);
    EXPECT_TRUE(toggle->isOn());
    EXPECT_EQ(clicks, 2);
}

TEST_F(ButtonsTest, TheConfirmationBoxAnswersKeysAfterHiding) {
    auto* box = object("Confirm")->addComponent<ConfirmationScript>();
    std::vector<std::string> answers;
    auto handler = [&](const char* what) {
        // Takes what by value, because the parameter is gone once handler() returns, while box and
        // answers outlive the callbacks. Each answer notes whether the box was still visible,
        // which proves that it hides before it calls back.
        return [&, what] {
            answers.push_back(std::string(what) + (box->gameObject().activeSelf() ? " shown" : " hidden"));
        };
    };
    box->show(handler("continue"), handler("back"));
    world.driver.key(engine::KeyCode::Return);
    // The first answer hid the box, so it is shown again with fresh handlers for the Escape case.
    box->show(handler("continue"), handler("back"));
    world.driver.key(engine::KeyCode::Escape);
    world.driver.key(engine::KeyCode::Escape);  // hidden: no second answer
    EXPECT_EQ(answers, (std::vector<std::string>{"continue hidden", "back hidden"}));
}

TEST_F(ButtonsTest, TheSkipButtonRestartsItsWaitDuringTheFade) {
    engine::GameObject* o = object("Skip");
    auto* g = o->addComponent<engine::CanvasGroup>();
    auto* fade = o->addComponent<AnimFadeOutUI>();
    fade->time = 0.5f;
    auto* skip = o->addComponent<ButtonVideoSkip>();
    skip->_timeWaitFadeOut = 1.f;
    skip->resetTimeOut();
    // The wait lasts 1 second and the fade 0.5, so after 1.25 seconds the fade is about half done
    // and the alpha lies between 1 and 0.
    run(1.25, 0.25);
    EXPECT_LT(g->alpha, 1.f);  // fading
    skip->resetTimeOut();
    EXPECT_EQ(g->alpha, 1.f);
    // One second after the reset the new wait is only just over. Had the old fade gone on, its
    // remaining 0.25 seconds would have hidden the button by now.
    run(1.0, 0.25);
    EXPECT_EQ(g->alpha, 1.f);  // waiting again, no old fade going on
    EXPECT_TRUE(o->activeSelf());
    // Another second covers the whole 0.5 second fade, at the end of which the object is switched
    // off.
    run(1.0, 0.25);
    EXPECT_FALSE(o->activeSelf());
}

TEST_F(ButtonsTest, RightClicksCountAsClicks) {
    engine::Button* button = engine::UiFactory::button("Card", world.canvas, "");
    button->gameObject().addComponent<RightClickButton>();
    int clicks = 0;
    button->onClick.addListener([&] { ++clicks; });
    // The position is optional, so it is asserted before the next line dereferences it.
    ASSERT_TRUE(world.driver.centreOf("Canvas/Card"));
    const engine::Vector2 at = *world.driver.centreOf("Canvas/Card");
    // Pointer button 1 is the right one; RightClickButton turns it into the button's own onClick,
    // so one listener serves both.
    world.driver.clickAt(at, 1);
    EXPECT_EQ(clicks, 1);
    world.driver.clickAt(at, 0);  // the button's own click
    EXPECT_EQ(clicks, 2);
}

TEST_F(ButtonsTest, SmallClicksReachTheShellThroughTheHooks) {
    auto* opener = object("Opener")->addComponent<ButtonType>();
    opener->type = 42;
    opener->onClickChangeType();
    ASSERT_NE(recorder().last("open"), nullptr);
    EXPECT_EQ(recorder().last("open")->payload, "42");

    engine::Button* close = engine::UiFactory::button("Close", world.canvas, "x");
    engine::GameObject* screen = object("Screen");
    close->gameObject().addComponent<CloseButton>()->_menuController = screen;
    close->onClick.invoke();
    ASSERT_NE(recorder().last("exit"), nullptr);
    // The payload is the path of the wired screen, not of the close button.
    EXPECT_EQ(recorder().last("exit")->payload, "Canvas/Screen");
    engine::Button* unwired = engine::UiFactory::button("Loose", world.canvas, "x");
    unwired->gameObject().addComponent<CloseButton>();
    unwired->onClick.invoke();
    EXPECT_EQ(recorder().count("exit"), 1u);  // no screen wired: nothing closes

    int popupsClosed = 0;
    bool keyboard = true;
    // Counts the calls and returns true, as if a popup had been closed each time.
    UiHooks::current().exitTopPopup = [&] { return ++popupsClosed > 0; };
    UiHooks::current().keyboardVisible = [&] { return keyboard; };
    auto* exit = object("Outside")->addComponent<ExitPopupOnClick>();
    engine::PointerEventData click;
    exit->onPointerClick(click);
    // While the on-screen keyboard is visible a click outside leaves the popup open; the same
    // click closes it once the keyboard is gone.
    EXPECT_EQ(popupsClosed, 0);
    keyboard = false;
    exit->onPointerClick(click);
    EXPECT_EQ(popupsClosed, 1);
}

class ToggleGroupTest : public WidgetTest {
  protected:
    ToggleCustom* toggle(const std::string& name, ToggleGroupCustom* g) {
        auto* t = object(name)->addComponent<ToggleCustom>();
        // Without a transition the mark's alpha changes at once, which lets the tests read 0 or 1
        // without running frames.
        t->toggleTransition = ToggleCustom::ToggleTransition::None;
        t->graphic = engine::UiFactory::image(name + "Mark", &t->gameObject());
        t->setGroup(g);
        return t;
    }
};

TEST_F(ToggleGroupTest, OneOnUnlessSeveralAreAllowed) {
    for (bool several : {false, true}) {
        SCOPED_TRACE(several ? "several" : "one");
        auto* g = object("Realms")->addComponent<ToggleGroupCustom>();
        g->allowMultipleSelection = several;
        ToggleCustom* a = toggle("Order", g);
        ToggleCustom* b = toggle("Shadow", g);
        std::vector<bool> aChanges;
        a->onValueChanged.addListener([&](bool on) { aChanges.push_back(on); });
        a->setIsOn(true);
        b->setIsOn(true);
        EXPECT_EQ(a->isOn(), several);
        EXPECT_TRUE(b->isOn());
        const auto expectedOn =
            several ? std::vector<ToggleCustom*>{a, b} : std::vector<ToggleCustom*>{b};
        EXPECT_EQ(g->ActiveToggles(), expectedOn);
        // Only changes of the first toggle are collected. In a single-choice group it goes on and
        // is then switched off by the second, giving true, false; with several allowed it only
        // goes on.
        const auto expectedChanges =
            several ? std::vector<bool>{true} : std::vector<bool>{true, false};
        EXPECT_EQ(aChanges, expectedChanges);
        EXPECT_FLOAT_EQ(a->graphic->tint().a, several ? 1.f : 0.f);
        // The last one on stays on without switch-off.
        if (!several) {
            b->setIsOn(false);
            EXPECT_TRUE(b->isOn());
        }
        // Clears even the last toggle, which could not be switched off by itself just above, and
        // leaves allowSwitchOff() false afterwards.
        g->SetAllTogglesOff();
        EXPECT_FALSE(g->AnyTogglesOn());
        EXPECT_FALSE(g->allowSwitchOff());
    }
}

TEST_F(ToggleGroupTest, AToggleOfAnotherGroupIsRefusedAndLogged) {
    auto* mine = object("Mine")->addComponent<ToggleGroupCustom>();
    auto* other = object("Other")->addComponent<ToggleGroupCustom>();
    ToggleCustom* a = toggle("A", mine);
    ToggleCustom* stranger = toggle("Stranger", other);
    a->setIsOn(true);
    // Switched on without notifying, so the only group notification under test is the explicit one
    // below.
    stranger->setIsOnWithoutNotify(true);
    engine::LogCapture logs;
    EXPECT_FALSE(mine->NotifyToggleOn(*stranger));
    // The refusal comes before any other toggle is switched off, so the group's own choice
    // survives.
    EXPECT_TRUE(a->isOn());
    EXPECT_TRUE(logs.contains("Toggle Canvas/Stranger is not part of ToggleGroup Canvas/Mine"));
}

}  // namespace
}  // namespace qm
