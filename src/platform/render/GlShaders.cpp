#include "render/GlShaders.h"

#include <string>

namespace GlShaders {

namespace {
// What every mesh's vertex stage shares: the vertex, its bones and its instance's matrix, and where
// the vertex lies in the world (skinned by its four bones, or placed by the instance's matrix).
const char* const kMeshVertexInputs = R"(
layout(location = 0) in vec3 aPos;
layout(location = 3) in vec4 aBoneWeights;
layout(location = 4) in vec4 aBoneIndices;
layout(location = 5) in vec4 aModel0;
layout(location = 6) in vec4 aModel1;
layout(location = 7) in vec4 aModel2;
layout(location = 8) in vec4 aModel3;
uniform mat4 uViewProj;
uniform int uSkinned;
uniform mat4 uBones[64];

// A skinned vertex is in the world already once its bones have moved it.
mat4 ModelMatrix() {
    return uSkinned == 1 ? mat4(1.0) : mat4(aModel0, aModel1, aModel2, aModel3);
}

vec4 WorldPosition() {
    vec4 local = vec4(aPos, 1.0);
#ifndef RIGID
    if (uSkinned == 1) {
        mat4 skin = uBones[int(aBoneIndices.x)] * aBoneWeights.x + uBones[int(aBoneIndices.y)] * aBoneWeights.y +
                    uBones[int(aBoneIndices.z)] * aBoneWeights.z + uBones[int(aBoneIndices.w)] * aBoneWeights.w;
        return skin * local;
    }
#endif
    return ModelMatrix() * local;
}
)";

// Attributes 0 and 2-4 come from the mesh, 5-8 are the per-instance object matrix. The mesh carries
// no normals: its faces are flat, so the fragment shader takes each face's normal from the slope of
// the world position across the screen, and corners shared by faces are one vertex.
const char* const kMeshVertexHead = R"(#version 300 es
precision highp float;
layout(location = 2) in vec4 aColor;)";
const char* const kMeshVertexBody = R"(
uniform float uTime;
uniform vec4 uWave;
uniform float uOutline;
uniform vec3 uOutlineCenter;
out vec3 vWorld;
out vec4 vColor;

float Wave(vec2 p) {
    float k = 6.2831853 / uWave.y;
    float t = uTime * uWave.z * 6.2831853;
    return uWave.x * (0.55 * sin(dot(p, vec2(0.8, 0.6)) * k + t) +
                      0.3 * sin(dot(p, vec2(-0.4, 0.9)) * k * 1.7 + t * 1.3) +
                      0.15 * sin(dot(p, vec2(0.95, -0.3)) * k * 2.9 + t * 0.7));
}

void main() {
    vec4 world = WorldPosition();
#ifdef OUTLINE
    if (uOutline > 0.0) {
        vec3 center = (ModelMatrix() * vec4(uOutlineCenter, 1.0)).xyz;
        world.xyz += normalize(world.xyz - center + vec3(0.0, 1e-4, 0.0)) * uOutline;
    }
#endif
#ifdef WATER
    if (uWave.w > 0.5) world.y += Wave(world.xz);
#endif
    vWorld = world.xyz;
    vColor = aColor;
    gl_Position = uViewProj * world;
}
)";

}  // namespace

