/*
 * Owns a framebuffer with one colour and one depth-stencil renderbuffer, and stretches its colour
 * onto the output. Init makes the GL names, then Resize gives them storage and records the size
 * that Bind and BlitToOutput rely on, so both must come before any drawing.
 */
#include "render/SceneTarget.h"

#include <GLES3/gl3.h>

#include "render/RenderOutput.h"
#include "scene/Log.h"

SceneTarget::~SceneTarget() {
    if (fbo) glDeleteFramebuffers(1, &fbo);
    if (color) glDeleteRenderbuffers(1, &color);
    if (depth) glDeleteRenderbuffers(1, &depth);
}

void SceneTarget::Init() {
    glGenFramebuffers(1, &fbo);
    glGenRenderbuffers(1, &color);
    glGenRenderbuffers(1, &depth);
}

void SceneTarget::Resize(int w, int h) {
    // The size starts at 0x0, so the first real size gets past this and allocates.
    if (w == width && h == height) return;
    glBindRenderbuffer(GL_RENDERBUFFER, color);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
    glBindRenderbuffer(GL_RENDERBUFFER, depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, w, h);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        Log::Error("render: the ", w, "x", h, " scene target is incomplete");
    GLint depthBits = 0;
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT,
                                          GL_FRAMEBUFFER_ATTACHMENT_DEPTH_SIZE, &depthBits);
    // The depth slices are sized for 24 bits; fewer and the far city bands.
    if (depthBits < 24 && width == 0)
        Log::Warning("render: the driver gave a ", depthBits, "-bit depth buffer; distant scenery may flicker");
    // Recorded last, because the warning above takes a zero width as the sign of the first call.
    width = w;
    height = h;
}

void SceneTarget::Bind() const {
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glViewport(0, 0, width, height);
}

void SceneTarget::BlitToOutput() const {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, RenderOutput::framebuffer());
    const int ow = RenderOutput::width(), oh = RenderOutput::height();
    // With equal sizes nearest copies pixels one to one; 960x540 onto 1920x1080 is smoothed by
    // linear. The output stays bound for drawing afterwards.
    glBlitFramebuffer(0, 0, width, height, 0, 0, ow, oh, GL_COLOR_BUFFER_BIT,
                      width == ow && height == oh ? GL_NEAREST : GL_LINEAR);
}
