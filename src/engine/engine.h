#pragma once
// The engine stand-in: owns the scenes, the frame loop, the task scheduler, time, input, the
// screen, the main camera, the random source and the recorder.
//
// One frame, frame():
//   1. the clock is read: frame count, delta times and game time move on
//   2. input: a screen resolution asked for since the last frame takes effect; keys, typed
//      text, mouse and touches fed since the last frame become this frame's state, and the
//      event system sends the UI's pointer, selection and navigation events
//      (ui/event_system.h)
//   3. fixed steps: one per whole fixedDeltaTime of game time passed since the last one (at
//      most kMaxFixedSteps a frame; time beyond that is dropped): fixedUpdate of every enabled
//      active started component in creation order, then the tasks waiting for a fixed step
//   4. start of pending components (awake done, enabled, active, not yet started), including
//      components created by these start calls
//   5. update of every enabled active started component, in creation order; components created
//      during this step wait for the next frame's start step
//   6. tasks step: tasks waiting for the next frame, for seconds or for a condition resume, in
//      the order they were started
//   7. animation step (anim/animation_system.h): tweens, then animators, then particle systems
//   8. lateUpdate, as step 5
//   9. canvas update: layouts, size callbacks, meshes, the draw list (ui/canvas_system.h)
//  10. render hook, when one is set: draws the draw list
//  11. end-of-frame tasks resume (and so see this frame's layout)
//  12. deferred destroys: onDisable/onDestroy of everything destroyed during the frame (and of
//      delayed destroys now due), then the objects leave the tree. An object that one of these
//      callbacks moves out of the dying tree to a live parent is spared (a pool taking back what
//      it lent), unless it was destroyed itself; moved out at any other time, it still goes
//  13. scene loads and unloads asked for during the frame
//
// Engines are contexts: creating one makes it current (the static facades Time, Input, Screen,
// SceneManager, Random, Recorder, GameObject::create use it) until it is destroyed, which
// restores the previous one. Tests make a fresh engine each. Without any, a default engine on
// the system clock is made on first use.
//
// Everything here runs on the main thread; only Application::isQuitting may be read elsewhere.
//
// Faults: an exception escaping a component callback or a task step is caught at that
// boundary and logged as an error through the log console; the frame goes on.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/clock.h"
#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/input.h"
#include "engine/random.h"
#include "engine/recorder.h"
#include "engine/scene.h"
#include "engine/screen.h"
#include "engine/task.h"
#include "engine/time.h"
#include "engine/transform.h"

namespace qm::engine {

namespace anim {
class AnimationSystem;
}
class CanvasSystem;
class EventSystem;

using TemplateBuilder = std::function<void(GameObject&)>;

class Engine {
  public:
    // A null clock means the system clock.
    explicit Engine(std::unique_ptr<Clock> clock = nullptr);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& current();

    // Installs a manual clock (monotonic time 0, wall clock 2026-01-01 UTC) and returns it.
    ManualClock& useManualClock();
    void setClock(std::unique_ptr<Clock> clock);
    Clock& clock() { return *clock_; }

    void frame();
    // With a manual clock: tick(dt) then frame(); with another clock just frame().
    void step(double dt);
    void runFrames(int count, double dt);
    // Destroys every object and scene and starts over: time, input, screen, camera, random
    // source, recorder, templates and scene builders back to their first state.
    void reset();

    // Objects.
    GameObject* createObject(std::string name, GameObject* parent = nullptr);
    GameObject* createUIObject(std::string name, GameObject* parent = nullptr);
    void destroy(Object* object);
    // Destroys once `delaySeconds` of scaled game time have passed (at that frame's destroy
    // step); 0 or less, or NaN, is the same as destroy(object).
    void destroy(Object* object, double delaySeconds);
    // Runs the pending destroys now; refused (false) during a frame or a callback.
    bool flushDestroyed();
    // Moves a root object to the keep-across-loads scene; a child object is refused with a
    // logged warning.
    void dontDestroyOnLoad(GameObject& object);
    void dontDestroyOnLoad(Component& component) { dontDestroyOnLoad(component.gameObject()); }
    // An active object by name, or by a '/' path from a root object ("Canvas/Popup"), in the
    // loaded scenes.
    GameObject* findObject(std::string_view nameOrPath) const;

