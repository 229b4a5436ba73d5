#pragma once

#include <string>

// The renderer's GLSL ES 3.00 sources.
namespace GlShaders {
// The vertex stages of the lit meshes and of the shadow map, sharing how a vertex is placed.
std::string MeshVertex();
// The same for a mesh that is neither skinned, waved nor outlined.
const char* StillMeshVertex();
extern const char* const kMeshFragment;
std::string DepthVertex();
extern const char* const kDepthFragment;
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
extern const char* const kFxVertex;
extern const char* const kFxFragment;
extern const char* const kUiVertex;
extern const char* const kUiFragment;
}  // namespace GlShaders
