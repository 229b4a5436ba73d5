#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>

#include "geometry/Mesh.h"

// GPU copies of CPU meshes, uploaded on first use and again whenever the mesh's version changes,
// and dropped once no frame has drawn them for a while.
class GpuMeshCache {
public:
    struct Entry {
        unsigned vao = 0;
        unsigned vertexBuffer = 0;
        unsigned skinBuffer = 0;
        unsigned indexBuffer = 0;
        int indexCount = 0;
        int vertexCount = 0;
        bool skinned = false;
        uint64_t version = 0;
        uint64_t lastUsed = 0;
    };

    GpuMeshCache() = default;
    ~GpuMeshCache();
    GpuMeshCache(const GpuMeshCache&) = delete;
    GpuMeshCache& operator=(const GpuMeshCache&) = delete;

    // The mesh on the GPU with its VAO bound, or nullptr for an empty mesh.
    const Entry* Bind(const Mesh& mesh, uint64_t frame);
    // Points the bound VAO's per-instance matrices at `byteOffset` in `buffer`.
    static void PointInstances(unsigned buffer, size_t byteOffset);
    void Evict(uint64_t frame, uint64_t maxAge);
    size_t size() const { return entries.size(); }

private:
    void Upload(const Mesh& mesh, Entry& e);
    static void Free(Entry& e);

    std::unordered_map<const Mesh*, Entry> entries;
};
