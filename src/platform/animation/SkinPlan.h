#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "math/Vec3.h"

class Mesh;

// How a skinned mesh's vertices are posed, worked out once per mesh version. A flat-shaded
// low-poly body is mostly rigid parts whose corners each appear as several vertices (one per face
// that meets there): every distinct corner that follows one bone with its whole weight is moved
// once, with the other corners of its bone, and copied to each vertex that stands on it. Vertices
// that blend bones are skinned one by one.
class SkinPlan {
public:
    static constexpr uint32_t kBlends = std::numeric_limits<uint32_t>::max();

    // Corners of one bone, a stretch of `corners`.
    struct Group {
        uint32_t begin = 0;
        uint32_t end = 0;
        int bone = 0;
    };

    // Distinct corners in the mesh's space, grouped by bone.
    std::vector<Vec3> corners;
    std::vector<Group> groups;
    // Per vertex, its corner, or kBlends.
    std::vector<uint32_t> cornerOf;
    // Per vertex that follows one bone wholly, that bone (normals are moved per vertex).
    std::vector<int> boneOf;

    // Works the plan out again only when `mesh` is another mesh or has changed.
    void For(const Mesh& mesh);
    // Whether this is the plan of `mesh` as it stands now.
    bool Fits(const Mesh& mesh) const;

    // The plan of `mesh` as it stands, one for every renderer that poses it: the meshes of a body
    // are common to every copy of it, and working a plan out costs several times a skinning.
    static std::shared_ptr<const SkinPlan> Shared(const std::shared_ptr<const Mesh>& mesh);

private:
    const Mesh* from = nullptr;
    uint64_t version = 0;
};
