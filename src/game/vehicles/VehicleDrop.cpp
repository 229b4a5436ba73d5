#include "game/vehicles/VehicleDrop.h"

#include <algorithm>

#include "game/vehicles/Vehicle.h"
#include "game/vehicles/VehicleFooting.h"
#include "physics/BoxCollider.h"
#include "scene/Engine.h"

namespace {
// The vehicle's solid boxes in its own frame, as one box.
struct Extent {
    Vec3 lo{1e9f, 1e9f, 1e9f}, hi{-1e9f, -1e9f, -1e9f};
    bool any = false;
};

Extent BodyExtent(Vehicle& vehicle) {
    Extent e;
    for (const BoxCollider* b : vehicle.sceneObject().GetComponents<BoxCollider>()) {
        if (b->isTrigger()) continue;
        const Vec3 half = b->size() * 0.5f;
        e.lo = Vec3::Min(e.lo, b->center() - half);
        e.hi = Vec3::Max(e.hi, b->center() + half);
        e.any = true;
    }
    return e;
}
}  // namespace

void VehicleDrop::Place(Vehicle& vehicle, const Transform& dizor, float lift) {
    const Extent body = BodyExtent(vehicle);
    const Vec3 fwd = Vec3(dizor.forward().x, 0, dizor.forward().z).Normalized();
    const Quat facing = fwd.SqrMagnitude() > 0.0f ? Quat::LookRotation(fwd, Vec3::up()) : Quat::identity();
    const Vec3 right = facing * Vec3::right();
    const Vec3 feet = dizor.position() + Vec3::up() * lift;
    const float clear = kDizorRadius + kGap;
    // How far the vehicle's origin goes along each side for its nearest face to be `clear` away.
    const struct {
        Vec3 along;
        float reach;
    } sides[] = {{fwd, clear - (body.any ? body.lo.z : 0.0f)},
                 {right, clear - (body.any ? body.lo.x : 0.0f)},
                 {-right, clear + (body.any ? body.hi.x : 0.0f)},
                 {-fwd, clear + (body.any ? body.hi.z : 0.0f)}};
    Transform& t = vehicle.transform();
    for (const auto& side : sides) {
        t.SetPositionAndRotation(feet + side.along * side.reach, facing);
        if (VehicleFooting::InsideOf(vehicle).empty()) return;
    }
    t.SetPositionAndRotation(feet + sides[0].along * sides[0].reach, facing);
}
