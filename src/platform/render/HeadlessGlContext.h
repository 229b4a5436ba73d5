#pragma once

#include <memory>
#include <string>

// An OpenGL ES 3 context with no display: EGL on Mesa's surfaceless platform, drawing into an
// offscreen framebuffer that it attaches to RenderOutput. Tests, benchmarks and headless runs with
// a screenshot use it; the window has its own context.
class HeadlessGlContext {
public:
    // Nothing (and one line in `error`) where the platform or the driver is missing.
    static std::unique_ptr<HeadlessGlContext> Create(int width, int height, std::string& error);
    ~HeadlessGlContext();
    HeadlessGlContext(const HeadlessGlContext&) = delete;
    HeadlessGlContext& operator=(const HeadlessGlContext&) = delete;

    void Resize(int width, int height);
    int width() const { return w; }
    int height() const { return h; }
    // The driver's name, e.g. "llvmpipe (LLVM 15.0.6, 256 bits)".
    const std::string& renderer() const { return rendererName; }

private:
    HeadlessGlContext() = default;
    bool MakeTarget(int width, int height);

    void* display = nullptr;
    void* context = nullptr;
    unsigned framebuffer = 0;
    unsigned colorBuffer = 0;
    int w = 0;
    int h = 0;
    std::string rendererName;
};
