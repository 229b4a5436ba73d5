/*
 * Works in signed degrees so limits may straddle zero: with -50 to 50, 300 becomes -60, clamps to
 * -50 and returns 310.
 */
#include "game/player/ClampLib.h"

#include "math/Mathf.h"

float ClampLib::ClampAngle(float a, float min, float max) {
    if (a > 180.0f) a -= 360.0f;
    float lo = min > 180.0f ? min - 360.0f : min;
    float r = Mathf::Clamp(a, a + Mathf::DeltaAngle(a, lo), a + Mathf::DeltaAngle(a, max));
    if (r < 0.0f) r += 360.0f;
    return r;
}
