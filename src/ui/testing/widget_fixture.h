#pragma once
// Test support for the widgets: a UI world on the manual clock, the English texts the widgets
// show, and the hook table back at its headless defaults around each test.
#include <gtest/gtest.h>

#include <string>

#include "core/text/text_test_fixture.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/ui_factory.h"
#include "engine/ui/ui_test_world.h"
#include "ui/ui_hooks.h"

namespace qm::testing {

class WidgetTest : public TextFixture {
  protected:
    engine::testing::UiWorld world;

    void SetUp() override {
        TextFixture::SetUp();
        loadEnglish({{"bar_max_level", "MAX"},
                     {"loading_wait", "Loading"},
                     {"time_day_short", "d"},
                     {"time_hour_short", "h"},
                     {"time_minute_short", "m"},
                     {"time_second_short", "s"}});
        UiHooks::restoreDefaults();
    }
    void TearDown() override {
        UiHooks::restoreDefaults();
        TextFixture::TearDown();
    }

    engine::GameObject* object(const std::string& name, engine::GameObject* parent = nullptr) {
        return engine::UiFactory::object(name, parent ? parent : world.canvas);
    }
    engine::CanvasGroup* group(const std::string& name) {
        return object(name)->addComponent<engine::CanvasGroup>();
    }
    // Frames of dt until `seconds` have passed.
    void run(double seconds, double dt) {
        for (double t = 0.0; t + dt / 2 < seconds; t += dt)
            world.engine.step(dt);
    }
    void frame(double dt = 1.0 / 60.0) { world.engine.step(dt); }
    engine::Recorder& recorder() { return engine::Recorder::current(); }
};

}  // namespace qm::testing
