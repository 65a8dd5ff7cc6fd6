// The frame's steps run in the order engine.h gives.
#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "engine/anim/particle_system.h"
#include "engine/anim/tween.h"
#include "engine/test_support.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_factory.h"

namespace qm::engine {
namespace {

using testing::Journal;

// Writes each of its steps into the journal, and what the animation step has done by then.
// A graphic that notes when the canvas update rebuilds it.
struct Painter : Graphic {
    explicit Painter(Journal& j) : journal(&j) {}
    Journal* journal;
    void populateMesh(Mesh&) override { journal->push_back("canvas update"); }
};

// One component takes the frame callbacks, the selected-object event and the messages sent by
// name, so entries from different subsystems land in one journal in the order they ran.
struct Stepper : Component, anim::MessageReceiver, UpdateSelectedHandler {
    explicit Stepper(Journal& j) : journal(&j) {}
    Journal* journal;
    anim::ParticleSystem* particles = nullptr;
    Painter* painter = nullptr;

    // The suffix appears once the particle system holds a particle, which dates an entry as before
    // or after the frame's particle emission.
    void note(const std::string& what) {
        const bool any = particles && particles->particleCount() > 0;
        journal->push_back(what + (any ? " (particles)" : ""));
    }
    void fixedUpdate() override {
        // Polling the key here shows that input was sampled before the fixed step ran.
        note(std::string("fixedUpdate") + (Input::getKey(KeyCode::Space) ? " (key)" : ""));
    }
    void start() override { note("start"); }
    void update() override { note("update"); }
    void lateUpdate() override {
        note("lateUpdate");
        // Dirtied in the late update so that the canvas update of the same frame has a rebuild to
        // do. The painter must be set before the first step, as there is no null check.
        painter->setVerticesDirty();
    }
    void onUpdateSelected(BaseEventData&) override { note("input"); }
    void onDestroy() override { journal->push_back("onDestroy"); }
    bool receiveMessage(std::string_view name, const anim::MessageArg&) override {
        note(std::string(name));
        return true;
    }
};

TEST(FrameOrder, InputFixedStepsStartUpdateTasksAnimationLateUpdateCanvasRenderEndOfFrameDestroys) {
    testing::TestWorld w;
    GameObject* go = w.engine.createObject("Stage");
    auto* stepper = go->addComponent<Stepper>(w.journal);
    GameObject* canvas = UiFactory::canvas("Canvas");
    stepper->painter = UiFactory::object("Painter", canvas)->addComponent<Painter>(w.journal);
    w.engine.eventSystem().setSelectedGameObject(go);
    w.engine.setRenderHook([&] { w.journal.push_back("render"); });
    w.engine.registerScene("Next", [&](Scene&) { w.journal.push_back("scene"); });
    auto controller = std::make_shared<anim::AnimatorController>();
    // The event sits at the end of a 0.02 state, so the single 0.02 step reaches it.
    controller->layers.push_back(
        {.states = {
             {.name = "Pop", .length = 0.02, .events = {{.time = 0.02, .function = "animator"}}}}});
    go->addComponent<anim::Animator>(controller);
    stepper->particles = go->addComponent<anim::ParticleSystem>();
    stepper->particles->emission.bursts = {{.time = 0.0, .count = 1}};
    anim::Tweens::valueTo(*go, {{"from", 0.0}, {"to", 1.0}, {"time", 0.02}, {"onupdate", "tween"}});
    w.engine.step(0.0);  // starts the component; no fixed step in a frame of no time
    // Drops the entries of the set-up frame, such as start, so the comparison covers one frame
    // only.
    w.journal.clear();
    // The three tasks wait for different points of the frame, so the order they are started in
    // does not decide the order of their entries.
    stepper->startTask([&]() -> Task {
        co_await fixedStep();
        w.journal.push_back("fixed task");
    });
    stepper->startTask([&]() -> Task {
        co_await nextFrame();
        w.journal.push_back("task");
    });
    stepper->startTask([&]() -> Task {
        co_await endOfFrame();
        w.journal.push_back("endOfFrame");
        // Both requests are made inside the task, yet onDestroy and the scene's entry are expected
        // after it, destruction first.
        Object::destroy(go);
        w.engine.loadScene("Next", LoadSceneMode::Additive);
    });
    w.engine.keyboard().press(KeyCode::Space);
    w.engine.step(0.02);
    EXPECT_EQ(w.journal, (Journal{"input", "fixedUpdate (key)", "fixed task", "update", "task",
                                  "tween", "animator", "lateUpdate (particles)", "canvas update",
                                  "render", "endOfFrame", "onDestroy", "scene"}));
}

}  // namespace
}  // namespace qm::engine
