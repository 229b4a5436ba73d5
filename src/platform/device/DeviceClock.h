#pragma once

#include <chrono>
#include <functional>

// The time the device services measure their delays and time-outs by: the house ad network's
// answers and an HTTP request's time-out. It runs with the steady clock unless a test stops it;
// a stopped clock moves only when told to, so that whether something is due yet is decided by
// the time the test set and never by how fast the machine happens to be.
class DeviceClock {
public:
    using Clock = std::chrono::steady_clock;

    static Clock::time_point Now();

    // Holds the clock where it stands; from then on only Advance moves it.
    static void Stop();
    static void Advance(Clock::duration step);
    // Runs on with the steady clock from the time it was held at, so it never goes back.
    static void Start();
    static bool Stopped();

    // `wake` runs on every Advance and Start (from the thread that calls them), so that a thread
    // waiting for a time on this clock looks at it again. Returns an id for Unwatch.
    static int Watch(std::function<void()> wake);
    static void Unwatch(int id);
};
