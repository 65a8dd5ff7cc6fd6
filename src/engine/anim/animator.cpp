/*
 * Runs one state machine per layer over a shared, constant controller. The animator holds what
 * changes: state and time per layer, parameter values and its own behaviour instances, stored in
 * the controller's order. A step moves each layer's time, fires the events passed, updates
 * behaviours and takes at most one transition. Events and behaviours can call back into play() or
 * disable the animator, so entering a state raises the layer's generation, and the running step
 * stops when it sees a new one.
 */
#include "engine/anim/animator.h"

#include <algorithm>

#include "engine/anim/animation_system.h"
#include "engine/engine.h"
#include "engine/log_console.h"

namespace qm::engine::anim {
namespace {

// A tiny looping state and a long frame could loop without end; the rest of such a step's
// loops fire no events.
constexpr int kMaxLoopsPerStep = 1000;
// Tolerance for times summed over many frames, so that rounding does not hold back an event or an
// exit time by a frame.
constexpr double kTimeSlack = 1e-9;

enum What { Enter, Update, Exit };

}  // namespace

bool AnimatorStateInfo::isName(std::string_view n) const {
    if (n == name)
        return true;
    // The length is tested first, which keeps the index of the dot in range: "Base Layer.Hit" has
    // 10 + 1 + 3 = 14 characters and its dot at 10.
    return n.size() == layerName.size() + 1 + name.size() && n.starts_with(layerName) &&
           n[layerName.size()] == '.' && n.ends_with(name);
}

Animator::Animator(std::shared_ptr<const AnimatorController> controller)
    : controller_(std::move(controller)) {
    rebuild();
}

// The copy shares the controller and takes over the speed, but starts with default states, default
// parameters and behaviour instances of its own.
Animator::Animator(const Animator& o) : Component(o), controller_(o.controller_), speed_(o.speed_) {
    rebuild();
}

// Starts over even when given the same controller, and the old states get no exit call. If the
// animator is not active, the enter calls wait for onEnable().
void Animator::setController(std::shared_ptr<const AnimatorController> controller) {
    controller_ = std::move(controller);
    rebuild();
    if (isActiveAndEnabled())
        enterPending();
}

void Animator::rebuild() {
    layers_.clear();
    values_.clear();
    behaviours_.clear();
    if (!controller_)
        return;
    // A trigger starts unset, whatever default the controller gives it.
    for (const auto& p : controller_->parameters)
        values_.push_back(p.type == ParameterType::Trigger ? 0.f : p.defaultValue);
    for (const auto& layer : controller_->layers) {
        LayerRun run;
        // State 0 is the fallback when no state has the default name; -1 marks a layer without
        // states.
        run.state = layer.states.empty() ? -1 : 0;
        for (std::size_t i = 0; i < layer.states.size(); ++i)
            if (layer.states[i].name == layer.defaultState)
                run.state = static_cast<int>(i);
        // Only noted here, because rebuild() also runs in the constructors, before the animator is
        // enabled; enterPending() makes the call.
        run.needsEnter = run.state >= 0;
        layers_.push_back(run);
        // One entry per state, even for states without behaviours, so that a state index fits this
        // list too.
        auto& perState = behaviours_.emplace_back(layer.states.size());
        for (std::size_t i = 0; i < layer.states.size(); ++i)
            for (const auto& make : layer.states[i].behaviours)
                if (make)
                    if (auto b = make())
                        perState[i].list.push_back(std::move(b));
    }
}

void Animator::onEnable() {
    enterPending();
    if (!registered_) {
        gameObject().engine().animation().add(*this);
        registered_ = true;
    }
}

// State, time and parameters are kept, so enabling again goes on from the same place without
// another enter call.
void Animator::onDisable() {
    if (registered_) {
        gameObject().engine().animation().remove(*this);
        registered_ = false;
    }
}

// The flag is cleared before the callback: a behaviour that calls play() from there comes back
// here and must not enter the same state twice.
void Animator::enterPending() {
    for (std::size_t l = 0; l < layers_.size(); ++l)
        if (std::exchange(layers_[l].needsEnter, false))
            tellBehaviours(static_cast<int>(l), layers_[l].state, Enter);
}

const AnimatorStateData* Animator::stateData(int layer, int state) const {
    if (!controller_ || layer < 0 || layer >= static_cast<int>(controller_->layers.size()))
        return nullptr;
    const auto& states = controller_->layers[static_cast<std::size_t>(layer)].states;
    if (state < 0 || state >= static_cast<int>(states.size()))
        return nullptr;
    return &states[static_cast<std::size_t>(state)];
}

int Animator::findState(int layer, std::string_view name) const {
    if (!controller_ || layer < 0 || layer >= static_cast<int>(controller_->layers.size()))
        return -1;
    const auto& data = controller_->layers[static_cast<std::size_t>(layer)];
    // The full name is tried first, so a state whose own name contains a dot is found before a
    // layer prefix is cut off.
    for (std::size_t i = 0; i < data.states.size(); ++i)
        if (data.states[i].name == name)
            return static_cast<int>(i);
    // "Base Layer.Hit": the layer's own name in front.
    if (name.size() > data.name.size() && name.starts_with(data.name) &&
        name[data.name.size()] == '.')
        return findState(layer, name.substr(data.name.size() + 1));
    return -1;
}

bool Animator::hasState(int layer, std::string_view state) const {
    return findState(layer, state) >= 0;
}

int Animator::layerIndex(std::string_view layerName) const {
    if (controller_)
        for (std::size_t i = 0; i < controller_->layers.size(); ++i)
            if (controller_->layers[i].name == layerName)
                return static_cast<int>(i);
    return -1;
}

AnimatorStateInfo Animator::info(int layer) const {
    AnimatorStateInfo out;
    if (layer < 0 || layer >= static_cast<int>(layers_.size()))
        return out;
    const LayerRun& run = layers_[static_cast<std::size_t>(layer)];
    const AnimatorStateData* s = stateData(layer, run.state);
    if (!s)
        return out;
    out.name = s->name;
    out.layerName = controller_->layers[static_cast<std::size_t>(layer)].name;
    out.length = s->length;
    out.loop = s->loop;
    out.speed = s->speed;
    // A state without length counts as finished, which avoids dividing by zero and meets exit
    // times up to 1 at once.
    if (s->length <= 0.0) {
        out.normalizedTime = 1.0;
        return out;
    }
    // The normalized time keeps counting loops while `time` stays within one: 5 in a looping state
    // of length 2 gives 2.5 and 1.
    out.normalizedTime = run.time / s->length;
    out.time = s->loop ? std::fmod(run.time, s->length) : run.time;
    return out;
}

AnimatorStateInfo Animator::currentState(int layer) const {
    return info(layer);
}

void Animator::tellBehaviours(int layer, int state, int what) {
    if (layer < 0 || state < 0 || static_cast<std::size_t>(layer) >= behaviours_.size())
        return;
    auto& perState = behaviours_[static_cast<std::size_t>(layer)];
    if (static_cast<std::size_t>(state) >= perState.size() ||
        perState[static_cast<std::size_t>(state)].list.empty())
        return;
    // Taken once, so the behaviours of this call all get the same snapshot even if one of them
    // switches the state.
    const AnimatorStateInfo i = info(layer);
    for (auto& b : perState[static_cast<std::size_t>(state)].list) {
        if (what == Enter)
            b->onStateEnter(*this, i, layer);
        else if (what == Update)
            b->onStateUpdate(*this, i, layer);
        else
            b->onStateExit(*this, i, layer);
    }
}

void Animator::enter(int layer, int state, double normalizedTime) {
    LayerRun& run = layers_[static_cast<std::size_t>(layer)];
    const int previous = run.state;
    // Called while the layer still describes the old state. A state whose enter call is still due
    // gets no exit call, which keeps the two paired.
    if (!run.needsEnter)
        tellBehaviours(layer, previous, Exit);
    const AnimatorStateData* s = stateData(layer, state);
    // Written as a negation so that NaN, for which every comparison is false, becomes 0 just as
    // negative values do.
    if (!(normalizedTime >= 0.0))
        normalizedTime = 0.0;
    run.state = state;
    // The argument is a fraction of the length: 1.5 in a state of length 2 gives 3 when it loops,
    // while the cap below holds it at 2 otherwise.
    run.time = s && s->length > 0.0 ? normalizedTime * s->length : 0.0;
    if (s && !s->loop && s->length > 0.0)
        run.time = std::min(run.time, s->length);
    // Lets the next step include an event at time 0, which the range would otherwise leave out.
    run.enteredAtStart = normalizedTime == 0.0;
    run.needsEnter = false;
    // Raised even when the same state is entered again, and before the enter call, so that a step
    // further up the call stack notices the switch.
    ++run.generation;
    tellBehaviours(layer, state, Enter);
}

// A negative layer searches the layers in order and takes the first that has the state.
bool Animator::play(std::string_view state, int layer, double normalizedTime) {
    int found = -1;
    if (layer >= 0) {
        found = findState(layer, state);
    } else {
        for (int l = 0; l < static_cast<int>(layers_.size()) && found < 0; ++l)
            if ((found = findState(l, state)) >= 0)
                layer = l;
    }
    if (found < 0) {
        warn("has no state '" + std::string(state) + "'");
        return false;
    }
    // A default state not yet entered gets its enter call now, so that the exit call in enter()
    // has a partner.
    enterPending();
    // NaN means that no start time is asked for: a state already playing runs on untouched, and
    // another one starts at 0.
    if (std::isnan(normalizedTime) && layers_[static_cast<std::size_t>(layer)].state == found)
        return true;
    enter(layer, found, normalizedTime);
    return true;
}

// Both a missing name and a wrong type log a warning and give -1; the setters then change nothing
// and the getters return false or 0.
int Animator::parameterIndex(std::string_view name, ParameterType type, const char* what) const {
    if (controller_)
        for (std::size_t i = 0; i < controller_->parameters.size(); ++i)
            if (controller_->parameters[i].name == name) {
                if (controller_->parameters[i].type == type)
                    return static_cast<int>(i);
                warn("parameter '" + std::string(name) + "' is not a " + what);
                return -1;
            }
    warn("has no parameter '" + std::string(name) + "'");
    return -1;
}

bool Animator::hasParameter(std::string_view name) const {
    if (controller_)
        for (const auto& p : controller_->parameters)
            if (p.name == name)
                return true;
    return false;
}

// Stays set until a transition that tests it is taken, resetTrigger() clears it or the controller
// is set anew.
void Animator::setTrigger(std::string_view name) {
    if (int i = parameterIndex(name, ParameterType::Trigger, "trigger"); i >= 0)
        values_[static_cast<std::size_t>(i)] = 1.f;
}
void Animator::resetTrigger(std::string_view name) {
    if (int i = parameterIndex(name, ParameterType::Trigger, "trigger"); i >= 0)
        values_[static_cast<std::size_t>(i)] = 0.f;
}
void Animator::setBool(std::string_view name, bool value) {
    if (int i = parameterIndex(name, ParameterType::Bool, "bool"); i >= 0)
        values_[static_cast<std::size_t>(i)] = value ? 1.f : 0.f;
}
bool Animator::getBool(std::string_view name) const {
    const int i = parameterIndex(name, ParameterType::Bool, "bool");
    return i >= 0 && values_[static_cast<std::size_t>(i)] != 0.f;
}
void Animator::setFloat(std::string_view name, float value) {
    if (int i = parameterIndex(name, ParameterType::Float, "float"); i >= 0)
        values_[static_cast<std::size_t>(i)] = value;
}
float Animator::getFloat(std::string_view name) const {
    const int i = parameterIndex(name, ParameterType::Float, "float");
    return i >= 0 ? values_[static_cast<std::size_t>(i)] : 0.f;
}
void Animator::setInteger(std::string_view name, int value) {
    // Parameters of all types share one float list, which holds whole numbers exactly up to
    // 16777216.
    if (int i = parameterIndex(name, ParameterType::Int, "integer"); i >= 0)
        values_[static_cast<std::size_t>(i)] = static_cast<float>(value);
}
int Animator::getInteger(std::string_view name) const {
    const int i = parameterIndex(name, ParameterType::Int, "integer");
    return i >= 0 ? static_cast<int>(values_[static_cast<std::size_t>(i)]) : 0;
}

void Animator::warn(const std::string& text) const {
    writeLog(LogSeverity::Warning, "Animator on '" + gameObject().name() + "' " + text);
}

// All conditions must hold, so a transition without conditions passes; a condition on an unknown
// parameter fails.
bool Animator::conditionsHold(const AnimatorTransition& t) const {
    using Mode = AnimatorCondition::Mode;
    for (const auto& c : t.conditions) {
        int index = -1;
        for (std::size_t i = 0; i < controller_->parameters.size(); ++i)
            if (controller_->parameters[i].name == c.parameter)
                index = static_cast<int>(i);
        if (index < 0)
            return false;
        const float v = values_[static_cast<std::size_t>(index)];
        const bool holds = c.mode == Mode::If        ? v != 0.f
                           : c.mode == Mode::IfNot   ? v == 0.f
                           : c.mode == Mode::Greater ? v > c.threshold
                           : c.mode == Mode::Less    ? v < c.threshold
                           : c.mode == Mode::Equals  ? v == c.threshold
                                                     : v != c.threshold;
        if (!holds)
            return false;
    }
    return true;
}

// Fires the events after `from` up to and including `to`; `inclusive` adds `from` itself. In a
// looping state of length 2 with an event at 0.5, a step from 1.9 to 2.6 covers loops 0 and 1 and
// fires it once, at 2.5.
void Animator::fireEvents(int layer, const AnimatorStateData& s, double from, double to,
                          bool inclusive) {
    if (s.events.empty() || s.length <= 0.0)
        return;
    const std::uint64_t generation = layers_[static_cast<std::size_t>(layer)].generation;
    const double first = std::floor(from / s.length);
    const double last = s.loop ? std::floor(to / s.length) : 0.0;
    for (double loop = s.loop ? first : 0.0; loop <= last && loop - first < kMaxLoopsPerStep;
         ++loop) {
        for (const auto& e : s.events) {
            const double at = loop * s.length + e.time;
            // The slack shifts both ends the same way: an event a hair past `to` fires now, and
            // the next step, which starts there, leaves it out.
            const bool after = inclusive ? at + kTimeSlack >= from : at > from + kTimeSlack;
            if (!after || at > to + kTimeSlack)
                continue;
            if (sendMessage(gameObject(), e.function, e.argument) == 0)
                warn("event '" + e.function + "' in state '" + s.name + "' has no receiver");
            // An event that switched the state, or disabled the animator, ends the step.
            if (layers_[static_cast<std::size_t>(layer)].generation != generation ||
                !isActiveAndEnabled())
                return;
        }
    }
}

void Animator::advanceLayer(int layer, double deltaTime) {
    LayerRun& run = layers_[static_cast<std::size_t>(layer)];
    const AnimatorStateData* s = stateData(layer, run.state);
    if (!s)
        return;
    const std::uint64_t generation = run.generation;
    const double from = run.time;
    // With a negative product time runs backwards, stops at 0 and fires no events.
    const double d = deltaTime * speed_ * s->speed;
    double to = from + d;
    // Once the end is reached the time stands still and no more events fire, but update calls and
    // transitions go on.
    if (!s->loop && s->length > 0.0)
        to = std::min(to, s->length);
    if (to < 0.0)
        to = 0.0;
    // Stored before the events fire, so that receivers read the new time and a play() from an
    // event is not overwritten.
    run.time = to;
    const bool inclusive = std::exchange(run.enteredAtStart, false) && from == 0.0;
    if (d > 0.0 && (to > from || inclusive))
        fireEvents(layer, *s, from, to, inclusive);
    // After a switch by an event, the new state waits for the next step to advance.
    if (layers_[static_cast<std::size_t>(layer)].generation != generation || !isActiveAndEnabled())
        return;
    tellBehaviours(layer, run.state, Update);
    if (layers_[static_cast<std::size_t>(layer)].generation != generation)
        return;

    const auto& data = controller_->layers[static_cast<std::size_t>(layer)];
    const double normalized = info(layer).normalizedTime;
    // The first pass tries transitions that name this state, the second those with an empty
    // `from`, which apply in any state. A named one therefore wins, and within a pass the list
    // order decides.
    for (int pass = 0; pass < 2; ++pass)
        for (const auto& t : data.transitions) {
            const bool fromHere = pass == 0 ? t.from == s->name : t.from.empty();
            if (!fromHere || (t.hasExitTime && normalized + kTimeSlack < t.exitTime) ||
                !conditionsHold(t))
                continue;
            // Looked up before the triggers are cleared, so a transition to an unknown state uses
            // up none.
            const int target = findState(layer, t.to);
            if (target < 0)
                continue;
            // Clears only the triggers this transition tests, and does so before enter(), so a
            // trigger set in an exit or enter callback lasts until the next step.
            for (const auto& c : t.conditions)
                for (std::size_t i = 0; i < controller_->parameters.size(); ++i)
                    if (controller_->parameters[i].name == c.parameter &&
                        controller_->parameters[i].type == ParameterType::Trigger)
                        values_[i] = 0.f;
            enter(layer, target, t.offset);
            return;
        }
}

void Animator::advance(double deltaTime) {
    if (!controller_ || !isActiveAndEnabled())
        return;
    enterPending();
    // The size is read on each pass because a callback may set another controller with a different
    // number of layers.
    for (int l = 0; l < static_cast<int>(layers_.size()); ++l) {
        advanceLayer(l, deltaTime);
        // A callback in this layer may have disabled the animator; the layers after it then stay
        // where they are.
        if (!isActiveAndEnabled())
            return;
    }
}

}  // namespace qm::engine::anim
