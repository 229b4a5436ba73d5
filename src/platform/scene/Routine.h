#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>

struct RoutineState;

// A frame routine: a coroutine that runs across frames. It starts when handed to
// Component::StartRoutine (or when awaited by another routine) and suspends at
//   co_await NextFrame();        resume on the next frame
//   co_await Seconds(s);         resume once s seconds of game time have passed
//   co_await Until(predicate);   resume on the first frame the predicate holds
//   co_await Done(request);      resume once request.IsDone()
//   co_await OtherRoutine(...);  run it at once, resume when it has ended
class Routine {
public:
    struct promise_type {
        RoutineState* state = nullptr;
        std::coroutine_handle<> continuation;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle(h) {}
    Routine(Routine&& o) noexcept : handle(std::exchange(o.handle, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Release();
            handle = std::exchange(o.handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Release(); }

    bool Valid() const { return static_cast<bool>(handle); }
    bool IsDone() const { return !handle || handle.done(); }
    Handle RawHandle() const { return handle; }

    // Awaiting a routine from another routine runs it in place.
    bool await_ready() const noexcept { return !handle || handle.done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept;
    void await_resume() const noexcept {}

private:
    void Release() {
        if (handle) handle.destroy();
        handle = {};
    }
    Handle handle;
};

// What a suspended routine waits for.
struct RoutineWait {
    enum class Kind { None, NextFrame, Time, Predicate } kind = Kind::None;
    int frame = 0;
    float until = 0.0f;
    std::function<bool()> predicate;
};

// The scheduler's record of one started routine.
struct RoutineState {
    Routine root;
    std::coroutine_handle<> leaf;
    RoutineWait wait;
    class Component* owner = nullptr;
    uint64_t id = 0;
    bool running = false;
    bool finished = false;
    bool stopped = false;
    // Ended or stopped, and out of the scheduler's index; swept from its list later.
    bool retired = false;
};

// Identifies a started routine; empty when none has been started or it was stopped.
struct RoutineHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
};

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

struct Seconds {
    float seconds;
    explicit Seconds(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

struct Until {
    std::function<bool()> predicate;
    explicit Until(std::function<bool()> p) : predicate(std::move(p)) {}
    bool await_ready() const { return predicate(); }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

template <class Request>
Until Done(const Request& request) {
    return Until([&request] { return request.IsDone(); });
}
