// The drag label names each event and then the pointer data; without a label only the name is
// printed.
#include "devtools/testscene/test_rotated_scroll.h"

#include <gtest/gtest.h>

#include "engine/game_object.h"
#include "engine/log_capture.h"
#include "engine/test_support.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"

namespace qm {
namespace {

// Fixes the exact text for one set of pointer data, then expects that same text behind the name of
// each event. The log is checked first, while no label is set, and the label is attached
// afterwards for the run through the handlers. A last check changes the data so that the two
// derived flags swap.
TEST(TestRotatedScroll, EachEventWritesItsNameAndThePointerData) {
    engine::testing::TestWorld world;
    engine::GameObject* root = world.engine.createUIObject("Scroll");
    auto* scroll = root->addComponent<TestRotatedScroll>();
    engine::PointerEventData data;
    data.clickCount = 2;
    data.clickTime = 1.5;
    data.delta = {3.f, -4.f};
    data.dragging = true;
    data.position = {100.f, 50.f};
    data.pressPosition = {90.f, 40.f};
    data.lastPress = root;
    // The flags not set above print as False, the delta (3, -4) makes IsPointerMoving true, and
    // LastPress shows the root's name, "Scroll".
    const std::string described =
        "\nClickCount: 2\nClickTime: 1.5\nDelta: (3.0, -4.0)\nDragging: True\n"
        "EligibleForClick: False\nIsPointerMoving: True\nIsScrolling: False\nLastPress: Scroll\n"
        "Position: (100.0, 50.0)\nPressPosition: (90.0, 40.0)";
    EXPECT_EQ(TestRotatedScroll::describe(data), described);

    engine::LogCapture log;
    scroll->onDrag(data);
    EXPECT_EQ(log.lines(), std::vector<std::string>{"EVENT On Drag"}) << "no label: the name only";

    scroll->text = engine::UiFactory::text("Label", root, "");
    // Pointers to members let one loop call the five handlers, so a handler that passes the wrong
    // name fails under its own trace.
    const struct {
        const char* name;
        void (TestRotatedScroll::*handler)(engine::PointerEventData&);
    } events[] = {
        {"On Begin Drag", &TestRotatedScroll::onBeginDrag},
        {"On Drag", &TestRotatedScroll::onDrag},
        {"On End Drag", &TestRotatedScroll::onEndDrag},
        {"On Initialize Potential Drag", &TestRotatedScroll::onInitializePotentialDrag},
        {"On Scroll", &TestRotatedScroll::onScroll},
    };
    for (const auto& e : events) {
        SCOPED_TRACE(e.name);
        (scroll->*e.handler)(data);
        EXPECT_EQ(scroll->text->text(), std::string(e.name) + "\n\n" + described);
    }
    // A zero delta with a wheel movement of 1 turns the first flag off and the second on, which
    // shows that each is worked out from its own vector.
    data.delta = {};
    data.scrollDelta = {0.f, 1.f};
    EXPECT_NE(TestRotatedScroll::describe(data).find("IsPointerMoving: False\nIsScrolling: True"),
              std::string::npos);
}

}  // namespace
}  // namespace qm
