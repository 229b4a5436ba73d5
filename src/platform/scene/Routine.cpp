/*
 * Connects co_await to the scheduler's RoutineState. The awaiters record in it the innermost
 * suspended coroutine as leaf and what it waits for, and Scene resumes that leaf once the wait is
 * over. A routine awaited by another shares its state, and control passes straight into it and
 * back without a turn of the scheduler.
 */
#include "scene/Routine.h"

#include <exception>

#include "scene/Log.h"
#include "scene/Time.h"

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
    promise_type& p = h.promise();
    if (p.continuation) {
        // The child's frame may be destroyed once the parent runs on, so leaf must already point
        // at the parent.
        if (p.state) p.state->leaf = p.continuation;
        return p.continuation;
    }
    // With no parent the root itself has ended; the noop handle returns control to ResumeRoutine,
    // which retires the routine.
    if (p.state) p.state->finished = true;
    return std::noop_coroutine();
}

// The coroutine still reaches its final suspend after this, so an awaiting parent resumes as if
// the child had ended normally.
void Routine::promise_type::unhandled_exception() {
    // Game code throws nothing; an exception here is an engine fault worth a clear line, not a crash.
    try {
        std::rethrow_exception(std::current_exception());
    } catch (const std::exception& e) {
        Log::Error("routine ended by exception: ", e.what());
    } catch (...) {
        Log::Error("routine ended by an unknown exception");
    }
}

std::coroutine_handle<> Routine::await_suspend(Handle parent) noexcept {
    RoutineState* state = parent.promise().state;
    handle.promise().state = state;
    handle.promise().continuation = parent;
    if (state) state->leaf = handle;
    return handle;
}

namespace {
RoutineState* StateOf(Routine::Handle h) { return h.promise().state; }
}  // namespace

void NextFrame::await_suspend(Routine::Handle h) const noexcept {
    if (RoutineState* s = StateOf(h)) {
        s->leaf = h;
        s->wait = {RoutineWait::Kind::NextFrame, Time::frameCount, 0.0f, {}};
    }
}

void Seconds::await_suspend(Routine::Handle h) const noexcept {
    if (RoutineState* s = StateOf(h)) {
        s->leaf = h;
        s->wait = {RoutineWait::Kind::Time, Time::frameCount, Time::time + seconds, {}};
    }
}

// Reached only when await_ready found the predicate false; one that already holds does not suspend
// the routine.
void Until::await_suspend(Routine::Handle h) const {
    if (RoutineState* s = StateOf(h)) {
        s->leaf = h;
        s->wait = {RoutineWait::Kind::Predicate, Time::frameCount, 0.0f, predicate};
    }
}
