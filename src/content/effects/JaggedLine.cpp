/*
 * Redraws a line each frame as evenly spaced points between two ends, pushing the inner points off
 * by pseudo-random amounts drawn from a running state.
 */
#include "content/effects/JaggedLine.h"

#include <cmath>

#include "render/LineRenderer.h"
#include "scene/Engine.h"

float JaggedLine::Next() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    // The low 16 bits map to -1..1: 0 gives -1 and 65535 gives 1.
    return static_cast<float>(state & 0xFFFF) / 32767.5f - 1.0f;
}

void JaggedLine::LateUpdate() {
    if (!line || !end) return;
    const Vec3 a = transform().position(), b = end->position();
    const Vec3 span = b - a;
    const float length = span.Magnitude();
    const int n = kinks + 2;
    line->useWorldSpace = true;
    line->SetPositionCount(n);
    for (int i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(n - 1);
        Vec3 p = a + span * t;
        if (i > 0 && i < n - 1) p = p + Vec3(Next(), Next(), Next()) * (jitter * length);
        line->SetPosition(i, p);
    }
}
