#include "game/vehicles/VehicleFooting.h"

#include <algorithm>
#include <cmath>

#include "game/core/GameLayers.h"
#include "game/vehicles/Vehicle.h"
#include "physics/BoxCollider.h"
#include "physics/CharacterCollider.h"
#include "physics/Physics.h"
#include "physics/RigidBody.h"

namespace {
// Touching the ground or a wall is fine; only a solid this deep in a box counts as inside it.
constexpr float kShrink = 0.9f;
constexpr int kMostBallsPerSide = 6;
// Standing on the ground means this far above it, for the springs to settle.
constexpr float kClearance = 0.05f;

bool Own(const Collider& c, const Vehicle& vehicle) {
    for (const Transform* t = &c.transform(); t; t = t->parent())
        if (t == &vehicle.transform()) return true;
    return false;
}

// A fixed solid of the world: no body of its own and not a walking character.
bool FixedSolid(const Collider& c, const Vehicle& vehicle) {
    return !c.isTrigger() && !c.attachedRigidbody() && !dynamic_cast<const CharacterCollider*>(&c) &&
           !Own(c, vehicle);
}

// The first fixed solid that reaches well into the box, tested with balls that fill it.
const Collider* SolidInside(Scene& scene, const Vehicle& vehicle, const BoxCollider& box) {
    const Transform& t = box.transform();
    const Vec3 half = box.size() * 0.5f;
    const float radius = kShrink * std::min({half.x, half.y, half.z});
    if (radius <= 0.0f) return nullptr;
    auto count = [&](float h) {
        return std::clamp(static_cast<int>(std::ceil(h / radius)), 1, kMostBallsPerSide);
    };
    const int nx = count(half.x), ny = count(half.y), nz = count(half.z);
    auto along = [](int i, int n, float h, float r) {
        return n == 1 ? 0.0f
                      : -(h - r) + (2.0f * (h - r)) * static_cast<float>(i) / static_cast<float>(n - 1);
    };
    for (int ix = 0; ix < nx; ++ix)
        for (int iy = 0; iy < ny; ++iy)
            for (int iz = 0; iz < nz; ++iz) {
                const Vec3 local =
                    box.center() + Vec3(along(ix, nx, half.x, radius), along(iy, ny, half.y, radius),
                                        along(iz, nz, half.z, radius));
                for (const Collider* c : Physics::OverlapSphere(scene, t.TransformPoint(local), radius,
                                                                VehicleFooting::kWorldMask))
                    if (FixedSolid(*c, vehicle)) return c;
            }
    return nullptr;
}
}  // namespace

VehicleFooting::Verdict VehicleFooting::Settle(Vehicle& vehicle) {
    Verdict verdict;
    Scene& scene = vehicle.scene();
    const Transform& t = vehicle.transform();
    std::vector<BoxCollider*> boxes;
    for (BoxCollider* b : vehicle.sceneObject().GetComponents<BoxCollider>())
        if (!b->isTrigger()) boxes.push_back(b);
    float top = 0.0f;
    for (const BoxCollider* b : boxes)
        top = std::max(top, b->center().y + b->size().y * 0.5f);
    // The ground under the vehicle's origin, felt from its roof down: a ray starting inside the
    // ground passes it by, so it cannot start lower.
    const Vec3 origin = t.position();
    for (const RaycastHit& hit : Physics::RaycastAll(scene, origin + Vec3::up() * (top + 0.5f), Vec3::down(),
                                                     top + 0.5f, VehicleFooting::kWorldMask)) {
        if (!hit.collider || !FixedSolid(*hit.collider, vehicle)) continue;
        verdict.lift = std::max(0.0f, hit.point.y + kClearance - origin.y);
        break;
    }
    if (verdict.lift > 0.0f) {
        vehicle.sceneObject().transform().SetPosition(origin + Vec3::up() * verdict.lift);
        Physics::SyncTransforms(scene);
    }
    verdict.insideOf = InsideOf(vehicle);
    return verdict;
}

std::string VehicleFooting::InsideOf(Vehicle& vehicle) {
    for (const BoxCollider* b : vehicle.sceneObject().GetComponents<BoxCollider>())
        if (!b->isTrigger())
            if (const Collider* solid = SolidInside(vehicle.scene(), vehicle, *b))
                return solid->sceneObject().name;
    return {};
}
