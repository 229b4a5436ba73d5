#pragma once

#include <memory>

#include "physics/Collider.h"

class Mesh;

// A collider from a mesh: its convex hull when `convex`, otherwise the triangles themselves.
// Triangle meshes suit static ground and walls; on a body a mesh is always used as its hull.
class MeshCollider : public Collider {
public:
    MeshCollider() = default;
    explicit MeshCollider(std::shared_ptr<const Mesh> mesh, bool convex = false)
        : meshData(std::move(mesh)), isConvex(convex) {}

    const std::shared_ptr<const Mesh>& sharedMesh() const { return meshData; }
    void SetSharedMesh(std::shared_ptr<const Mesh> mesh);
    bool convex() const { return isConvex; }
    void SetConvex(bool value);

    ColliderShape Shape() const override;

private:
    std::shared_ptr<const Mesh> meshData;
    bool isConvex = false;
};
