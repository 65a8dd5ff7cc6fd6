#pragma once
// Targets for event-binding tests of a test scene: each operation logs its text (or a fixed
// line) to the engine's log and returns a fixed value. Main thread only.
#include <array>
#include <string>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/ui/color.h"

namespace qm {

class TestEventsParent : public engine::Component {
  public:
    void ParentMessage(const std::string& text);
};

// A value of no particular kind, as a binding may return one.
struct PlainObject {
    int value = 0;
};

class TestEventChild : public TestEventsParent {
  public:
    void MyChildEvent(const std::string& text);
    void MyChildEvent();
    std::string MyOptionalParameters(const std::string& text);
    static bool TestingReturn(const std::string& text);
    int TestingReturnInt(const std::string& text);
    void TestingMultipleParameters(const std::string& text, int number);
    void TestingVector3Param(engine::Vector3 v);
    void TestingColorParam(engine::Color c);
    TestEventChild* TestBehaviour(const std::string& text);
    TestEventChild* TestEngineObject(const std::string& text);
    PlainObject TestSystemObject(const std::string& text);
    // The scenes' bindings reach these too, although no other caller should.
    int TestingintInternalMethod(const std::string& text);
    static void MyStaticMethod(const std::string& text);
    void TestingVectorParameter(engine::Vector2 a, engine::Vector3 b, std::array<float, 4> c);
};

}  // namespace qm
