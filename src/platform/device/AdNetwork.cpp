#include "device/AdNetwork.h"

#include "scene/Installed.h"

AdNetwork& AdNetwork::Get() {
    return Installed<AdNetwork>::OrLasting();
}

AdNetwork::AdNetwork() {
    // Taking the lock before waking means the worker is either still looking at the clock (and
    // sees the new time) or already waiting (and hears the wake).
    clockWatch = DeviceClock::Watch([this] {
        { const std::lock_guard lock(mutex); }
        wake.notify_all();
    });
    worker = std::jthread([this](std::stop_token stop) { Run(stop); });
}

AdNetwork::~AdNetwork() {
    DeviceClock::Unwatch(clockWatch);
}

void AdNetwork::After(std::chrono::milliseconds delay, std::function<void()> job) {
    {
        const std::lock_guard lock(mutex);
        jobs.emplace(DeviceClock::Now() + delay, std::move(job));
    }
    wake.notify_one();
}

bool AdNetwork::Settled() {
    const std::lock_guard lock(mutex);
    return !running && (jobs.empty() || jobs.begin()->first > DeviceClock::Now());
}

// Returns when the first job is due, an earlier one came in, or the clock moved.
void AdNetwork::WaitForFirstJob(std::unique_lock<std::mutex>& lock, std::stop_token stop) {
    const auto due = jobs.begin()->first;
    const auto changed = [this, due] { return jobs.begin()->first < due || DeviceClock::Now() >= due; };
    if (DeviceClock::Stopped()) {
        // A clock that starts again moves on by itself, with no one to say when the job falls
        // due: the wait must end there and become a timed one.
        wake.wait(lock, stop, [&changed] { return changed() || !DeviceClock::Stopped(); });
        return;
    }
    // The running device clock keeps a fixed distance from the steady clock.
    wake.wait_until(lock, stop, due - (DeviceClock::Now() - Clock::now()), changed);
}

void AdNetwork::Run(std::stop_token stop) {
    std::unique_lock lock(mutex);
    while (!stop.stop_requested()) {
        if (jobs.empty()) {
            wake.wait(lock, stop, [this] { return !jobs.empty(); });
            continue;
        }
        if (DeviceClock::Now() < jobs.begin()->first) {
            WaitForFirstJob(lock, stop);
            continue;
        }
        std::function<void()> job = std::move(jobs.begin()->second);
        jobs.erase(jobs.begin());
        running = true;
        lock.unlock();
        job();
        lock.lock();
        running = false;
    }
}
