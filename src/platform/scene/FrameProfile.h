#pragma once

#include <chrono>
#include <string>
#include <utility>
#include <vector>

class SceneSystem;

// Where a frame's time went, summed over the frames stepped while it is attached to a frame loop:
// each component pass and each system's share of each seam, under names such as "update" or
// "animation pass: NavMesh".
class FrameProfile {
public:
    using Clock = std::chrono::steady_clock;

    std::vector<std::pair<std::string, double>> seconds;
    int frames = 0;

    void Add(const std::string& part, Clock::time_point since);
    void Add(const char* seam, const SceneSystem& system, Clock::time_point since);
    void Clear() {
        seconds.clear();
        frames = 0;
    }
};
