/*
 * Adds gable roofs, open walls, flat patches and boxes to a MeshBuilder. Everything but Block
 * comes down to Tri, which picks the winding of each triangle from an outward hint, so callers may
 * list corners in either direction. That is why Walls can build opposite sides from one corner
 * order.
 */
#include "content/city/CityShapes.h"

namespace CityShapes {
void Tri(MeshBuilder& b, const Vec3& p, const Vec3& q, const Vec3& r, const Vec3& outward, const Color& c,
         const Mat4& xf) {
    // The test uses the points before xf, so `outward` is in the shape's own space. It need only
    // lie on the right side of the plane, not be the exact normal.
    if (Vec3::Dot(Vec3::Cross(q - p, r - p), outward) < 0.0f) {
        b.Triangle(p, r, q, c, xf);
        return;
    }
    b.Triangle(p, q, r, c, xf);
}

void Quad(MeshBuilder& b, const Vec3& p, const Vec3& q, const Vec3& r, const Vec3& s, const Vec3& outward,
          const Color& c, const Mat4& xf) {
    // The split runs from p to r, so the four corners must follow the outline; in another order
    // the halves would overlap.
    Tri(b, p, q, r, outward, c, xf);
    Tri(b, p, r, s, outward, c, xf);
}

void GableRoof(MeshBuilder& b, float w, float d, float y, float rise, float overhang, const Color& roof,
               const Color& gable, const Mat4& xf) {
    float x = w * 0.5f + overhang, z = d * 0.5f + overhang, top = y + rise;
    Vec3 ridgeL(-x, top, 0), ridgeR(x, top, 0);
    Quad(b, Vec3(-x, y, z), Vec3(x, y, z), ridgeR, ridgeL, Vec3(0, 1, 1), roof, xf);
    Quad(b, Vec3(-x, y, -z), Vec3(x, y, -z), ridgeR, ridgeL, Vec3(0, 1, -1), roof, xf);
    float gx = w * 0.5f, gz = d * 0.5f;
    Tri(b, Vec3(gx, y, -gz), Vec3(gx, y, gz), Vec3(gx, top, 0), Vec3(1, 0, 0), gable, xf);
    Tri(b, Vec3(-gx, y, -gz), Vec3(-gx, y, gz), Vec3(-gx, top, 0), Vec3(-1, 0, 0), gable, xf);
}

void Walls(MeshBuilder& b, float w, float d, float h, const Color& c, const Mat4& xf) {
    const float x = w * 0.5f, z = d * 0.5f;
    for (float side : {-1.0f, 1.0f}) {
        Quad(b, Vec3(side * x, 0, -z), Vec3(side * x, 0, z), Vec3(side * x, h, z), Vec3(side * x, h, -z),
             Vec3(side, 0, 0), c, xf);
        Quad(b, Vec3(-x, 0, side * z), Vec3(x, 0, side * z), Vec3(x, h, side * z), Vec3(-x, h, side * z),
             Vec3(0, 0, side), c, xf);
    }
}

void Patch(MeshBuilder& b, float x0, float z0, float x1, float z1, float y, const Color& c) {
    if (x1 <= x0 || z1 <= z0) return;
    Quad(b, Vec3(x0, y, z0), Vec3(x1, y, z0), Vec3(x1, y, z1), Vec3(x0, y, z1), Vec3::up(), c);
}

// `lo` must not exceed `hi` on any axis. Corners (0, 0, 0) and (2, 4, 6) give a size of (2, 4, 6)
// centred at (1, 2, 3).
void Block(MeshBuilder& b, const Vec3& lo, const Vec3& hi, const Color& c) {
    b.Box(hi - lo, c, MeshBuilder::At((lo + hi) * 0.5f));
}

void Block(MeshBuilder& b, const Vec3& lo, const Vec3& hi, const MeshBuilder::FaceColors& c) {
    b.Box(hi - lo, c, MeshBuilder::At((lo + hi) * 0.5f));
}
}  // namespace CityShapes
