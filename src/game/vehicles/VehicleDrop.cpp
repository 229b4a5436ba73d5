/*
 * Finds room for Dizor and a vehicle next to each other. Both directions start from one box around
 * the vehicle's solid colliders in its own frame, and try four sides in a fixed order until one is
 * free. Getting off tests Dizor's body against walls, while placing tests the vehicle's boxes
 * through the footing check.
 */
#include "game/vehicles/VehicleDrop.h"

#include <algorithm>

#include "game/vehicles/Vehicle.h"
#include "game/vehicles/VehicleFooting.h"
#include "physics/BoxCollider.h"
#include "physics/Physics.h"
#include "scene/Engine.h"

namespace {
// The vehicle's solid boxes in its own frame, as one box.
struct Extent {
    // Inverted limits, so the first box replaces both. With no solid box they stay meaningless,
    // and callers must look at the flag before using them.
    Vec3 lo{1e9f, 1e9f, 1e9f}, hi{-1e9f, -1e9f, -1e9f};
    bool any = false;
};

Extent BodyExtent(Vehicle& vehicle) {
    Extent e;
    for (const BoxCollider* b : vehicle.sceneObject().GetComponents<BoxCollider>()) {
        if (b->isTrigger()) continue;
        const Vec3 half = b->size() * 0.5f;
        // Box centres can be used as they are, because these colliders sit on the vehicle's own
        // object and share its frame.
        e.lo = Vec3::Min(e.lo, b->center() - half);
        e.hi = Vec3::Max(e.hi, b->center() + half);
        e.any = true;
    }
    return e;
}

// Whether a fixed solid (a wall, a tree) stands where Dizor's body would be; the kerb is no wall.
bool Walled(Scene& scene, const Vec3& feet) {
    // With a radius of 0.5 the two balls cover 0.4 to 1.9 above the feet, so anything lower than
    // 0.4 is passed over.
    for (float up : {0.9f, 1.4f})
        for (const Collider* c : Physics::OverlapSphere(
                 scene, feet + Vec3::up() * up, VehicleDrop::kDizorRadius, VehicleFooting::kWorldMask))
            if (!c->isTrigger() && !c->attachedRigidbody()) return true;
    return false;
}
}  // namespace

bool VehicleDrop::Over(Vehicle& vehicle, const Vec3& point) {
    const Extent body = BodyExtent(vehicle);
    if (!body.any) return false;
    const Vec3 local = vehicle.transform().InverseTransformPoint(point);
    // Height is ignored. A body from -1 to 1 across counts points between -1.5 and 1.5 as over it.
    return local.x > body.lo.x - kDizorRadius && local.x < body.hi.x + kDizorRadius &&
           local.z > body.lo.z - kDizorRadius && local.z < body.hi.z + kDizorRadius;
}

std::optional<Vec3> VehicleDrop::GetOffPoint(Vehicle& vehicle) {
    const Extent body = BodyExtent(vehicle);
    if (!body.any) return std::nullopt;
    const Transform& t = vehicle.transform();
    // 0.5 and 1 make 1.5: with the left face at -1, Dizor's feet go to -2.5.
    const float clear = kDizorRadius + kGap;
    const float midZ = 0.5f * (body.lo.z + body.hi.z), midX = 0.5f * (body.lo.x + body.hi.x);
    const Vec3 spots[] = {{body.lo.x - clear, 0, midZ},
                          {body.hi.x + clear, 0, midZ},
                          {midX, 0, body.lo.z - clear},
                          {midX, 0, body.hi.z + clear}};
    for (const Vec3& local : spots) {
        Vec3 feet = t.TransformPoint(local);
        // On a tilted vehicle the side point would come out above or below the origin, so its
        // height is replaced.
        feet.y = t.position().y;
        if (!Walled(vehicle.scene(), feet)) return feet;
    }
    return std::nullopt;
}

void VehicleDrop::Place(Vehicle& vehicle, const Transform& dizor, float lift) {
    const Extent body = BodyExtent(vehicle);
    const Vec3 fwd = Vec3(dizor.forward().x, 0, dizor.forward().z).Normalized();
    // Looking straight up or down leaves no horizontal direction, and the vehicle then takes the
    // identity rotation.
    const Quat facing = fwd.SqrMagnitude() > 0.0f ? Quat::LookRotation(fwd, Vec3::up()) : Quat::identity();
    const Vec3 right = facing * Vec3::right();
    const Vec3 feet = dizor.position() + Vec3::up() * lift;
    const float clear = kDizorRadius + kGap;
    // How far the vehicle's origin goes along each side for its nearest face to be `clear` away.
    const struct {
        Vec3 along;
        // The reach is measured to the origin. Ahead of Dizor the rear face is the near one: at -2
        // it gives 1.5 + 2 = 3.5.
        float reach;
    } sides[] = {{fwd, clear - (body.any ? body.lo.z : 0.0f)},
                 {right, clear - (body.any ? body.lo.x : 0.0f)},
                 {-right, clear + (body.any ? body.hi.x : 0.0f)},
                 {-fwd, clear + (body.any ? body.hi.z : 0.0f)}};
    Transform& t = vehicle.transform();
    for (const auto& side : sides) {
        // Moved before the test, since the footing check looks at the boxes where they stand now.
        t.SetPositionAndRotation(feet + side.along * side.reach, facing);
        if (VehicleFooting::InsideOf(vehicle).empty()) return;
    }
    // The loop has left the vehicle at the last side tried, so it is put back ahead.
    t.SetPositionAndRotation(feet + sides[0].along * sides[0].reach, facing);
}
