#pragma once

// Clamps an angle in degrees (0..360 as Euler angles read back) between two limits that may be
// given as negative angles; the result is again in 0..360.
struct ClampLib {
    static float ClampAngle(float a, float min, float max);
};
