#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <vector>

#include "math/Bounds.h"
#include "math/Color.h"
#include "math/Vec2.h"
#include "math/Vec3.h"
#include "math/Vec4.h"

// Triangle mesh data on the CPU. The renderer uploads it when `version()` changes, so code that
// edits the arrays in place calls MarkChanged(). Optional arrays are empty or vertex-sized.
class Mesh {
public:
    std::vector<Vec3> vertices;
    std::vector<Vec3> normals;
    std::vector<Color> colors;
    std::vector<Vec2> uvs;
    std::vector<uint32_t> indices;
    // Skinning: up to four bones per vertex (indices into the skinned renderer's bone list).
    std::vector<std::array<uint16_t, 4>> boneIndices;
    std::vector<Vec4> boneWeights;
    // Bind poses: bone-from-mesh matrices, one per bone, column-major 4x4.
    std::vector<std::array<float, 16>> bindPoses;

    void Clear() {
        vertices.clear();
        normals.clear();
        colors.clear();
        uvs.clear();
        indices.clear();
        boneIndices.clear();
        boneWeights.clear();
        bindPoses.clear();
        MarkChanged();
    }
    size_t VertexCount() const { return vertices.size(); }
    size_t TriangleCount() const { return indices.size() / 3; }

    void RecalculateBounds() {
        if (vertices.empty()) {
            bounds = Bounds();
            return;
        }
        Vec3 lo = vertices[0], hi = vertices[0];
        for (const Vec3& v : vertices) {
            lo = Vec3::Min(lo, v);
            hi = Vec3::Max(hi, v);
        }
        bounds = Bounds::FromMinMax(lo, hi);
    }
    // Smooth normals averaged over the triangles that share each vertex.
    void RecalculateNormals() {
        normals.assign(vertices.size(), Vec3::zero());
        for (size_t i = 0; i + 2 < indices.size(); i += 3) {
            uint32_t a = indices[i], b = indices[i + 1], c = indices[i + 2];
            Vec3 n = Vec3::Cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
            normals[a] += n;
            normals[b] += n;
            normals[c] += n;
        }
        for (Vec3& n : normals)
            n = n.Normalized();
    }

    const Bounds& GetBounds() const { return bounds; }
    void SetBounds(const Bounds& b) { bounds = b; }
    // Versions are unique across all meshes, so a cache keyed by address never mistakes a new mesh
    // that reuses a freed one's memory for the old one.
    void MarkChanged() { changeVersion = NextVersion(); }
    uint64_t version() const { return changeVersion; }

private:
    static uint64_t NextVersion() {
        static std::atomic<uint64_t> counter{1};
        return counter.fetch_add(1, std::memory_order_relaxed);
    }

    Bounds bounds;
    uint64_t changeVersion = NextVersion();
};
