// Toggles and their groups, sliders, drop-downs and colour transitions.
#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "engine/ui/color.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/event_trigger.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_test_world.h"

namespace qm::engine {
namespace {

using testing::Journal;
using testing::UiWorld;

// The toggles of a test share one journal, so the order of reports between different toggles can
// be checked. The members build on each other in declaration order: the world makes the canvas,
// the panel hangs under it and the group sits on the panel.
struct ToggleGroupTest : ::testing::Test {
    UiWorld w;
    Journal j;
    GameObject* panel = UiFactory::object("Panel", w.canvas, {600, 600});
    ToggleGroup* group = panel->addComponent<ToggleGroup>();

    // Toggles are told apart by y alone: 20 high and placed at 100 and -100, they do not overlap,
    // so a click reaches just one. The listener is added last, after the toggle has joined the
    // group, so nothing reported while joining gets into the journal.
    Toggle* make(const std::string& name, float y) {
        Toggle* t = UiFactory::toggle(name, panel, name);
        UiFactory::place(t->gameObject(), {0.f, y}, {160.f, 20.f});
        t->setGroup(group);
        t->onValueChanged.addListener(
            [this, name](bool on) { j.push_back(name + (on ? " on" : " off")); });
        return t;
    }
};

TEST_F(ToggleGroupTest, TurningOneOnReportsTheOtherOffFirst) {
    Toggle* a = make("A", 100);
    Toggle* b = make("B", -100);
    a->setIsOn(true);
    // Drops the "A on" entry of the setup, leaving just what turning B on causes.
    j.clear();
    b->setIsOn(true);
    EXPECT_EQ(j, (Journal{"A off", "B on"}));
    EXPECT_FALSE(a->isOn());
}

// A click that would leave the group with nothing on is refused without any report. Once
// allowSwitchOff is set, the same click turns the toggle off and reports it.
TEST_F(ToggleGroupTest, TheOnlyToggleOnStaysOnWhenClicked) {
    Toggle* a = make("A", 100);
    make("B", -100);
    a->setIsOn(true);
    w.driver.step();
    j.clear();
    w.driver.click("Canvas/Panel/A");
    EXPECT_TRUE(a->isOn());
    EXPECT_EQ(j, Journal{});
    group->allowSwitchOff = true;
    w.driver.click("Canvas/Panel/A");
    EXPECT_FALSE(a->isOn());
    EXPECT_EQ(j, (Journal{"A off"}));
}

TEST_F(ToggleGroupTest, TheCheckmarkShowsTheState) {
    Toggle* a = make("A", 100);
    w.driver.step();
    // The same graphic is read before and after the click: the mark is hidden by the alpha of its
    // tint, while its object stays in the tree.
    const Graphic* check = a->graphic.get();
    EXPECT_FLOAT_EQ(check->tint().a, 0.f);
    w.driver.click("Canvas/Panel/A");
    EXPECT_TRUE(a->isOn());
    EXPECT_FLOAT_EQ(check->tint().a, 1.f);
}

// What is on (a toggle's mark, a slider's filled part) is the bright part, standing out from
// what it lies on, and option captions are big enough to read at 1080 lines.
TEST(ControlLook, WhatIsOnIsTheBrightPartAndOptionCaptionsAreLegible) {
    UiWorld w;
    Toggle* toggle = UiFactory::toggle("Sound", w.canvas, "Sound");
    toggle->setIsOn(true);
    UiFactory::slider("Volume", w.canvas)->setValue(0.5f);
    Dropdown* dropdown = UiFactory::dropdown("Quality", w.canvas, {"Low", "High"});
    // Gives null both for a path that finds no object and for an object without a Graphic; the
    // ASSERT_TRUE in the loop stops the test on either.
    const auto graphicAt = [&w](const std::string& path) {
        GameObject* o = w.engine.findObject(path);
        return o ? o->getComponent<Graphic>() : nullptr;
    };
    // Contrast against black grows with luminance, so it ranks two colours by brightness. The
    // contrast between the two parts cannot do that alone, because it does not tell which of them
    // is the brighter.
    const auto brightness = [](const Color& c) { return contrastRatio(c, {0.f, 0.f, 0.f, 1.f}); };
    struct Case {
        const char* name;
        std::string on, under;
    };
    const Case looks[] = {
        {"the mark of a toggle that is on", "Canvas/Sound/Background/Checkmark",
         "Canvas/Sound/Background"},
        {"the filled part of a slider", "Canvas/Volume/Fill Area/Fill", "Canvas/Volume/Background"},
    };
    for (const Case& c : looks) {
        SCOPED_TRACE(c.name);
        const Graphic* on = graphicAt(c.on);
        const Graphic* under = graphicAt(c.under);
        ASSERT_TRUE(on && under);
        // color() does not include the tint, so a mark hidden by its tint would still pass the
        // colour checks below.
        EXPECT_GT(on->tint().a, 0.99f) << "shown";
        EXPECT_GT(brightness(on->color()), brightness(under->color()));
        EXPECT_GE(contrastRatio(on->color(), under->color()), 3.0)
            << colorHex(on->color()) << " on " << colorHex(under->color());
    }
    const struct {
        const char* name;
        const Text* caption;
    } captions[] = {
        {"a toggle's label", w.engine.findObject("Canvas/Sound/Label")->getComponent<Text>()},
        {"a drop-down's caption", dropdown->captionText.get()},
    };
    for (const auto& c : captions) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(c.caption, nullptr);
        EXPECT_GE(c.caption->fontSize(), 20);
    }
}

TEST(Slider, ValuesAreClampedRoundedAndReportedOnlyWhenChanged) {
    struct Case {
        const char* name;
        float set;
        bool whole;
        float expected;
        int events;
    };
    // The range is 0 to 10 and the slider starts at 0. Setting 0, or NaN, which becomes the
    // minimum, therefore changes nothing and must raise no event, while 12 is cut to 10 and counts
    // as one change.
    const Case cases[] = {
        {.name = "whole numbers round", .set = 3.6f, .whole = true, .expected = 4.f, .events = 1},
        {.name = "no event without change",
         .set = 0.f,
         .whole = true,
         .expected = 0.f,
         .events = 0},
        {.name = "above the range", .set = 12.f, .whole = false, .expected = 10.f, .events = 1},
        {.name = "fractions kept", .set = 3.6f, .whole = false, .expected = 3.6f, .events = 1},
        {.name = "NaN is the minimum", .set = NAN, .whole = false, .expected = 0.f, .events = 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new world for each case makes the slider start from its minimum again; a value left by
        // the case before would change the event counts.
        UiWorld w;
        Slider* s = UiFactory::slider("Volume", w.canvas, 0.f, 10.f);
        s->wholeNumbers = c.whole;
        int events = 0;
        s->onValueChanged.addListener([&](float) { ++events; });
        s->setValue(c.set);
        EXPECT_FLOAT_EQ(s->value(), c.expected);
        EXPECT_EQ(events, c.events);
    }
}

TEST(Slider, PressingAndDraggingSetTheValueUnderThePointer) {
    UiWorld w;
    Slider* s = UiFactory::slider("Volume", w.canvas, 0.f, 100.f);
    s->wholeNumbers = true;
    UiFactory::place(s->gameObject(), {0.f, 0.f}, {220.f, 20.f});
    w.driver.step();
    // The handle area is the slider less 10 on each side: 200 px from x 860 to 1060.
    w.driver.clickAt({910.f, 540.f});
    // 910 is 50 px into the 200 px area, a quarter of the range 0 to 100, hence 25. The drag ends
    // at 1010, 150 px in, hence 75.
    EXPECT_FLOAT_EQ(s->value(), 25.f);
    w.driver.drag({910.f, 540.f}, {1010.f, 540.f});
    EXPECT_FLOAT_EQ(s->value(), 75.f);
    // The fill and the handle follow the value through their anchors, as a fraction of the range:
    // 75 of 100 gives 0.75.
    EXPECT_FLOAT_EQ(s->fillRect->rectTransform()->anchorMax().x, 0.75f);
    EXPECT_FLOAT_EQ(s->handleRect->rectTransform()->anchorMin().x, 0.75f);
    // The arrow key goes to the selected control. With whole numbers one press moves the value by
    // 1.
    s->select();
    w.driver.key(KeyCode::RightArrow);
    EXPECT_FLOAT_EQ(s->value(), 76.f);
}

TEST(Dropdown, ChoosingAnItemSetsTheValueAndClosesTheList) {
    UiWorld w;
    Dropdown* d = UiFactory::dropdown("Quality", w.canvas, {"Low", "Medium", "High"});
    std::vector<int> values;
    d->onValueChanged.addListener([&](int v) { values.push_back(v); });
    w.driver.step();
    EXPECT_EQ(d->captionText->text(), "Low");
    w.driver.click("Canvas/Quality");
    ASSERT_TRUE(d->isExpanded());
    // The open list is a child of the drop-down, and its items are named by zero-based index and
    // caption, so "High", the third option, is item 2.
    ASSERT_NE(w.engine.findObject("Canvas/Quality/Dropdown List/Item 2: High"), nullptr);
    w.driver.click("Canvas/Quality/Dropdown List/Item 2: High");
    EXPECT_FALSE(d->isExpanded());
    EXPECT_EQ(d->value(), 2);
    EXPECT_EQ(d->captionText->text(), "High");
    EXPECT_EQ(values, (std::vector<int>{2}));
    w.driver.click("Canvas/Quality");
    // This point is far from the list, so the click lands on the blocker. Closing this way chooses
    // nothing, and the journal of values keeps its single entry.
    w.driver.clickAt({10.f, 10.f});
    EXPECT_FALSE(d->isExpanded()) << "a click on the blocker closes it";
    EXPECT_EQ(values, (std::vector<int>{2}));
    // The blocker hangs under the canvas, not under the drop-down. It is looked up after one more
    // frame, so it need not vanish during the click itself.
    w.driver.step();
    EXPECT_EQ(w.engine.findObject("Canvas/Blocker"), nullptr);
}

TEST(Transitions, TintFollowsTheStateOverTheFadeDuration) {
    UiWorld w;
    Button* b = UiFactory::button("Count", w.canvas, "Count");
    b->colors.fadeDuration = 0.5f;
    Graphic* g = b->targetGraphic.get();
    w.driver.step();
    EXPECT_EQ(g->tint(), b->colors.normalColor);
    const Vector2 centre = *w.driver.centreOf("Canvas/Count");
    w.driver.moveTo(centre);  // enters: the fade toward highlighted starts from the next frame
    EXPECT_EQ(g->tint(), b->colors.normalColor);
    w.driver.step();  // half-way through 0.5 s at 0.25 s a frame
    // The mean of both ends of the fade, taking the normal colour's red as 1: a highlighted red of
    // 0.9 would give 0.95.
    const float half = (1.f + b->colors.highlightedColor.r) / 2.f;
    EXPECT_NEAR(g->tint().r, half, 1e-4f);
    w.driver.step();
    EXPECT_EQ(g->tint(), b->colors.highlightedColor);
    b->interactable = false;
    // Three frames make 0.75 s, more than the 0.5 s fade, so the tint has arrived even if the fade
    // starts a frame late.
    w.driver.step(3);
    EXPECT_EQ(g->tint(), b->colors.disabledColor);
}

TEST(EventTrigger, CallsTheEntriesOfEachKind) {
    UiWorld w;
    // box() anchors to the canvas's lower left corner at scale 1, so the centre given here is also
    // the screen point clicked below.
    Image* image = w.box("Trigger", {500, 500}, {100, 100});
    auto* trigger = image->gameObject().addComponent<EventTrigger>();
    Journal j;
    trigger->add(EventTriggerType::PointerDown, [&](BaseEventData&) { j.push_back("down"); });
    trigger->add(EventTriggerType::PointerClick, [&](BaseEventData&) { j.push_back("click"); });
    trigger->add(EventTriggerType::PointerClick,
                 [&](BaseEventData&) { j.push_back("click again"); });
    w.driver.step();
    w.driver.clickAt({500, 500});
    EXPECT_EQ(j, (Journal{"down", "click", "click again"}));
    // Three callbacks but two entries: the second click callback joined the existing PointerClick
    // entry, and callbacks of one kind run in the order they were added.
    EXPECT_EQ(trigger->triggers.size(), 2u);
}

}  // namespace
}  // namespace qm::engine
