// Counts heap allocations to hold the frame loop to zero of them in steady state.
#include <gtest/gtest.h>

#include "engine/allocation_counter.h"
#include "engine/anim/animator.h"
#include "engine/anim/particle_renderer.h"
#include "engine/anim/particle_system.h"
#include "engine/anim/tween.h"
#include "engine/test_support.h"
#include "engine/ui/button.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_test_world.h"

namespace qm::engine {
namespace {

// Counts both callbacks, so a started, enabled ticker gains two per frame.
struct Ticker : Component {
    int updates = 0;
    void update() override { ++updates; }
    void lateUpdate() override { ++updates; }
};

// Never ends, so it adds one step per frame while its host lives. The counter is held by reference
// and must outlive every resume.
Task waitFrames(int& steps) {
    while (true) {
        co_await nextFrame();
        ++steps;
    }
}

// Chains two kinds of wait: the timer runs out in the tasks step, then the count is made at the
// end of that same frame, where the next timer is also armed.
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
        // The flag is never set, so this condition is polled in every frame and the task stays
        // waiting throughout.
        tickers[static_cast<std::size_t>(i)]->startTask(
            [&flag]() -> Task { co_await until([&flag] { return flag; }); });
    }
    // Warm-up frames, left uncounted, let the engine's containers and first-time work settle
    // before measuring.
    w.engine.runFrames(3, 0.02);  // starts, first waits

    const long before = allocations.load();
    counting = true;
    w.engine.runFrames(100, 0.02);
    // Switched off before the expectations, so that what the test library allocates is not charged
    // to the frames.
    counting = false;

    EXPECT_EQ(allocations.load() - before, 0);
    // 20 tasks, each resumed once in all 103 frames, warm-up included: they were started before
    // the first frame and already waiting when it ran.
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
    // An unchanged rebuild count shows that the frames skipped the mesh work, not merely that they
    // redid it without allocating.
    const std::uint64_t meshes = w.engine.canvases().meshRebuilds();
    counting = true;
    w.engine.runFrames(50, 0.02);
    counting = false;
    EXPECT_EQ(allocations.load() - before, 0);
    EXPECT_EQ(w.engine.canvases().meshRebuilds(), meshes);
}

// Target of both the tween's update message and the animator's event, which share the name
// "setValue". Answering false for other names tells the sender that this receiver did not take the
// message.
struct ValueTaker : Component, anim::MessageReceiver {
    float value = 0.f;
    bool receiveMessage(std::string_view name, const anim::MessageArg& arg) override {
        if (name != "setValue")
            return false;
        value = anim::messageFloat(arg);
        return true;
    }
};

TEST(FrameAllocation, RunningTweensAnimatorsAndParticlesAllocateNothing) {
    using namespace allocation_counter;
    counting = false;
    testing::TestWorld w;
    auto controller = std::make_shared<anim::AnimatorController>();
    controller->layers.push_back(
        {.states = {{.name = "Loop",
                     .length = 0.5,
                     .loop = true,
                     .events = {{.time = 0.25, .function = "setValue", .argument = 1.f}}}}});
    std::vector<ValueTaker*> takers;
    std::vector<anim::ParticleSystem*> systems;
    for (int i = 0; i < 20; ++i) {
        GameObject* go = w.engine.createObject("Effect");
        takers.push_back(go->addComponent<ValueTaker>());
        go->addComponent<anim::Animator>(controller);
        auto* ps = go->addComponent<anim::ParticleSystem>();
        ps->main.startLifetime = 0.5f;
        ps->emission.rateOverTime = 40.f;
        systems.push_back(ps);
        go->addComponent<anim::ParticleRenderer>();
        // Lasts 100 s while the test runs 160 frames of 0.02, or 3.2 s, so the tween is still
        // sending updates in every measured frame.
        anim::Tweens::valueTo(*go, {{"from", 0.0},
                                    {"to", 1.0},
                                    {"time", 100.0},
                                    {"looptype", "pingPong"},
                                    {"onupdate", "setValue"}});
    }
    std::vector<anim::ParticleVertex> vertices;
    // Reserved before counting starts, with room for 1000 vertices per system, so that collecting
    // never has to grow the buffer.
    vertices.reserve(20 * 1000);
    w.engine.runFrames(60, 0.02);  // particles reach their steady count

    const long before = allocations.load();
    counting = true;
    int alive = 0;
    for (int i = 0; i < 100; ++i) {
        w.engine.step(0.02);
        // Clearing keeps the capacity, so each frame refills the same storage and the size checked
        // at the end is the last frame's alone.
        vertices.clear();
        for (auto* ps : systems) {
            ps->getComponent<anim::ParticleRenderer>()->collect(vertices);
            alive += ps->isAlive();  // asked every frame by effects that end with their particles
        }
    }
    counting = false;

    EXPECT_EQ(allocations.load() - before, 0);
    EXPECT_GT(takers.front()->value, 0.f);
    // 40 a second living 0.5 s: 20 each, 19 when one is born just as another dies.
    EXPECT_GE(systems.front()->particleCount(), 19u);
    EXPECT_LE(systems.front()->particleCount(), 20u);
    // A lower bound: 20 systems with at least 19 particles each must give 380 vertices or more.
    EXPECT_GE(vertices.size(), 20u * 19u);
    EXPECT_EQ(alive, 100 * 20);
}

// A battle starts thousands of short tasks: once a few have run, their states and frames are
// reused blocks, whether a task ends within its start, at a later frame, or is stopped.
Task endsAfter(int frames, int& ended) {
    // With 0 frames the loop is skipped and the task ends inside startTask without ever
    // suspending.
    for (int i = 0; i < frames; ++i)
        co_await nextFrame();
    // Not reached by a task stopped while it waits, so the total counts only tasks that ran to
    // their end.
    ++ended;
}

TEST(FrameAllocation, ShortTasksStartedAndEndedAllocateNothingOnceWarm) {
    using namespace allocation_counter;
    counting = false;
    testing::TestWorld w;
    auto* host = w.engine.createObject("Host")->addComponent<Ticker>();
    w.engine.step(0.02);
    int ended = 0;
    // One round covers the three lifetimes: the first task ends within its start, the second in
    // the next frame, and the third is resumed once and then stopped with waits still left.
    auto round = [&] {
        host->startTask(endsAfter(0, ended));
        host->startTask(endsAfter(1, ended));
        TaskHandle stopped = host->startTask(endsAfter(5, ended));
        w.engine.step(0.02);
        stopped.stop();
        // A further frame after the stop lets the ended tasks leave the engine's list before the
        // next round starts new ones.
        w.engine.step(0.02);
    };
    // These uncounted rounds provide the blocks that the measured rounds then reuse.
    for (int i = 0; i < 3; ++i)
        round();

    const long before = allocations.load();
    counting = true;
    for (int i = 0; i < 50; ++i)
        round();
    counting = false;

    EXPECT_EQ(allocations.load() - before, 0);
    // Two of the three tasks in a round finish, over 3 warm-up and 50 measured rounds: 106.
    EXPECT_EQ(ended, 2 * 53);
    EXPECT_EQ(w.engine.runningTaskCount(), 0u);
}

}  // namespace
}  // namespace qm::engine
