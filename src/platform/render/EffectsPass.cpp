/*
 * Draws particles, lines and trails as one triangle list from a single streamed vertex buffer.
 * Init must succeed first; then, for each camera, Prepare rebuilds the list on the CPU and uploads
 * it, and Draw issues it once per depth slice with that slice's projection. The geometry member
 * links the two: Draw takes its vertex count from what Prepare left there.
 */
#include "render/EffectsPass.h"

#include <GLES3/gl3.h>

#include <cstddef>

#include "render/GlShaders.h"
#include "render/LineRenderer.h"
#include "render/ParticleSystem.h"
#include "render/RenderSettings.h"
#include "render/RenderSystem.h"
#include "render/TrailRenderer.h"
#include "scene/Scene.h"
#include "scene/Time.h"
#include "scene/Transform.h"

// Needs the GL context to be current. The names are still zero if Init never got as far as
// creating them.
EffectsPass::~EffectsPass() {
    if (buffer) glDeleteBuffers(1, &buffer);
    if (vao) glDeleteVertexArrays(1, &vao);
}

bool EffectsPass::Init() {
    if (!fx.Build("effects", GlShaders::kFxVertex, GlShaders::kFxFragment)) return false;
    glGenVertexArrays(1, &vao);
    glGenBuffers(1, &buffer);
    // The vertex array records the buffer along with each attribute pointer, so Draw needs to bind
    // only the vertex array.
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    const GLsizei stride = sizeof(FxGeometry::Vertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, GlBufferOffset(offsetof(FxGeometry::Vertex, position)));
    glEnableVertexAttribArray(1);
    // Normalized, so colour bytes 0 to 255 reach the shader as 0 to 1.
    glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, GlBufferOffset(offsetof(FxGeometry::Vertex, color)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, GlBufferOffset(offsetof(FxGeometry::Vertex, uv)));
    glBindVertexArray(0);
    return true;
}

void EffectsPass::Prepare(Scene& scene, const Camera& cam, RenderStats& stats) {
    geometry.Clear();
    const Quat rot = cam.transform().rotation();
    // All particles share the camera's right and up axes, while ribbons turn by the eye position
    // at each of their points.
    const Vec3 eye = cam.transform().position(), right = rot * Vec3::right(), up = rot * Vec3::up();
    for (ParticleSystem* p : scene.FindObjectsOfType<ParticleSystem>()) {
        if (!p->enabled() || !SeenBy(cam, p->sceneObject())) continue;
        geometry.AddParticles(*p, right, up);
        stats.particles += p->particleCount();
    }
    for (LineRenderer* l : scene.FindObjectsOfType<LineRenderer>())
        if (l->enabled() && SeenBy(cam, l->sceneObject())) geometry.AddLine(*l, eye);
    for (TrailRenderer* t : scene.FindObjectsOfType<TrailRenderer>())
        if (t->enabled() && SeenBy(cam, t->sceneObject()))
            geometry.AddTrail(*t, t->transform().position(), Time::time, eye);
    const auto& verts = geometry.Vertices();
    // The buffer keeps its old contents here, which is harmless because Draw returns on the same
    // empty list.
    if (verts.empty()) return;
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    // Replaces the whole store under the same buffer name, so the pointers set up in Init stay
    // valid.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(verts.size() * sizeof(FxGeometry::Vertex)),
                 verts.data(), GL_STREAM_DRAW);
}

void EffectsPass::Draw(const Camera& cam, const Mat4& viewProjection) {
    const auto& verts = geometry.Vertices();
    if (verts.empty()) return;
    // Culling is off for this draw only. It has to come back on, since SetOpaqueState enables it
    // once per camera, ahead of all the slices. Blending and depth writes are set by the caller.
    glDisable(GL_CULL_FACE);
    fx.Use();
    fx.Set("uViewProj", viewProjection);
    fx.Set("uCamPos", cam.transform().position());
    fx.Set("uFog", RenderSettings::fog ? 1 : 0);
    fx.Set("uFogColor", ToVec3(RenderSettings::fogColor));
    fx.Set("uFogRange", Vec2(RenderSettings::fogStartDistance, RenderSettings::fogEndDistance));
    glBindVertexArray(vao);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(verts.size()));
    glEnable(GL_CULL_FACE);
}
