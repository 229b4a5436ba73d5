/*
 * Turns a collider's description into the Bullet shape its entry owns, with the object's scale
 * baked into the sizes. BuildShape picks the form by kind; capsules go through CapsuleOf, and both
 * mesh kinds through MeshShape, which yields either a hull or triangles. A large still box gets a
 * second, triangulated shape for queries beside its plain box. Triangle shapes only point at their
 * triangle data, so the entry has to keep both alive together.
 */
#include <BulletCollision/CollisionShapes/btShapeHull.h>

#include <algorithm>
#include <cmath>

#include "physics/Collider.h"
#include "physics/PhysicsWorldImpl.h"
#include "geometry/Mesh.h"
#include "scene/Log.h"
#include "scene/SceneObject.h"

namespace {
// Floor for box half sizes and for sphere and capsule radii; it keeps a zero size or scale from
// yielding a flat or empty shape.
constexpr float MinExtent = 1e-4f;

float MaxOf(const Vec3& v) {
    return std::max(v.x, std::max(v.y, v.z));
}

// Ray and sweep tests against a box lose precision with its size (centimetres at a few hundred
// units, misses beyond); large static boxes such as roads become their twelve triangles instead.
constexpr float LargeBoxHalfExtent = 15.0f;

void BuildBoxSurface(ColliderEntry& e, const Vec3& h) {
    e.triangles = std::make_unique<btTriangleMesh>(true, false);
    // Bits 0, 1 and 2 of the index choose the sign of x, y and z: corner 5 (binary 101) is (h.x,
    // -h.y, h.z).
    auto corner = [&h](int i) {
        return btVector3(i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z);
    };
    // Each face as two triangles, by the corners' bit patterns.
    const int faces[6][4] = {{0, 2, 6, 4}, {1, 5, 7, 3}, {0, 4, 5, 1},
                             {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 6, 7, 5}};
    for (const auto& f : faces) {
        e.triangles->addTriangle(corner(f[0]), corner(f[1]), corner(f[2]));
        e.triangles->addTriangle(corner(f[0]), corner(f[2]), corner(f[3]));
    }
    e.queryShape = std::make_unique<btBvhTriangleMeshShape>(e.triangles.get(), true);
}

std::unique_ptr<btCollisionShape> HullOf(const std::vector<Vec3>& points) {
    auto hull = std::make_unique<btConvexHullShape>();
    for (const Vec3& p : points)
        hull->addPoint(ToBt(p), false);
    hull->recalcLocalAabb();
    hull->setMargin(0.01f);
    if (points.size() <= 64) return hull;
    // Dense meshes (a baked body) make slow hulls; keep only the hull's own corners.
    btShapeHull reducer(hull.get());
    // Samples the hull's outermost points along a fixed set of directions, so the result stays
    // small however many points came in, at the price of some detail.
    reducer.buildHull(hull->getMargin());
    auto reduced = std::make_unique<btConvexHullShape>();
    for (int i = 0; i < reducer.numVertices(); ++i)
        reduced->addPoint(reducer.getVertexPointer()[i], false);
    reduced->recalcLocalAabb();
    reduced->setMargin(0.01f);
    return reduced;
}

// Bullet wants the length of the straight part, whereas height spans the caps too. Height 2 and
// radius 0.5 at scale 1 give a straight part of 1; with x scaled by 2 and the axis on y, the
// radius becomes 1 and the straight part 0, a plain sphere.
std::unique_ptr<btCollisionShape> CapsuleOf(const ColliderShape& s, const Vec3& scale) {
    int axis = Mathf::Clamp(s.direction, 0, 2);
    float across = 0.0f;
    for (int i = 0; i < 3; ++i)
        if (i != axis) across = std::max(across, scale[i]);
    float r = std::max(s.radius * across, MinExtent);
    float cylinder = std::max(s.height * scale[axis] - 2.0f * r, 0.0f);
    if (axis == 0) return std::make_unique<btCapsuleShapeX>(r, cylinder);
    if (axis == 1) return std::make_unique<btCapsuleShape>(r, cylinder);
    return std::make_unique<btCapsuleShapeZ>(r, cylinder);
}
}  // namespace

Vec3 AbsScale(const Vec3& s) {
    return {std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)};
}

namespace {
// A convex hull of the mesh's points, or (for a still collider asking for it) its triangles.
bool MeshShape(ColliderEntry& e, const ColliderShape& s, const Vec3& scale, bool onBody) {
    if (!s.mesh || s.mesh->vertices.empty()) {
        Log::Warning("mesh collider on '", e.sceneObject().name, "' has no mesh; it collides with nothing");
        return false;
    }
    std::vector<Vec3> points;
    points.reserve(s.mesh->vertices.size());
    for (const Vec3& v : s.mesh->vertices)
        points.push_back(Vec3::Scale(v, scale));
    // Bullet's BVH triangle shape is meant for unmoving objects, so a mesh on a body becomes a
    // hull, as does one with too few indices for a triangle.
    bool triangles = s.kind == ColliderShape::Kind::TriangleMesh && !onBody && s.mesh->indices.size() >= 3;
    if (!triangles) {
        e.shape = HullOf(points);
        return true;
    }
    e.triangles = std::make_unique<btTriangleMesh>(true, false);
    const auto& idx = s.mesh->indices;
    for (size_t i = 0; i + 2 < idx.size(); i += 3) {
        if (idx[i] >= points.size() || idx[i + 1] >= points.size() || idx[i + 2] >= points.size()) continue;
        e.triangles->addTriangle(ToBt(points[idx[i]]), ToBt(points[idx[i + 1]]), ToBt(points[idx[i + 2]]));
    }
    if (e.triangles->getNumTriangles() == 0) {
        e.triangles.reset();
        Log::Warning("mesh collider on '", e.sceneObject().name, "' has no valid triangles");
        return false;
    }
    e.shape = std::make_unique<btBvhTriangleMeshShape>(e.triangles.get(), true);
    return true;
}
}  // namespace

// Returns false when no shape could be made, which only the mesh kinds can do. The scale is stored
// so that SyncStandalone can tell when the shape no longer fits.
bool PhysicsWorldImpl::BuildShape(ColliderEntry& e, bool onBody) {
    ColliderShape s = e.collider->Shape();
    Vec3 scale = AbsScale(e.sceneObject().transform().lossyScale());
    e.scale = scale;
    switch (s.kind) {
        case ColliderShape::Kind::Box: {
            Vec3 h = Vec3::Max(Vec3::Scale(s.size, scale) * 0.5f, Vec3(MinExtent, MinExtent, MinExtent));
            bool solidStatic = !onBody && !e.collider->StandsAlone() && !e.collider->isTrigger();
            e.shape = std::make_unique<btBoxShape>(ToBt(h));
            // A road of 100 by 0.2 by 8 has half sizes (50, 0.1, 4); 50 exceeds 15, so it gets the
            // triangles too, while the box stays in e.shape.
            if (solidStatic && MaxOf(h) > LargeBoxHalfExtent) BuildBoxSurface(e, h);
            return true;
        }
        case ColliderShape::Kind::Sphere:
            e.shape = std::make_unique<btSphereShape>(std::max(s.radius * MaxOf(scale), MinExtent));
            return true;
        case ColliderShape::Kind::Capsule:
            e.shape = CapsuleOf(s, scale);
            return true;
        case ColliderShape::Kind::ConvexMesh:
        case ColliderShape::Kind::TriangleMesh:
            break;
    }
    return MeshShape(e, s, scale, onBody);
}
