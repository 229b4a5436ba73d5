/*
 * Welds by hashing: each vertex is packed into a Key, the first vertex with a given Key is copied
 * to the output, and later ones only record its new index in a remap table. The index list is then
 * rewritten through that table, so triangles keep their order while sharing vertices.
 */
#include "render/SharedVertices.h"

#include <algorithm>
#include <cstring>
#include <unordered_map>

namespace {
// What a vertex is drawn from, compared bit for bit; colours as the bytes the GPU receives.
struct Key {
    // The members add up to 12 + 4 + 8 + 16 = 40 bytes with no padding, which the bytewise compare
    // and hash rely on; a new member must not open a gap.
    float position[3];
    uint8_t color[4];
    uint16_t bones[4];
    float weights[4];

    bool operator==(const Key& o) const { return std::memcmp(this, &o, sizeof(Key)) == 0; }
};

struct KeyHash {
    size_t operator()(const Key& k) const {
        const auto* bytes = reinterpret_cast<const unsigned char*>(&k);
        uint64_t h = 1469598103934665603ull;
        for (size_t i = 0; i < sizeof(Key); ++i)
            h = (h ^ bytes[i]) * 1099511628211ull;
        return static_cast<size_t>(h);
    }
};

uint8_t ToByte(float v) {
    return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

Key KeyOf(const Mesh& mesh, size_t i, bool colored, bool skinned) {
    Key k{};
    const Vec3& p = mesh.vertices[i];
    k.position[0] = p.x, k.position[1] = p.y, k.position[2] = p.z;
    const Color c = colored ? mesh.colors[i] : Color::white();
    k.color[0] = ToByte(c.r), k.color[1] = ToByte(c.g), k.color[2] = ToByte(c.b), k.color[3] = ToByte(c.a);
    if (skinned) {
        std::copy(mesh.boneIndices[i].begin(), mesh.boneIndices[i].end(), k.bones);
        const Vec4& w = mesh.boneWeights[i];
        k.weights[0] = w.x, k.weights[1] = w.y, k.weights[2] = w.z, k.weights[3] = w.w;
    }
    return k;
}
}  // namespace

Mesh SharedVertices::Weld(const Mesh& mesh) {
    const size_t n = mesh.vertices.size();
    // Colours and skinning count only with one entry per vertex; otherwise they stay out of both
    // the keys and the output.
    const bool colored = mesh.colors.size() == n;
    const bool skinned = mesh.boneIndices.size() == n && mesh.boneWeights.size() == n;
    Mesh out;
    out.bindPoses = mesh.bindPoses;
    std::unordered_map<Key, uint32_t, KeyHash> seen;
    seen.reserve(n);
    std::vector<uint32_t> remap(n);
    for (size_t i = 0; i < n; ++i) {
        auto [it, added] = seen.try_emplace(KeyOf(mesh, i, colored, skinned), static_cast<uint32_t>(out.vertices.size()));
        remap[i] = it->second;
        // Colours that differ but round to the same bytes share a Key, and the first one's exact
        // colour is kept.
        if (!added) continue;
        out.vertices.push_back(mesh.vertices[i]);
        if (colored) out.colors.push_back(mesh.colors[i]);
        if (skinned) {
            out.boneIndices.push_back(mesh.boneIndices[i]);
            out.boneWeights.push_back(mesh.boneWeights[i]);
        }
    }
    out.indices.reserve(mesh.indices.size());
    // An index past the last vertex becomes 0 instead of reading beyond the remap table.
    for (uint32_t i : mesh.indices)
        out.indices.push_back(i < n ? remap[i] : 0);
    out.SetBounds(mesh.GetBounds());
    return out;
}
