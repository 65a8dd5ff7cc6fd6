/*
 * Drives the game one frame at a time: time and input are read first, then component callbacks,
 * coroutine tasks, animation, canvases and the render hook run in a fixed order, and destroys and
 * scene changes are settled at the end. Callbacks mostly ask rather than act: destroy marks and
 * queues, and scene requests made while the engine is busy wait in a list. Components and tasks
 * sit in flat registries walked by index, and compact removes emptied slots and ended tasks
 * outside those walks. Builds of templates, copies and scenes hold back awake until the whole tree
 * exists.
 */
#include "engine/engine.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "engine/anim/animation_system.h"
#include "engine/log_console.h"
#include "engine/reused_blocks.h"
#include "engine/type_name.h"
#include "engine/ui/canvas_system.h"
#include "engine/ui/event_system.h"

namespace qm::engine {
namespace {

Engine* currentEngine = nullptr;
std::atomic<bool> quitting{false};
std::atomic<int> targetFrameRate{-1};
std::atomic<int> vSyncCount{1};

// Game time compares with this slack so that ticks like 0.1 add up to whole seconds.
constexpr double kTimeSlack = 1e-9;
// Callbacks that keep destroying or loading in response to destroys or loads stop here.
constexpr int kMaxRounds = 64;

const char* const kKeepSceneName = "DontDestroyOnLoad";

}  // namespace

bool Application::isQuitting() {
    return quitting.load();
}
void Application::setQuitting(bool value) {
    quitting.store(value);
}
int Application::vSyncCount() {
    // The qualified name is needed: inside this member function a bare vSyncCount finds the
    // function itself, not the atomic above.
    return qm::engine::vSyncCount.load();
}
void Application::setVSyncCount(int count) {
    qm::engine::vSyncCount.store(count < 0 ? 0 : count);
}
int Application::targetFrameRate() {
    return qm::engine::targetFrameRate.load();
}
void Application::setTargetFrameRate(int fps) {
    qm::engine::targetFrameRate.store(fps > 0 ? fps : -1);
}

// ---- context ------------------------------------------------------------------------------

Engine::Engine(std::unique_ptr<Clock> clock)
    : previous_(currentEngine),
      clock_(clock ? std::move(clock) : std::make_unique<SystemClock>()),
      animation_(std::make_unique<anim::AnimationSystem>(*this)) {
    manualClock_ = dynamic_cast<ManualClock*>(clock_.get());
    // Set before init, so that current() already answers with this engine while init builds its
    // parts. The engine it replaces stays in previous_ for the destructor.
    currentEngine = this;
    init();
}

Engine::~Engine() {
    teardown();
    if (currentEngine == this)
        currentEngine = previous_;
}

Engine& Engine::current() {
    if (!currentEngine) {
        // Reachable for the whole run, so never reported as a leak; never torn down at exit.
        static Engine* fallback = new Engine();
        // The constructor sets this too, but it runs only once; the line covers a later call that
        // finds the pointer null again.
        currentEngine = fallback;
    }
    return *currentEngine;
}

void Engine::init() {
    eventSystem_ = std::make_unique<EventSystem>(*this);
    canvases_ = std::make_unique<CanvasSystem>(*this);
    Application::setQuitting(false);
    quitRequested_ = false;
    quitChecks_.clear();
    startSeconds_ = lastSeconds_ = clock_->seconds();
    keepScene_ = &newScene(kKeepSceneName);
    activeScene_ = &newScene("Untitled");
}

void Engine::teardown() {
    // While this is set sceneRequest refuses, so destroy callbacks can't load scenes into an
    // engine that is being emptied.
    tearingDown_ = true;
    for (std::size_t i = 0; i < tasks_.size(); ++i)
        stopTask(*tasks_[i]);
    // onDestroy may create new root objects, so rounds repeat until one finds no unmarked root. If
    // one object's onDestroy makes a second, round 0 destroys the first, round 1 the second, and
    // round 2 finds nothing and stops.
    for (int round = 0; round < kMaxRounds; ++round) {
        bool any = false;
        for (std::size_t si = 0; si < scenes_.size(); ++si) {
            Scene& sc = *scenes_[si];
            sc.loaded_ = false;
            for (std::size_t r = 0; r < sc.roots_.size(); ++r)
                if (!sc.roots_[r]->destroyPending_) {
                    destroy(sc.roots_[r].get());
                    any = true;
                }
        }
        flushInternal();
        if (!any)
            break;
    }
    // Stopped again because destroy callbacks may have started tasks on other components, and
    // coroutine frames must be released before their hosts are freed below.
    for (std::size_t i = 0; i < tasks_.size(); ++i)
        stopTask(*tasks_[i]);
    scenes_.clear();
    components_.clear();
    nullComponents_ = 0;
    pendingStarts_.clear();
    building_.clear();
    destroyQueue_.clear();
    delayedDestroys_.clear();
    tasks_.clear();
    endedTasks_ = 0;
    sceneRequests_.clear();
    keepScene_ = activeScene_ = nullptr;
    tearingDown_ = false;
}

// Goes back to the start state but keeps the clock. teardown comes first, since its callbacks may
// still use the old systems, and init last, since it fills the emptied scene list and reads the
// clock again. Scene handles and quit check ids go on counting, so old ones don't match new
// entries.
void Engine::reset() {
    if (busy()) {
        writeLog(LogSeverity::Error, "Engine.reset can't run during a frame or a callback");
        return;
    }
    teardown();
    frameCount_ = endOfFrameSerial_ = fixedSerial_ = 0;
    deltaTime_ = unscaledDeltaTime_ = time_ = unscaledTime_ = fixedTime_ = 0.0;
    timeScale_ = 1.0;
    fixedDeltaTime_ = 0.02;
    animation_ = std::make_unique<anim::AnimationSystem>(*this);
    random_ = RandomSource();
    keyboard_ = Keyboard();
    pointer_ = PointerInput();
    renderHook_ = nullptr;
    screen_ = ScreenState();
    camera_ = Camera();
    recorder_.clear();
    sceneBuilders_.clear();
    templates_.clear();
    init();
}

ManualClock& Engine::useManualClock() {
    auto clock = std::make_unique<ManualClock>();
    ManualClock& ref = *clock;
    setClock(std::move(clock));
    return ref;
}

void Engine::setClock(std::unique_ptr<Clock> clock) {
    if (!clock)
        clock = std::make_unique<SystemClock>();
    // Real time since start-up goes on from where it was, once frames have run.
    const double realElapsed = frameCount_ > 0 ? realtimeSinceStartup() : 0.0;
    clock_ = std::move(clock);
    manualClock_ = dynamic_cast<ManualClock*>(clock_.get());
    // Both marks move to the new clock's scale, so the next frame doesn't measure a delta between
    // two unrelated clocks. With 12 s elapsed and a new clock reading 3, startSeconds_ becomes -9,
    // and 3 - (-9) is 12 again. The elapsed time has to be read above, while the old clock is
    // still in place.
    lastSeconds_ = clock_->seconds();
    startSeconds_ = lastSeconds_ - realElapsed;
}

void Engine::setTimeScale(double scale) {
    // The negated comparison refuses NaN as well, because NaN >= 0 is false.
    if (!(scale >= 0.0) || !std::isfinite(scale)) {
        writeLog(LogSeverity::Error, "Time scale must be a finite value of at least 0");
        return;
    }
    timeScale_ = scale;
}

void Engine::setFixedDeltaTime(double seconds) {
    // With a step of zero or less the loop in runFixedSteps could not catch up with game time, and
    // the step is also a divisor there.
    if (!(seconds > 0.0) || !std::isfinite(seconds)) {
        writeLog(LogSeverity::Error, "Fixed delta time must be a finite value above 0");
        return;
    }
    fixedDeltaTime_ = seconds;
}

// ---- frame loop ---------------------------------------------------------------------------

void Engine::frame() {
    if (busy()) {
        writeLog(LogSeverity::Error, "Engine.frame can't run during a frame or a callback");
        return;
    }
    inFrame_ = true;
    const double now = clock_->seconds();
    double dt = now - lastSeconds_;
    // A clock that stands still or steps back gives a zero delta instead of a negative one;
    // lastSeconds_ still takes the new reading, so the next delta counts from there.
    if (!(dt > 0.0) || !std::isfinite(dt))
        dt = 0.0;
    lastSeconds_ = now;
    ++frameCount_;
    unscaledDeltaTime_ = dt;
    // Only game time is scaled: a 0.02 s frame at scale 0.5 adds 0.01 to time_ and 0.02 to
    // unscaledTime_. At scale 0 time_ stands still, and fixed steps, delayed destroys and waits in
    // game seconds stand still with it.
    deltaTime_ = dt * timeScale_;
    time_ += deltaTime_;
    unscaledTime_ += dt;

    screen_.applyPendingResolution();
    keyboard_.sample();
    pointer_.sample();
    eventSystem_->process();
    runFixedSteps();
    runStarts();
    // The count is taken once, so components added by an update are not visited in this walk.
    // Slots of dead components are nulled by unregister and squeezed out in compact, so indexes
    // don't shift here. Fixed steps come before runStarts, so a component's first fixedUpdate
    // falls in a later frame than its start.
    for (std::size_t i = 0, n = components_.size(); i < n; ++i) {
        Component* c = components_[i];
        if (c && c->started_ && c->live_ && !c->destroyPending_)
            invoke(*c, "update", [c] { c->update(); });
    }
    runTasks(Phase::Step);
    ++callbackDepth_;
    animation_->step();
    --callbackDepth_;
    for (std::size_t i = 0, n = components_.size(); i < n; ++i) {
        Component* c = components_[i];
        if (c && c->started_ && c->live_ && !c->destroyPending_)
            invoke(*c, "lateUpdate", [c] { c->lateUpdate(); });
    }
    canvases_->update();
    if (renderHook_) {
        try {
            renderHook_();
        } catch (const std::exception& e) {
            logFault(nullptr, "render hook", e.what());
        } catch (...) {
            logFault(nullptr, "render hook", "unknown exception");
        }
    }
    runTasks(Phase::EndOfFrame);
    // destroy only marks and queues here, without callbacks, so delayedDestroys_ isn't changed
    // while it is being filtered. The flush below carries out the destroys in the same frame.
    if (!delayedDestroys_.empty())
        std::erase_if(delayedDestroys_, [this](Delayed& d) {
            if (!d.target)
                return true;
            if (time_ + kTimeSlack < d.due)
                return false;
            destroy(d.target.get());
            return true;
        });
    flushInternal();
    compact();
    // Cleared before the requests are handled, because processSceneRequests does nothing while the
    // engine is busy.
    inFrame_ = false;
    processSceneRequests();
}

void Engine::step(double dt) {
    // With any other clock dt is ignored and the frame measures what that clock says.
    if (manualClock_)
        manualClock_->tick(dt);
    frame();
}

void Engine::runFrames(int count, double dt) {
    for (int i = 0; i < count; ++i)
        step(dt);
}

void Engine::runFixedSteps() {
    int steps = 0;
    // Runs as many whole steps as fit into game time. With a step of 0.02 and time_ at 0.05 it
    // runs at 0.02 and 0.04, and the remaining 0.01 carries over to the next frame.
    while (fixedTime_ + fixedDeltaTime_ <= time_ + kTimeSlack) {
        // At the cap the whole steps still owed are skipped and the fraction is kept: with 0.05 s
        // left and a step of 0.02, fixedTime_ moves on by 0.04 and 0.01 remains.
        if (steps == kMaxFixedSteps) {
            // A long frame (a stall, a debugger) is not caught up step by step.
            fixedTime_ +=
                std::floor((time_ + kTimeSlack - fixedTime_) / fixedDeltaTime_) * fixedDeltaTime_;
            break;
        }
        ++steps;
        fixedTime_ += fixedDeltaTime_;
        // Raised before the callbacks: a fixed-step wait armed earlier resumes in this step's task
        // run, while one armed during the step stores this same serial and waits for the following
        // step.
        ++fixedSerial_;
        for (std::size_t i = 0, n = components_.size(); i < n; ++i) {
            Component* c = components_[i];
            if (c && c->started_ && c->live_ && !c->destroyPending_)
                invoke(*c, "fixedUpdate", [c] { c->fixedUpdate(); });
        }
        runTasks(Phase::Fixed);
    }
}

void Engine::runStarts() {
    // Index loop: start callbacks may add components, which start in this same step.
    for (std::size_t i = 0; i < pendingStarts_.size(); ++i) {
        Component* c = pendingStarts_[i];
        // A component that isn't live stays in the list and gets its start in a later frame, once
        // it is. Slots that are done are nulled, not erased, to keep the index loop in place.
        if (!c || !c->live_ || c->destroyPending_)
            continue;
        pendingStarts_[i] = nullptr;
        c->pendingStart_ = false;
        c->started_ = true;
        invoke(*c, "start", [c] { c->start(); });
    }
    std::erase(pendingStarts_, nullptr);
}

void Engine::compact() {
    if (nullComponents_ > 0) {
        std::erase(components_, nullptr);
        // unregister finds a component's slot through its index, so the indexes must be rewritten
        // as soon as the nulls are gone.
        for (std::size_t i = 0; i < components_.size(); ++i)
            components_[i]->registryIndex_ = i;
        nullComponents_ = 0;
    }
    if (endedTasks_ > 0) {
        std::erase_if(tasks_, [](const auto& s) { return s->finished && !s->resuming; });
        // Those ending inside their own step are dropped at a later end of frame.
        endedTasks_ = static_cast<std::size_t>(
            std::count_if(tasks_.begin(), tasks_.end(), [](const auto& s) { return s->finished; }));
    }
    dropEmptyScenes();
}

// ---- life cycle ---------------------------------------------------------------------------

template <class F>
void Engine::invoke(Component& c, const char* what, F&& f) {
    ++callbackDepth_;
    try {
        f();
    } catch (const std::exception& e) {
        logFault(&c, what, e.what());
    } catch (...) {
        logFault(&c, what, "unknown exception");
    }
    --callbackDepth_;
}

// Builds lines such as "Exception in Foo.update on 'Bar': text", or "Exception in render hook:
// text" when c is null.
void Engine::logFault(const Component* c, const char* where, const char* what) {
    std::string line = "Exception in ";
    if (c) {
        line += c->typeName();
        line += '.';
        line += where;
        line += " on '" + c->gameObject().name() + "'";
    } else {
        line += where;
    }
    line += ": ";
    line += what;
    writeException(line);
}

// Outside a build, awake and onEnable may run before this returns. During a build the component is
// only listed, and endBuild refreshes it later.
void Engine::registerComponent(Component& c) {
    c.registryIndex_ = components_.size();
    components_.push_back(&c);
    if (buildDepth_ > 0) {
        c.building_ = true;
        building_.push_back(&c);
    } else {
        refresh(c);
    }
}

// The slot is nulled so that walks by index are not upset. Checking both index and pointer means a
// second call doesn't count the same slot twice.
void Engine::unregister(Component& c) {
    if (c.registryIndex_ < components_.size() && components_[c.registryIndex_] == &c) {
        components_[c.registryIndex_] = nullptr;
        ++nullComponents_;
    }
    if (c.pendingStart_)
        std::erase(pendingStarts_, &c);
    if (c.building_)
        std::erase(building_, &c);
}

// Brings awake, onEnable and onDisable in line with the current flags. awake needs only an active
// object, so a disabled component gets it too, while onEnable and the queued start wait until it
// is enabled. Each flag is set before its callback, because a callback may change the component's
// state and come back in here.
void Engine::refresh(Component& c) {
    if (c.building_)
        return;
    GameObject& go = *c.owner_;
    if (go.activeInHierarchy_ && !c.awoken_ && !c.destroyPending_) {
        c.awoken_ = true;
        if (!c.started_ && !c.pendingStart_) {
            c.pendingStart_ = true;
            pendingStarts_.push_back(&c);
        }
        invoke(c, "awake", [&c] { c.awake(); });
    }
    // Worked out after awake, which may have disabled the component or its object; want is then
    // false and onEnable is left out.
    const bool want = c.enabled_ && go.activeInHierarchy_ && c.awoken_;
    if (want != c.live_)
        ++hierarchyRevision_;
    if (want && !c.live_ && !c.destroyPending_) {
        c.live_ = true;
        invoke(c, "onEnable", [&c] { c.onEnable(); });
    } else if (!want && c.live_) {
        c.live_ = false;
        invoke(c, "onDisable", [&c] { c.onDisable(); });
    }
}

// An object is active when its own flag is set and its parent is active, so under an inactive
// parent a child with activeSelf_ set still gives false. If the result is the same as before, the
// objects below depend on nothing that changed and the walk ends. Otherwise the object's
// components are told first, then its children.
void Engine::updateHierarchy(GameObject& go) {
    const bool now = go.activeSelf_ && (!go.parent_ || go.parent_->activeInHierarchy_);
    if (now == go.activeInHierarchy_)
        return;
    go.activeInHierarchy_ = now;
    ++hierarchyRevision_;
    for (std::size_t i = 0; i < go.components_.size(); ++i) {
        Component& c = *go.components_[i];
        refresh(c);
        if (!now)
            stopTasksOf(c);
    }
    for (std::size_t i = 0; i < go.children_.size(); ++i)
        updateHierarchy(*go.children_[i]);
}

void Engine::endBuild() {
    // Builds nest, and only the outermost end lets the callbacks run, so an awake sees the
    // finished tree.
    if (--buildDepth_ > 0)
        return;
    // Swapped out because callbacks may start builds that fill building_ again. All flags are
    // cleared before the first refresh, since an awake may switch another component of the batch,
    // and refresh returns at once while building_ is set.
    std::vector<Component*> batch;
    batch.swap(building_);
    for (Component* c : batch)
        c->building_ = false;
    for (Component* c : batch)
        refresh(*c);
}

// Unlike in the update walks, the size is read again each time, so live components added by a
// callback are reached too.
template <class F>
void Engine::forEachLive(F&& f) {
    for (std::size_t i = 0; i < components_.size(); ++i)
        if (Component* c = components_[i]; c && c->live_ && !c->destroyPending_)
            f(*c);
}

void Engine::setApplicationFocus(bool hasFocus) {
    forEachLive([&](Component& c) {
        invoke(c, "onApplicationFocus", [&] { c.onApplicationFocus(hasFocus); });
    });
}

void Engine::setApplicationPause(bool paused) {
    forEachLive([&](Component& c) {
        invoke(c, "onApplicationPause", [&] { c.onApplicationPause(paused); });
    });
}

void Engine::quit() {
    if (quitRequested_)
        return;
    // Both flags are set before the callbacks: a quit called from onApplicationQuit then returns
    // at once, and Application::isQuitting is already true for them.
    quitRequested_ = true;
    Application::setQuitting(true);
    forEachLive(
        [&](Component& c) { invoke(c, "onApplicationQuit", [&] { c.onApplicationQuit(); }); });
}

int Engine::addQuitCheck(QuitCheck check) {
    const int id = ++nextQuitCheck_;
    quitChecks_.emplace_back(id, std::move(check));
    return id;
}

void Engine::removeQuitCheck(int id) {
    std::erase_if(quitChecks_, [id](const auto& entry) { return entry.first == id; });
}

bool Engine::requestQuit() {
    if (quitRequested_)
        return true;
    // A check may unregister itself or others while it runs.
    const auto checks = quitChecks_;
    for (const auto& [id, check] : checks) {
        // Consent is the default: an empty check agrees, and one that throws is logged and doesn't
        // block the quit. The first refusal ends the round, so later checks aren't asked.
        bool consent = true;
        try {
            consent = !check || check();
        } catch (const std::exception& e) {
            logFault(nullptr, "quit check", e.what());
        } catch (...) {
            logFault(nullptr, "quit check", "unknown exception");
        }
        if (!consent) {
            recorder_.record("quit refused", std::to_string(id));
            return false;
        }
    }
    quit();
    return true;
}

// Not a count of live_: disabled components and ones that have not woken yet are included, while
// those waiting to be destroyed are left out.
std::size_t Engine::liveComponentCount() const {
    return static_cast<std::size_t>(
        std::count_if(components_.begin(), components_.end(),
                      [](const Component* c) { return c && !c->destroyPending_; }));
}

std::size_t Engine::runningTaskCount() const {
    return static_cast<std::size_t>(
        std::count_if(tasks_.begin(), tasks_.end(), [](const auto& s) { return !s->finished; }));
}

bool Engine::findable(const Component* c, bool includeInactive) {
    if (!c || c->destroyPending_)
        return false;
    const GameObject& go = c->gameObject();
    if (!includeInactive && !go.activeInHierarchy_)
        return false;
    // unloadNow clears loaded_ first, so components of a scene being unloaded aren't found even
    // while they still exist.
    return go.scene().loaded_;
}

// ---- objects ------------------------------------------------------------------------------

GameObject* Engine::makeObject(std::string name, GameObject* parent, Scene* scene, bool rect) {
    // The parent or, for a root, the scene owns the object; the returned pointer does not. Only a
    // root gets scene_ set here.
    auto go = std::unique_ptr<GameObject>(new GameObject(*this, std::move(name), rect));
    GameObject* raw = go.get();
    ++hierarchyRevision_;
    if (parent) {
        raw->parent_ = parent;
        raw->activeInHierarchy_ = parent->activeInHierarchy_;
        parent->children_.push_back(std::move(go));
        // A child added to a doomed object is doomed with it.
        if (parent->destroyPending_)
            markDestroyed(*raw);
    } else {
        Scene& home = scene ? *scene : *activeScene_;
        raw->scene_ = &home;
        home.roots_.push_back(std::move(go));
    }
    return raw;
}

GameObject* Engine::createObject(std::string name, GameObject* parent) {
    return makeObject(std::move(name), parent, nullptr, false);
}

GameObject* Engine::createUIObject(std::string name, GameObject* parent) {
    return makeObject(std::move(name), parent, nullptr, true);
}

// Marks the whole subtree at once, so searches and callback walks skip it from now on although it
// still exists. destroyedOwn_ is left alone, which lets spareFromDestroy tell what was only swept
// along.
void Engine::markDestroyed(GameObject& go) {
    go.destroyPending_ = true;
    for (auto& c : go.components_)
        c->destroyPending_ = true;
    for (auto& child : go.children_)
        markDestroyed(*child);
}

// Undoes markDestroyed for a subtree, except for what was destroyed in its own right. If component
// X of child B was destroyed and then B's parent was, sparing B clears B's mark and leaves X
// marked.
void Engine::spareFromDestroy(GameObject& go) {
    if (go.destroyedOwn_)
        return;
    go.destroyPending_ = false;
    for (auto& c : go.components_)
        c->destroyPending_ = c->destroyedOwn_;
    for (auto& child : go.children_)
        spareFromDestroy(*child);
}

// dyingTree_ is set only while destroyObjectNow runs a tree's callbacks, so at other times the
// answer is false.
bool Engine::inDyingTree(const GameObject& go) const {
    return dyingTree_ && (&go == dyingTree_ || go.isChildOf(*dyingTree_));
}

void Engine::destroy(Object* object) {
    if (!object || object->destroyPending_)
        return;
    object->destroyedOwn_ = true;
    ++hierarchyRevision_;
    if (auto* go = dynamic_cast<GameObject*>(object))
        markDestroyed(*go);
    else
        object->destroyPending_ = true;
    // The Ref tells the flush whether the object still exists, since it may be freed earlier as
    // part of another tree.
    destroyQueue_.push_back({object, Ref<Object>(object)});
}

void Engine::destroy(Object* object, double delaySeconds) {
    // Zero, negative and NaN delays all mean an ordinary destroy. A positive delay leaves the
    // object unmarked and working until it is due: at time_ 3.0 a delay of 2.0 gives 5.0 in game
    // time.
    if (!(delaySeconds > 0.0)) {
        destroy(object);
        return;
    }
    if (object && !object->destroyPending_)
        delayedDestroys_.push_back({Ref<Object>(object), time_ + delaySeconds});
}

bool Engine::flushDestroyed() {
    if (busy())
        return false;
    flushInternal();
    compact();
    return true;
}

void Engine::flushInternal() {
    for (int round = 0; !destroyQueue_.empty(); ++round) {
        if (round == kMaxRounds) {
            writeLog(LogSeverity::Error,
                     "Destroy callbacks keep destroying; the rest waits a frame");
            return;
        }
        // Destroys made by the callbacks land in the now empty queue for the next round, so the
        // batch isn't changed while it is walked.
        destroyBatch_.swap(destroyQueue_);
        for (auto& p : destroyBatch_)
            if (p.alive)
                destroyNow(*p.object);
        destroyBatch_.clear();
    }
}

void Engine::destroyNow(Object& object) {
    ++hierarchyRevision_;
    if (auto* go = dynamic_cast<GameObject*>(&object))
        destroyObjectNow(*go);
    else if (auto* c = dynamic_cast<Component*>(&object))
        destroyComponentNow(*c);
}

namespace {
// Lists an object's own components before those of its children. Refs are used because a callback
// run for one entry can make another go away.
void collect(GameObject& go, std::vector<Ref<Component>>& out) {
    for (std::size_t i = 0; i < go.componentCount(); ++i)
        out.emplace_back(go.componentAt(i));
    for (std::size_t i = 0; i < go.childCount(); ++i)
        collect(*go.child(i), out);
}
}  // namespace

void Engine::destroyComponentNow(Component& c) {
    if (c.live_) {
        c.live_ = false;
        invoke(c, "onDisable", [&c] { c.onDisable(); });
    }
    stopTasksOf(c);
    if (c.awoken_)
        invoke(c, "onDestroy", [&c] { c.onDestroy(); });
    // Run a second time so that no task keeps a host pointer to the component, whatever onDestroy
    // did.
    stopTasksOf(c);
    unregister(c);
    auto& list = c.owner_->components_;
    auto it = std::find_if(list.begin(), list.end(), [&c](const auto& p) { return p.get() == &c; });
    // Ownership moves out before the erase, so the destructor runs at the end of this function,
    // when the object's list no longer holds the component.
    std::unique_ptr<Component> doomed = std::move(*it);
    list.erase(it);
}

// Works in two passes. First the callbacks run over the whole tree, parents before children, with
// none of it freed yet, so they can still reach the tree's other components. Then what is left in
// the tree is unregistered, and detach hands over ownership, which frees it when the function
// ends.
void Engine::destroyObjectNow(GameObject& go) {
    Ref<GameObject> self(&go);
    std::vector<Ref<Component>> order;
    collect(go, order);
    GameObject* const outerTree = dyingTree_;
    dyingTree_ = &go;
    for (auto& ref : order) {
        Component* c = ref.get();
        // Gone, or spared: an earlier callback took its object out of the tree.
        if (!c || !c->destroyPending_)
            continue;
        if (c->live_) {
            c->live_ = false;
            invoke(*c, "onDisable", [c] { c->onDisable(); });
        }
        stopTasksOf(*c);
        if (c->awoken_)
            invoke(*c, "onDestroy", [c] { c->onDestroy(); });
    }
    dyingTree_ = outerTree;
    if (!self)
        return;
    // Whatever the callbacks added to the tree goes with it, silently.
    std::vector<Ref<Component>> all;
    collect(go, all);
    for (auto& ref : all) {
        stopTasksOf(*ref);
        unregister(*ref);
    }
    std::unique_ptr<GameObject> doomed = go.detach();
}

void Engine::dontDestroyOnLoad(GameObject& object) {
    if (object.parent_) {
        writeLog(
            LogSeverity::Warning,
            "DontDestroyOnLoad only works for root GameObjects or components on root GameObjects.");
        return;
    }
    if (object.scene_ == keepScene_)
        return;
    ++hierarchyRevision_;
    // Taken from its old owner before scene_ changes, so the object has one owner at a time. A
    // Single load then passes over it, because doLoad skips the keep scene.
    std::unique_ptr<GameObject> self = object.detach();
    object.scene_ = keepScene_;
    keepScene_->roots_.push_back(std::move(self));
}

GameObject* Engine::findObject(std::string_view nameOrPath) const {
    // For "A/B/C" the head is "A" and root->find gets "B/C". Roots sharing a name are tried in
    // turn until one has the path. For a bare name the roots of all loaded scenes are checked
    // before deeper objects.
    const auto slash = nameOrPath.find('/');
    const std::string_view head = nameOrPath.substr(0, slash);
    for (const auto& scene : scenes_) {
        if (!scene->loaded_)
            continue;
        for (const auto& root : scene->roots_) {
            if (!root->activeInHierarchy_ || root->destroyPending_)
                continue;
            if (slash == std::string_view::npos) {
                if (root->name_ == nameOrPath)
                    return root.get();
                continue;
            }
            if (root->name_ != head)
                continue;
            GameObject* found = root->find(nameOrPath.substr(slash + 1));
            if (found && found->activeInHierarchy_ && !found->destroyPending_)
                return found;
        }
    }
    if (slash != std::string_view::npos)
        return nullptr;
    // A bare name also matches deeper objects, parents before children.
    std::vector<const GameObject*> stack;
    for (const auto& scene : scenes_)
        if (scene->loaded_)
            for (const auto& root : scene->roots_) {
                stack.assign(1, root.get());
                while (!stack.empty()) {
                    const GameObject* g = stack.back();
                    stack.pop_back();
                    if (!g->activeInHierarchy_ || g->destroyPending_)
                        continue;
                    if (g->name_ == nameOrPath)
                        return const_cast<GameObject*>(g);
                    // Pushed in reverse so that the first child is popped first: with children B
                    // and C, B's whole subtree is searched before C.
                    for (auto it = g->children_.rbegin(); it != g->children_.rend(); ++it)
                        stack.push_back(it->get());
                }
            }
    return nullptr;
}

// ---- templates and copies -----------------------------------------------------------------

void Engine::registerTemplate(std::string name, TemplateBuilder builder) {
    templates_[std::move(name)] = std::move(builder);
}

bool Engine::hasTemplate(std::string_view name) const {
    return templates_.contains(std::string(name));
}

GameObject* Engine::instantiate(std::string_view templateName, GameObject* parent) {
    auto it = templates_.find(std::string(templateName));
    if (it == templates_.end()) {
        writeLog(LogSeverity::Error, "No template named '" + std::string(templateName) + "'");
        return nullptr;
    }
    const TemplateBuilder builder = it->second;  // the builder may register templates
    // Nothing added by the builder wakes until endBuild, so it can set up components in any order.
    // It sees the plain template name, as "(Clone)" is added afterwards.
    beginBuild();
    GameObject* go = makeObject(std::string(templateName), parent, nullptr, false);
    bool ok = true;
    try {
        builder(*go);
    } catch (const std::exception& e) {
        writeLog(LogSeverity::Error,
                 "Template '" + std::string(templateName) + "' failed: " + e.what());
        ok = false;
    } catch (...) {
        writeLog(LogSeverity::Error, "Template '" + std::string(templateName) + "' failed");
        ok = false;
    }
    go->name_ += "(Clone)";
    // Marked before endBuild, so refresh gives the half-built tree neither awake nor onEnable. It
    // is queued directly because destroy returns at once for an object already marked, as this one
    // is under a doomed parent.
    if (!ok) {
        markDestroyed(*go);
        destroyQueue_.push_back({go, Ref<Object>(go)});
    }
    endBuild();
    return ok ? go : nullptr;
}

GameObject* Engine::instantiate(const GameObject& original, GameObject* parent) {
    beginBuild();
    GameObject* copy = copyTree(original, parent, true);
    endBuild();
    return copy;
}

GameObject* Engine::copyTree(const GameObject& original, GameObject* parent, bool root) {
    GameObject* copy = makeObject(root ? original.name_ + "(Clone)" : original.name_, parent,
                                  nullptr, original.rectTransform() != nullptr);
    // Written directly, without updateHierarchy, since the copy has no components or children to
    // tell yet. The active state is worked out for the new place: an object with its own flag set
    // but an inactive parent gives an active copy when that copy is a root.
    copy->activeSelf_ = original.activeSelf_;
    copy->activeInHierarchy_ = original.activeSelf_ && (!parent || parent->activeInHierarchy_);
    copy->transform_->copyFrom(*original.transform_);
    for (const auto& c : original.components_) {
        if (!c->cloner_) {
            writeLog(LogSeverity::Warning, c->typeName() + " can't be copied; the copy of '" +
                                               original.name_ + "' goes without it");
            continue;
        }
        try {
            // The cloner goes along with the new component, so a copy can be copied again.
            copy->attach(c->cloner_(*c), c->cloner_);
        } catch (const std::exception& e) {
            logFault(c.get(), "copy", e.what());
        }
    }
    for (const auto& child : original.children_)
        copyTree(*child, copy, false);
    return copy;
}

// ---- scenes -------------------------------------------------------------------------------

Scene& Engine::newScene(std::string name) {
    scenes_.push_back(
        std::unique_ptr<Scene>(new Scene(*this, std::move(name), nextSceneHandle_++)));
    return *scenes_.back();
}

void Engine::registerScene(std::string name, SceneBuilder builder) {
    sceneBuilders_[std::move(name)] = std::move(builder);
}

bool Engine::loadScene(std::string_view name, LoadSceneMode mode) {
    if (!sceneBuilders_.contains(std::string(name))) {
        writeLog(LogSeverity::Error, "Scene '" + std::string(name) +
                                         "' couldn't be loaded because it has not been registered");
        return false;
    }
    return sceneRequest(name, true, mode);
}

bool Engine::unloadScene(std::string_view name) {
    Scene* s = sceneByName(name);
    if (!s || s == keepScene_) {
        writeLog(LogSeverity::Error, "Scene '" + std::string(name) + "' is not loaded");
        return false;
    }
    return sceneRequest(name, false, LoadSceneMode::Single);
}

bool Engine::sceneRequest(std::string_view name, bool load, LoadSceneMode mode) {
    if (tearingDown_)
        return false;
    // Here true means the request was accepted, not that it has been carried out; that happens
    // once the engine is no longer busy.
    if (busy()) {
        sceneRequests_.push_back({std::string(name), load, mode});
        return true;
    }
    // Makes requests from callbacks during this load or unload join the queue, which the call
    // below then works off.
    processingScenes_ = true;
    const bool ok = load ? doLoad(std::string(name), mode) : doUnload(name);
    processingScenes_ = false;
    processSceneRequests();
    return ok;
}

void Engine::processSceneRequests() {
    for (int round = 0; !sceneRequests_.empty() && !busy(); ++round) {
        if (round == kMaxRounds) {
            writeLog(LogSeverity::Error,
                     "Scene loads keep asking for scene loads; the rest is dropped");
            sceneRequests_.clear();
            return;
        }
        // Loads may append to sceneRequests_ while they run, so a batch is taken out and what they
        // add belongs to the next round.
        std::vector<SceneRequest> batch;
        batch.swap(sceneRequests_);
        processingScenes_ = true;
        for (const auto& r : batch)
            r.load ? doLoad(r.name, r.mode) : doUnload(r.name);
        processingScenes_ = false;
    }
}

bool Engine::doLoad(const std::string& name, LoadSceneMode mode) {
    auto it = sceneBuilders_.find(name);
    if (it == sceneBuilders_.end())
        return false;
    const SceneBuilder builder = it->second;
    Scene* previousActive = activeScene_;
    Scene& scene = newScene(name);
    // Active before the old scenes are unloaded, so that root objects created by their onDestroy
    // callbacks land in a scene that stays.
    activeScene_ = &scene;
    if (mode == LoadSceneMode::Single) {
        for (std::size_t i = 0; i < scenes_.size(); ++i) {
            Scene& old = *scenes_[i];
            if (&old != &scene && &old != keepScene_ && old.loaded_)
                unloadNow(old);
        }
        previousActive = &scene;
    }
    beginBuild();
    try {
        builder(scene);
    } catch (const std::exception& e) {
        writeLog(LogSeverity::Error, "Scene '" + name + "' failed to build: " + e.what());
    } catch (...) {
        writeLog(LogSeverity::Error, "Scene '" + name + "' failed to build");
    }
    endBuild();
    // After a load that isn't Single the earlier scene is active again; the switch was there to
    // make the builder's root objects land in the new one. After a Single load both choices are
    // the new scene. A builder that threw still leaves its scene loaded with what it had made.
    activeScene_ = previousActive && previousActive->loaded_ ? previousActive : &scene;
    dropEmptyScenes();
    return true;
}

bool Engine::doUnload(std::string_view name) {
    Scene* s = sceneByName(name);
    if (!s || s == keepScene_)
        return false;
    if (sceneCount() <= 1) {
        writeLog(LogSeverity::Error,
                 "Unloading the last loaded scene '" + std::string(name) + "' is not supported");
        return false;
    }
    // The active scene has to change before the unload, since makeObject puts new roots there. The
    // count above guarantees that another loaded scene exists.
    if (activeScene_ == s)
        for (const auto& other : scenes_)
            if (other.get() != s && other.get() != keepScene_ && other->loaded_) {
                activeScene_ = other.get();
                break;
            }
    unloadNow(*s);
    dropEmptyScenes();
    return true;
}

void Engine::unloadNow(Scene& scene) {
    // Cleared first, so searches by name no longer find the scene while its callbacks run. destroy
    // only queues, so roots_ keeps its size during the loop, and flushInternal then runs the
    // callbacks and frees the objects.
    scene.loaded_ = false;
    for (std::size_t r = 0; r < scene.roots_.size(); ++r)
        destroy(scene.roots_[r].get());
    flushInternal();
}

void Engine::dropEmptyScenes() {
    if (callbackDepth_ > 0)
        return;  // a callback may hold the scene
    std::erase_if(scenes_, [this](const auto& s) {
        return !s->loaded_ && s->roots_.empty() && s.get() != activeScene_ && s.get() != keepScene_;
    });
}

bool Engine::setActiveScene(Scene& scene) {
    if (!scene.loaded_ || &scene == keepScene_)
        return false;
    activeScene_ = &scene;
    return true;
}

Scene* Engine::sceneByName(std::string_view name) const {
    // Can return the keep scene too, which is why callers test for it. Among loaded scenes of the
    // same name the oldest wins.
    for (const auto& s : scenes_)
        if (s->loaded_ && s->name_ == name)
            return s.get();
    return nullptr;
}

std::size_t Engine::sceneCount() const {
    std::size_t n = 0;
    for (const auto& s : scenes_)
        if (s->loaded_ && s.get() != keepScene_)
            ++n;
    return n;
}

Scene* Engine::sceneAt(std::size_t index) const {
    // The index counts down only on scenes that pass the first two tests: with the keep scene, A
    // and B loaded, index 1 skips the keep scene, drops to 0 at A and matches B.
    for (const auto& s : scenes_)
        if (s->loaded_ && s.get() != keepScene_ && index-- == 0)
            return s.get();
    return nullptr;
}

// ---- tasks --------------------------------------------------------------------------------

TaskHandle Engine::startTask(Component& host, Task task,
                             std::unique_ptr<TaskState::KeepAlive> keep) {
    if (!task.valid())
        return {};
    // Only the object has to be active; a disabled component may host a task.
    if (host.destroyPending_ || !host.owner_->activeInHierarchy_) {
        writeLog(LogSeverity::Error, "Task couldn't be started because the game object '" +
                                         host.owner_->name_ + "' is inactive or destroyed");
        return {};
    }
    return TaskHandle(launch(host, std::move(task), std::move(keep)));
}

std::shared_ptr<TaskState> Engine::launch(Component& host, Task task,
                                          std::unique_ptr<TaskState::KeepAlive> keep) {
    auto s = makeReused<TaskState>();
    s->engine = this;
    s->host = &host;
    // The coroutine passes from the Task to the state, and releaseFrame destroys it later. The
    // state joins tasks_ before the first resume, because the coroutine runs at once up to its
    // first wait and may end or be stopped on the way.
    s->coro = std::exchange(task.coro_, {});
    s->keepAlive = std::move(keep);
    s->coro.promise().state_ = s.get();
    ++host.taskCount_;
    tasks_.push_back(s);
    resume(*s);
    return s;
}

// Keeps the two counters that let runTasks skip a whole walk. Each change of s.wait must go
// through here; with a count too low, a waiting task would be passed over.
inline void Engine::setWait(TaskState& s, WaitKind kind) {
    if (s.wait == kind)
        return;
    if (s.wait == WaitKind::EndOfFrame)
        --endOfFrameWaits_;
    else if (s.wait == WaitKind::FixedStep)
        --fixedStepWaits_;
    s.wait = kind;
    if (kind == WaitKind::EndOfFrame)
        ++endOfFrameWaits_;
    else if (kind == WaitKind::FixedStep)
        ++fixedStepWaits_;
}

void Engine::resume(TaskState& s) {
    setWait(s, WaitKind::None);
    s.predicate = nullptr;
    // While this is set finishTask leaves the coroutine frame alone, since a running frame must
    // not be destroyed. If the task was stopped during its own step, the frame is released below,
    // once control is back.
    s.resuming = true;
    ++callbackDepth_;
    s.coro.resume();
    --callbackDepth_;
    s.resuming = false;
    if (auto error = std::exchange(s.coro.promise().error_, nullptr)) {
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& e) {
            logFault(s.host, "task", e.what());
        } catch (...) {
            logFault(s.host, "task", "unknown exception");
        }
    }
    if (s.finished) {
        setWait(s, WaitKind::None);  // a task stopped in its step ran on to a wait
        releaseFrame(s);
    } else if (s.coro.done())
        finishTask(s, true);
}

