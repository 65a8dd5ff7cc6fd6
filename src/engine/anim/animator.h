#pragma once
// Animators: named states with lengths on layers, parameters (triggers, bools, floats,
// integers), transitions between states, events at times in a state, and behaviours told of a
// state's enter, update and exit. The state machine is data (AnimatorController), shared by
// every animator that uses it; each animator keeps its own playhead, parameters and behaviour
// instances.
//
// Each animation step (see animation_system.h), per layer, in this order:
//   1. the playhead moves by the frame's scaled time x the animator's speed x the state's
//      speed; a looping state wraps, another one stops at its length;
//   2. every event whose time the playhead passed fires, once: an event at time e fires when
//      the step went from p to q with p < e <= q (an event at 0 also when the state was
//      entered at 0); a looping state fires each loop's events in turn. An event sends its
//      operation by name to the animator's object (message.h); one that nothing takes logs a
//      warning;
//   3. onStateUpdate of the state's behaviours;
//   4. the first transition (from this state, then from any state, in list order) whose
//      conditions hold and whose exit time has been reached switches the state at once (no
//      blending): onStateExit, the new state at its offset, onStateEnter; the triggers it
//      tested are consumed.
// A state entered during a step moves from the next step on. play() switches at once, in the
// same way; play() of the state already playing, without a time, changes nothing. A state name
// may carry its layer's name ("Base Layer.Hit"). An unknown state or parameter, or a parameter
// of another type, logs a warning and changes nothing. A trigger stays set until a transition
// uses it or resetTrigger.
//
// The animator moves only while enabled and active. Disabling it keeps its state; a new
// controller starts every layer at its default state with the parameters' defaults.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/message.h"
#include "engine/component.h"

namespace qm::engine::anim {

class Animator;

struct AnimationEvent {
    double time = 0.0;  // seconds into the state
    std::string function{};
    MessageArg argument{};
};

struct AnimatorStateInfo {
    std::string_view name{};
    std::string_view layerName{};
    double length = 0.0;
    double time = 0.0;            // seconds into the current loop
    double normalizedTime = 0.0;  // loops done plus the fraction of this one
    float speed = 1.f;
    bool loop = false;
    // "Base Layer.Hit" or "Hit".
    bool isName(std::string_view name) const;
};

// Told of the state it is attached to; one instance per animator and state.
class StateBehaviour {
  public:
    virtual ~StateBehaviour() = default;
    virtual void onStateEnter(Animator&, const AnimatorStateInfo&, int /*layer*/) {}
    virtual void onStateUpdate(Animator&, const AnimatorStateInfo&, int /*layer*/) {}
    virtual void onStateExit(Animator&, const AnimatorStateInfo&, int /*layer*/) {}
};

using StateBehaviourFactory = std::function<std::unique_ptr<StateBehaviour>()>;

struct AnimatorStateData {
    std::string name{};
    double length = 1.0;  // seconds; 0 or less plays as ended at once
    bool loop = false;
    float speed = 1.f;
    std::vector<AnimationEvent> events{};
    std::vector<StateBehaviourFactory> behaviours{};
};

enum class ParameterType { Trigger, Bool, Float, Int };

struct AnimatorParameter {
    std::string name{};
    ParameterType type = ParameterType::Trigger;
    float defaultValue = 0.f;  // bools: non-zero is true
};

struct AnimatorCondition {
    enum class Mode { If, IfNot, Greater, Less, Equals, NotEqual };
    std::string parameter{};
    Mode mode = Mode::If;
    float threshold = 0.f;
};

struct AnimatorTransition {
    std::string from{};  // empty: any state
    std::string to{};
    std::vector<AnimatorCondition> conditions{};
    // With an exit time the transition waits until the state's normalised time reaches it.
    bool hasExitTime = false;
    double exitTime = 1.0;
    double offset = 0.0;  // normalised start time in the new state
};

struct AnimatorLayerData {
    std::string name = "Base Layer";
    std::vector<AnimatorStateData> states{};
    std::string defaultState{};  // empty: the first state
    std::vector<AnimatorTransition> transitions{};
};

struct AnimatorController {
    std::string name{};
    std::vector<AnimatorParameter> parameters{};
    std::vector<AnimatorLayerData> layers{};
};

class Animator : public Component {
  public:
    Animator() = default;
    explicit Animator(std::shared_ptr<const AnimatorController> controller);
    Animator(const Animator& o);

    void setController(std::shared_ptr<const AnimatorController> controller);
    const AnimatorController* controller() const { return controller_.get(); }

    float speed() const { return speed_; }
    void setSpeed(float speed) { speed_ = std::isfinite(speed) ? speed : speed_; }

    // Plays a state on a layer (-1: the first layer that has it) from a normalised time (NaN:
    // from the start, unless it is already playing). False, with a warning, for an unknown
    // state.
    bool play(std::string_view state, int layer = -1, double normalizedTime = kKeepTime);
    static constexpr double kKeepTime = std::numeric_limits<double>::quiet_NaN();

    void setTrigger(std::string_view name);
    void resetTrigger(std::string_view name);
    void setBool(std::string_view name, bool value);
    bool getBool(std::string_view name) const;
    void setFloat(std::string_view name, float value);
    float getFloat(std::string_view name) const;
    void setInteger(std::string_view name, int value);
    int getInteger(std::string_view name) const;
    bool hasParameter(std::string_view name) const;

    std::size_t layerCount() const { return layers_.size(); }
    int layerIndex(std::string_view layerName) const;
    // Empty info (no name) for a layer that does not exist.
    AnimatorStateInfo currentState(int layer = 0) const;
    bool hasState(int layer, std::string_view state) const;

    template <class T>
    T* getBehaviour() const;

    // The animation step's part for this animator.
    void advance(double deltaTime);

    void onEnable() override;
    void onDisable() override;

  private:
    struct LayerRun {
        int state = -1;
        double time = 0.0;             // seconds since the state started, loops included
        std::uint64_t generation = 0;  // counts entries, so a step notices a switch
        bool enteredAtStart = true;
        bool needsEnter = false;  // the default state, told to its behaviours once live
    };
    struct StateBehaviours {
        std::vector<std::unique_ptr<StateBehaviour>> list;
    };

    void rebuild();
    const AnimatorStateData* stateData(int layer, int state) const;
    int findState(int layer, std::string_view name) const;
    AnimatorStateInfo info(int layer) const;
    void enter(int layer, int state, double normalizedTime);
    void enterPending();
    void tellBehaviours(int layer, int state, int what);
    void fireEvents(int layer, const AnimatorStateData& s, double from, double to, bool inclusive);
    bool conditionsHold(const AnimatorTransition& t) const;
    void advanceLayer(int layer, double deltaTime);
    int parameterIndex(std::string_view name, ParameterType type, const char* what) const;
    void warn(const std::string& text) const;

    std::shared_ptr<const AnimatorController> controller_;
    float speed_ = 1.f;
    std::vector<LayerRun> layers_;
    std::vector<float> values_;  // by parameter index
    // Per layer, per state.
    std::vector<std::vector<StateBehaviours>> behaviours_;
    bool registered_ = false;
};

template <class T>
T* Animator::getBehaviour() const {
    for (const auto& layer : behaviours_)
        for (const auto& state : layer)
            for (const auto& b : state.list)
                if (auto* t = dynamic_cast<T*>(b.get()))
                    return t;
    return nullptr;
}

}  // namespace qm::engine::anim