    // Templates: a builder registered by name fills a fresh object named after it;
    // instantiate names the result "<name>(Clone)". Copies take the object's name with
    // "(Clone)", its flags, placement, children and copyable components (references held by
    // the components are copied as they are).
    void registerTemplate(std::string name, TemplateBuilder builder);
    bool hasTemplate(std::string_view name) const;
    // Null, with a logged error, for an unknown name.
    GameObject* instantiate(std::string_view templateName, GameObject* parent = nullptr);
    GameObject* instantiate(const GameObject& original, GameObject* parent = nullptr);
    template <class T>
    requires std::is_base_of_v<Component, T> T* instantiate(const T& component,
                                                            GameObject* parent = nullptr);

    // Scenes (see scene.h).
    void registerScene(std::string name, SceneBuilder builder);
    bool loadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    bool unloadScene(std::string_view name);
    Scene& activeScene() { return *activeScene_; }
    bool setActiveScene(Scene& scene);
    Scene* sceneByName(std::string_view name) const;
    std::size_t sceneCount() const;
    Scene* sceneAt(std::size_t index) const;
    Scene& keepScene() { return *keepScene_; }

    // Components of a type in the loaded scenes (keep-across-loads included), in creation
    // order; only those on active objects unless includeInactive; never those being destroyed.
    template <class T>
    std::vector<T*> findObjectsOfType(bool includeInactive = false) const;
    template <class T>
    T* findObjectOfType(bool includeInactive = false) const;

    // Application events, to every enabled active component in creation order.
    void setApplicationFocus(bool hasFocus);
    void setApplicationPause(bool paused);
    // Sets the process-wide quitting flag, then onApplicationQuit to every enabled active
    // component.
    void quit();
    bool quitRequested() const { return quitRequested_; }
    // A quit the user asks for (the window's close button): every registered check is asked in
    // the order registered; the first answering false refuses it, else quit() runs. Answers
    // whether the quit went ahead. A check that throws counts as consenting.
    using QuitCheck = std::function<bool()>;
    int addQuitCheck(QuitCheck check);
    // Unknown ids are ignored.
    void removeQuitCheck(int id);
    bool requestQuit();
    std::size_t quitCheckCount() const { return quitChecks_.size(); }

    // Time.
    std::uint64_t frameCount() const { return frameCount_; }
    double deltaTime() const { return deltaTime_; }
    double unscaledDeltaTime() const { return unscaledDeltaTime_; }
    double time() const { return time_; }
    double unscaledTime() const { return unscaledTime_; }
    double realtimeSinceStartup() const { return clock_->seconds() - startSeconds_; }
    double timeScale() const { return timeScale_; }
    void setTimeScale(double scale);
    // Game time between fixed steps, 0.02 s by default; a value that is not a positive finite
    // number is refused with a logged error.
    double fixedDeltaTime() const { return fixedDeltaTime_; }
    void setFixedDeltaTime(double seconds);
    // Game time of the last fixed step.
    double fixedTime() const { return fixedTime_; }
    static constexpr int kMaxFixedSteps = 10;

    RandomSource& random() { return random_; }
    Keyboard& keyboard() { return keyboard_; }
    PointerInput& pointer() { return pointer_; }
    EventSystem& eventSystem() { return *eventSystem_; }
    CanvasSystem& canvases() { return *canvases_; }
    // Called in every frame's render step; an empty hook draws nothing.
    void setRenderHook(std::function<void()> hook) { renderHook_ = std::move(hook); }
    // Moves on whenever objects are made, moved in the tree, activated or destroyed, or
    // components turned on or off: what the UI keeps of the tree is rebuilt then.
    std::uint64_t hierarchyRevision() const { return hierarchyRevision_; }
    ScreenState& screen() { return screen_; }
    Camera& mainCamera() { return camera_; }
    Recorder& recorder() { return recorder_; }
    anim::AnimationSystem& animation() { return *animation_; }

