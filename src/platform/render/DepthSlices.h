#pragma once

#include <vector>

#include "math/Bounds.h"
#include "math/Vec3.h"

// One part of a camera's depth range, drawn with its own projection into a freshly cleared
// depth buffer.
struct DepthSlice {
    float nearZ = 0.0f;
    float farZ = 0.0f;
};

// A 24-bit depth buffer resolves about farZ * (farZ / nearZ) / 2^24 at the far plane: with the
// city's 0.3 to 4000 that is 3 units, and ground layers 0.15 apart band and show through each
// other from the air. Drawing the range in slices, farthest first with the depth buffer cleared in
// between, keeps every slice's ratio small, without moving the near plane the game asked for (so
// that nothing close to the eye is clipped) and without GL features GLES 3.0 lacks (reversed depth
// needs a clip-control extension).
namespace DepthSlices {
// The largest far / near ratio one slice may span: 300 units with the near plane at 0.3 still
// resolves 2 cm at its far end.
constexpr float kMaxRatio = 1000.0f;
// Each farther slice reaches this fraction nearer than its boundary, so that a surface crossing
// the boundary leaves no crack where the two slices' clipping meets.
constexpr float kOverlap = 0.01f;

// The slices of [nearZ, farZ], farthest first; a single slice when the whole range is precise enough.
std::vector<DepthSlice> Split(float nearZ, float farZ);

// The depths of a box along the view direction `forward` (unit length) from `eye`.
void DepthSpan(const Bounds& box, const Vec3& eye, const Vec3& forward, float& nearest, float& farthest);
}  // namespace DepthSlices
