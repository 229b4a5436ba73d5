/*
 * Works the position out afresh from the clock, so no error builds up; it bobs twice per lap.
 */
#include "content/DemoOrbiter.h"

#include <cmath>

#include "math/Mathf.h"
#include "scene/Time.h"
#include "scene/Transform.h"

void DemoOrbiter::Update() {
    const float a = (startDegrees + degreesPerSecond * Time::time) * Mathf::Deg2Rad;
    transform().SetPosition(center +
                            Vec3(std::cos(a) * radius, 0.6f * std::sin(a * 2.0f), std::sin(a) * radius));
}