    // Figures for tests and diagnostics.
    std::size_t liveComponentCount() const;
    std::size_t runningTaskCount() const;
    bool inFrame() const { return inFrame_; }

  private:
    friend class Component;
    friend class GameObject;
    friend class TaskHandle;
    friend class Scene;
    friend struct WaitAwaiter;
    friend struct ConditionAwaiter;
    friend struct HandleAwaiter;
    friend struct Task::SubTaskAwaiter;

    struct Pending {
        Object* object;
        Ref<Object> alive;
    };
    struct Delayed {
        Ref<Object> target;
        double due;
    };
    struct SceneRequest {
        std::string name;
        bool load;
        LoadSceneMode mode;
    };
    enum class Phase { Step, EndOfFrame, Fixed };

    void init();
    void teardown();
    bool busy() const { return inFrame_ || callbackDepth_ > 0 || processingScenes_; }

    // Life cycle.
    template <class F>
    void invoke(Component& c, const char* what, F&& f);
    void logFault(const Component* c, const char* where, const char* what);
    void registerComponent(Component& c);
    void refresh(Component& c);
    void updateHierarchy(GameObject& go);
    void beginBuild() { ++buildDepth_; }
    void endBuild();
    void runStarts();
    void runFixedSteps();
    template <class F>
    void forEachLive(F&& f);
    void destroyNow(Object& object);
    void destroyComponentNow(Component& c);
    void destroyObjectNow(GameObject& go);
    void markDestroyed(GameObject& go);
    // Undoes markDestroyed for a subtree taken out of a dying tree by its callbacks.
    void spareFromDestroy(GameObject& go);
    // Whether `go` lies in the tree whose destroy callbacks are running.
    bool inDyingTree(const GameObject& go) const;
    void flushInternal();
    void compact();
    void unregister(Component& c);
    GameObject* makeObject(std::string name, GameObject* parent, Scene* scene, bool rect);
    GameObject* copyTree(const GameObject& original, GameObject* parent, bool root);

    // Scenes.
    bool sceneRequest(std::string_view name, bool load, LoadSceneMode mode);
    bool doLoad(const std::string& name, LoadSceneMode mode);
    bool doUnload(std::string_view name);
    void unloadNow(Scene& scene);
    void processSceneRequests();
    Scene& newScene(std::string name);
    void dropEmptyScenes();

    // Tasks.
    TaskHandle startTask(Component& host, Task task, std::unique_ptr<TaskState::KeepAlive> keep);
    std::shared_ptr<TaskState> launch(Component& host, Task task,
                                      std::unique_ptr<TaskState::KeepAlive> keep);
    void resume(TaskState& s);
    void finishTask(TaskState& s, bool completed);
    void releaseFrame(TaskState& s);
    void stopTask(TaskState& s);
    void stopTasksOf(Component& host);
    void armWait(TaskState& s, WaitKind kind, double amount);
    // Every change of a task's wait goes through here: it keeps the counts of the waits that
    // only one phase resumes.
    void setWait(TaskState& s, WaitKind kind);
    bool ready(TaskState& s, Phase phase);
    void runTasks(Phase phase);

    static bool findable(const Component* c, bool includeInactive);

    Engine* previous_ = nullptr;
    std::unique_ptr<Clock> clock_;
    ManualClock* manualClock_ = nullptr;

    std::uint64_t frameCount_ = 0;
    std::uint64_t endOfFrameSerial_ = 0;
    std::uint64_t fixedSerial_ = 0;
    std::uint64_t nextId_ = 1;
    double deltaTime_ = 0, unscaledDeltaTime_ = 0, time_ = 0, unscaledTime_ = 0;
    double timeScale_ = 1.0, startSeconds_ = 0, lastSeconds_ = 0;
    double fixedDeltaTime_ = 0.02, fixedTime_ = 0;

