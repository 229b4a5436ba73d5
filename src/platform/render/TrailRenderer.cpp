/*
 * Ages points off the front of the queue and lays new ones at the back; with emitting off, the
 * remaining points still expire.
 */
#include "render/TrailRenderer.h"

#include "scene/Time.h"
#include "scene/Transform.h"

void TrailRenderer::LateUpdate() {
    const float now = Time::time;
    while (!points.empty() && now - points.front().birth > time)
        points.pop_front();
    if (!emitting) return;
    Vec3 here = transform().position();
    if (points.empty() ||
        (here - points.back().position).SqrMagnitude() >= minVertexDistance * minVertexDistance)
        points.push_back({here, now});
}
