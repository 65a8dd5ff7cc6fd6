#pragma once
// Resumable tasks: C++20 coroutines returning `Task`, hosted by a component.
//
//   Task Blink::run() {
//       while (true) { toggle(); co_await seconds(0.5); }
//   }
//   auto handle = startTask(run());            // or startTask([this]() -> Task { ... })
//
// Rules:
// - Starting a task runs it synchronously, inside startTask, up to its first wait.
// - Waits, and when they resume (N is the frame in which the wait began; a wait begun between
//   frames counts as frame N = the last frame run):
//     co_await nextFrame()        the task step of frame N+1
//     co_await endOfFrame()       the end-of-frame step of frame N if it is still to come,
//                                 else that of frame N+1; distinct from nextFrame
//     co_await fixedStep()        the next fixed step (engine.h), in this frame or a later
//                                 one; a frame may run several, or none
//     co_await seconds(s)         the first task step after N at which scaled game time has
//                                 moved s past the wait's start; time scale 0 freezes it
//     co_await realSeconds(s)     the same on unscaled time; time scale has no effect
//     co_await until(pred)        the first task step after N at which pred() is true
//     co_await whileTrue(pred)    the first task step after N at which pred() is false
//     co_await otherHandle        as soon as that task ends (at once if it has ended)
//     co_await someTask()         runs the task as a sub-task of the same host, resumes as
//                                 soon as it ends; stopping the parent stops the sub-task
//   A task whose awaited task was stopped resumes at the next task step.
// - A task ends when its body returns, or is stopped: by its handle, by stopAllTasks() on its
//   host, when its host's object becomes inactive in the hierarchy, or when its host is
//   destroyed. Disabling the host component alone does not stop it. A task can't be started
//   on a host whose object is inactive (logged error, empty handle).
// - An exception escaping a task step, or a wait's condition, is caught and logged as an
//   error; that task ends, everything else goes on.
// - A lambda passed to startTask is kept alive with its task, so its captures may be used
//   across waits. A lambda coroutine invoked by hand (`startTask([&]() -> Task {...}())`) is
//   not: its closure dies at the end of the statement.
#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace qm::engine {

class Engine;
class Component;
class TaskPromise;
struct TaskState;

class [[nodiscard]] Task {
  public:
    using promise_type = TaskPromise;

    Task() = default;
    Task(Task&& o) noexcept : coro_(std::exchange(o.coro_, {})) {}
    Task& operator=(Task&& o) noexcept;
    ~Task();
    bool valid() const { return static_cast<bool>(coro_); }

    struct SubTaskAwaiter;
    SubTaskAwaiter operator co_await() &&;

  private:
    friend class TaskPromise;
    friend class Engine;
    explicit Task(std::coroutine_handle<TaskPromise> h) : coro_(h) {}
    std::coroutine_handle<TaskPromise> coro_;
};

class TaskPromise {
  public:
    Task get_return_object() {
        return Task(std::coroutine_handle<TaskPromise>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { error_ = std::current_exception(); }
    // Frames come from blocks the thread keeps for reuse (reused_blocks.h): a battle starts
    // thousands of short tasks.
    static void* operator new(std::size_t size);
    static void operator delete(void* p, std::size_t size) noexcept;

  private:
    friend class Engine;
    friend struct WaitAwaiter;
    friend struct ConditionAwaiter;
    friend struct Task::SubTaskAwaiter;
    friend struct HandleAwaiter;
    TaskState* state_ = nullptr;
    std::exception_ptr error_;
};

// A started task. Copies refer to the same task; an empty handle refers to none.
class TaskHandle {
  public:
    TaskHandle() = default;
    // Stops the task if it is still running.
    void stop();
    bool running() const;
    bool finished() const { return !running(); }
    explicit operator bool() const { return static_cast<bool>(state_); }

    struct Awaiter;
    Awaiter operator co_await() const;

  private:
    friend class Engine;
    explicit TaskHandle(std::shared_ptr<TaskState> s) : state_(std::move(s)) {}
    std::shared_ptr<TaskState> state_;
};

enum class WaitKind {
    None,
    NextFrame,
    EndOfFrame,
    Seconds,
    RealSeconds,
    Until,
    While,
    Task,
    Ready,
    FixedStep
};

struct WaitAwaiter {
    WaitKind kind;
    double amount;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<TaskPromise> h) const noexcept;
    void await_resume() const noexcept {}
};

struct ConditionAwaiter {
    std::function<bool()> predicate;
    bool resumeWhen;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<TaskPromise> h) noexcept;
    void await_resume() const noexcept {}
};

struct HandleAwaiter {
    std::shared_ptr<TaskState> target;
    bool await_ready() const noexcept;
    bool await_suspend(std::coroutine_handle<TaskPromise> h);
    void await_resume() const noexcept {}
};

struct TaskHandle::Awaiter : HandleAwaiter {};

struct Task::SubTaskAwaiter {
    Task task;
    bool await_ready() const noexcept { return !task.valid(); }
    bool await_suspend(std::coroutine_handle<TaskPromise> h);
    void await_resume() const noexcept {}
};

inline WaitAwaiter nextFrame() {
    return {WaitKind::NextFrame, 0.0};
}
inline WaitAwaiter endOfFrame() {
    return {WaitKind::EndOfFrame, 0.0};
}
inline WaitAwaiter fixedStep() {
    return {WaitKind::FixedStep, 0.0};
}
inline WaitAwaiter seconds(double s) {
    return {WaitKind::Seconds, s};
}
inline WaitAwaiter realSeconds(double s) {
    return {WaitKind::RealSeconds, s};
}
inline ConditionAwaiter until(std::function<bool()> pred) {
    return {std::move(pred), true};
}
inline ConditionAwaiter whileTrue(std::function<bool()> pred) {
    return {std::move(pred), false};
}

// The engine's bookkeeping of one task.
struct TaskState : std::enable_shared_from_this<TaskState> {
    struct KeepAlive {
        virtual ~KeepAlive() = default;
    };

    Engine* engine = nullptr;
    Component* host = nullptr;
    std::coroutine_handle<TaskPromise> coro;
    std::unique_ptr<KeepAlive> keepAlive;
    WaitKind wait = WaitKind::None;
    std::uint64_t waitFrame = 0;
    std::uint64_t waitSerial = 0;
    double target = 0.0;
    std::function<bool()> predicate;
    bool resumeWhen = true;
    std::shared_ptr<TaskState> awaiting;
    bool awaitingOwned = false;
    std::vector<std::shared_ptr<TaskState>> waiters;
    bool resuming = false;
    bool finished = false;
};

}  // namespace qm::engine
