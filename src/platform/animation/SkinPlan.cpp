#include "animation/SkinPlan.h"

#include <cstring>
#include <map>
#include <unordered_map>

#include "geometry/Mesh.h"

namespace {
// The bone a vertex follows wholly, or -1.
int SoleBone(const std::array<uint16_t, 4>& idx, const Vec4& w) {
    const float weights[4] = {w.x, w.y, w.z, w.w};
    int bone = -1;
    for (int k = 0; k < 4; ++k) {
        if (weights[k] <= 0.0f) continue;
        if (bone >= 0 || weights[k] != 1.0f) return -1;
        bone = idx[k];
    }
    return bone;
}

// A corner is the same only bit for bit: points equal but for rounding are moved apart.
struct Key {
    uint32_t bits[3];
    bool operator==(const Key& o) const { return std::memcmp(bits, o.bits, sizeof(bits)) == 0; }
};
struct KeyHash {
    size_t operator()(const Key& k) const {
        return (static_cast<size_t>(k.bits[0]) * 73856093u) ^ (static_cast<size_t>(k.bits[1]) * 19349663u) ^
               (static_cast<size_t>(k.bits[2]) * 83492791u);
    }
};
}  // namespace

void SkinPlan::For(const Mesh& mesh) {
    if (from == &mesh && version == mesh.version()) return;
    from = &mesh;
    version = mesh.version();
    corners.clear();
    groups.clear();
    const size_t n = mesh.vertices.size();
    cornerOf.assign(n, kBlends);
    boneOf.assign(n, -1);
    if (mesh.boneIndices.size() != n || mesh.boneWeights.size() != n) return;
    // Per bone, its distinct corners and the vertices on each.
    std::map<int, std::unordered_map<Key, std::vector<uint32_t>, KeyHash>> byBone;
    std::map<int, std::vector<Key>> order;
    for (size_t v = 0; v < n; ++v) {
        const int bone = SoleBone(mesh.boneIndices[v], mesh.boneWeights[v]);
        if (bone < 0) continue;
        boneOf[v] = bone;
        Key key;
        std::memcpy(key.bits, &mesh.vertices[v], sizeof(key.bits));
        auto& at = byBone[bone][key];
        if (at.empty()) order[bone].push_back(key);
        at.push_back(static_cast<uint32_t>(v));
    }
    for (const auto& [bone, keys] : order) {
        Group g;
        g.bone = bone;
        g.begin = static_cast<uint32_t>(corners.size());
        for (const Key& key : keys) {
            const uint32_t corner = static_cast<uint32_t>(corners.size());
            const std::vector<uint32_t>& on = byBone[bone][key];
            corners.push_back(mesh.vertices[on.front()]);
            for (uint32_t v : on)
                cornerOf[v] = corner;
        }
        g.end = static_cast<uint32_t>(corners.size());
        groups.push_back(g);
    }
}
