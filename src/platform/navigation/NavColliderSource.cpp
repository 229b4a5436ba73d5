/*
 * Gathers the scene's static box and mesh colliders as navigation geometry, one set for each
 * requested area. Collect is the single-area case of CollectEach, which walks the scene once
 * however many areas there are.
 */
#include "navigation/NavColliderSource.h"

#include "geometry/Mesh.h"
#include "navigation/NavGeometry.h"
#include "physics/BoxCollider.h"
#include "physics/MeshCollider.h"
#include "scene/Scene.h"

namespace {
bool IsStaticWorld(const Collider& c, int ignoredLayers) {
    if (!c.isActiveAndEnabled() || c.isTrigger()) return false;
    // The masks hold one bit per layer: layer 3 is tested against 8.
    if ((1 << c.sceneObject().layer) & ignoredLayers) return false;
    return c.attachedRigidbody() == nullptr;
}
}  // namespace

void NavColliderSource::Collect(const Bounds& area, NavGeometry& out) {
    std::vector<NavGeometry> one;
    CollectEach({area}, one);
    out = std::move(one.front());
}

void NavColliderSource::CollectEach(const std::vector<Bounds>& areas, std::vector<NavGeometry>& out) {
    // Clears old results and gives every area an entry, even an empty one, which Collect relies on
    // for front().
    out.assign(areas.size(), NavGeometry());
    for (Collider* c : scene.FindObjectsOfType<Collider>()) {
        if (!IsStaticWorld(*c, ignoredLayers)) continue;
        const Bounds bounds = c->bounds();
        // Ignored layers are already gone, so a layer in both masks is left out, not blocked.
        const NavArea navArea =
            (1 << c->sceneObject().layer) & blockedLayers ? NavArea::Blocked : NavArea::Walkable;
        auto* box = dynamic_cast<BoxCollider*>(c);
        auto* mesh = box ? nullptr : dynamic_cast<MeshCollider*>(c);
        if (!box && !(mesh && mesh->sharedMesh())) continue;
        for (size_t i = 0; i < areas.size(); ++i) {
            // A collider that spans several areas is added to each of them whole.
            if (!bounds.Intersects(areas[i])) continue;
            const Mat4& toWorld = c->transform().localToWorldMatrix();
            if (box)
                out[i].AddBox(toWorld, box->center(), box->size(), navArea);
            else
                out[i].AddMesh(*mesh->sharedMesh(), toWorld, navArea, mesh->convex());
        }
    }
}
