#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "navigation/NavGeometry.h"
#include "navigation/NavMeshSettings.h"

// Runs Recast for tiles on threads of its own. The frame thread hands over a tile's triangles
// (copied out of the scene) and later collects the Detour bytes; the builder threads touch
// nothing but the job, so the scene, the Detour mesh and the log stay the frame thread's.
class NavTileWorker {
public:
    struct Job {
        Job(const NavMeshSettings& s, int x, int y, NavGeometry g)
            : settings(s), tileX(x), tileY(y), geometry(std::move(g)) {}
        const NavMeshSettings settings;
        const int tileX;
        const int tileY;
        NavGeometry geometry;
        // Filled by whichever thread builds the job, before it counts as done.
        std::vector<unsigned char> data;
        std::vector<std::string> warnings;
        double seconds = 0.0;

    private:
        friend class NavTileWorker;
        enum class State { Queued, Running, Done } state = State::Queued;
    };
    using Ticket = std::shared_ptr<Job>;

    // With no threads, a job is built by the thread that waits for it.
    explicit NavTileWorker(int threads);
    NavTileWorker(const NavTileWorker&) = delete;
    NavTileWorker& operator=(const NavTileWorker&) = delete;
    // Drops the jobs not started and joins the threads once their current builds end.
    ~NavTileWorker();

    // `geometry` is what NavTileBuilder gathered for the tile under `settings`.
    Ticket Submit(const NavMeshSettings& settings, int tileX, int tileY, NavGeometry geometry);
    // Blocks until the job is built. A job no thread has started yet is built right here
    // rather than waited for behind the others.
    Job& Wait(const Ticket& ticket);
    // The job is not built unless a thread has already started it.
    void Cancel(const Ticket& ticket);
    // Blocks until every job submitted so far is built.
    void WaitForAll();
    int ThreadCount() const { return static_cast<int>(threads.size()); }

    // For tests: runs on the building thread just before each build. Set before the first Submit.
    std::function<void(int tileX, int tileY)> beforeBuild;

private:
    void Run();
    void Build(Job& job);
    void Finish(Job& job);

    std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable finished;
    std::deque<Ticket> queue;
    int running = 0;
    bool stopping = false;
    std::vector<std::thread> threads;
};
