/*
 * Groups consecutive vertices by the bone they wholly follow, and reuses the result while mesh
 * address and version stay the same.
 */
#include "animation/RigidRuns.h"

#include "geometry/Mesh.h"

namespace {
// The bone a vertex follows wholly, or -1.
int SoleBone(const std::array<uint16_t, 4>& idx, const Vec4& w) {
    const float weights[4] = {w.x, w.y, w.z, w.w};
    int bone = -1;
    for (int k = 0; k < 4; ++k) {
        if (weights[k] <= 0.0f) continue;
        // A second positive weight, or one that is not exactly 1, marks a blend.
        if (bone >= 0 || weights[k] != 1.0f) return -1;
        bone = idx[k];
    }
    return bone;
}
}  // namespace

const std::vector<RigidRuns::Run>& RigidRuns::Of(const Mesh& mesh) {
    if (from == &mesh && version == mesh.version()) return runs;
    from = &mesh;
    version = mesh.version();
    runs.clear();
    // Vertices beyond the shortest array get no run.
    const size_t n =
        std::min(mesh.vertices.size(), std::min(mesh.boneIndices.size(), mesh.boneWeights.size()));
    for (size_t v = 0; v < n; ++v) {
        const int bone = SoleBone(mesh.boneIndices[v], mesh.boneWeights[v]);
        // `end` is exclusive: bones 3, 3, 5 give runs 0 to 2 and 2 to 3.
        if (!runs.empty() && runs.back().bone == bone && runs.back().end == v)
            ++runs.back().end;
        else
            runs.push_back({static_cast<uint32_t>(v), static_cast<uint32_t>(v + 1), bone});
    }
    return runs;
}
