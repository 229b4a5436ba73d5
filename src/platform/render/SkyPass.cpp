#include "render/SkyPass.h"

#include <GLES3/gl3.h>

#include "render/GlShaders.h"
#include "render/RenderSettings.h"
#include "scene/Transform.h"

SkyPass::~SkyPass() {
    if (emptyVao) glDeleteVertexArrays(1, &emptyVao);
}

bool SkyPass::Init() {
    if (!sky.Build("sky", GlShaders::kSkyVertex, GlShaders::kSkyFragment)) return false;
    glGenVertexArrays(1, &emptyVao);
    return true;
}

void SkyPass::Draw(const Camera& cam, const FrameLight& sun) {
    // Drawn after the opaque surfaces at the far end of the depth range, so only the pixels they
    // left empty are shaded.
    glDepthRangef(0.0f, 1.0f);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    sky.Use();
    sky.Set("uInvViewProj", cam.ViewProjection().Inverse());
    sky.Set("uCamPos", cam.transform().position());
    sky.Set("uSunDir", sun.towardSun);
    sky.Set("uSunColor", ToVec3(sun.color));
    sky.Set("uZenith", ToVec3(RenderSettings::skyZenithColor));
    sky.Set("uHorizon", ToVec3(RenderSettings::skyHorizonColor));
    glBindVertexArray(emptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glDepthMask(GL_TRUE);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
}
