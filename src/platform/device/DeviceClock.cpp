#include "device/DeviceClock.h"

#include <map>
#include <mutex>

namespace {

struct ClockState {
    std::mutex mutex;
    bool stopped = false;
    DeviceClock::Clock::time_point heldAt;
    // What the running clock adds to the steady clock, so that time never goes back after a stop.
    DeviceClock::Clock::duration ahead{};
    // Apart from `mutex`, so that a watcher may read the clock while it is being woken, and held
    // while waking, so that a watcher is never woken after Unwatch returns.
    std::mutex watchersMutex;
    int nextId = 0;
    std::map<int, std::function<void()>> watchers;
};

ClockState& State() {
    static ClockState state;
    return state;
}

void WakeWatchers() {
    const std::lock_guard lock(State().watchersMutex);
    for (const auto& [id, wake] : State().watchers) wake();
}

}  // namespace

DeviceClock::Clock::time_point DeviceClock::Now() {
    ClockState& s = State();
    const std::lock_guard lock(s.mutex);
    return s.stopped ? s.heldAt : Clock::now() + s.ahead;
}

void DeviceClock::Stop() {
    ClockState& s = State();
    const std::lock_guard lock(s.mutex);
    if (s.stopped) return;
    s.heldAt = Clock::now() + s.ahead;
    s.stopped = true;
}

void DeviceClock::Advance(Clock::duration step) {
    {
        ClockState& s = State();
        const std::lock_guard lock(s.mutex);
        if (!s.stopped) return;
        s.heldAt += step;
    }
    WakeWatchers();
}

void DeviceClock::Start() {
    {
        ClockState& s = State();
        const std::lock_guard lock(s.mutex);
        if (!s.stopped) return;
        const Clock::time_point now = Clock::now();
        if (s.heldAt > now + s.ahead) s.ahead = s.heldAt - now;
        s.stopped = false;
    }
    WakeWatchers();
}

bool DeviceClock::Stopped() {
    ClockState& s = State();
    const std::lock_guard lock(s.mutex);
    return s.stopped;
}

int DeviceClock::Watch(std::function<void()> wake) {
    ClockState& s = State();
    const std::lock_guard lock(s.watchersMutex);
    s.watchers.emplace(s.nextId, std::move(wake));
    return s.nextId++;
}

void DeviceClock::Unwatch(int id) {
    ClockState& s = State();
    const std::lock_guard lock(s.watchersMutex);
    s.watchers.erase(id);
}
