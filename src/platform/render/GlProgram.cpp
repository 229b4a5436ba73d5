/*
 * Builds a shader program from two sources and sets its uniforms by name. Build compiles both
 * stages, links them and stores the program only when everything worked. After that, Use must make
 * it current before any Set call, because glUniform writes to the program in use. Set looks up its
 * location through a cache keyed by name.
 */
#include "render/GlProgram.h"

#include <GLES3/gl3.h>

#include <vector>

#include "scene/Log.h"

namespace {
// Returns 0 on failure, after logging the driver's message and deleting the shader.
GLuint Compile(GLenum type, const char* source, const std::string& name) {
    GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok) return shader;
    GLint len = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &len);
    // At least one zero byte, so that the log is a terminated string even when the driver reports
    // no message.
    std::vector<char> log(static_cast<size_t>(len > 0 ? len : 1), '\0');
    glGetShaderInfoLog(shader, len, nullptr, log.data());
    Log::Error("render: the ", name, type == GL_VERTEX_SHADER ? " vertex" : " fragment",
               " shader does not compile: ", log.data());
    glDeleteShader(shader);
    return 0;
}
}  // namespace

GlProgram::~GlProgram() {
    if (program) glDeleteProgram(program);
}

bool GlProgram::Build(const std::string& name, const char* vertexSource, const char* fragmentSource) {
    GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource, name);
    GLuint fs = Compile(GL_FRAGMENT_SHADER, fragmentSource, name);
    // Checked after both compiles, so errors in both stages are logged in one run.
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        if (fs) glDeleteShader(fs);
        return false;
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    glLinkProgram(p);
    // An attached shader is only marked for deletion and goes when the program does, so both the
    // success and the failure path are covered here.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetProgramInfoLog(p, sizeof(log), nullptr, log);
        Log::Error("render: the ", name, " shaders do not link: ", log);
        glDeleteProgram(p);
        return false;
    }
    program = p;
    return true;
}

void GlProgram::Use() const {
    glUseProgram(program);
}

// A uniform the linked program lacks gives -1, which is cached too; glUniform calls silently
// ignore that location.
int GlProgram::Location(const char* uniform) {
    auto it = locations.find(uniform);
    if (it != locations.end()) return it->second;
    int loc = glGetUniformLocation(program, uniform);
    locations.emplace(uniform, loc);
    return loc;
}

void GlProgram::Set(const char* u, int v) {
    glUniform1i(Location(u), v);
}
void GlProgram::Set(const char* u, float v) {
    glUniform1f(Location(u), v);
}
void GlProgram::Set(const char* u, const Vec2& v) {
    glUniform2f(Location(u), v.x, v.y);
}
void GlProgram::Set(const char* u, const Vec3& v) {
    glUniform3f(Location(u), v.x, v.y, v.z);
}
void GlProgram::Set(const char* u, const Vec4& v) {
    glUniform4f(Location(u), v.x, v.y, v.z, v.w);
}
void GlProgram::Set(const char* u, const Color& c) {
    glUniform4f(Location(u), c.r, c.g, c.b, c.a);
}
void GlProgram::Set(const char* u, const Mat4& m) {
    // No transpose: Mat4 is stored column by column, as GL expects.
    glUniformMatrix4fv(Location(u), 1, GL_FALSE, m.Data());
}
void GlProgram::SetMatrices(const char* u, const Mat4* m, int count) {
    // Reads count matrices in a row starting at m, so they must lie contiguously in memory.
    glUniformMatrix4fv(Location(u), count, GL_FALSE, m->Data());
}
