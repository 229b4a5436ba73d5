#pragma once

#include <cstddef>
#include <string>
#include <unordered_map>

#include "math/Color.h"
#include "math/Mat4.h"
#include "math/Vec2.h"
#include "math/Vec3.h"
#include "math/Vec4.h"

// A linked GLSL ES program with its uniform locations looked up once by name.
class GlProgram {
public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // Compiles and links; on failure logs the driver's message and returns false.
    bool Build(const std::string& name, const char* vertexSource, const char* fragmentSource);
    void Use() const;
    bool valid() const { return program != 0; }

    void Set(const char* uniform, int v);
    void Set(const char* uniform, float v);
    void Set(const char* uniform, const Vec2& v);
    void Set(const char* uniform, const Vec3& v);
    void Set(const char* uniform, const Vec4& v);
    void Set(const char* uniform, const Color& c);
    void Set(const char* uniform, const Mat4& m);
    void SetMatrices(const char* uniform, const Mat4* m, int count);

private:
    int Location(const char* uniform);

    unsigned program = 0;
    std::unordered_map<std::string, int> locations;
};

// A byte offset into the bound vertex buffer, in the pointer form glVertexAttribPointer takes.
inline void* GlBufferOffset(size_t bytes) {
    return reinterpret_cast<void*>(bytes);
}
