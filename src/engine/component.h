#pragma once
// Components: the behaviour attached to a GameObject, with the engine's life cycle.
//
// Life cycle of one component (each step at most once, except enable/disable):
//   awake       when it is added to an object active in the hierarchy, or when its object
//               first becomes active; objects built by a scene, a template or a copy get
//               their awake calls after the whole build, in creation order
//   onEnable    after awake, and whenever it becomes enabled while its object is active
//   start       at the start step of the first frame in which it is enabled and active
//   fixedUpdate at every fixed step (engine.h), after start, while enabled and active
//   update      every frame, after start, while enabled and active
//   lateUpdate  every frame, after the tasks step, while enabled and active
//   onDisable   when it is disabled, its object becomes inactive, or before onDestroy
//   onDestroy   at the end of the frame in which it (or its object) was destroyed, if it
//               ever woke up
//   onApplicationFocus / onApplicationPause / onApplicationQuit, to enabled active components
// An exception escaping any of these is caught by the engine and logged as an error.
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/object.h"
#include "engine/task.h"

namespace qm::engine {

class GameObject;
class Transform;

class Component : public Object {
  public:
    ~Component() override;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    const std::string& name() const;
    // The simple class name ("Button" for qm::ui::Button).
    std::string typeName() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool value);
    bool isActiveAndEnabled() const { return live_; }

    TaskHandle startTask(Task task);
    template <class F>
    requires std::is_invocable_r_v<Task, F&> TaskHandle startTask(F fn);
    void stopTask(TaskHandle& handle) { handle.stop(); }
    void stopAllTasks();

    // Shortcuts to the object's components.
    template <class T>
    T* getComponent() const;
    template <class T>
    T* getComponentInParent(bool includeInactive = false) const;
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> getComponentsInChildren(bool includeInactive = false) const;

    virtual void awake() {}
    virtual void onEnable() {}
    virtual void start() {}
    virtual void fixedUpdate() {}
    virtual void update() {}
    virtual void lateUpdate() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}
    virtual void onApplicationFocus(bool /*hasFocus*/) {}
    virtual void onApplicationPause(bool /*paused*/) {}
    virtual void onApplicationQuit() {}

  protected:
    Component() = default;
    // Copies only what a copy of the object keeps (the enabled flag); a derived class's
    // defaulted copy constructor adds its own fields.
    Component(const Component& o) : Object(o), enabled_(o.enabled_) {}

  private:
    friend class Engine;
    friend class GameObject;
    using Cloner = std::unique_ptr<Component> (*)(const Component&);

    template <class F>
    struct Callable final : TaskState::KeepAlive {
        explicit Callable(F f) : fn(std::move(f)) {}
        F fn;
    };
    TaskHandle startTaskKeeping(std::unique_ptr<TaskState::KeepAlive> keep, Task task);

    GameObject* owner_ = nullptr;
    Cloner cloner_ = nullptr;
    std::size_t registryIndex_ = 0;
    int taskCount_ = 0;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool live_ = false;  // onEnable called, onDisable not yet
    bool building_ = false;
    bool pendingStart_ = false;
};

// The usual name of a component with per-frame behaviour; every component here has it.
using Behaviour = Component;

template <class F>
requires std::is_invocable_r_v<Task, F&> TaskHandle Component::startTask(F fn) {
    auto keep = std::make_unique<Callable<F>>(std::move(fn));
    Task task = keep->fn();
    return startTaskKeeping(std::move(keep), std::move(task));
}

}  // namespace qm::engine
