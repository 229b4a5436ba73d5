#pragma once

#include "render/FrameLight.h"
#include "render/GlProgram.h"

// The sky behind a camera that clears to it: a gradient from haze to zenith with the sun's glow,
// one full-screen triangle under no depth test.
class SkyPass {
public:
    SkyPass() = default;
    ~SkyPass();
    SkyPass(const SkyPass&) = delete;
    SkyPass& operator=(const SkyPass&) = delete;

    bool Init();
    void Draw(const Camera& cam, const FrameLight& sun);

private:
    GlProgram sky;
    unsigned emptyVao = 0;
};
