/*
 * Keeps one vertex array object per CPU mesh, keyed by the mesh's address. Bind is the way in: it
 * uploads when the entry is new or its version has moved on, stamps the frame and leaves the VAO
 * bound. PointInstances then aims that bound VAO at the matrices of one batch, so it has to follow
 * Bind before each draw. Evict uses the stamps to free what has gone undrawn. All of it, the
 * destructor included, needs the GL context current.
 */
#include "render/GpuMeshCache.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <vector>

#include "render/SharedVertices.h"

namespace {
struct PackedVertex {
    float position[3];
    uint8_t color[4];
};

// Rounds to the nearest step after clamping: 0.5 becomes 127.5 + 0.5 = 128, and 1.7 becomes 255
// rather than wrapping.
uint8_t ToByte(float v) {
    return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

std::vector<PackedVertex> Pack(const Mesh& mesh) {
    std::vector<PackedVertex> out(mesh.vertices.size());
    for (size_t i = 0; i < out.size(); ++i) {
        const Vec3& p = mesh.vertices[i];
        // A vertex without a colour gets white, which leaves the material's colour unchanged when
        // the shader multiplies the two.
        const Color c = i < mesh.colors.size() ? mesh.colors[i] : Color::white();
        out[i] = {{p.x, p.y, p.z}, {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)}};
    }
    return out;
}

void* Offset(size_t bytes) {
    return reinterpret_cast<void*>(bytes);
}
}  // namespace

GpuMeshCache::~GpuMeshCache() {
    for (auto& [mesh, e] : entries)
        Free(e);
}

void GpuMeshCache::Free(Entry& e) {
    glDeleteVertexArrays(1, &e.vao);
    glDeleteBuffers(1, &e.vertexBuffer);
    glDeleteBuffers(1, &e.indexBuffer);
    if (e.skinBuffer) glDeleteBuffers(1, &e.skinBuffer);
    // Zeroed names make a later Bind of this entry generate new objects instead of using deleted
    // ones.
    e = Entry{};
}

const GpuMeshCache::Entry* GpuMeshCache::Bind(const Mesh& mesh, uint64_t frame) {
    if (mesh.vertices.empty() || mesh.indices.empty()) return nullptr;
    Entry& e = entries[&mesh];
    if (!e.vao || e.version != mesh.version()) Upload(mesh, e);
    e.lastUsed = frame;
    glBindVertexArray(e.vao);
    return &e;
}

void GpuMeshCache::Upload(const Mesh& source, Entry& e) {
    // Faces take their normals from the position's slope on screen, so corners they share are sent once.
    const Mesh mesh = SharedVertices::Weld(source);
    if (!e.vao) {
        glGenVertexArrays(1, &e.vao);
        glGenBuffers(1, &e.vertexBuffer);
        glGenBuffers(1, &e.indexBuffer);
    }
    glBindVertexArray(e.vao);
    const auto packed = Pack(mesh);
    glBindBuffer(GL_ARRAY_BUFFER, e.vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(packed.size() * sizeof(PackedVertex)),
                 packed.data(), GL_STATIC_DRAW);
    const GLsizei stride = sizeof(PackedVertex);
    glEnableVertexAttribArray(0);
    // The pointer call records whichever buffer is bound to GL_ARRAY_BUFFER at that moment, so the
    // vertex buffer must be bound before it and the skin buffer only after.
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(PackedVertex, position)));
    glDisableVertexAttribArray(1);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, Offset(offsetof(PackedVertex, color)));

    // Tested on the welded mesh, and both arrays must match its vertex count; otherwise the mesh
    // is drawn as rigid.
    e.skinned =
        mesh.boneWeights.size() == mesh.vertices.size() && mesh.boneIndices.size() == mesh.vertices.size();
    if (e.skinned) {
        if (!e.skinBuffer) glGenBuffers(1, &e.skinBuffer);
        const size_t n = mesh.vertices.size();
        // Eight floats per vertex, four weights and then four bone indices: hence the stride of 32
        // bytes and the indices' offset of 16.
        std::vector<float> skin(n * 8);
        for (size_t i = 0; i < n; ++i) {
            const Vec4& w = mesh.boneWeights[i];
            const auto& b = mesh.boneIndices[i];
            float* s = &skin[i * 8];
            s[0] = w.x, s[1] = w.y, s[2] = w.z, s[3] = w.w;
            for (int k = 0; k < 4; ++k)
                s[4 + k] = static_cast<float>(b[static_cast<size_t>(k)]);
        }
        glBindBuffer(GL_ARRAY_BUFFER, e.skinBuffer);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(skin.size() * sizeof(float)), skin.data(),
                     GL_STATIC_DRAW);
        glEnableVertexAttribArray(3);
        glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, 32, Offset(0));
        glEnableVertexAttribArray(4);
        glVertexAttribPointer(4, 4, GL_FLOAT, GL_FALSE, 32, Offset(16));
    } else {
        glDisableVertexAttribArray(3);
        glDisableVertexAttribArray(4);
    }
    for (GLuint i = 0; i < 4; ++i) {
        glEnableVertexAttribArray(5 + i);
        // A divisor of 1 advances the matrix columns once per instance instead of once per vertex.
        glVertexAttribDivisor(5 + i, 1);
    }
    // The index buffer binding is stored in the VAO, so this must happen while e.vao is bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, e.indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(uint32_t)),
                 mesh.indices.data(), GL_STATIC_DRAW);
    e.indexCount = static_cast<int>(mesh.indices.size());
    e.vertexCount = static_cast<int>(mesh.vertices.size());
    // Taken from the source, not the welded copy, because Bind compares it with the source's
    // version.
    e.version = source.version();
}

void GpuMeshCache::PointInstances(unsigned buffer, size_t byteOffset) {
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    // One vec4 column per attribute, 64 bytes per matrix: for a batch starting at matrix 3,
    // byteOffset is 192 and column 2 is read from byte 224.
    for (GLuint i = 0; i < 4; ++i)
        glVertexAttribPointer(5 + i, 4, GL_FLOAT, GL_FALSE, 64, Offset(byteOffset + 16 * i));
}

void GpuMeshCache::Evict(uint64_t frame, uint64_t maxAge) {
    for (auto it = entries.begin(); it != entries.end();) {
        // With maxAge 10, a mesh last drawn in frame 90 survives frame 100 and goes in frame 101.
        // The subtraction is unsigned, so frame must not be lower than a stored stamp.
        if (frame - it->second.lastUsed > maxAge) {
            Free(it->second);
            it = entries.erase(it);
        } else {
            ++it;
        }
    }
}
