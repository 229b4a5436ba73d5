#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "device/AdNetwork.h"
#include "device/DeviceClock.h"

using namespace std::chrono_literals;

// A scripted run stops the device clock and a test's end starts it again. A job the worker began to
// wait for while the clock stood still must still run once the running clock reaches its time:
// a frame loop waiting for the network to settle would otherwise wait for ever.
TEST(AdNetwork, AJobAwaitedOnAStoppedClockRunsOnceTheClockRunsOnToIt) {
    for (int round = 0; round < 5; ++round) {
        DeviceClock::Stop();
        AdNetwork network;
        std::mutex m;
        std::condition_variable done;
        bool ran = false;
        network.After(30ms, [&] {
            const std::lock_guard lock(m);
            ran = true;
            done.notify_all();
        });
        // Time for the worker to take the job up and settle into waiting on the stopped clock.
        for (int i = 0; i < 20000; ++i)
            std::this_thread::yield();
        DeviceClock::Start();
        std::unique_lock lock(m);
        ASSERT_TRUE(done.wait_for(lock, 5s, [&] { return ran; })) << "round " << round;
    }
}
