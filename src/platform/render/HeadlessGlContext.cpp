/*
 * Brings up EGL without a window system, makes an OpenGL ES 3 context current with no surface, and
 * gives it a renderbuffer-backed framebuffer to draw into. Create runs these steps in order and
 * hands the framebuffer to RenderOutput only once it is complete; a step that fails leaves one
 * line in error. Resize reallocates the same buffer and tells RenderOutput the new size. The
 * destructor undoes everything in reverse.
 */
#include "render/HeadlessGlContext.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES3/gl3.h>

#include <cstring>

#include "render/RenderOutput.h"

namespace {
// Matches whole names in a space-separated list: searching for EGL_KHR_image must not succeed on
// EGL_KHR_image_base, so the characters on both sides of each hit are checked.
bool HasExtension(const char* list, const char* name) {
    if (!list) return false;
    const size_t n = std::strlen(name);
    for (const char* p = std::strstr(list, name); p; p = std::strstr(p + 1, name))
        if ((p == list || p[-1] == ' ') && (p[n] == ' ' || p[n] == '\0')) return true;
    return false;
}

EGLDisplay OpenSurfaceless(std::string& error) {
    const char* client = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    if (!HasExtension(client, "EGL_MESA_platform_surfaceless")) {
        error = "no GL driver: EGL has no surfaceless platform (Mesa's libegl-mesa0 is needed)";
        return EGL_NO_DISPLAY;
    }
    // An extension function has to be fetched at run time, and a null pointer is treated like a
    // display that does not open.
    auto getDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    EGLDisplay d =
        getDisplay ? getDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr) : EGL_NO_DISPLAY;
    EGLint major = 0, minor = 0;
    if (d == EGL_NO_DISPLAY || !eglInitialize(d, &major, &minor)) {
        error = "no GL driver: the EGL surfaceless display does not start";
        return EGL_NO_DISPLAY;
    }
    return d;
}

EGLContext CreateEs3Context(EGLDisplay d, std::string& error) {
    // EGL_SURFACE_TYPE defaults to requiring window support, which a surfaceless display need not
    // offer; 0 asks for no surface kind at all.
    const EGLint want[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_ES3_BIT, EGL_SURFACE_TYPE, 0, EGL_NONE};
    EGLConfig config = nullptr;
    EGLint found = 0;
    // No match is not yet a failure: a null config is valid for eglCreateContext where the driver
    // has EGL_KHR_no_config_context.
    if (!eglChooseConfig(d, want, &config, 1, &found) || found == 0) config = nullptr;
    if (!config && !HasExtension(eglQueryString(d, EGL_EXTENSIONS), "EGL_KHR_no_config_context")) {
        error = "no GL driver: EGL offers no OpenGL ES 3 configuration";
        return EGL_NO_CONTEXT;
    }
    eglBindAPI(EGL_OPENGL_ES_API);
    const EGLint attribs[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 0, EGL_NONE};
    EGLContext c = eglCreateContext(d, config, EGL_NO_CONTEXT, attribs);
    if (c == EGL_NO_CONTEXT) {
        error = "no GL driver: EGL cannot make an OpenGL ES 3.0 context";
        return EGL_NO_CONTEXT;
    }
    if (!eglMakeCurrent(d, EGL_NO_SURFACE, EGL_NO_SURFACE, c)) {
        eglDestroyContext(d, c);
        error = "no GL driver: the OpenGL ES context cannot be used without a surface";
        return EGL_NO_CONTEXT;
    }
    return c;
}
}  // namespace

std::unique_ptr<HeadlessGlContext> HeadlessGlContext::Create(int width, int height, std::string& error) {
    EGLDisplay d = OpenSurfaceless(error);
    if (d == EGL_NO_DISPLAY) return nullptr;
    EGLContext c = CreateEs3Context(d, error);
    if (c == EGL_NO_CONTEXT) {
        // No object owns the display yet, so it is closed by hand. Once ctx holds both handles,
        // its destructor does this on an early return.
        eglTerminate(d);
        return nullptr;
    }
    std::unique_ptr<HeadlessGlContext> ctx(new HeadlessGlContext());
    ctx->display = d;
    ctx->context = c;
    const GLubyte* name = glGetString(GL_RENDERER);
    ctx->rendererName = name ? reinterpret_cast<const char*>(name) : "unknown";
    if (!ctx->MakeTarget(width, height)) {
        error = "no GL driver: the offscreen framebuffer is incomplete";
        return nullptr;
    }
    RenderOutput::Attach(ctx->framebuffer, ctx->w, ctx->h);
    return ctx;
}

bool HeadlessGlContext::MakeTarget(int width, int height) {
    // Sizes of zero or less become 1, so w and h may differ from what was asked for; callers pass
    // on w and h, not their arguments.
    w = width > 0 ? width : 1;
    h = height > 0 ? height : 1;
    // The names are made once and kept, so the framebuffer given to RenderOutput stays the same
    // across resizes.
    if (!framebuffer) glGenFramebuffers(1, &framebuffer);
    if (!colorBuffer) glGenRenderbuffers(1, &colorBuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, colorBuffer);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colorBuffer);
    return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
}

void HeadlessGlContext::Resize(int width, int height) {
    if (width == w && height == h) return;
    MakeTarget(width, height);
    RenderOutput::Resize(w, h);
}

HeadlessGlContext::~HeadlessGlContext() {
    if (!display) return;
    // Detach tears down the renderer, whose GL objects can only be deleted while this context is
    // still current, so it comes before everything else.
    RenderOutput::Detach();
    if (framebuffer) glDeleteFramebuffers(1, &framebuffer);
    if (colorBuffer) glDeleteRenderbuffers(1, &colorBuffer);
    // Released first, because EGL puts off destroying a context that is still current.
    eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    eglDestroyContext(display, context);
    eglTerminate(display);
}
