#pragma once
// Routines: resumable steps on C++20 coroutines, owned by a behaviour and run by the frame loop.
//
//   Routine OpenProcess() {
//       co_await WaitForSeconds(0.3f);          // scaled clock
//       co_await NextFrame();                   // resumes in the routine step of the next frame
//       co_await WaitUntil([&] { return ready; });
//       co_await PlayEffect();                  // a nested routine: runs at once, resumes us when done
//   }
//   StartRoutine("OpenProcess", OpenProcess()); // stops a running "OpenProcess" of this object,
//                                               // then runs the first step inside this call
//   RoutineHandle h = StartRoutine(Shake());    // unnamed; stop it through the handle
//   co_await h;                                 // wait for another routine to end
//
// A routine suspended on a wait resumes at the earliest in the next frame (end-of-frame waits: at
// the end of the current frame; fixed-step waits: after the next fixed step).
// Stopping a routine while it runs (from its own step) takes effect at its next suspension.
// Write routines as member functions, or as lambdas that take what they need as parameters: the
// captures of a lambda live in the lambda object, not in the routine, and die with it.
#include <coroutine>
#include <cstdint>
#include <functional>
#include <type_traits>
#include <memory>
#include <string>
#include <utility>

namespace Brindle::Platform {

class Behaviour;
class Engine;
struct RoutineTask;

class [[nodiscard]] Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle h) noexcept;
        void await_resume() const noexcept {}
    };

    struct promise_type {
        RoutineTask* task = nullptr;
        std::coroutine_handle<> continuation;  // the routine that awaits this one
        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() const noexcept { return {}; }
        FinalAwaiter final_suspend() const noexcept { return {}; }
        void return_void() const noexcept {}
        void unhandled_exception();
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    ~Routine();

    bool valid() const { return static_cast<bool>(handle_); }
    Handle handle() const { return handle_; }

    // Awaiting a routine runs it as a nested step of the awaiting one.
    struct NestedAwaiter {
        Handle child;
        bool await_ready() const noexcept { return !child || child.done(); }
        std::coroutine_handle<> await_suspend(Handle parent) noexcept;
        void await_resume() const noexcept {}
    };
    NestedAwaiter operator co_await() & noexcept { return {handle_}; }
    NestedAwaiter operator co_await() && noexcept { return {handle_}; }

private:
    explicit Routine(Handle h) : handle_(h) {}
    Handle handle_;
};

// What a suspended routine waits for.
struct RoutineWait {
    enum class Kind { None, NextFrame, ScaledSeconds, RealSeconds, Until, While, FixedStep, EndOfFrame, Other };
    Kind kind = Kind::None;
    std::int64_t stamp = 0;  // frame (or fixed step) in which the wait began
    double until = 0;
    std::function<bool()> predicate;
    std::weak_ptr<RoutineTask> other;
};

// One started routine, from its start until it ends or is stopped.
struct RoutineTask {
    Behaviour* owner = nullptr;
    std::string name;
    std::uint64_t id = 0;
    Routine root;
    std::coroutine_handle<> leaf;  // the innermost running nested routine
    RoutineWait wait;
    int resuming = 0;
    bool done = false;
    bool stopped = false;
    bool finished() const { return done || stopped; }
};

// Handle to a started routine. Empty when the start did nothing or the routine ended in its first step.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<RoutineTask> task) : task_(std::move(task)) {}
    bool running() const {
        auto t = task_.lock();
        return t && !t->finished();
    }
    explicit operator bool() const { return running(); }
    void Stop();
    const std::string& name() const;
    std::weak_ptr<RoutineTask> task() const { return task_; }

    struct Awaiter {
        std::weak_ptr<RoutineTask> other;
        bool await_ready() const noexcept;
        void await_suspend(Routine::Handle h) noexcept;
        void await_resume() const noexcept {}
    };
    Awaiter operator co_await() const noexcept { return {task_}; }

private:
    std::weak_ptr<RoutineTask> task_;
};

// ---- waits ----

struct WaitAwaiter {
    RoutineWait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};

WaitAwaiter NextFrame();
WaitAwaiter WaitForSeconds(float seconds);          // scaled game clock
WaitAwaiter WaitForSecondsRealtime(float seconds);  // real time since start-up
WaitAwaiter WaitUntil(std::function<bool()> predicate);
WaitAwaiter WaitWhile(std::function<bool()> predicate);

// g++ 12 destroys a temporary of a co_await expression twice, so a lambda that captures a string
// or a shared_ptr by value in `co_await WaitUntil([s] {...})` double-frees. These overloads take
// lambdas directly and refuse, at compile time, any whose destruction is not trivial: capture by
// reference or `this`, or keep the state in a named local or a member.
template <class F>
    requires(!std::is_same_v<std::decay_t<F>, std::function<bool()>> && std::is_invocable_r_v<bool, F&>)
WaitAwaiter WaitUntil(F&& predicate) {
    static_assert(std::is_trivially_destructible_v<std::decay_t<F>>,
                  "WaitUntil: capture by reference or this (a by-value capture is double-destroyed by g++ 12)");
    return WaitUntil(std::function<bool()>(std::forward<F>(predicate)));
}
template <class F>
    requires(!std::is_same_v<std::decay_t<F>, std::function<bool()>> && std::is_invocable_r_v<bool, F&>)
WaitAwaiter WaitWhile(F&& predicate) {
    static_assert(std::is_trivially_destructible_v<std::decay_t<F>>,
                  "WaitWhile: capture by reference or this (a by-value capture is double-destroyed by g++ 12)");
    return WaitWhile(std::function<bool()>(std::forward<F>(predicate)));
}
WaitAwaiter WaitForFixedUpdate();
WaitAwaiter WaitForEndOfFrame();

}  // namespace Brindle::Platform
