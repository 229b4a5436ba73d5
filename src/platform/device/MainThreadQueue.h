#pragma once

#include <cstddef>
#include <functional>
#include <mutex>
#include <vector>

// Work handed to the frame-loop thread from any other thread (advertisement callbacks, for
// one). Post from anywhere; the frame loop runs Drain() once per frame.
class MainThreadQueue {
public:
    // The installed queue, which the frame loop drains (the program's Services own it).
    static MainThreadQueue& Main();

    void Post(std::function<void()> task);

    // Runs, in posting order, the tasks posted before the call; tasks they post wait for the
    // next Drain, so a task that re-posts itself runs once per frame. A task that throws is
    // logged and the rest still run. Returns how many ran.
    std::size_t Drain();

private:
    std::mutex mutex;
    std::vector<std::function<void()>> tasks;
};
