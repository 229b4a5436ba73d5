#pragma once

#include "math/Color.h"
#include "math/Mat4.h"
#include "render/MeshBuilder.h"

// Shapes the primitives of MeshBuilder do not cover, written against it.
namespace CityShapes {
// A triangle turned so that its front faces `outward`.
void Tri(MeshBuilder& b, const Vec3& p, const Vec3& q, const Vec3& r, const Vec3& outward, const Color& c,
         const Mat4& xf = Mat4::Identity());
void Quad(MeshBuilder& b, const Vec3& p, const Vec3& q, const Vec3& r, const Vec3& s, const Vec3& outward,
          const Color& c, const Mat4& xf = Mat4::Identity());
// A gable roof over a w x d footprint whose eaves sit at `y`, ridge along x, `rise` high, with
// `overhang` past the walls.
void GableRoof(MeshBuilder& b, float w, float d, float y, float rise, float overhang, const Color& roof,
               const Color& gable, const Mat4& xf = Mat4::Identity());
// The four walls of a w x d footprint from the ground at 0 up to `h`, open at top and bottom: for
// what stands on the pavement under a roof of its own.
void Walls(MeshBuilder& b, float w, float d, float h, const Color& c, const Mat4& xf = Mat4::Identity());
// A horizontal rectangle (x0, z0)-(x1, z1) at height y facing up.
void Patch(MeshBuilder& b, float x0, float z0, float x1, float z1, float y, const Color& c);
// A box given by its corners.
void Block(MeshBuilder& b, const Vec3& lo, const Vec3& hi, const Color& c);
void Block(MeshBuilder& b, const Vec3& lo, const Vec3& hi, const MeshBuilder::FaceColors& c);
}  // namespace CityShapes
