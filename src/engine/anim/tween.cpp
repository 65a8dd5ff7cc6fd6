/*
 * Moves a value, a position or a scale over time, sending named operations and calling callbacks
 * on the way. Keyed arguments pass through Tweens::parse into a request; parsed and typed requests
 * then meet in Tweens::start, which checks them and adds a shared state to the list of the host's
 * animation system. stepTweens walks that list for a frame, and stepOne decides whether a tween
 * waits, begins, moves or ends. Ending is a matter of the `finished` flag: stopping a tween only
 * sets it, and the walk removes flagged states once it is through, so callbacks may stop and start
 * tweens freely.
 */
#include "engine/anim/tween.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "engine/anim/animation_system.h"
#include "engine/engine.h"
#include "engine/log_console.h"

namespace qm::engine::anim {

// One started tween, owned jointly by the engine's list and the handle given to the caller, so a
// handle can still be asked after the tween has left the list.
struct TweenState {
    Ref<GameObject> host;
    TweenRequest request;
    Ref<GameObject> startTarget, updateTarget, completeTarget;
    // The tween is left alone in frames before this one.
    std::uint64_t firstFrame = 0;
    // Time since the first step, delay included; a new loop sets it back to the delay, not to 0.
    double elapsed = 0.0;
    Vector3 startVector, endVector;  // move and scale kinds, read at the first step
    // Set once and kept through all loops, so the start vector is read once and onStart is sent
    // once.
    bool begun = false;
    // Direction of travel; only pingPong flips it.
    bool forward = true;
    bool finished = false;
    // Limits the missing receiver warning to one per tween, whichever operation it was.
    bool warnedNoReceiver = false;
};

namespace {

// Game time compares with a slack so that steps like 0.1 add up to whole seconds. Durations and
// frame steps often come as floats (0.6f is 0.6000000238), so the slack grows with the time compared:
// above a float's rounding of it, far below any frame.
double timeSlack(double t) {
    // For 0.6 the slack is 6e-7, well above the 2.4e-8 by which 0.6f exceeds 0.6. Near zero the
    // floor of 1e-9 takes over.
    return std::max(1e-9, std::abs(t) * 1e-6);
}

// Changes only A to Z, whatever the locale, so "easeType" and "easetype" name the same key.
std::string lowerCase(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return out;
}

Tweenable lerp(const Tweenable& from, const Tweenable& to, float f) {
    return std::visit(
        [&](const auto& a) -> Tweenable {
            using T = std::decay_t<decltype(a)>;
            // std::get throws when `to` holds another type than `from`; Tweens::start refuses such
            // pairs, so both match here.
            const T& b = std::get<T>(to);
            return a + (b - a) * f;
        },
        from);
}

MessageArg toMessage(const Tweenable& v) {
    return std::visit([](const auto& x) -> MessageArg { return x; }, v);
}

void send(TweenState& s, const std::string& operation, const Ref<GameObject>& target,
          const MessageArg& arg) {
    // An empty name means that nobody asked for this operation. A target that no longer exists is
    // passed over quietly as well.
    if (operation.empty())
        return;
    GameObject* receiver = target.get();
    if (!receiver)
        return;
    // A result of 0 means that no component took the operation. The tween goes on regardless.
    if (sendMessage(*receiver, operation, arg) == 0 && !s.warnedNoReceiver) {
        s.warnedNoReceiver = true;
        writeLog(LogSeverity::Warning, "Tween '" + s.request.name + "' on '" + s.host->name() +
                                           "': nothing on '" + receiver->name() + "' takes '" +
                                           operation + "'");
    }
}

// Moves read local or world space as the request asks; scale is always local. Value tweens never
// get here, as begin() leaves them out.
Vector3 currentVector(const TweenState& s, const GameObject& host) {
    const Transform& t = host.transform();
    switch (s.request.kind) {
        case TweenKind::MoveTo:
        case TweenKind::MoveAdd:
            return s.request.isLocal ? t.localPosition() : t.position();
        default:
            return t.localScale();
    }
}

// Runs in the first step after the delay, so a move or scale sets out from where the host is then,
// not from where it was when the tween was started.
void begin(TweenState& s, GameObject& host) {
    const TweenRequest& r = s.request;
    if (r.kind != TweenKind::Value) {
        s.startVector = currentVector(s, host);
        const bool additive = r.kind == TweenKind::MoveAdd || r.kind == TweenKind::ScaleAdd;
        // An axis left out does not change: from x = 5, adding 2 ends at 7 and adding nothing at
        // 5, while a target of 2 ends at 2 and no target at 5.
        const auto axis = [&](const std::optional<float>& v, float start) {
            return additive ? start + v.value_or(0.f) : v.value_or(start);
        };
        s.endVector = {axis(r.x, s.startVector.x), axis(r.y, s.startVector.y),
                       axis(r.z, s.startVector.z)};
    }
    s.begun = true;
    send(s, r.onStart, s.startTarget, {});
    if (r.startCallback)
        r.startCallback();
}

// f: the fraction of the way; `last` gives the end exactly.
void apply(TweenState& s, GameObject& host, float f, bool last) {
    const TweenRequest& r = s.request;
    const bool forward = s.forward;
    if (r.kind == TweenKind::Value) {
        // On the way back the ends are swapped, so `f` still runs from 0 to 1 and the easing
        // starts afresh from the far end.
        const Tweenable& a = forward ? r.from : r.to;
        const Tweenable& b = forward ? r.to : r.from;
        // The end value is taken as it is, since a + (b - a) x 1 can miss it by a rounding error.
        const Tweenable value = last ? b : lerp(a, b, f);
        send(s, r.onUpdate, s.updateTarget, toMessage(value));
        if (r.updateCallback)
            r.updateCallback(value);
        return;
    }
    // All three axes are written in each step. An axis that was not asked for has equal ends, so
    // it is held at its starting value, over changes made to it elsewhere meanwhile.
    const Vector3 a = forward ? s.startVector : s.endVector;
    const Vector3 b = forward ? s.endVector : s.startVector;
    const Vector3 v = last ? b : a + (b - a) * f;
    Transform& t = host.transform();
    if (r.kind == TweenKind::ScaleTo || r.kind == TweenKind::ScaleAdd)
        t.setLocalScale(v);
    else if (r.isLocal)
        t.setLocalPosition(v);
    else
        t.setPosition(v);
    // The operation carries no argument for moves and scales; only the callback is handed the
    // vector.
    send(s, r.onUpdate, s.updateTarget, {});
    if (r.updateCallback)
        r.updateCallback(v);
}

void stepOne(TweenState& s, std::uint64_t frame, double deltaTime, double unscaledDeltaTime) {
    GameObject* host = s.host.get();
    // A tween whose host is gone ends without sending onComplete.
    if (!host || host->isDestroyed()) {
        s.finished = true;
        return;
    }
    // Returning before time is added makes an inactive host pause its tween, delay included; it
    // goes on from the same point when the host is active again.
    if (!host->activeInHierarchy() || frame < s.firstFrame)
        return;
    const TweenRequest& r = s.request;
    s.elapsed += r.ignoreTimeScale ? unscaledDeltaTime : deltaTime;
    // The slack lets a delay of 0.6f end after six steps of 0.1, although their sum is slightly
    // smaller.
    if (s.elapsed + timeSlack(r.delay) < r.delay)
        return;
    if (!s.begun) {
        begin(s, *host);
        // The start operation or callback may have stopped the tween; it must not move the host
        // after that.
        if (s.finished)
            return;
    }
    // Time past the delay counts at once: with a delay of 0.2 and a first step of 0.5, the tween
    // begins 0.3 s into its run.
    const double run = s.elapsed - r.delay;
    // A time of 0 avoids the division and goes straight to the end value in the step that begins
    // the tween.
    const double t = r.time > 0.0 ? run / r.time : 1.0;
    if (r.time > 0.0 && run + timeSlack(r.time) < r.time) {
        apply(s, *host, static_cast<float>(ease(r.easeType, t)), false);
        return;
    }
    apply(s, *host, 1.f, true);
    // Stopped by its own last update: neither the completion nor another loop follows.
    if (s.finished)
        return;
    switch (r.loopType) {
        case LoopType::none:
            // Set before the completion is sent, so code reacting to it already finds the tween
            // not running and not counted.
            s.finished = true;
            send(s, r.onComplete, s.completeTarget, {});
            if (r.completeCallback)
                r.completeCallback();
            break;
        case LoopType::loop:
            // The delay is not waited for again, and time beyond the end is dropped: with a time
            // of 1 and steps of 0.3 the end comes at 1.2, and the next round starts at 0, not at
            // 0.2.
            s.elapsed = r.delay;
            break;
        case LoopType::pingPong:
            s.elapsed = r.delay;
            // The next round starts from the end just reached, so the host does not jump as it
            // does with `loop`.
            s.forward = !s.forward;
            break;
    }
}

bool sameKind(const Tweenable& a, const Tweenable& b) {
    return a.index() == b.index();
}

// The tweens of the host's engine, or of the current one.
template <class F>
void forEachRunning(const GameObject* host, F&& f) {
    auto& tweens = host ? host->engine().animation().tweens() : AnimationSystem::current().tweens();
    // `f` must not start a tween: adding to the list would invalidate this loop. The callers below
    // only set flags or count.
    for (const auto& s : tweens)
        if (!s->finished)
            f(*s);
}

void logWrongType(std::string_view key, std::string_view wanted, const TweenValue& v) {
    writeLog(LogSeverity::Error, "Tween key '" + std::string(key) + "' needs " +
                                     std::string(wanted) + ", not " + std::string(v.typeName()) +
                                     "; the tween does not start");
}

}  // namespace

std::string_view TweenValue::typeName() const {
    // The numbers are positions in the variant behind TweenValue, so a change to the order of its
    // types has to be repeated here.
    switch (v_.index()) {
        case 0:
            return "a number";
        case 1:
            return "a bool";
        case 2:
            return "a text";
        case 3:
            return "an easing";
        case 4:
            return "a loop type";
        case 5:
            return "a Vector2";
        case 6:
            return "a Vector3";
        case 7:
            return "a colour";
        default:
            return "an object";
    }
}

// An empty handle, as a refused start returns it, counts as not running.
bool TweenHandle::running() const {
    return state_ && !state_->finished;
}

// Sends no onComplete. The state stays in the list until the next walk over it drops it, and
// stopping twice or through an empty handle does nothing.
void TweenHandle::stop() {
    if (state_)
        state_->finished = true;
}

// Reads all keys even after a bad one, so that one call reports every problem, and gives no
// request if any was found. Key names ignore case; a key unknown to this kind of tween is only
// warned about and does not prevent the start.
std::optional<TweenRequest> Tweens::parse(TweenKind kind, const TweenArgs& args) {
    TweenRequest r;
    r.kind = kind;
    bool hasFrom = false, hasTo = false;
    std::optional<Vector3> whole;  // "position", "scale" or "amount"
    bool ok = true;
    const auto fail = [&](std::string_view key, std::string_view wanted, const TweenValue& v) {
        logWrongType(key, wanted, v);
        ok = false;
    };
    for (const auto& [rawKey, value] : args) {
        const std::string key = lowerCase(rawKey);
        const double* number = value.get<double>();
        const std::string* text = value.get<std::string>();
        const bool* flag = value.get<bool>();
        GameObject* const* object = value.get<GameObject*>();
        if (key == "name") {
            text ? void(r.name = *text) : fail(rawKey, "a text", value);
        } else if (key == "time" || key == "delay") {
            // NaN is refused, while a negative number is accepted and becomes 0.
            if (!number || std::isnan(*number)) {
                fail(rawKey, "a number", value);
                continue;
            }
            (key == "time" ? r.time : r.delay) = std::max(*number, 0.0);
        } else if (key == "easetype") {
            if (const EaseType* e = value.get<EaseType>()) {
                r.easeType = *e;
            } else if (text) {
                if (auto e = easeTypeFromName(*text)) {
                    r.easeType = *e;
                } else {
                    writeLog(LogSeverity::Error,
                             "Tween easing '" + *text + "' is unknown; the tween does not start");
                    ok = false;
                }
            } else {
                fail(rawKey, "an easing name", value);
            }
        } else if (key == "looptype") {
            if (const LoopType* l = value.get<LoopType>()) {
                // Unlike the keys, these names must match in case: "pingpong" is refused.
                r.loopType = *l;
            } else if (text && (*text == "none" || *text == "loop" || *text == "pingPong")) {
                r.loopType = *text == "none"   ? LoopType::none
                             : *text == "loop" ? LoopType::loop
                                               : LoopType::pingPong;
            } else {
                fail(rawKey, "\"none\", \"loop\" or \"pingPong\"", value);
            }
        } else if (key == "ignoretimescale") {
            flag ? void(r.ignoreTimeScale = *flag) : fail(rawKey, "a bool", value);
        } else if (key == "onstart" || key == "onupdate" || key == "oncomplete") {
            if (!text) {
                fail(rawKey, "an operation name", value);
                continue;
            }
            (key == "onstart" ? r.onStart : key == "onupdate" ? r.onUpdate : r.onComplete) = *text;
        } else if (key == "onstarttarget" || key == "onupdatetarget" || key == "oncompletetarget") {
            // A null object is an error rather than a fallback to the host; for that the key has
            // to be left out.
            if (!object || !*object) {
                fail(rawKey, "an object", value);
                continue;
            }
            (key == "onstarttarget"    ? r.onStartTarget
             : key == "onupdatetarget" ? r.onUpdateTarget
                                       : r.onCompleteTarget) = *object;
        } else if (kind == TweenKind::Value && (key == "from" || key == "to")) {
            // Only value tweens know these two keys; for other kinds they end in the warning about
            // ignored keys.
            Tweenable v;
            if (number)
                v = static_cast<float>(*number);
            else if (const Vector2* v2 = value.get<Vector2>())
                v = *v2;
            else if (const Vector3* v3 = value.get<Vector3>())
                v = *v3;
            else if (const Color* c = value.get<Color>())
                v = *c;
            else {
                fail(rawKey, "a number, vector or colour", value);
                continue;
            }
            (key == "from" ? r.from : r.to) = v;
            (key == "from" ? hasFrom : hasTo) = true;
        } else if ((key == "position" && kind == TweenKind::MoveTo) ||
                   (key == "scale" && kind == TweenKind::ScaleTo) ||
                   (key == "amount" &&
                    (kind == TweenKind::MoveAdd || kind == TweenKind::ScaleAdd))) {
            // An object stands for its position or scale at this moment. The tween keeps the
            // numbers and does not follow the object later.
            if (const Vector3* v3 = value.get<Vector3>())
                whole = *v3;
            else if (key != "amount" && object && *object)
                whole = key == "position" ? (*object)->transform().position()
                                          : (*object)->transform().localScale();
            else
                fail(rawKey, key == "amount" ? "a Vector3" : "a Vector3 or an object", value);
        } else if (kind != TweenKind::Value && (key == "x" || key == "y" || key == "z")) {
            // Infinity is refused here as well as NaN, unlike for time and delay.
            if (!number || !std::isfinite(*number)) {
                fail(rawKey, "a number", value);
                continue;
            }
            (key == "x" ? r.x : key == "y" ? r.y : r.z) = static_cast<float>(*number);
        } else if (kind != TweenKind::Value && key == "islocal") {
            flag ? void(r.isLocal = *flag) : fail(rawKey, "a bool", value);
        } else {
            writeLog(LogSeverity::Warning, "Tween key '" + std::string(rawKey) + "' is ignored");
        }
    }
    // Done after the loop so that the order of the keys does not matter: a single axis wins over
    // the whole vector. Position (1, 2, 3) with x = 9 gives (9, 2, 3).
    if (whole) {
        r.x = r.x.value_or(whole->x);
        r.y = r.y.value_or(whole->y);
        r.z = r.z.value_or(whole->z);
    }
    // Checked only while no other error was found, so a "from" of the wrong type is not also
    // reported as missing.
    if (ok && kind == TweenKind::Value && !(hasFrom && hasTo)) {
        writeLog(LogSeverity::Error, "A value tween needs \"from\" and \"to\"; it does not start");
        ok = false;
    }
    if (!ok)
        return std::nullopt;
    return r;
}

// Every start ends up here. A refused request gives an empty handle, on which running() is false
// and stop() does nothing.
TweenHandle Tweens::start(GameObject& host, TweenRequest request) {
    // Two keys that are each valid can still disagree, such as a number for "from" and a colour
    // for "to"; lerp() relies on equal types.
    if (request.kind == TweenKind::Value && !sameKind(request.from, request.to)) {
        writeLog(LogSeverity::Error,
                 "Tween \"from\" and \"to\" are of different types; the tween does not start");
        return {};
    }
    // Typed requests do not pass through parse(), so the check is needed here too. The std::max
    // calls below would let NaN through, as a comparison with it is false.
    if (std::isnan(request.time) || std::isnan(request.delay)) {
        writeLog(LogSeverity::Error, "Tween time is not a number; the tween does not start");
        return {};
    }
    if (host.isDestroyed())
        return {};
    request.time = std::max(request.time, 0.0);
    request.delay = std::max(request.delay, 0.0);
    auto s = std::make_shared<TweenState>();
    s->host = &host;
    // Without a target of its own, an operation goes to the host.
    s->startTarget = request.onStartTarget ? request.onStartTarget : &host;
    s->updateTarget = request.onUpdateTarget ? request.onUpdateTarget : &host;
    s->completeTarget = request.onCompleteTarget ? request.onCompleteTarget : &host;
    // The first step comes in the next frame, whether the tween was started before or after this
    // frame's tween step.
    s->firstFrame = host.engine().frameCount() + 1;
    // Moved only now, because the targets above are read from the request.
    s->request = std::move(request);
    host.engine().animation().tweens().push_back(s);
    return TweenHandle(std::move(s));
}

namespace {
// Where parsing fails the reason is already logged, and the caller gets an empty handle.
TweenHandle startParsed(GameObject& host, TweenKind kind, const TweenArgs& args) {
    auto request = Tweens::parse(kind, args);
    return request ? Tweens::start(host, std::move(*request)) : TweenHandle();
}
}  // namespace

TweenHandle Tweens::valueTo(GameObject& host, const TweenArgs& args) {
    return startParsed(host, TweenKind::Value, args);
}
TweenHandle Tweens::moveTo(GameObject& host, const TweenArgs& args) {
    return startParsed(host, TweenKind::MoveTo, args);
}
TweenHandle Tweens::moveAdd(GameObject& host, const TweenArgs& args) {
    return startParsed(host, TweenKind::MoveAdd, args);
}
TweenHandle Tweens::scaleTo(GameObject& host, const TweenArgs& args) {
    return startParsed(host, TweenKind::ScaleTo, args);
}
TweenHandle Tweens::scaleAdd(GameObject& host, const TweenArgs& args) {
    return startParsed(host, TweenKind::ScaleAdd, args);
}

// Kind and both ends in `options` are overwritten; its other settings, such as time, easing and
// callbacks, are kept.
TweenHandle Tweens::valueTo(GameObject& host, Tweenable from, Tweenable to, TweenRequest options) {
    options.kind = TweenKind::Value;
    options.from = from;
    options.to = to;
    return start(host, std::move(options));
}

namespace {
// Sets all three axes, so axes given in `options` are lost and no axis is left at its starting
// value by omission.
TweenRequest withAxes(TweenKind kind, Vector3 v, TweenRequest options) {
    options.kind = kind;
    options.x = v.x;
    options.y = v.y;
    options.z = v.z;
    return options;
}
}  // namespace

TweenHandle Tweens::moveTo(GameObject& host, Vector3 position, TweenRequest options) {
    return start(host, withAxes(TweenKind::MoveTo, position, std::move(options)));
}

TweenHandle Tweens::scaleAdd(GameObject& host, Vector3 amount, TweenRequest options) {
    return start(host, withAxes(TweenKind::ScaleAdd, amount, std::move(options)));
}

// Ends the tweens hosted by this very object, not those of its children, and sends no onComplete
// for them.
void Tweens::stop(GameObject& host) {
    forEachRunning(&host, [&](TweenState& s) {
        if (s.host.get() == &host)
            s.finished = true;
    });
}

void Tweens::stopByName(GameObject& host, std::string_view name) {
    forEachRunning(&host, [&](TweenState& s) {
        if (s.host.get() == &host && s.request.name == name)
            s.finished = true;
    });
}

void Tweens::stopByName(std::string_view name) {
    // Without a host the search covers all objects of the current animation system.
    forEachRunning(nullptr, [&](TweenState& s) {
        if (s.request.name == name)
            s.finished = true;
    });
}

void Tweens::stopAll() {
    forEachRunning(nullptr, [](TweenState& s) { s.finished = true; });
}

std::size_t Tweens::count(const GameObject& host) {
    std::size_t n = 0;
    // The comparison adds 1 or 0. Finished tweens still in the list are not counted, as
    // forEachRunning() skips them.
    forEachRunning(&host, [&](TweenState& s) { n += s.host.get() == &host; });
    return n;
}

std::size_t Tweens::count(const GameObject& host, std::string_view name) {
    std::size_t n = 0;
    forEachRunning(&host,
                   [&](TweenState& s) { n += s.host.get() == &host && s.request.name == name; });
    return n;
}

namespace detail {

void stepTweens(std::vector<std::shared_ptr<TweenState>>& tweens, std::uint64_t frame,
                double deltaTime, double unscaledDeltaTime) {
    // Index loop over the tweens present at the start: callbacks may start more.
    for (std::size_t i = 0, n = tweens.size(); i < n; ++i) {
        // The reference stays valid when a callback starts a tween: the list may move its pointers
        // then, but not the states they point to.
        TweenState& s = *tweens[i];
        // May have been stopped by the callback of a tween earlier in this same walk.
        if (s.finished)
            continue;
        // An exception from a callback or receiver ends only the tween it came from; it is logged
        // and the rest of the list is still stepped.
        try {
            stepOne(s, frame, deltaTime, unscaledDeltaTime);
        } catch (const std::exception& e) {
            s.finished = true;
            writeLog(LogSeverity::Error,
                     "Exception in the tween '" + s.request.name + "': " + e.what());
        } catch (...) {
            s.finished = true;
            writeLog(LogSeverity::Error, "Exception in the tween '" + s.request.name + "'");
        }
    }
    // Erasing waits until the loop is over, since removing entries earlier would shift the indices
    // it walks by.
    std::erase_if(tweens, [](const auto& s) { return s->finished; });
}

}  // namespace detail

}  // namespace qm::engine::anim
