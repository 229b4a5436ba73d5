#pragma once

#include "render/GlProgram.h"

class GpuTextureCache;
class UiDrawList;
struct RenderStats;

// The user interface over the finished, scaled-up 3D view, at the output's full size: the draw
// list's quads in order, one draw per run of quads that share a texture.
class UiPass {
public:
    UiPass() = default;
    ~UiPass();
    UiPass(const UiPass&) = delete;
    UiPass& operator=(const UiPass&) = delete;

    bool Init();
    void Draw(const UiDrawList& list, GpuTextureCache& textures, RenderStats& stats);

private:
    GlProgram ui;
    unsigned vao = 0;
    unsigned buffer = 0;
};
