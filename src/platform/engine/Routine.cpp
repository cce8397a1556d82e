/*
 * Links nested coroutines into one task and passes their waits to the engine. Awaiting a child
 * makes it the task's leaf and runs it at once; when it ends, control goes back to its parent
 * through the stored continuation. A wait suspends the coroutine and hands its condition to the
 * owner's engine. The task's done and stopped flags decide whether anything above resumes.
 */
#include "platform/engine/Routine.h"

#include <exception>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace Brindle::Platform {

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        // The frame held so far is destroyed first, or overwriting the handle would leak it.
        if (handle_) handle_.destroy();
        handle_ = std::exchange(other.handle_, {});
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

void Routine::promise_type::unhandled_exception() {
    std::string what = "unknown exception";
    try {
        // Rethrows the exception in flight so that its type can be examined; it does not leave
        // this function.
        throw;
    } catch (const std::exception& e) {
        what = e.what();
    } catch (...) {
    }
    Log::Error("routine " + (task ? task->name : std::string()) + " ended by an exception: " + what);
    // Stops the whole task: FinalAwaiter then does not resume the parent, so an exception in a
    // nested routine also ends those awaiting it.
    if (task) task->stopped = true;
}

// Returning a handle transfers control straight to it. A finished child makes its parent the leaf
// again; a finished root marks the task done and returns to whoever resumed it. The frame stays
// suspended until its Routine destroys it.
std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
    auto& p = h.promise();
    if (p.continuation && !(p.task && p.task->stopped)) {
        if (p.task) p.task->leaf = p.continuation;
        return p.continuation;
    }
    if (p.task && !p.continuation) p.task->done = true;
    return std::noop_coroutine();
}

std::coroutine_handle<> Routine::NestedAwaiter::await_suspend(Handle parent) noexcept {
    RoutineTask* task = parent.promise().task;
    // The child needs the task for its own waits, which would otherwise be rejected as outside
    // StartRoutine.
    child.promise().task = task;
    child.promise().continuation = parent;
    if (task) task->leaf = child;
    return child;
}

void RoutineHandle::Stop() {
    if (auto t = task_.lock(); t && !t->finished() && t->owner) t->owner->engine().StopTask(t);
}

const std::string& RoutineHandle::name() const {
    // Gives the returned reference something lasting to refer to when the task is gone.
    static const std::string empty;
    auto t = task_.lock();
    return t ? t->name : empty;
}

bool RoutineHandle::Awaiter::await_ready() const noexcept {
    // A task that is gone or finished needs no wait, so the awaiting routine carries on without
    // suspending.
    auto t = other.lock();
    return !t || t->finished();
}

void RoutineHandle::Awaiter::await_suspend(Routine::Handle h) noexcept {
    RoutineWait w;
    w.kind = RoutineWait::Kind::Other;
    w.other = other;
    WaitAwaiter{std::move(w)}.await_suspend(h);
}

void WaitAwaiter::await_suspend(Routine::Handle h) {
    RoutineTask* task = h.promise().task;
    if (!task || !task->owner) {
        Log::Error("a routine waited outside of StartRoutine; it will not resume");
        return;
    }
    task->owner->engine().SetWait(*task, std::move(wait));
}

namespace {
WaitAwaiter Make(RoutineWait::Kind kind, double seconds = 0, std::function<bool()> predicate = {}) {
    RoutineWait w;
    w.kind = kind;
    // Holds the length of the wait at this point, not a clock time: WaitForSeconds(0.3f) stores
    // about 0.3.
    w.until = seconds;
    w.predicate = std::move(predicate);
    return WaitAwaiter{std::move(w)};
}
}  // namespace

WaitAwaiter NextFrame() { return Make(RoutineWait::Kind::NextFrame); }
WaitAwaiter WaitForSeconds(float seconds) { return Make(RoutineWait::Kind::ScaledSeconds, seconds); }
WaitAwaiter WaitForSecondsRealtime(float seconds) { return Make(RoutineWait::Kind::RealSeconds, seconds); }
WaitAwaiter WaitUntil(std::function<bool()> predicate) {
    return Make(RoutineWait::Kind::Until, 0, std::move(predicate));
}
WaitAwaiter WaitWhile(std::function<bool()> predicate) {
    return Make(RoutineWait::Kind::While, 0, std::move(predicate));
}
WaitAwaiter WaitForFixedUpdate() { return Make(RoutineWait::Kind::FixedStep); }
WaitAwaiter WaitForEndOfFrame() { return Make(RoutineWait::Kind::EndOfFrame); }

}  // namespace Brindle::Platform