// If A waits for B and owns it, stopping A stops B as well; B then finds A among its waiters, sees
// it finished and passes over it. That is why finished is set first, which also makes repeated
// calls do nothing.
void Engine::finishTask(TaskState& s, bool completed) {
    if (s.finished)
        return;
    s.finished = true;
    ++endedTasks_;
    setWait(s, WaitKind::None);
    if (s.host)
        --s.host->taskCount_;
    s.predicate = nullptr;
    std::shared_ptr<TaskState> awaited = std::move(s.awaiting);
    if (awaited && s.awaitingOwned)
        stopTask(*awaited);
    s.awaitingOwned = false;
    if (!s.resuming)
        releaseFrame(s);
    std::vector<std::shared_ptr<TaskState>> waiters = std::move(s.waiters);
    s.waiters.clear();
    for (auto& w : waiters) {
        if (w->finished)
            continue;
        w->awaiting.reset();
        w->awaitingOwned = false;
        // After a completed task its waiters go on within this same call. After a stopped one they
        // are only marked Ready for a Step walk, so stopping tasks during a destroy doesn't run
        // the bodies of those waiting.
        if (completed)
            resume(*w);
        else
            armWait(*w, WaitKind::Ready, 0.0);
    }
}

void Engine::releaseFrame(TaskState& s) {
    // The handle is emptied before destroy, so a second call finds nothing to free. keepAlive goes
    // last, because locals in the frame may still use what it holds.
    if (auto coro = std::exchange(s.coro, {}))
        coro.destroy();
    s.keepAlive.reset();
}

