#pragma once
// Execution-order probes of a test scene: each time it is enabled it fires, in order, the
// parameterless event, the event with parameters and the bound calls, whichever are set; it can
// move an object under another keeping its local placement, and logs primitive values to the
// engine's log. Main thread only.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/ui/ui_event.h"

namespace qm {

namespace engine {
class GameObject;
}

struct EventParameter {
    std::string name;
    std::string value;
};

// A named float range of the scene; the component keeps them, nothing reads them.
struct ValueRange {
    std::string name;
    float min = 0.f;
    float max = 0.f;
};

class TestExecOrderEngineEvent : public engine::Component {
  public:
    using CustomEvent = engine::UiEvent<const std::vector<EventParameter>&>;

    std::unique_ptr<engine::UiEvent<>> EnabledEvents;
    std::unique_ptr<CustomEvent> CustomEvents;
    std::vector<EventParameter> customParameters;  // what CustomEvents carries
    std::vector<ValueRange> Array;
    std::vector<std::function<void()>> CustomDelegates;

    void onEnable() override;
    static void SetParent(engine::GameObject& child, engine::GameObject* newParent);
    static void TestPrimitiveParams(const std::string& text, int integer, float f, double d, bool b,
                                    const engine::GameObject* object);
};

}  // namespace qm
