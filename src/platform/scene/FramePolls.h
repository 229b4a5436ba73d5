#pragma once

#include <functional>
#include <vector>

// The work polled at the start of every frame (web requests, queued callbacks, a replay being
// played or recorded), kept for the process by its Services; FrameLoop::AddService adds to the
// installed one.
struct FramePolls {
    std::vector<std::function<void()>> polls;
};
