/*
 * Keeps the process-wide output framebuffer and its size, derives the 3D view's size from them,
 * and reads finished frames back.
 */
#include "render/RenderOutput.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "render/GlRenderer.h"

void RenderOutput::Attach(unsigned framebuffer, int width, int height) {
    attached = true;
    fbo = framebuffer;
    Resize(width, height);
}

void RenderOutput::Resize(int width, int height) {
    // A 0x0 size is kept as 1x1, so sizes taken from it are never empty.
    outWidth = std::max(width, 1);
    outHeight = std::max(height, 1);
}

void RenderOutput::Detach() {
    if (!attached) return;
    GlRenderer::Shutdown();
    attached = false;
    fbo = 0;
}

void RenderOutput::SetResolutionScale(float scale) {
    scale3d = std::clamp(scale, 0.05f, 1.0f);
}

int RenderOutput::SceneWidth() {
    // 1280 at scale 0.75 gives 960; 1 at 0.05 rounds to 0 and is raised to 1.
    return std::max(1, static_cast<int>(std::lround(outWidth * scale3d)));
}
int RenderOutput::SceneHeight() {
    return std::max(1, static_cast<int>(std::lround(outHeight * scale3d)));
}

bool RenderOutput::ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) {
    if (!attached) return false;
    width = outWidth;
    height = outHeight;
    const size_t row = static_cast<size_t>(width) * 4;
    std::vector<uint8_t> bottomUp(row * static_cast<size_t>(height));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    // On this failure `rgba` is untouched, though `width` and `height` are already set.
    if (glGetError() != GL_NO_ERROR) return false;
    rgba.resize(bottomUp.size());
    // GL's first row is the bottom one: with height 3, y 0 copies row 2.
    for (int y = 0; y < height; ++y)
        std::memcpy(&rgba[static_cast<size_t>(y) * row], &bottomUp[static_cast<size_t>(height - 1 - y) * row],
                    row);
    return true;
}
