#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <thread>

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

    void After(std::chrono::milliseconds delay, std::function<void()> job);

    AdNetwork(const AdNetwork&) = delete;
    AdNetwork& operator=(const AdNetwork&) = delete;

private:
    using Clock = std::chrono::steady_clock;

    void Run(std::stop_token stop);

    std::mutex mutex;
    std::condition_variable_any wake;
    std::multimap<Clock::time_point, std::function<void()>> jobs;
    std::jthread worker;  // last, so that it stops before the jobs and the mutex go away
};
