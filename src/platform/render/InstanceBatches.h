#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "math/Mat4.h"
#include "math/Bounds.h"

class GlProgram;
class GpuMeshCache;
class Material;
class Renderer;
class Mesh;
struct RenderStats;

// Objects drawn together: one mesh, one material, any number of instances.
struct Batch {
    const Mesh* mesh = nullptr;
    const Material* material = nullptr;
    const Renderer* single = nullptr;  // set when the batch is one skinned or transparent object
    bool receiveShadows = true;
    size_t first = 0;
    size_t count = 0;
};

// The per-instance matrices of a pass's batches in one GPU buffer, filled for each pass and drawn
// from by offset.
class InstanceBatches {
public:
    InstanceBatches() = default;
    ~InstanceBatches();
    InstanceBatches(const InstanceBatches&) = delete;
    InstanceBatches& operator=(const InstanceBatches&) = delete;

    void Init();
    void Clear() { instances.clear(); }
    // Groups `list` by material and mesh (when instancing) and appends their matrices.
    std::vector<Batch> Gather(const std::vector<const Renderer*>& list, bool instancing);
    // Sends every matrix gathered since Clear to the GPU.
    void Upload() const;
    void Draw(GlProgram& p, const Batch& b, GpuMeshCache& meshes, uint64_t frame, RenderStats& stats) const;
    // Whether `test` holds for the world bounds of any of the batch's objects.
    bool Any(const Batch& b, const std::function<bool(const Bounds&)>& test) const;

private:
    std::vector<Mat4> instances;
    unsigned buffer = 0;
};
