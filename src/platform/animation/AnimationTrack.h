#pragma once

#include <string>
#include <vector>

#include "math/Quat.h"
#include "math/Vec3.h"

struct PositionKey {
    float time = 0.0f;
    Vec3 value;
};

struct RotationKey {
    float time = 0.0f;
    Quat value;
};

// The keys of one bone: local position and local rotation over time, each list sorted by time.
// An empty list leaves that part of the bone to the rest pose.
struct AnimationTrack {
    // A path of bone names below the animator's object ("Hips/Spine/Head"), or a bare bone name
    // that is looked up anywhere beneath it.
    std::string bone;
    std::vector<PositionKey> positions;
    std::vector<RotationKey> rotations;

    bool HasPositions() const { return !positions.empty(); }
    bool HasRotations() const { return !rotations.empty(); }
    // Linear between keys, held before the first and after the last.
    Vec3 SamplePosition(float t) const;
    Quat SampleRotation(float t) const;
};
