#include "navigation/NavColliderSource.h"

#include "geometry/Mesh.h"
#include "navigation/NavGeometry.h"
#include "physics/BoxCollider.h"
#include "physics/MeshCollider.h"
#include "scene/Scene.h"

namespace {
bool IsStaticWorld(const Collider& c, int ignoredLayers) {
    if (!c.isActiveAndEnabled() || c.isTrigger()) return false;
    if ((1 << c.sceneObject().layer) & ignoredLayers) return false;
    return c.attachedRigidbody() == nullptr;
}
}  // namespace

void NavColliderSource::Collect(const Bounds& area, NavGeometry& out) {
    for (Collider* c : scene.FindObjectsOfType<Collider>()) {
        if (!IsStaticWorld(*c, ignoredLayers) || !c->bounds().Intersects(area)) continue;
        const NavArea navArea =
            (1 << c->sceneObject().layer) & blockedLayers ? NavArea::Blocked : NavArea::Walkable;
        const Mat4& toWorld = c->transform().localToWorldMatrix();
        if (auto* box = dynamic_cast<BoxCollider*>(c)) {
            out.AddBox(toWorld, box->center(), box->size(), navArea);
        } else if (auto* mesh = dynamic_cast<MeshCollider*>(c); mesh && mesh->sharedMesh()) {
            out.AddMesh(*mesh->sharedMesh(), toWorld, navArea, mesh->convex());
        }
    }
}
