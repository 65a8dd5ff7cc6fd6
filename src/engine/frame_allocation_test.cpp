// Counts heap allocations to hold the frame loop to zero of them in steady state.
#include <gtest/gtest.h>

#include "engine/allocation_counter.h"
#include "engine/test_support.h"
#include "engine/ui/button.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_test_world.h"

namespace qm::engine {
namespace {

struct Ticker : Component {
    int updates = 0;
    void update() override { ++updates; }
    void lateUpdate() override { ++updates; }
};

Task waitFrames(int& steps) {
    while (true) {
        co_await nextFrame();
        ++steps;
    }
}

Task waitSeconds(int& steps, double s) {
    while (true) {
        co_await seconds(s);
        co_await endOfFrame();
        ++steps;
    }
}

TEST(FrameAllocation, SteadyStateFramesAllocateNothing) {
    using namespace allocation_counter;
    counting = false;
    testing::TestWorld w;
    std::vector<Ticker*> tickers;
    for (int i = 0; i < 200; ++i) {
        GameObject* parent = w.engine.createObject("Parent");
        tickers.push_back(w.engine.createObject("Child", parent)->addComponent<Ticker>());
    }
    int frameSteps = 0, secondSteps = 0;
    bool flag = false;
    for (int i = 0; i < 20; ++i) {
        tickers[static_cast<std::size_t>(i)]->startTask(waitFrames(frameSteps));
        tickers[static_cast<std::size_t>(i)]->startTask(waitSeconds(secondSteps, 0.05 * (i + 1)));
        tickers[static_cast<std::size_t>(i)]->startTask(
            [&flag]() -> Task { co_await until([&flag] { return flag; }); });
    }
    w.engine.runFrames(3, 0.02);  // starts, first waits

    const long before = allocations.load();
    counting = true;
    w.engine.runFrames(100, 0.02);
    counting = false;

    EXPECT_EQ(allocations.load() - before, 0);
    EXPECT_EQ(frameSteps, 20 * 103);
    EXPECT_GT(secondSteps, 0);
    EXPECT_EQ(tickers.front()->updates, 2 * 103);
}

TEST(FrameAllocation, AnUnchangedScreenAllocatesNothing) {
    using namespace allocation_counter;
    counting = false;
    testing::UiWorld w;
    ScrollRect* list = UiFactory::scrollView("List", w.canvas, {300, 300});
    list->content->addComponent<VerticalLayoutGroup>();
    for (int i = 0; i < 50; ++i) {
        Button* b = UiFactory::button("Row " + std::to_string(i), list->content.get(),
                                      "Row " + std::to_string(i));
        b->gameObject().getComponent<Image>()->setSprite(
            Sprite::create("row", 16, 16, {4, 4, 4, 4}));
    }
    UiFactory::text("Title", w.canvas, "<b>Title</b> with <color=red>tags</color>", 24);
    // Mouse over the list, so that each frame raycasts.
    w.engine.pointer().moveMouse({960.f, 540.f});
    w.engine.runFrames(3, 0.02);

    const long before = allocations.load();
    const std::uint64_t meshes = w.engine.canvases().meshRebuilds();
    counting = true;
    w.engine.runFrames(50, 0.02);
    counting = false;
    EXPECT_EQ(allocations.load() - before, 0);
    EXPECT_EQ(w.engine.canvases().meshRebuilds(), meshes);
}

}  // namespace
}  // namespace qm::engine
