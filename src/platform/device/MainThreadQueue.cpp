/*
 * Moves tasks from the posting threads to the draining one: Post appends under the mutex, and
 * Drain swaps the whole list out under it, then runs the tasks unlocked.
 */
#include "device/MainThreadQueue.h"

#include <exception>
#include <string>

#include "scene/Installed.h"
#include "scene/Log.h"

MainThreadQueue& MainThreadQueue::Main() {
    return Installed<MainThreadQueue>::OrLasting();
}

void MainThreadQueue::Post(std::function<void()> task) {
    if (!task) return;
    const std::lock_guard lock(mutex);
    tasks.push_back(std::move(task));
}

std::size_t MainThreadQueue::Drain() {
    std::vector<std::function<void()>> batch;
    {
        // Held only for the swap: a task that calls Post would otherwise lock this mutex a second
        // time.
        const std::lock_guard lock(mutex);
        batch.swap(tasks);
    }
    for (const auto& task : batch) {
        try {
            task();
        } catch (const std::exception& error) {
            Log::Warning(std::string("main-thread task failed: ") + error.what());
        } catch (...) {
            Log::Error("main-thread task failed with an unknown exception");
        }
    }
    return batch.size();
}
