#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <thread>

#include "device/DeviceClock.h"

// The house advertisement network's worker thread: runs jobs after a delay, the way a
// network SDK answers from its own thread. Jobs must hand their results to the frame loop
// through MainThreadQueue, so its owner stops it before the queue goes. Internal to the
// advertisement classes.
class AdNetwork {
public:
    // The installed network (the program's Services own it).
    static AdNetwork& Get();

    AdNetwork();
    ~AdNetwork();

    // `delay` is counted on DeviceClock.
    void After(std::chrono::milliseconds delay, std::function<void()> job);
    // True when no job is due by DeviceClock::Now() and none is running: until the clock moves on,
    // nothing more will be posted.
    bool Settled();

    AdNetwork(const AdNetwork&) = delete;
    AdNetwork& operator=(const AdNetwork&) = delete;

private:
    using Clock = DeviceClock::Clock;

    void Run(std::stop_token stop);
    void WaitForFirstJob(std::unique_lock<std::mutex>& lock, std::stop_token stop);

    std::mutex mutex;
    std::condition_variable_any wake;
    std::multimap<Clock::time_point, std::function<void()>> jobs;
    bool running = false;
    int clockWatch = -1;
    std::jthread worker;  // last, so that it stops before the jobs and the mutex go away
};
