#pragma once

#include <vector>

#include "math/Bounds.h"
#include "math/Vec3.h"

// One part of a camera's depth range, drawn with its own projection into its own share of the
// depth buffer: nearer slices own lower depth values, so they cover farther ones without a clear.
struct DepthSlice {
    float nearZ = 0.0f;
    float farZ = 0.0f;
    float depthMin = 0.0f;
    float depthMax = 1.0f;
};

// A 24-bit depth buffer resolves about z * (z / nearZ) / 2^24 at a depth z: with the city's 0.3
// to 4000 that is half a unit at 1500, and ground layers a few hundredths apart band and show
// through each other from the air. Splitting the range into slices keeps each slice's far/near
// ratio small, without moving the near plane the game asked for (so that nothing close to the eye
// is clipped) and without GL features GLES 3.0 lacks (reversed depth needs a clip-control
// extension, and a float depth buffer gains nothing without it).
namespace DepthSlices {
// The largest far / near ratio one slice may span. The city's 0.3 to 4000 becomes two slices
// meeting at 35; the far one, in half the buffer, resolves under a hundredth of a unit at 1500.
constexpr float kMaxRatio = 150.0f;
// Each farther slice reaches this fraction nearer than its boundary, so that a surface crossing
// the boundary leaves no crack where the two slices' clipping meets.
constexpr float kOverlap = 0.01f;

// The slices of [nearZ, farZ], farthest first, spaced evenly in log depth, each with an equal share
// of the depth buffer; a single slice over the whole buffer when the range is precise enough.
std::vector<DepthSlice> Split(float nearZ, float farZ);

// The depths of a box along the view direction `forward` (unit length) from `eye`.
void DepthSpan(const Bounds& box, const Vec3& eye, const Vec3& forward, float& nearest, float& farthest);
}  // namespace DepthSlices
