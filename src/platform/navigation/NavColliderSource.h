#pragma once

#include "navigation/NavGeometrySource.h"

class Scene;

// The scene's static world as physics sees it: every enabled, non-trigger box or mesh collider
// that no rigid body carries. Spheres and capsules are left out: they are characters and loose
// props, not ground or walls. Boxes and convex meshes count as solid.
class NavColliderSource : public NavGeometrySource {
public:
    explicit NavColliderSource(Scene& scene) : scene(scene) {}

    // Colliders on these layers are ignored altogether.
    int ignoredLayers = 0;
    // Colliders on these layers stand in the way but are never walked on (e.g. roofs).
    int blockedLayers = 0;

    void Collect(const Bounds& area, NavGeometry& out) override;
    void CollectEach(const std::vector<Bounds>& areas, std::vector<NavGeometry>& out) override;

private:
    Scene& scene;
};
