/*
 * Splits a mesh's vertices into those that follow one bone wholly and those that blend, and boils
 * the first kind down to distinct corners laid out bone by bone. For numbers the corners as it
 * meets them, then sorts them by bone and renumbers the vertices to match. Shared keeps plans by
 * mesh address and lets Fits decide whether a stored one still holds.
 */
#include "animation/SkinPlan.h"

#include <algorithm>
#include <cstring>
#include <unordered_map>

#include "geometry/Mesh.h"

namespace {
// The bone a vertex follows wholly, or -1.
int SoleBone(const std::array<uint16_t, 4>& idx, const Vec4& w) {
    const float weights[4] = {w.x, w.y, w.z, w.w};
    int bone = -1;
    for (int k = 0; k < 4; ++k) {
        if (weights[k] <= 0.0f) continue;
        // Weights (1, 0, 0, 0) give idx[0]; (0.5, 0.5, 0, 0) is a blend, and so is a lone weight
        // of 0.999, since a rigid move applies no weight.
        if (bone >= 0 || weights[k] != 1.0f) return -1;
        bone = idx[k];
    }
    return bone;
}

// A corner of a bone is the same only bit for bit: points equal but for rounding are moved apart.
struct Key {
    uint32_t bits[3];
    int bone;
    bool operator==(const Key& o) const {
        // Comparing bits keeps 0.0 and -0.0 apart and agrees with the hash, which reads the same
        // bits.
        return bone == o.bone && std::memcmp(bits, o.bits, sizeof(bits)) == 0;
    }
};
struct KeyHash {
    size_t operator()(const Key& k) const {
        return (static_cast<size_t>(k.bits[0]) * 73856093u) ^ (static_cast<size_t>(k.bits[1]) * 19349663u) ^
               (static_cast<size_t>(k.bits[2]) * 83492791u) ^ (static_cast<size_t>(k.bone) * 2654435761u);
    }
};

struct Cached {
    std::weak_ptr<const Mesh> mesh;
    std::shared_ptr<const SkinPlan> plan;
};
}  // namespace

bool SkinPlan::Fits(const Mesh& mesh) const {
    return from == &mesh && version == mesh.version();
}

void SkinPlan::For(const Mesh& mesh) {
    if (Fits(mesh)) return;
    from = &mesh;
    version = mesh.version();
    corners.clear();
    groups.clear();
    const size_t n = mesh.vertices.size();
    // Without usable bone data the plan ends here: no corners, every vertex marked as blending,
    // yet it still fits this version.
    cornerOf.assign(n, kBlends);
    boneOf.assign(n, -1);
    if (mesh.boneIndices.size() != n || mesh.boneWeights.size() != n) return;
    // Each distinct corner numbered as first met, with the vertex that met it.
    std::unordered_map<Key, uint32_t, KeyHash> number;
    number.reserve(n);
    std::vector<uint32_t> firstVertex;
    for (size_t v = 0; v < n; ++v) {
        const int bone = SoleBone(mesh.boneIndices[v], mesh.boneWeights[v]);
        if (bone < 0) continue;
        boneOf[v] = bone;
        Key key;
        std::memcpy(key.bits, &mesh.vertices[v], sizeof(key.bits));
        key.bone = bone;
        const auto [at, added] = number.try_emplace(key, static_cast<uint32_t>(firstVertex.size()));
        if (added) firstVertex.push_back(static_cast<uint32_t>(v));
        cornerOf[v] = at->second;
    }
    // Grouped by bone, each bone's corners in the order they were met.
    std::vector<uint32_t> order(firstVertex.size());
    for (uint32_t i = 0; i < order.size(); ++i)
        order[i] = i;
    // Corners met with bones 2, 0, 2 give order 1, 0, 2; `placed` is the inverse, from first
    // number to final place.
    std::stable_sort(order.begin(), order.end(),
                     [&](uint32_t a, uint32_t b) { return boneOf[firstVertex[a]] < boneOf[firstVertex[b]]; });
    std::vector<uint32_t> placed(order.size());
    corners.reserve(order.size());
    for (uint32_t i = 0; i < order.size(); ++i) {
        const uint32_t v = firstVertex[order[i]];
        if (groups.empty() || groups.back().bone != boneOf[v]) {
            Group g;
            g.bone = boneOf[v];
            g.begin = g.end = i;
            groups.push_back(g);
        }
        ++groups.back().end;
        placed[order[i]] = i;
        corners.push_back(mesh.vertices[v]);
    }
    for (uint32_t& c : cornerOf)
        if (c != kBlends) c = placed[c];
}

std::shared_ptr<const SkinPlan> SkinPlan::Shared(const std::shared_ptr<const Mesh>& mesh) {
    static std::unordered_map<const Mesh*, Cached> plans;
    if (!mesh) return nullptr;
    auto found = plans.find(mesh.get());
    // The expiry test comes first because a new mesh can occupy a dead one's address.
    if (found != plans.end() && !found->second.mesh.expired() && found->second.plan->Fits(*mesh))
        return found->second.plan;
    // A fresh plan rather than a reworked one, as renderers may still hold the old.
    auto plan = std::make_shared<SkinPlan>();
    plan->For(*mesh);
    // Only a miss walks the cache, and it holds one entry per live skinned mesh.
    std::erase_if(plans, [](const auto& entry) { return entry.second.mesh.expired(); });
    plans[mesh.get()] = Cached{mesh, plan};
    return plan;
}
