/*
 * Connects task coroutines to the engine's scheduler. An awaiter reaches its TaskState through the
 * promise, stores what the wait needs there and arms it with the engine, which resumes the task
 * later. Waits on other tasks also enter the waiter in the target's list.
 */
#include "engine/task.h"

#include "engine/engine.h"
#include "engine/log_console.h"
#include "engine/reused_blocks.h"

namespace qm::engine {

void* TaskPromise::operator new(std::size_t size) {
    return sized_blocks::take(size);
}

void TaskPromise::operator delete(void* p, std::size_t size) noexcept {
    sized_blocks::give(p, size);
}

Task& Task::operator=(Task&& o) noexcept {
    if (this != &o) {
        if (coro_)
            coro_.destroy();
        // The exchange empties the source, so a coroutine frame has one owner to destroy it.
        coro_ = std::exchange(o.coro_, {});
    }
    return *this;
}

Task::~Task() {
    if (coro_)
        coro_.destroy();
}

Task::SubTaskAwaiter Task::operator co_await() && {
    return SubTaskAwaiter{std::move(*this)};
}

void TaskHandle::stop() {
    if (state_ && !state_->finished)
        state_->engine->stopTask(*state_);
}

bool TaskHandle::running() const {
    return state_ && !state_->finished;
}

TaskHandle::Awaiter TaskHandle::operator co_await() const {
    return Awaiter{{state_}};
}

void WaitAwaiter::await_suspend(std::coroutine_handle<TaskPromise> h) const noexcept {
    TaskState& s = *h.promise().state_;
    s.engine->armWait(s, kind, amount);
}

void ConditionAwaiter::await_suspend(std::coroutine_handle<TaskPromise> h) noexcept {
    TaskState& s = *h.promise().state_;
    s.predicate = std::move(predicate);
    s.resumeWhen = resumeWhen;
    s.engine->armWait(s, resumeWhen ? WaitKind::Until : WaitKind::While, 0.0);
}

bool HandleAwaiter::await_ready() const noexcept {
    return !target || target->finished;
}

bool HandleAwaiter::await_suspend(std::coroutine_handle<TaskPromise> h) {
    TaskState& s = *h.promise().state_;
    if (target.get() == &s) {
        writeLog(LogSeverity::Error, "A task can't wait for itself");
        // False resumes the coroutine at once; suspended, it would wait for an end that can't
        // come.
        return false;
    }
    target->waiters.push_back(s.shared_from_this());
    s.awaiting = target;
    // Not owned: this task merely watches the target, unlike a sub-task, which stops with its
    // parent.
    s.awaitingOwned = false;
    s.engine->armWait(s, WaitKind::Task, 0.0);
    return true;
}

bool Task::SubTaskAwaiter::await_suspend(std::coroutine_handle<TaskPromise> h) {
    TaskState& s = *h.promise().state_;
    if (s.finished)
        return true;  // stopped already; the scheduler releases it
    // The launch runs the child to its first wait, so on return the child may have ended, or may
    // have stopped this task.
    auto child = s.engine->launch(*s.host, std::move(task), nullptr);
    if (child->finished)
        return false;
    if (s.finished) {
        // The child isn't linked through awaiting yet, so it is stopped here directly.
        s.engine->stopTask(*child);
        return true;
    }
    child->waiters.push_back(s.shared_from_this());
    s.awaiting = std::move(child);
    s.awaitingOwned = true;
    s.engine->armWait(s, WaitKind::Task, 0.0);
    return true;
}

}  // namespace qm::engine
