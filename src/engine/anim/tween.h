#pragma once
// Tweens: a number, a vector or a colour, a position or a scale moved from one value to another
// over time along an easing, hosted by a scene object.
//
// Two ways to ask for one, with the same result:
//   - key tables, as the screens write them:
//       Tweens::valueTo(go, {{"from", 0.0}, {"to", 1.0}, {"time", 0.5}, {"easetype", "linear"},
//                            {"onupdate", "setValue"}, {"oncomplete", "finishedIncreasing"}});
//     Keys (case ignored): "name", "time", "delay", "easetype" (a name or an EaseType),
//     "looptype" ("none", "loop", "pingPong"), "ignoretimescale", "onstart", "onupdate",
//     "oncomplete" (operation names, see message.h) with "onstarttarget", "onupdatetarget",
//     "oncompletetarget" (objects; the host by default); value tweens "from" and "to" (both
//     numbers, or both Vector2, Vector3 or Color); move and scale tweens "position" / "scale"
//     (a Vector3, or an object whose current world position / local scale is taken), "amount"
//     (a Vector3, for the additive kinds), and "x", "y", "z" for single axes; move tweens
//     "islocal". A key of the wrong type, an unknown easing or loop name, or a value tween
//     without "from" and "to" logs an error and starts nothing (an empty handle); an unknown
//     key logs a warning and is ignored.
//   - typed calls: Tweens::start(go, TweenRequest{.kind = ..., .from = 0.f, ...}) or the
//     shorthands below.
// Without an easing or time the defaults are easeOutExpo and 1 s.
//
// Running: a tween started during frame N takes its first step in frame N+1 (one started
// between frames, in the next frame), in the engine's animation step, by the frame's scaled
// time (unscaled with "ignoretimescale"), so time scale 0 freezes it. It sends "onstart" at its
// first step (after the delay), "onupdate" with the value at every step, the last one exactly
// `to`, then "oncomplete". Loops restart (or turn back, pingPong) instead of completing. It
// waits while its host is inactive in the hierarchy and ends silently when its host is
// destroyed. A value tween without "onupdate" and without a callback still runs (to complete).
// A move or scale tween reads its start from its object at its first step.
//
// Stopping: by handle, all tweens of an object, the tweens of one name on an object or
// anywhere; a stopped tween sends nothing more. An exception escaping a callback is logged and
// ends that tween only.
#include <cstddef>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "engine/anim/easing.h"
#include "engine/anim/message.h"
#include "engine/math.h"
#include "engine/object.h"

namespace qm::engine {
class GameObject;
}

namespace qm::engine::anim {

enum class LoopType { none, loop, pingPong };
enum class TweenKind { Value, MoveTo, MoveAdd, ScaleTo, ScaleAdd };

// A value of a key table.
class TweenValue {
  public:
    using Storage = std::variant<double, bool, std::string, EaseType, LoopType, Vector2, Vector3,
                                 Color, GameObject*>;
    TweenValue(double v) : v_(v) {}
    TweenValue(float v) : v_(static_cast<double>(v)) {}
    TweenValue(int v) : v_(static_cast<double>(v)) {}
    TweenValue(bool v) : v_(v) {}
    TweenValue(const char* v) : v_(std::string(v)) {}
    TweenValue(std::string v) : v_(std::move(v)) {}
    TweenValue(std::string_view v) : v_(std::string(v)) {}
    TweenValue(EaseType v) : v_(v) {}
    TweenValue(LoopType v) : v_(v) {}
    TweenValue(Vector2 v) : v_(v) {}
    TweenValue(Vector3 v) : v_(v) {}
    TweenValue(Color v) : v_(v) {}
    TweenValue(GameObject* v) : v_(v) {}
    TweenValue(GameObject& v) : v_(&v) {}

    const Storage& storage() const { return v_; }
    template <class T>
    const T* get() const {
        return std::get_if<T>(&v_);
    }
    // "number", "text" and so on, for error lines.
    std::string_view typeName() const;

  private:
    Storage v_;
};

struct TweenKey {
    std::string key;
    TweenValue value;
};
using TweenArgs = std::vector<TweenKey>;

using Tweenable = std::variant<float, Vector2, Vector3, Color>;

struct TweenRequest {
    TweenKind kind = TweenKind::Value;
    std::string name{};
    double time = 1.0;
    double delay = 0.0;
    EaseType easeType = kDefaultEase;
    LoopType loopType = LoopType::none;
    bool ignoreTimeScale = false;
    // Value tweens: both of one alternative.
    Tweenable from = 0.f;
    Tweenable to = 0.f;
    // Move and scale tweens: the end (MoveTo, ScaleTo) or the change (MoveAdd, ScaleAdd);
    // an axis without a value keeps its start.
    std::optional<float> x{}, y{}, z{};
    bool isLocal = false;
    // Operations sent by name (empty: none) and their receivers (null: the host).
    std::string onStart{}, onUpdate{}, onComplete{};
    GameObject* onStartTarget = nullptr;
    GameObject* onUpdateTarget = nullptr;
    GameObject* onCompleteTarget = nullptr;
    // Direct callbacks, called after the named operations.
    std::function<void()> startCallback{};
    std::function<void(const Tweenable&)> updateCallback{};
    std::function<void()> completeCallback{};
};

struct TweenState;

// A started tween. Copies refer to the same tween; an empty handle (a refused request) to none.
class TweenHandle {
  public:
    TweenHandle() = default;
    bool running() const;
    void stop();
    explicit operator bool() const { return static_cast<bool>(state_); }

  private:
    friend class Tweens;
    explicit TweenHandle(std::shared_ptr<TweenState> s) : state_(std::move(s)) {}
    std::shared_ptr<TweenState> state_;
};

class Tweens {
  public:
    // Key tables.
    static TweenHandle valueTo(GameObject& host, const TweenArgs& args);
    static TweenHandle moveTo(GameObject& host, const TweenArgs& args);
    static TweenHandle moveAdd(GameObject& host, const TweenArgs& args);
    static TweenHandle scaleTo(GameObject& host, const TweenArgs& args);
    static TweenHandle scaleAdd(GameObject& host, const TweenArgs& args);
    // Reads a key table into a request of the given kind; none, with a logged error, when a key
    // has the wrong type.
    static std::optional<TweenRequest> parse(TweenKind kind, const TweenArgs& args);

    // Typed calls.
    static TweenHandle start(GameObject& host, TweenRequest request);
    static TweenHandle valueTo(GameObject& host, Tweenable from, Tweenable to,
                               TweenRequest options = {});
    static TweenHandle moveTo(GameObject& host, Vector3 position, TweenRequest options = {});
    static TweenHandle scaleAdd(GameObject& host, Vector3 amount, TweenRequest options = {});

    static void stop(GameObject& host);
    static void stopByName(GameObject& host, std::string_view name);
    static void stopByName(std::string_view name);
    static void stopAll();
    static std::size_t count(const GameObject& host);
    static std::size_t count(const GameObject& host, std::string_view name);
};

namespace detail {
// The animation step's part for tweens: steps every running tween, then drops ended ones.
void stepTweens(std::vector<std::shared_ptr<TweenState>>& tweens, std::uint64_t frame,
                double deltaTime, double unscaledDeltaTime);
}  // namespace detail

}  // namespace qm::engine::anim
