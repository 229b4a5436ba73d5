/*
 * Turns a list of renderers into batches that each draw with one instanced call. Gather appends
 * one matrix per renderer to the shared instances array, and each batch remembers its range there
 * by first and count. Upload then sends the whole array, so it must come after the Gather calls
 * and before the first Draw that relies on them. Any reads the CPU side of the same ranges to test
 * bounds.
 */
#include "render/InstanceBatches.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <map>
#include <tuple>

#include "render/GlProgram.h"
#include "render/GpuMeshCache.h"
#include "render/RenderSystem.h"
#include "render/Renderer.h"
#include "scene/Transform.h"

InstanceBatches::~InstanceBatches() {
    if (buffer) glDeleteBuffers(1, &buffer);
}

void InstanceBatches::Init() {
    glGenBuffers(1, &buffer);
}

std::vector<Batch> InstanceBatches::Gather(const std::vector<const Renderer*>& list, bool instancing) {
    // Groups keep the order of their first member, so a list sorted near to far draws near to far.
    std::map<std::tuple<const Material*, const Mesh*, bool>, size_t> groupOf;
    // The map only finds a group's position; this vector keeps the order. For A, a skinned S, B, A
    // with instancing on, the batches come out as S, A twice, B, with matrices at 0, 1 to 2, and
    // 3.
    std::vector<std::pair<std::tuple<const Material*, const Mesh*, bool>, std::vector<const Renderer*>>> groups;
    std::vector<Batch> out;
    auto addSingle = [&](const Renderer* r) {
        Batch b{r->MeshToDraw(), r->sharedMaterial.get(), r, r->receiveShadows, instances.size(), 1};
        // Bones already place a skinned vertex in the world, so its instance matrix must add
        // nothing.
        instances.push_back(r->BonePalette() ? Mat4::Identity() : r->transform().localToWorldMatrix());
        out.push_back(b);
    };
    for (const Renderer* r : list) {
        if (!instancing || r->BonePalette()) {
            addSingle(r);
            continue;
        }
        // receiveShadows is part of the key because a batch carries a single flag for all its
        // members.
        const std::tuple<const Material*, const Mesh*, bool> key{r->sharedMaterial.get(), r->MeshToDraw(),
                                                                 r->receiveShadows};
        auto [it, added] = groupOf.try_emplace(key, groups.size());
        if (added) groups.emplace_back(key, std::vector<const Renderer*>{});
        groups[it->second].second.push_back(r);
    }
    for (auto& [key, members] : groups) {
        Batch b{std::get<1>(key), std::get<0>(key), nullptr,
                std::get<2>(key), instances.size(), members.size()};
        for (const Renderer* r : members)
            instances.push_back(r->transform().localToWorldMatrix());
        out.push_back(b);
    }
    return out;
}

void InstanceBatches::Upload() const {
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances.size() * sizeof(Mat4)), instances.data(),
                 GL_STREAM_DRAW);
}

void InstanceBatches::Draw(GlProgram& p, const Batch& b, GpuMeshCache& meshes, uint64_t frame,
                          RenderStats& stats) const {
    const GpuMeshCache::Entry* e = meshes.Bind(*b.mesh, frame);
    if (!e) return;
    stats.triangles += static_cast<int64_t>(e->indexCount / 3) * static_cast<int64_t>(b.count);
    stats.vertices += static_cast<int64_t>(e->vertexCount) * static_cast<int64_t>(b.count);
    // The batch's start is given as a byte offset, since OpenGL ES 3.0 has no base instance
    // argument for draws.
    GpuMeshCache::PointInstances(buffer, b.first * sizeof(Mat4));
    const std::vector<Mat4>* palette = b.single ? b.single->BonePalette() : nullptr;
    // Needs both a palette and a mesh uploaded with bone data; otherwise the weight and index
    // attributes are switched off.
    const bool skinned = palette && e->skinned && !palette->empty();
    p.Set("uSkinned", skinned ? 1 : 0);
    // The count is capped so that a longer palette cannot run past the shader's bone array.
    if (skinned)
        p.SetMatrices("uBones", palette->data(),
                      std::min(static_cast<int>(palette->size()), Renderer::kMaxBones));
    glDrawElementsInstanced(GL_TRIANGLES, e->indexCount, GL_UNSIGNED_INT, nullptr,
                            static_cast<GLsizei>(b.count));
}

bool InstanceBatches::Any(const Batch& b, const std::function<bool(const Bounds&)>& test) const {
    // A single may be skinned, with only an identity matrix stored, so its own world bounds are
    // used instead of the mesh's bounds moved by that matrix.
    if (b.single) return test(b.single->WorldBounds());
    for (size_t i = b.first; i < b.first + b.count; ++i)
        if (test(Renderer::TransformBounds(b.mesh->GetBounds(), instances[i]))) return true;
    return false;
}
