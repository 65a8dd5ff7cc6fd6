// Enabling fires the set events in order; moving keeps the local placement; primitive values
// log as six lines.
#include "devtools/testscene/test_exec_order_engine_event.h"

#include <gtest/gtest.h>

#include "engine/game_object.h"
#include "engine/log_capture.h"
#include "engine/test_support.h"
#include "engine/transform.h"

namespace qm {
namespace {

// Two tests drive the probe through a temporary engine world. The first fills the component,
// switches its object off and on, and collects a string from each callback, so one vector shows
// both the firing order and the skipped entries. The second calls the two static helpers directly,
// without adding the component, and reads their results from the child's transform and from a
// captured log.
TEST(TestExecOrderEngineEvent, EachEnableFiresTheSetEventsInOrder) {
    engine::testing::TestWorld world;
    engine::GameObject* object = world.engine.createObject("Probe");
    // Inactive while the component is added and filled, so that its first enable is the
    // setActive(true) below, with the delegates already in place.
    object->setActive(false);
    auto* probe = object->addComponent<TestExecOrderEngineEvent>();
    std::vector<std::string> fired;
    // The middle entry is an empty std::function. Calling one throws std::bad_function_call, so it
    // has to be passed over for the two real delegates to be reached.
    probe->CustomDelegates = {
        [&] { fired.push_back("delegate 1"); }, {}, [&] { fired.push_back("delegate 2"); }};
    object->setActive(true);
    EXPECT_EQ(fired, (std::vector<std::string>{"delegate 1", "delegate 2"}))
        << "unset events skipped";

    probe->EnabledEvents = std::make_unique<engine::UiEvent<>>();
    probe->EnabledEvents->addListener([&] { fired.push_back("enabled"); });
    probe->CustomEvents = std::make_unique<TestExecOrderEngineEvent::CustomEvent>();
    probe->customParameters = {{"speed", "2"}};
    probe->CustomEvents->addListener([&](const std::vector<EventParameter>& p) {
        fired.push_back("custom " + p.at(0).name + "=" + p.at(0).value);
    });
    // Drops the strings of the first enable, so the comparison below covers the second one alone.
    fired.clear();
    object->setActive(false);
    object->setActive(true);
    EXPECT_EQ(fired,
              (std::vector<std::string>{"enabled", "custom speed=2", "delegate 1", "delegate 2"}));
}

TEST(TestExecOrderEngineEvent, MovingKeepsTheLocalPlacementAndValuesLogAsSixLines) {
    engine::testing::TestWorld world;
    engine::GameObject* a = world.engine.createObject("A");
    engine::GameObject* b = world.engine.createObject("B");
    // B stands away from A, so a move that kept the world placement would have to change the
    // child's local x from 5.
    b->transform().setLocalPosition({100.f, 0.f, 0.f});
    engine::GameObject* child = engine::GameObject::create("Child", a);
    child->transform().setLocalPosition({5.f, 6.f, 0.f});
    child->transform().setLocalRotationZ(45.f);
    TestExecOrderEngineEvent::SetParent(*child, b);
    EXPECT_EQ(child->parent(), b);
    EXPECT_EQ(child->transform().localPosition().x, 5.f);
    EXPECT_EQ(child->transform().localPosition().y, 6.f);
    EXPECT_EQ(child->transform().localRotationZ(), 45.f);

    engine::LogCapture log;
    TestExecOrderEngineEvent::TestPrimitiveParams("word", -3, 0.1f, 2.5, true, child);
    TestExecOrderEngineEvent::TestPrimitiveParams("", 0, 1.f, 0.1, false, nullptr);
    EXPECT_EQ(log.lines(),
              (std::vector<std::string>{"valString: word", "valInteger: -3", "valFloat: 0.1",
                                        "valDouble: 2.5", "valBool: True", "valTransform: Child",
                                        "valString: ", "valInteger: 0", "valFloat: 1",
                                        "valDouble: 0.1", "valBool: False", "valTransform: "}));
}

}  // namespace
}  // namespace qm
