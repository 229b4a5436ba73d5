/*
 * The setters swap the mesh or its convex flag and report the change through MarkShapeChanged,
 * while Shape describes the current state afresh at each call.
 */
#include "physics/MeshCollider.h"

#include "geometry/Mesh.h"

void MeshCollider::SetSharedMesh(std::shared_ptr<const Mesh> mesh) {
    meshData = std::move(mesh);
    MarkShapeChanged();
}

void MeshCollider::SetConvex(bool value) {
    isConvex = value;
    MarkShapeChanged();
}

ColliderShape MeshCollider::Shape() const {
    ColliderShape s;
    s.kind = isConvex ? ColliderShape::Kind::ConvexMesh : ColliderShape::Kind::TriangleMesh;
    s.mesh = meshData;
    return s;
}
