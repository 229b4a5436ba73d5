/*
 * Checks a queue that takes tasks from other threads and runs them on the thread that calls Drain.
 * Each test owns its queue, so no tasks carry over from one to the next. Together they fix the
 * order within each posting thread, which tasks belong to the current Drain and which to the next,
 * and what a throwing task does to its neighbours.
 */
#include "device/MainThreadQueue.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>
#include <vector>

#include "support/LogCapture.h"

namespace {

TEST(MainThreadQueue, TasksFromOtherThreadsRunOnTheDrainingThreadInOrder) {
    MainThreadQueue queue;
    constexpr int kThreads = 4;
    constexpr int kTasks = 2'000;
    std::vector<std::vector<int>> seen(kThreads);
    std::vector<std::thread::id> ranOn;
    {
        std::vector<std::jthread> posters;
        for (int t = 0; t < kThreads; ++t) {
            posters.emplace_back([&, t] {
                for (int i = 0; i < kTasks; ++i) {
                    queue.Post([&, t, i] {
                        // These vectors have no lock, because the tasks are meant to run on the
                        // draining thread alone.
                        seen[t].push_back(i);
                        ranOn.push_back(std::this_thread::get_id());
                    });
                }
            });
        }
        // Draining while the others still post is the normal case in a frame loop.
        while (queue.Drain() > 0 || ranOn.empty())
            std::this_thread::yield();
    }
    // The jthreads joined at the end of the block, so this Drain collects what was posted after
    // the loop saw an empty queue.
    queue.Drain();
    ASSERT_EQ(ranOn.size(), static_cast<std::size_t>(kThreads * kTasks));
    for (const auto& id : ranOn)
        EXPECT_EQ(id, std::this_thread::get_id());
    for (const auto& list : seen) {
        ASSERT_EQ(list.size(), static_cast<std::size_t>(kTasks));
        for (int i = 0; i < kTasks; ++i)
            ASSERT_EQ(list[i], i);
    }
}

TEST(MainThreadQueue, TasksPostedWhileDrainingWaitForTheNextDrain) {
    MainThreadQueue queue;
    int runs = 0;
    // The task posts itself again, so a Drain that also took tasks added meanwhile would not
    // return.
    std::function<void()> again = [&] {
        ++runs;
        queue.Post(again);
    };
    queue.Post(again);
    EXPECT_EQ(queue.Drain(), 1u);
    EXPECT_EQ(queue.Drain(), 1u);
    EXPECT_EQ(runs, 2);
}

TEST(MainThreadQueue, AThrowingTaskIsLoggedAndTheRestStillRun) {
    MainThreadQueue queue;
    LogCapture log;
    bool after = false;
    queue.Post([] { throw std::runtime_error("broken handler"); });
    queue.Post([&] { after = true; });
    EXPECT_EQ(queue.Drain(), 2u);
    EXPECT_TRUE(after);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("broken handler"), std::string::npos);
}

}  // namespace
