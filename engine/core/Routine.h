#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>

namespace engine {

class Component;

// What a suspended routine waits for. The scheduler checks it once per frame
// in the routines phase (after Update) and resumes the routine when it holds.
struct RoutineWait {
    enum class Kind { NextFrame, ScaledSeconds, RealtimeSeconds, Until, Child };
    Kind kind = Kind::NextFrame;
    double until = 0.0;               // ScaledSeconds: Time::time; Realtime: realtimeSinceStartup
    std::function<bool()> predicate;  // Until
    std::uint64_t frameQueued = 0;    // a wait never resolves in the frame it was made
};

// A timed routine: a C++20 coroutine that a component starts with
// StartCoroutine. Write routines as member functions taking parameters by
// value; never as lambdas that capture locals by reference (the frame outlives
// the caller's stack).
//
//   engine::Routine Modal::CloseWatcher(std::function<void()> callback) {
//       while (true) {
//           co_await engine::WaitForSecondsRealtime(0.1f);
//           if (...) { callback(); co_return; }
//       }
//   }
class Routine {
  public:
    struct promise_type {
        RoutineWait wait;
        std::coroutine_handle<promise_type> child;  // a routine this one awaits
        std::exception_ptr error;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle coroutine) : handle(coroutine) {}
    Routine(Routine&& other) noexcept : handle(other.handle) { other.handle = {}; }
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    bool IsValid() const { return static_cast<bool>(handle); }
    bool IsDone() const { return !handle || handle.done(); }
    Handle Release() {
        Handle h = handle;
        handle = {};
        return h;
    }

    // co_await another routine: it starts at once and the awaiting routine
    // resumes when it has finished. It belongs to the same host.
    bool await_ready() const noexcept { return IsDone(); }
    bool await_suspend(std::coroutine_handle<promise_type> awaiting);
    void await_resume() const noexcept {}

  private:
    Handle handle;
};

// Awaitables. Each records its condition in the awaiting routine's promise.
struct WaitForSeconds {
    explicit WaitForSeconds(float duration) : seconds(duration) {}
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) const;
    void await_resume() const noexcept {}
};

struct WaitForSecondsRealtime {
    explicit WaitForSecondsRealtime(float duration) : seconds(duration) {}
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) const;
    void await_resume() const noexcept {}
};

// Resumes in the routines phase of the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) const;
    void await_resume() const noexcept {}
};

// Resumes in the first routines phase in which the predicate holds.
struct WaitUntil {
    explicit WaitUntil(std::function<bool()> until) : predicate(std::move(until)) {}
    std::function<bool()> predicate;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) const;
    void await_resume() const noexcept {}
};

// Identifies a started routine so that it can be stopped. Empty when the
// start did nothing (inactive host) or the routine finished in its first step.
class RoutineHandle {
  public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::uint64_t routineId) : id(routineId) {}
    std::uint64_t GetId() const { return id; }
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;

  private:
    std::uint64_t id = 0;
};

// Runs every started routine. Owned by the Engine; game code uses
// Component::StartCoroutine and friends.
class RoutineScheduler {
  public:
    RoutineScheduler();
    ~RoutineScheduler();

    // Runs the routine's first step now (up to its first suspension) and,
    // unless it finished there, keeps it for later frames.
    RoutineHandle Start(Component& host, Routine routine);
    void Stop(const RoutineHandle& handle);
    void StopAll(const Component& host);
    // Whether the routine behind the handle is still running.
    bool IsRunning(const RoutineHandle& handle) const;
    std::size_t Count() const;

    // Resumes the routines whose waits hold. Routines started during the pass
    // get their next step in a later frame.
    void Tick();
    // Drops every routine (scene reset, engine shutdown).
    void Clear();

  private:
    struct Impl;
    std::unique_ptr<Impl> impl;
};

}  // namespace engine
