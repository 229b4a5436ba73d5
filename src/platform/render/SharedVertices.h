#pragma once

#include "geometry/Mesh.h"

// The meshes are built with their own three vertices per face so each face keeps its normal. The
// renderer takes the face's normal from the screen-space slope of the position instead, so corners
// that agree in everything it draws from (position, colour, skinning) can be one vertex: a box of
// one colour becomes 8 vertices instead of 24, a grid of n x n cells (n+1)^2 instead of 6n^2.
namespace SharedVertices {
// `mesh` with such corners merged and its normals dropped; the triangles and their order are kept.
Mesh Weld(const Mesh& mesh);
}  // namespace SharedVertices
