/*
 * Each operation writes one line to the engine's log through the local log() helper, and those
 * with a result return a constant, their own argument or the object itself. The log line shows
 * that a call arrived with its text, and the returned value lets the way back be checked as well.
 * No state is kept between calls, so their order does not matter.
 */
#include "devtools/testscene/test_event_child.h"

#include "engine/log_console.h"

namespace qm {
namespace {

void log(const std::string& text) {
    engine::writeLog(engine::LogSeverity::Log, text);
}

}  // namespace

void TestEventsParent::ParentMessage(const std::string& text) {
    log(text);
}

int TestEventChild::TestingintInternalMethod(const std::string& text) {
    log(text);
    return 0;
}

void TestEventChild::MyChildEvent(const std::string& text) {
    log(text);
}

void TestEventChild::MyChildEvent() {
    log("overload child method executed");
}

std::string TestEventChild::MyOptionalParameters(const std::string& text) {
    log(text);
    return text;
}

bool TestEventChild::TestingReturn(const std::string& text) {
    log(text);
    return true;
}

int TestEventChild::TestingReturnInt(const std::string& text) {
    log(text);
    return 0;
}

void TestEventChild::TestingMultipleParameters(const std::string& text, int number) {
    // The text "f" with 7 logs as "f, number: 7".
    log(text + ", number: " + std::to_string(number));
}

void TestEventChild::MyStaticMethod(const std::string& text) {
    log(text);
}

// The parameters are unnamed because their values are not used; the fixed line shows only that the
// call arrived.
void TestEventChild::TestingVectorParameter(engine::Vector2, engine::Vector3,
                                            std::array<float, 4>) {
    log("Testing Vector Parameter");
}

void TestEventChild::TestingVector3Param(engine::Vector3) {
    log("Testing Vector3 Parameter");
}

void TestEventChild::TestingColorParam(engine::Color) {
    log("Testing Color Parameter");
}

TestEventChild* TestEventChild::TestBehaviour(const std::string& text) {
    log(text);
    return this;
}

TestEventChild* TestEventChild::TestEngineObject(const std::string& text) {
    log(text);
    return this;
}

PlainObject TestEventChild::TestSystemObject(const std::string& text) {
    log(text);
    return PlainObject{5};
}

}  // namespace qm
