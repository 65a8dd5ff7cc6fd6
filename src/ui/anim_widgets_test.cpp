/*
 * Checks the small animated widgets against simulated frames: each test builds its widgets on the
 * fixture's canvas, advances time with frame or run, and compares texts, opacities, sizes and
 * callbacks. Expected values are worked out from the easing curve and the elapsed time, so
 * changing a default duration, easing or period breaks them. Several tests also look at the state
 * before any frame has passed, to pin down what happens at the call itself.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "engine/anim/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "ui/anim_fade_ui.h"
#include "ui/anim_number.h"
#include "ui/animated_ellipsis_text.h"
#include "ui/check_slide_ui.h"
#include "ui/scroll_hiding_object.h"
#include "ui/testing/widget_fixture.h"

namespace qm {
namespace {

using testing::WidgetTest;

class AnimWidgetTest : public WidgetTest {
  protected:
    // Each call makes a fresh label and counter. The label is wired by hand because AnimNumber
    // does not look for one on its own object.
    AnimNumber& number() {
        engine::Text* text = engine::UiFactory::text("Amount", world.canvas, "");
        auto* n = text->gameObject().addComponent<AnimNumber>();
        n->_text = text;
        return *n;
    }
};

// Reads the duration back from _time, which startAnim overwrites before it starts the tween, so no
// frame is needed.
TEST_F(AnimWidgetTest, CountingTimeFromSpeedIsCapped) {
    struct Case {
        const char* name;
        float speed;
        float time;
        int from, to;
        float expected;
    };
    const Case cases[] = {
        // 10 x 1000 x 0.0001
        {.name = "speed over a thousand", .speed = 10.f, .time = 1.f, .from = 100, .to = 1100, .expected = 1.0f},
        // 10 x 50000 x 0.0001 = 50 s, capped
        {.name = "speed capped at the maximum", .speed = 10.f, .time = 1.f, .from = 0, .to = 50000, .expected = 2.0f},
        {.name = "downwards counts the distance", .speed = 10.f, .time = 1.f, .from = 1100, .to = 100, .expected = 1.0f},
        {.name = "no speed takes the time", .speed = -1.f, .time = 1.5f, .from = 0, .to = 9, .expected = 1.5f},
        {.name = "no speed, still capped", .speed = -1.f, .time = 7.f, .from = 0, .to = 9, .expected = 2.0f},
        // |INT_MAX - INT_MIN| needs 64 bits; 10 x 4294967295 x 0.0001 is far above the cap
        {.name = "the widest distance", .speed = 10.f, .time = 1.f, .from = INT_MIN, .to = INT_MAX, .expected = 2.0f},
        // 0.000001 x 4294967295 x 0.0001
        {.name = "a tiny speed", .speed = 0.000001f, .time = 1.f, .from = INT_MIN, .to = INT_MAX, .expected = 0.42949673f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AnimNumber& n = number();
        n._speed = c.speed;
        n._time = c.time;
        n.startAnim(c.from, c.to);
        EXPECT_NEAR(n._time, c.expected, 1e-4f);
    }
}

TEST_F(AnimWidgetTest, CountingShowsTruncatedThousandsAndTheSuffix) {
    AnimNumber& n = number();
    n._appendText = " gold";
    // Called directly, without a count under way: the fraction is cut off, not rounded, so 1234.9
    // shows as 1,234.
    n.updateValue(1234.9f);
    EXPECT_EQ(n._text->text(), "1,234 gold");
    n._appendText.clear();
    n._time = 1.f;
    n.startAnim(0, 1000);
    // Two frames of 0.25 s bring the count to half of its 1 s, where easeOutQuad gives 1 - 0.5 x
    // 0.5 = 0.75 of 1000.
    run(0.5, 0.25);
    EXPECT_EQ(n._text->text(), "750");  // easeOutQuad(0.5) = 0.75
    run(0.5, 0.25);
    EXPECT_EQ(n._text->text(), "1,000");
    EXPECT_FALSE(n._onAnimNumbers);
}

// Covers the two ways of cutting a count short. Both go through stop, which removes the tween and
// then completes the count.
TEST_F(AnimWidgetTest, RestartingOrStoppingJumpsToTheEndAndCallsBackOnce) {
    AnimNumber& n = number();
    int first = 0, second = 0;
    n.startAnim(0, 500, [&] { ++first; });
    frame(0.1);
    n.startAnim(2000, [&] { ++second; });  // from the last start, 0
    // The restart completed the first count, so its callback has run although only 0.1 s passed.
    EXPECT_EQ(first, 1);
    EXPECT_EQ(n._from, 0);
    // One tween and not two: the first was removed by name before the second started.
    EXPECT_EQ(engine::anim::Tweens::count(n.gameObject(), "animNumber"), 1u);
    n.stop();
    EXPECT_EQ(n._text->text(), "2,000");
    EXPECT_EQ(second, 1);
    // A second stop finds no count under way and must not call back again. The frames after it
    // would reveal a tween left behind.
    n.stop();
    run(1.0, 0.25);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
}

// Follows the timer's remainder over several steps. At 0.375 s it passes 0.3 and keeps 0.075; two
// more frames make 0.325, hence the second dot at 0.625 s and not at 0.75 s.
TEST_F(AnimWidgetTest, EllipsisStepsEveryPeriod) {
    engine::Text* text = engine::UiFactory::text("Wait", world.canvas, "");
    auto* e = text->gameObject().addComponent<AnimatedEllipsisText>();
    e->textKey = "loading_wait";
    // The awake run by addComponent saw an empty key; this second one fetches the text for the key
    // now set.
    e->awake();  // the key is set after the component woke up
    struct Step {
        double at;
        const char* shown;
    };
    // Frames of 0.125 s; a dot step once the timer passes 0.3 s.
    const Step steps[] = {{0.25, "Loading"}, {0.375, "Loading."}, {0.625, "Loading.."},
                          {1.0, "Loading..."}, {1.25, "Loading"}};
    double now = 0.0;
    for (const auto& s : steps) {
        SCOPED_TRACE(s.at);
        run(s.at - now, 0.125);
        now = s.at;
        EXPECT_EQ(text->text(), s.shown);
    }
    e->overrideText("Saving");
    EXPECT_EQ(text->text(), "Loading");  // shown at the next step only
    // The counter is not reset by the new text. It stood at 0 after the full cycle, so the next
    // step shows one dot.
    run(0.375, 0.125);
    EXPECT_EQ(text->text(), "Saving.");
}

// The backgrounds and the checked value must change with the click itself, while the slider
// follows over time.
TEST_F(AnimWidgetTest, TheSlideSwitchEasesOutWithThePackageDefault) {
    engine::Button* button = engine::UiFactory::button("Switch", world.canvas, "");
    engine::Slider* slider = engine::UiFactory::slider("Slider", &button->gameObject());
    engine::GameObject* on = object("On");
    engine::GameObject* off = object("Off");
    auto* s = button->gameObject().addComponent<CheckSlideUI>();
    s->_slider = slider;
    s->_backgroundOn = on;
    s->_backgroundOff = off;
    std::vector<bool> told;
    s->onActionClick = [&](bool v) { told.push_back(v); };
    // The first frame lets the switch show its initial unchecked state, which is compared before
    // the click.
    frame();
    EXPECT_FALSE(on->activeSelf());
    EXPECT_TRUE(off->activeSelf());
    EXPECT_EQ(slider->value(), 0.f);
    button->onClick.invoke();
    EXPECT_TRUE(on->activeSelf());
    EXPECT_FALSE(off->activeSelf());
    EXPECT_EQ(s->getValueCheck(), 1);
    // 0.3 s is expected to be half of the slide, where easeOutExpo gives 1 - 2^(-10 x 0.5). The
    // further 0.45 s goes past the end, so the slider must rest at exactly 1.
    run(0.3, 0.15);
    EXPECT_NEAR(slider->value(), 0.96875f, 1e-5f);  // easeOutExpo(0.5) = 1 - 2^-5
    run(0.45, 0.15);
    EXPECT_EQ(slider->value(), 1.f);
    EXPECT_EQ(told, std::vector<bool>{true});
}

// Checks the order of an animated hide, opacity first and height second, with a second entry
// mirroring the first, and then the immediate hide.
TEST_F(AnimWidgetTest, HidingFadesThenShrinksDownTheReplicaChain) {
    auto entry = [&](const std::string& name) {
        engine::GameObject* o = object(name);
        auto* h = o->addComponent<ScrollHidingObject>();
        h->canvasGroup = o->addComponent<engine::CanvasGroup>();
        h->layoutElement = o->addComponent<engine::LayoutElement>();
        h->layoutElement->preferredHeightValue = 100.f;
        h->hiddenSize = 10.f;
        return h;
    };
    ScrollHidingObject* a = entry("A");
    ScrollHidingObject* b = entry("B");
    b->replica = a;  // a loop: the chain must still end
    std::vector<ScrollHidingObject*> done;
    a->hide(true, [&](ScrollHidingObject* h) { done.push_back(h); }, b);
    run(0.15, 0.05);  // the fade's 0.15 s end on its third frame
    EXPECT_EQ(a->canvasGroup->alpha, 0.f);
    EXPECT_EQ(b->canvasGroup->alpha, 0.f);
    // The height must still be untouched when the fade ends; shrinking starts on the next frame.
    EXPECT_EQ(a->layoutElement->preferredHeightValue, 100.f);
    frame(0.05);  // the shrink's first step
    EXPECT_LT(a->layoutElement->preferredHeightValue, 100.f);
    EXPECT_EQ(a->layoutElement->preferredHeightValue, b->layoutElement->preferredHeightValue);
    EXPECT_TRUE(done.empty());
    run(0.3, 0.05);
    // Only the entry that was asked to hide reports back, and once, although its replica shrank
    // along with it.
    ASSERT_EQ(done, std::vector<ScrollHidingObject*>{a});
    EXPECT_FALSE(a->gameObject().activeSelf());
    EXPECT_EQ(b->layoutElement->preferredHeightValue, 10.f);

    ScrollHidingObject* c = entry("C");
    bool inactive = false;
    float size = 0.f;
    // The callback records the state it sees, proving that the entry is already inactive and at
    // its hidden size when called. No frame is run, so the call must come from within hide.
    c->hide(false, [&](ScrollHidingObject* h) {
        inactive = !h->gameObject().activeSelf();
        size = h->layoutElement->preferredHeightValue;
    });
    EXPECT_TRUE(inactive);
    EXPECT_EQ(size, 10.f);
}

TEST_F(AnimWidgetTest, FadeInRestartsOnEnableAndFadeOutEndsAsAsked) {
    engine::CanvasGroup* g = group("In");
    auto* in = g->gameObject().addComponent<AnimFadeInUI>();
    in->time = 0.2f;
    // Already 0 before any frame, because addComponent runs awake and awake starts the fade.
    EXPECT_EQ(g->alpha, 0.f);
    run(0.2, 0.1);
    EXPECT_EQ(g->alpha, 1.f);
    // Switching off and on runs onDisable and then onEnable, which now starts the fade since awake
    // is long past.
    g->gameObject().setActive(false);
    g->gameObject().setActive(true);
    EXPECT_EQ(g->alpha, 0.f);

    engine::CanvasGroup* og = group("Out");
    // _playOnCreate is off by default, so adding the component starts nothing and startFadeOut
    // below is the only start.
    auto* out = og->gameObject().addComponent<AnimFadeOutUI>();
    out->time = 0.2f;
    out->_disableOnFinish = true;
    out->_canvasGroup = og;
    out->startFadeOut();
    EXPECT_EQ(og->alpha, 1.f);
    frame(0.1);
    // 0.1 s of 0.2 s on a linear fade from 1 to 0 leaves 0.5.
    EXPECT_NEAR(og->alpha, 0.5f, 1e-5f);
    run(0.2, 0.1);
    EXPECT_EQ(og->alpha, 0.f);
    EXPECT_FALSE(og->gameObject().activeSelf());
}

}  // namespace
}  // namespace qm
