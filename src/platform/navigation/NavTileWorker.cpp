#include "navigation/NavTileWorker.h"

#include <chrono>

#if defined(__linux__)
#include <pthread.h>
#include <sched.h>
#endif

#include "navigation/NavTileBuilder.h"

NavTileWorker::NavTileWorker(int count) {
    for (int i = 0; i < count; ++i)
        threads.emplace_back([this] { Run(); });
}

NavTileWorker::~NavTileWorker() {
    {
        std::lock_guard lock(mutex);
        stopping = true;
        queue.clear();
    }
    wake.notify_all();
    for (std::thread& t : threads)
        t.join();
}

NavTileWorker::Ticket NavTileWorker::Submit(const NavMeshSettings& settings, int tileX, int tileY,
                                            NavGeometry geometry) {
    auto job = std::make_shared<Job>(settings, tileX, tileY, std::move(geometry));
    {
        std::lock_guard lock(mutex);
        queue.push_back(job);
    }
    wake.notify_one();
    return job;
}

NavTileWorker::Job& NavTileWorker::Wait(const Ticket& ticket) {
    std::unique_lock lock(mutex);
    if (ticket->state == Job::State::Queued) {
        std::erase(queue, ticket);
        ticket->state = Job::State::Running;
        ++running;
        lock.unlock();
        Build(*ticket);
        lock.lock();
        Finish(*ticket);
        return *ticket;
    }
    finished.wait(lock, [&] { return ticket->state == Job::State::Done; });
    return *ticket;
}

void NavTileWorker::Cancel(const Ticket& ticket) {
    std::lock_guard lock(mutex);
    if (ticket->state == Job::State::Queued) std::erase(queue, ticket);
}

void NavTileWorker::WaitForAll() {
    std::unique_lock lock(mutex);
    // Without threads of its own the waiting thread works the queue off itself.
    while (threads.empty() && !queue.empty()) {
        Ticket next = queue.front();
        lock.unlock();
        Wait(next);
        lock.lock();
    }
    finished.wait(lock, [&] { return queue.empty() && running == 0; });
}

namespace {
// Builders work in the background of the frame: a tile handed to them must not take the frame
// thread's processor away from it when it wakes one (the kernel lets a woken thread preempt the
// one that woke it). Their share of the processors stays what it was: the frame waits for a
// tile that is late, so starving them would only move the wait.
void YieldToTheFrame() {
#if defined(__linux__)
    sched_param none{};
    pthread_setschedparam(pthread_self(), SCHED_BATCH, &none);
#endif
}
}  // namespace

void NavTileWorker::Run() {
    YieldToTheFrame();
    std::unique_lock lock(mutex);
    for (;;) {
        wake.wait(lock, [&] { return stopping || !queue.empty(); });
        if (stopping) return;
        Ticket job = queue.front();
        queue.pop_front();
        job->state = Job::State::Running;
        ++running;
        lock.unlock();
        Build(*job);
        lock.lock();
        Finish(*job);
    }
}

void NavTileWorker::Build(Job& job) {
    if (beforeBuild) beforeBuild(job.tileX, job.tileY);
    const auto start = std::chrono::steady_clock::now();
    job.data = NavTileBuilder(job.settings).Build(job.tileX, job.tileY, job.geometry, job.warnings);
    job.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    job.geometry = {};
}

// Called with the mutex held.
void NavTileWorker::Finish(Job& job) {
    job.state = Job::State::Done;
    --running;
    finished.notify_all();
}