namespace {
// The software rasterizer runs both sides of every branch for every pixel, so the shadow lookups
// are compiled in only where a mesh takes shadows, as hard or soft, and the water's glints and the
// highlight's outline only where they are drawn: not uniforms to branch on.
const char* const kMeshFragmentBody = R"(
precision highp float;
precision highp sampler2DShadow;
in vec3 vWorld;
in vec4 vColor;
uniform vec4 uColor;
uniform int uLit;
uniform int uVertexColors;
uniform int uOutlinePass;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform vec3 uAmbient;
uniform vec3 uCamPos;
uniform int uFog;
uniform vec3 uFogColor;
uniform vec2 uFogRange;
uniform float uShadowTexel;
uniform float uShadowStrength;
uniform float uShadowDistance;
uniform float uShadowNormalBias;
uniform mat4 uLightViewProj;
uniform sampler2DShadow uShadowMap;
out vec4 fragColor;

#ifdef SHADOWS
// Where this point falls in a map: xy on its face, z its depth from the sun; off the map, no shadow.
vec3 InMap(mat4 lightViewProj, float normalBias, vec3 n) {
    vec4 shadowPos = lightViewProj * vec4(vWorld + n * normalBias, 1.0);
    return shadowPos.xyz / shadowPos.w * 0.5 + 0.5;
}

bool OffMap(vec3 p) {
    return p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0;
}

float ShadowLight(vec3 n) {
    float fade = clamp((distance(vWorld, uCamPos) - uShadowDistance * 0.85) / (uShadowDistance * 0.15), 0.0, 1.0);
    vec3 p = InMap(uLightViewProj, uShadowNormalBias, n);
#if SHADOWS == 2
    // Four filtered lookups half a texel apart: each compares a 2x2 block, so together they
    // weigh a 3x3 footprint smoothly for less than half the lookups of nine plain taps.
    float h = 0.5 * uShadowTexel;
    float lit = 0.25 * (texture(uShadowMap, vec3(p.xy + vec2(-h, -h), p.z)) +
                        texture(uShadowMap, vec3(p.xy + vec2(h, -h), p.z)) +
                        texture(uShadowMap, vec3(p.xy + vec2(-h, h), p.z)) +
                        texture(uShadowMap, vec3(p.xy + vec2(h, h), p.z)));
#else
    float lit = texture(uShadowMap, p);
#endif
    if (OffMap(p)) lit = 1.0;
    return mix(1.0 - uShadowStrength * (1.0 - lit), 1.0, fade);
}
#endif

vec3 Fog(vec3 c) {
    if (uFog == 0) return c;
    float d = distance(vWorld, uCamPos);
    float keep = clamp((uFogRange.y - d) / max(uFogRange.y - uFogRange.x, 1e-4), 0.0, 1.0);
    return mix(uFogColor, c, keep);
}

void main() {
#ifdef OUTLINE
    if (uOutlinePass == 1) {
        fragColor = vec4(Fog(uColor.rgb), uColor.a);
        return;
    }
#endif
    vec4 base = uColor;
    if (uVertexColors == 1) base *= vColor;
    // The face's own normal, turned toward the eye (only front faces are drawn); the sea's up.
    vec3 n = normalize(cross(dFdx(vWorld), dFdy(vWorld)));
#ifdef WATER
    if (n.y < 0.0) n = -n;
#else
    if (dot(n, uCamPos - vWorld) < 0.0) n = -n;
#endif
    vec3 c = base.rgb;
    if (uLit == 1) {
        float sun = max(dot(n, uSunDir), 0.0);
#ifdef SHADOWS
        float shade = sun > 0.0 ? ShadowLight(n) : 1.0;
#else
        float shade = 1.0;
#endif
        vec3 ambient = uAmbient * (0.82 + 0.18 * n.y);
        c = base.rgb * (ambient + uSunColor * sun * shade);
#ifdef WATER
        vec3 v = normalize(uCamPos - vWorld);
        vec3 h = normalize(v + uSunDir);
        c += uSunColor * pow(max(dot(n, h), 0.0), 80.0) * 0.9 * shade;
        float rim = pow(1.0 - max(dot(n, v), 0.0), 4.0);
        c = mix(c, uFogColor, rim * 0.35);
#endif
    }
    fragColor = vec4(Fog(c), base.a);
}
)";
}  // namespace

std::string MeshFragment(ShadowLookup shadows, bool water, bool outline) {
    const char* define = shadows == ShadowLookup::Soft   ? "#define SHADOWS 2\n"
                         : shadows == ShadowLookup::Hard ? "#define SHADOWS 1\n"
                                                         : "";
    return std::string("#version 300 es\n") + define + (water ? "#define WATER\n" : "") +
           (outline ? "#define OUTLINE\n" : "") + kMeshFragmentBody;
}

