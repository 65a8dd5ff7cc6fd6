/*
 * Scrolls a list and reads whether the shadow object is active. build wires the list, slider,
 * coupling and PapirusUI together and must run first in a test, since papirus is null until then.
 * Content of 800 overflows the 200 high view, and content of 100 fits in it.
 */
#include "shell/papirus_ui.h"

#include <gtest/gtest.h>

#include "engine/ui/scroll_rect.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_test_world.h"
#include "ui/scroll/scroll_rect_slider_ui.h"

namespace qm {
namespace {

using engine::GameObject;
using engine::UiFactory;

struct PapirusTest : ::testing::Test {
    // Must stay the first member: the ones below are built in its canvas.
    engine::testing::UiWorld w;
    engine::ScrollRect* scroll = UiFactory::scrollView("Parchment", w.canvas, {200.f, 200.f});
    engine::Slider* slider = UiFactory::slider("Bar", w.canvas);
    GameObject* shadow = GameObject::create("Shadow", w.canvas);
    PapirusUI* papirus = nullptr;

    void build(float contentHeight) {
        scroll->horizontal = false;
        scroll->vertical = true;
        scroll->inertia = false;
        auto& content = *scroll->content->rectTransform();
        content.setAnchorMin({0.f, 1.f});
        content.setAnchorMax({1.f, 1.f});
        content.setPivot({0.5f, 1.f});
        content.setSizeDelta({0.f, contentHeight});
        auto* coupling = GameObject::create("Coupling")->addComponent<ScrollRectSliderUI>();
        coupling->scrollRect = scroll;
        coupling->slider = slider;
        papirus = GameObject::create("Papirus")->addComponent<PapirusUI>();
        papirus->scrollRect = scroll;
        papirus->shadow = shadow;
        papirus->scrollRectSlider = coupling;
        // Runs start, which attaches the scroll listener before a test moves the list.
        w.driver.step();
    }
};

TEST_F(PapirusTest, TheShadowShowsUntilALongListReachesItsBottom) {
    build(800.f);
    scroll->setVerticalNormalizedPosition(0.5f);
    w.driver.step();
    EXPECT_TRUE(shadow->activeSelf());
    scroll->setVerticalNormalizedPosition(0.0f);
    w.driver.step();
    EXPECT_FALSE(shadow->activeSelf()) << "at the bottom end";
    // Just above the 0.01 limit, so the shadow has to come back.
    scroll->setVerticalNormalizedPosition(0.02f);
    w.driver.step();
    EXPECT_TRUE(shadow->activeSelf());
}

TEST_F(PapirusTest, AListThatFitsNeverShowsIt) {
    build(100.f);
    scroll->setVerticalNormalizedPosition(0.5f);
    w.driver.step();
    // Applies the rule directly, so the check does not depend on a value change being raised.
    papirus->refresh();
    EXPECT_FALSE(shadow->activeSelf());
}

}  // namespace
}  // namespace qm
