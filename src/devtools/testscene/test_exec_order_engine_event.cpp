/*
 * onEnable() runs three sets of optional callbacks in a fixed order: EnabledEvents, then
 * CustomEvents with customParameters, then the CustomDelegates entries, passing over empty ones.
 * The other methods stand apart from it: one re-parents an object, the other logs its arguments as
 * text, one line each.
 */
#include "devtools/testscene/test_exec_order_engine_event.h"

#include <cstdio>

#include "engine/game_object.h"
#include "engine/log_console.h"

namespace qm {
namespace {

// Shortest-looking decimal of the value at the type's precision: 0.1f reads 0.1.
std::string number(double v, int digits) {
    // Enough for 15 digits with sign, point and a three-digit exponent, 22 characters at most.
    char out[40];
    std::snprintf(out, sizeof out, "%.*g", digits, v);
    return out;
}

}  // namespace

void TestExecOrderEngineEvent::onEnable() {
    if (EnabledEvents)
        EnabledEvents->invoke();
    if (CustomEvents)
        CustomEvents->invoke(customParameters);
    for (const auto& call : CustomDelegates)
        if (call)
            call();
}

void TestExecOrderEngineEvent::SetParent(engine::GameObject& child, engine::GameObject* newParent) {
    child.setParent(newParent, false);
}

void TestExecOrderEngineEvent::TestPrimitiveParams(const std::string& text, int integer, float f,
                                                   double d, bool b,
                                                   const engine::GameObject* object) {
    const auto log = [](const std::string& line) {
        engine::writeLog(engine::LogSeverity::Log, line);
    };
    log("valString: " + text);
    log("valInteger: " + std::to_string(integer));
    log("valFloat: " + number(static_cast<double>(f), 7));
    log("valDouble: " + number(d, 15));
    log(std::string("valBool: ") + (b ? "True" : "False"));
    // A null object logs the label with an empty name.
    log("valTransform: " + (object ? object->name() : std::string()));
}

}  // namespace qm