// The shadow map needs only where each caster is: no colours, outlines, waves or world position
// to pass on, so the driver's vertex stage (on the submitting thread in software) does a third of
// the work.
namespace {
const char* const kDepthVertexHead = R"(#version 300 es
precision highp float;)";
const char* const kDepthVertexBody = R"(
void main() {
    gl_Position = uViewProj * WorldPosition();
}
)";
}  // namespace

std::string MeshVertex(bool skinned, bool water, bool outline) {
    return std::string(kMeshVertexHead) + (skinned ? "" : "\n#define RIGID") + (water ? "\n#define WATER" : "") +
           (outline ? "\n#define OUTLINE" : "") + kMeshVertexInputs + kMeshVertexBody;
}

std::string DepthVertex(bool skinned) {
    // The software rasterizer shades vertices on the drawing thread and runs both sides of a
    // branch: the city's rigid casters are spared the four bone lookups of every vertex.
    return std::string(kDepthVertexHead) + (skinned ? "" : "\n#define RIGID") + kMeshVertexInputs + kDepthVertexBody;
}

const char* const kDepthFragment = R"(#version 300 es
precision mediump float;
void main() {}
)";

const char* const kSkyVertex = R"(#version 300 es
precision highp float;
out vec2 vNdc;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vNdc = p;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

const char* const kSkyFragment = R"(#version 300 es
precision highp float;
in vec2 vNdc;
uniform mat4 uInvViewProj;
uniform vec3 uCamPos;
uniform vec3 uSunDir;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uSunColor;
out vec4 fragColor;
void main() {
    vec4 p = uInvViewProj * vec4(vNdc, 1.0, 1.0);
    vec3 dir = normalize(p.xyz / p.w - uCamPos);
    float up = clamp(dir.y, 0.0, 1.0);
    vec3 c = mix(uHorizon, uZenith, pow(up, 0.55));
    float s = max(dot(dir, uSunDir), 0.0);
    c += uSunColor * (pow(s, 900.0) * 1.2 + pow(s, 12.0) * 0.12);
    fragColor = vec4(c, 1.0);
}
)";

// Particles carry their corner in aUv (0..1) and are drawn round; ribbons set aUv.x below zero.
const char* const kFxVertex = R"(#version 300 es
precision highp float;
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec4 aColor;
layout(location = 2) in vec2 aUv;
uniform mat4 uViewProj;
out vec3 vWorld;
out vec4 vColor;
out vec2 vUv;
void main() {
    vWorld = aPos;
    vColor = aColor;
    vUv = aUv;
    gl_Position = uViewProj * vec4(aPos, 1.0);
}
)";

const char* const kFxFragment = R"(#version 300 es
precision highp float;
in vec3 vWorld;
in vec4 vColor;
in vec2 vUv;
uniform vec3 uCamPos;
uniform int uFog;
uniform vec3 uFogColor;
uniform vec2 uFogRange;
out vec4 fragColor;
void main() {
    vec4 c = vColor;
    if (vUv.x >= 0.0) {
        float d = length(vUv * 2.0 - 1.0);
        c.a *= 1.0 - smoothstep(0.75, 1.0, d);
    }
    if (c.a <= 0.003) discard;
    if (uFog == 1) {
        float keep = clamp((uFogRange.y - distance(vWorld, uCamPos)) / max(uFogRange.y - uFogRange.x, 1e-4), 0.0, 1.0);
        c.rgb = mix(uFogColor, c.rgb, keep);
    }
    fragColor = c;
}
)";

const char* const kUiVertex = R"(#version 300 es
precision highp float;
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPos / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* const kUiFragment = R"(#version 300 es
precision mediump float;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform int uAlphaOnly;
out vec4 fragColor;
void main() {
    vec4 t = texture(uTexture, vUv);
    if (uAlphaOnly == 1) t = vec4(1.0, 1.0, 1.0, t.r);
    fragColor = t * vColor;
}
)";

}  // namespace GlShaders
