#pragma once

#include <string>

// The renderer's GLSL ES 3.00 sources.
namespace GlShaders {
// The vertex stages of the lit meshes and of the shadow map, sharing how a vertex is placed.
// Compiled for what the mesh needs: bones, the sea's waves, the highlight's outline.
std::string MeshVertex(bool skinned, bool water, bool outline);
// How a mesh's pixels look up the sun's shadow map.
enum class ShadowLookup { None, Hard, Soft };
// `water`: the sea's shading.
std::string MeshFragment(ShadowLookup shadows, bool water, bool outline);
// `skinned`: the vertices may follow bones; without, only instance matrices place them.
std::string DepthVertex(bool skinned);
extern const char* const kDepthFragment;
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
extern const char* const kFxVertex;
extern const char* const kFxFragment;
extern const char* const kUiVertex;
extern const char* const kUiFragment;
}  // namespace GlShaders
