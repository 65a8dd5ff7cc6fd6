// The binding targets: what each logs and returns.
#include "devtools/testscene/test_event_child.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/game_object.h"
#include "engine/log_capture.h"
#include "engine/test_support.h"

namespace qm {
namespace {

// A table drives the test: each row makes one call, turns its result into text and names the
// single line it must log. A new target needs only a new row.
TEST(TestEventChild, EachTargetLogsItsLineAndReturnsItsValue) {
    engine::testing::TestWorld world;
    auto* child = world.engine.createObject("Child")->addComponent<TestEventChild>();
    const struct {
        const char* name;
        // std::function gives lambdas with different captures one type; rows for void targets
        // return an empty string, so one comparison serves all.
        std::function<std::string()> call;  // what it returned, as text
        const char* logged;
        const char* returned;
    } cases[] = {
        {"parent message",
         [&] {
             child->ParentMessage("hi");
             return std::string();
         },
         "hi", ""},
        {"internal", [&] { return std::to_string(child->TestingintInternalMethod("a")); }, "a",
         "0"},
        {"child event",
         [&] {
             child->MyChildEvent("b");
             return std::string();
         },
         "b", ""},
        {"overload",
         [&] {
             // Without an argument the other overload is chosen, which logs its own fixed line.
             child->MyChildEvent();
             return std::string();
         },
         "overload child method executed", ""},
        {"optional", [&] { return child->MyOptionalParameters("c"); }, "c", "c"},
        {"class-wide return",
         [] { return std::string(TestEventChild::TestingReturn("d") ? "true" : "false"); }, "d",
         "true"},
        {"int return", [&] { return std::to_string(child->TestingReturnInt("e")); }, "e", "0"},
        {"two parameters",
         [&] {
             child->TestingMultipleParameters("f", 7);
             return std::string();
         },
         "f, number: 7", ""},
        {"static",
         [] {
             TestEventChild::MyStaticMethod("g");
             return std::string();
         },
         "g", ""},
        {"vectors",
         [&] {
             // Empty braces are enough, since the target ignores its arguments and logs a fixed
             // line.
             child->TestingVectorParameter({}, {}, {});
             return std::string();
         },
         "Testing Vector Parameter", ""},
        {"vector3",
         [&] {
             child->TestingVector3Param({});
             return std::string();
         },
         "Testing Vector3 Parameter", ""},
        {"colour",
         [&] {
             child->TestingColorParam({});
             return std::string();
         },
         "Testing Color Parameter", ""},
        {"behaviour",
         [&] { return std::string(child->TestBehaviour("h") == child ? "self" : "other"); }, "h",
         "self"},
        {"engine object",
         [&] { return std::string(child->TestEngineObject("i") == child ? "self" : "other"); }, "i",
         "self"},
        {"plain object", [&] { return std::to_string(child->TestSystemObject("j").value); }, "j",
         "5"},
    };
    for (const auto& c : cases) {
        // Names the row in a failure message, as the expectations below are shared by all rows.
        SCOPED_TRACE(c.name);
        // A new capture per row keeps out the lines of earlier rows; it must exist before the
        // call, which is made inside the next expectation.
        engine::LogCapture log;
        EXPECT_EQ(c.call(), c.returned);
        // Compares the whole list, so an extra or missing line fails too, not just a wrong one.
        EXPECT_EQ(log.lines(), std::vector<std::string>{c.logged});
    }
}

}  // namespace
}  // namespace qm
