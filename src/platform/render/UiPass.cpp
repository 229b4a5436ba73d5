/*
 * Turns the draw list into one vertex buffer and draws it in runs. Init records the vertex layout
 * in the vertex array and must succeed before Draw is called. Draw expands each quad into two
 * triangles on the CPU, uploads them all at once, then walks the quads again to issue the draw
 * calls. List order is kept throughout, so later quads blend over earlier ones.
 */
#include "render/UiPass.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <vector>

#include "render/GlShaders.h"
#include "render/GpuTextureCache.h"
#include "render/RenderOutput.h"
#include "render/RenderSystem.h"
#include "render/UiDrawList.h"
#include "scene/Screen.h"

UiPass::~UiPass() {
    if (buffer) glDeleteBuffers(1, &buffer);
    if (vao) glDeleteVertexArrays(1, &vao);
}

bool UiPass::Init() {
    if (!ui.Build("interface", GlShaders::kUiVertex, GlShaders::kUiFragment)) return false;
    glGenVertexArrays(1, &vao);
    glGenBuffers(1, &buffer);
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    // Eight floats per vertex: position (2), texture coordinates (2), colour (4). Draw must fill
    // the buffer in this order.
    const GLsizei stride = 8 * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, GlBufferOffset(0));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, GlBufferOffset(2 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, GlBufferOffset(4 * sizeof(float)));
    glBindVertexArray(0);
    return true;
}

void UiPass::Draw(const UiDrawList& list, GpuTextureCache& textures, RenderStats& stats) {
    const auto& quads = list.Quads();
    stats.uiQuads = static_cast<int>(quads.size());
    if (quads.empty()) return;
    glBindFramebuffer(GL_FRAMEBUFFER, RenderOutput::framebuffer());
    glViewport(0, 0, RenderOutput::width(), RenderOutput::height());
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that a translucent quad leaves an opaque target opaque: alpha
    // 0.5 over 1 gives 0.5 + 0.5 = 1, where GL_SRC_ALPHA would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    ui.Use();
    // Quad positions are in Screen units, whatever the size of the viewport; the floor of 1 keeps
    // a zero size out of the shader.
    ui.Set("uScreen", Vec2(static_cast<float>(std::max(Screen::width, 1)),
                           static_cast<float>(std::max(Screen::height, 1))));
    ui.Set("uTexture", 0);
    std::vector<float> verts;
    verts.reserve(quads.size() * 48);
    for (const UiQuad& q : quads) {
        const float x0 = q.rect.xMin(), x1 = q.rect.xMax(), y0 = q.rect.yMin(), y1 = q.rect.yMax();
        const float u0 = q.uv.x, u1 = q.uv.x + q.uv.width, vTop = q.uv.y, vBottom = q.uv.y + q.uv.height;
        const Color& c = q.color;
        const float corners[6][4] = {{x0, y0, u0, vBottom}, {x1, y0, u1, vBottom}, {x1, y1, u1, vTop},
                                     {x0, y0, u0, vBottom}, {x1, y1, u1, vTop},    {x0, y1, u0, vTop}};
        for (const auto& k : corners)
            verts.insert(verts.end(), {k[0], k[1], k[2], k[3], c.r, c.g, c.b, c.a});
    }
    glBindVertexArray(vao);
    // The vertex array does not restore this binding, and glBufferData needs it.
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(verts.size() * sizeof(float)), verts.data(),
                 GL_STREAM_DRAW);
    size_t start = 0;
    // Textures 5, 5, 0, 5 make three draws, of 12, 6 and 6 vertices: only neighbours are joined,
    // since sorting would change what overlaps what.
    while (start < quads.size()) {
        size_t end = start + 1;
        while (end < quads.size() && quads[end].texture == quads[start].texture)
            ++end;
        ui.Set("uAlphaOnly", textures.Bind(quads[start].texture) ? 1 : 0);
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(start * 6), static_cast<GLsizei>((end - start) * 6));
        start = end;
    }
    glDisable(GL_BLEND);
}