    RandomSource random_;
    Keyboard keyboard_;
    PointerInput pointer_;
    std::unique_ptr<EventSystem> eventSystem_;
    std::unique_ptr<CanvasSystem> canvases_;
    std::function<void()> renderHook_;
    std::uint64_t hierarchyRevision_ = 0;
    ScreenState screen_;
    Camera camera_;
    Recorder recorder_;
    std::unique_ptr<anim::AnimationSystem> animation_;

    std::vector<std::unique_ptr<Scene>> scenes_;  // loaded, in load order, then unloading ones
    Scene* keepScene_ = nullptr;
    Scene* activeScene_ = nullptr;
    int nextSceneHandle_ = 1;
    std::unordered_map<std::string, SceneBuilder> sceneBuilders_;
    std::unordered_map<std::string, TemplateBuilder> templates_;
    std::vector<SceneRequest> sceneRequests_;

    std::vector<Component*> components_;  // creation order; null where destroyed
    std::size_t nullComponents_ = 0;
    std::vector<Component*> pendingStarts_;
    std::vector<Component*> building_;
    std::vector<Pending> destroyQueue_, destroyBatch_;
    GameObject* dyingTree_ = nullptr;  // the tree whose destroy callbacks run now
    std::vector<Delayed> delayedDestroys_;
    std::vector<std::shared_ptr<TaskState>> tasks_;  // start order
    // Tasks waiting for the end of the frame, and for a fixed step: a phase none waits for
    // walks no task (most frames run several fixed steps and no task waits for one).
    int endOfFrameWaits_ = 0;
    int fixedStepWaits_ = 0;
    // Ended tasks still in tasks_: the end of a frame in which none ended walks no task.
    std::size_t endedTasks_ = 0;

    int callbackDepth_ = 0;
    int buildDepth_ = 0;
    bool inFrame_ = false;
    bool processingScenes_ = false;
    bool quitRequested_ = false;
    bool tearingDown_ = false;
    std::vector<std::pair<int, QuitCheck>> quitChecks_;
    int nextQuitCheck_ = 0;
};

class Application {
  public:
    // Process-wide; set by Engine::quit, cleared when an engine is created or reset.
    static bool isQuitting();
    static void quit() { Engine::current().quit(); }
    static bool requestQuit() { return Engine::current().requestQuit(); }
    // Frames per second the program aims at; -1 (the default) for the platform's own pace.
    // Process-wide.
    static int targetFrameRate();
    static void setTargetFrameRate(int fps);
    // Vertical syncs a frame waits for (0: none); 1 at start. Process-wide.
    static int vSyncCount();
    static void setVSyncCount(int count);

  private:
    friend class Engine;
    static void setQuitting(bool value);
};

template <class T>
std::vector<T*> Engine::findObjectsOfType(bool includeInactive) const {
    std::vector<T*> out;
    for (Component* c : components_)
        if (findable(c, includeInactive))
            if (T* t = dynamic_cast<T*>(c))
                out.push_back(t);
    return out;
}

template <class T>
T* Engine::findObjectOfType(bool includeInactive) const {
    for (Component* c : components_)
        if (findable(c, includeInactive))
            if (T* t = dynamic_cast<T*>(c))
                return t;
    return nullptr;
}

template <class T>
requires std::is_base_of_v<Component, T> T* Engine::instantiate(const T& component,
                                                                GameObject* parent) {
    const GameObject& original = component.gameObject();
    std::size_t index = 0;
    while (index < original.componentCount() && original.componentAt(index) != &component)
        ++index;
    GameObject* copy = instantiate(original, parent);
    if (!copy)
        return nullptr;
    // Copies keep the component order; a component that could not be copied shifts the rest.
    if (auto* same = dynamic_cast<T*>(copy->componentAt(index)))
        return same;
    return copy->getComponent<T>();
}

}  // namespace qm::engine
