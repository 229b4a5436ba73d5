#include "device/AdNetwork.h"

#include "scene/Installed.h"

AdNetwork& AdNetwork::Get() {
    return Installed<AdNetwork>::OrLasting();
}

AdNetwork::AdNetwork() {
    worker = std::jthread([this](std::stop_token stop) { Run(stop); });
}

AdNetwork::~AdNetwork() = default;

void AdNetwork::After(std::chrono::milliseconds delay, std::function<void()> job) {
    {
        const std::lock_guard lock(mutex);
        jobs.emplace(Clock::now() + delay, std::move(job));
    }
    wake.notify_one();
}

void AdNetwork::Run(std::stop_token stop) {
    std::unique_lock lock(mutex);
    while (!stop.stop_requested()) {
        if (jobs.empty()) {
            wake.wait(lock, stop, [this] { return !jobs.empty(); });
            continue;
        }
        const auto due = jobs.begin()->first;
        if (Clock::now() < due) {
            wake.wait_until(lock, stop, due, [this, due] { return jobs.begin()->first < due; });
            continue;
        }
        std::function<void()> job = std::move(jobs.begin()->second);
        jobs.erase(jobs.begin());
        lock.unlock();
        job();
        lock.lock();
    }
}
