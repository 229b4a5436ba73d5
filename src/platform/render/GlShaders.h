#pragma once

#include <string>

// The renderer's GLSL ES 3.00 sources.
namespace GlShaders {
// The vertex stages of the lit meshes and of the shadow map, sharing how a vertex is placed.
std::string MeshVertex();
// The same for a mesh that is neither skinned, waved nor outlined.
std::string StillMeshVertex();
// The lit meshes' fragment stage, with or without the shadow map's lookups, and with or without
// the water's terms and the outline.
std::string MeshFragment(bool shadowed, bool waterAndOutline);
std::string DepthVertex();
extern const char* const kDepthFragment;
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
extern const char* const kFxVertex;
extern const char* const kFxFragment;
extern const char* const kUiVertex;
extern const char* const kUiFragment;
}  // namespace GlShaders