void Engine::stopTask(TaskState& s) {
    finishTask(s, false);
}

void Engine::stopTasksOf(Component& host) {
    if (host.taskCount_ == 0)
        return;
    for (std::size_t i = 0; i < tasks_.size(); ++i) {
        TaskState& s = *tasks_[i];
        if (!s.finished && s.host == &host)
            stopTask(s);
    }
}

void Engine::armWait(TaskState& s, WaitKind kind, double amount) {
    setWait(s, kind);
    s.waitFrame = frameCount_;
    s.waitSerial = kind == WaitKind::FixedStep ? fixedSerial_ : endOfFrameSerial_;
    // A NaN target would never be reached, so it counts as 0; even then ready asks for a later
    // frame. At time_ 10 an amount of 2 gives target 12. Seconds follows the time scale,
    // RealSeconds doesn't.
    if (std::isnan(amount))
        amount = 0.0;
    if (kind == WaitKind::Seconds)
        s.target = time_ + amount;
    if (kind == WaitKind::RealSeconds)
        s.target = unscaledTime_ + amount;
}

inline bool Engine::ready(TaskState& s, Phase phase) {
    if (phase == Phase::EndOfFrame)
        return s.wait == WaitKind::EndOfFrame && endOfFrameSerial_ > s.waitSerial;
    if (phase == Phase::Fixed)
        return s.wait == WaitKind::FixedStep && fixedSerial_ > s.waitSerial;
    // Comes before the frame test, so a waiter released by a stopped task can still go on in the
    // current frame if the Step walk hasn't passed it yet.
    if (s.wait == WaitKind::Ready)
        return true;
    if (frameCount_ <= s.waitFrame)
        return false;
    switch (s.wait) {
        case WaitKind::NextFrame:
            return true;
        case WaitKind::Seconds:
            return time_ + kTimeSlack >= s.target;
        case WaitKind::RealSeconds:
            return unscaledTime_ + kTimeSlack >= s.target;
        case WaitKind::Until:
        case WaitKind::While: {
            bool value = false;
            // One branch serves both kinds, as resumeWhen says which result ends the wait. A
            // condition that throws stops its task, and the finished test in the return keeps
            // runTasks from resuming it.
            ++callbackDepth_;
            try {
                value = s.predicate();
            } catch (const std::exception& e) {
                logFault(s.host, "task condition", e.what());
                stopTask(s);
            } catch (...) {
                logFault(s.host, "task condition", "unknown exception");
                stopTask(s);
            }
            --callbackDepth_;
            return !s.finished && value == s.resumeWhen;
        }
        default:
            return false;
    }
}

void Engine::runTasks(Phase phase) {
    // A wait armed earlier in the frame at serial 4 sees 5 and resumes now; one armed during this
    // walk stores 5 and waits for the next frame.
    if (phase == Phase::EndOfFrame)
        ++endOfFrameSerial_;
    // Nothing in the walk could resume a task, and a task resumes only in it.
    if ((phase == Phase::EndOfFrame && endOfFrameWaits_ <= 0) ||
        (phase == Phase::Fixed && fixedStepWaits_ <= 0))
        return;
    // Tasks launched during the walk lie beyond the fixed count; launch has already run their
    // first step. tasks_ may reallocate as it grows, but the reference stays valid because each
    // state has its own place behind a shared_ptr.
    for (std::size_t i = 0, n = tasks_.size(); i < n; ++i) {
        TaskState& s = *tasks_[i];
        if (s.finished || s.resuming)
            continue;
        if (ready(s, phase))
            resume(s);
    }
}

}  // namespace qm::engine
