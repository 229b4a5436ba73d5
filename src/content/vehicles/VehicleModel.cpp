/*
 * Turns a vehicle's shape data into a tree of scene objects under the given root and hands back
 * pointers to the parts that callers move. Positions are local to each part's parent, so the
 * choice of parent decides what moves together.
 */
#include "content/vehicles/VehicleModel.h"

#include "content/dizor/DizorBody.h"
#include "content/vehicles/VehicleShape.h"
#include "render/Material.h"
#include "render/MeshRenderer.h"
#include "scene/Engine.h"

namespace {
// Built on the first call and shared by every part of every vehicle, so a change to it shows on
// all of them.
std::shared_ptr<Material> Paint() {
    static const std::shared_ptr<Material> m = [] {
        auto p = Material::Create(Color::white());
        p->name = "Vehicle";
        return p;
    }();
    return m;
}

SceneObject& Part(SceneObject& parent, const char* name, const std::shared_ptr<Mesh>& mesh, const Vec3& at) {
    SceneObject& obj = parent.CreateChild(name);
    obj.transform().SetLocalPosition(at);
    // Without a mesh the object is a bare pivot, as for the frame, muzzle and seat.
    if (mesh) obj.AddComponent<MeshRenderer>(mesh, Paint());
    return obj;
}
}  // namespace

VehicleModel VehicleModel::Build(const VehicleShape& s, SceneObject& root, bool rider) {
    VehicleModel parts;
    // Everything but the wheels hangs on one frame, so the scooter can lean it into turns.
    SceneObject& frame = Part(root, "Frame", nullptr, Vec3::zero());
    parts.frame = &frame.transform();
    Part(frame, "Body", s.body, Vec3::zero());
    if (s.wheel)
        for (const VehicleShape::WheelSpot& w : s.wheels)
            parts.wheels.push_back(&Part(root, "Wheel", s.wheel, w.at));
    SceneObject* seatParent = &frame;
    if (s.turret) {
        parts.turret = &Part(frame, "TankHead", s.turret, s.turretPivot);
        parts.muzzle = &Part(*parts.turret, "Launcher", nullptr, s.muzzle).transform();
        // The rider turns with the turret. The tank's seat at height 0.25 on a pivot at 1.45 sits
        // 1.7 above the vehicle's origin.
        seatParent = parts.turret;
    }
    if (s.propeller) parts.propeller = &Part(frame, "Propeller", s.propeller, s.propellerAt).transform();
    if (rider) {
        SceneObject& seat = Part(*seatParent, "Seat", nullptr, s.seat);
        parts.rider = &BuildRidingDizor(seat, s.rider);
    }
    return parts;
}

VehicleModel VehicleModel::Build(ItemType kind, SceneObject& root, bool rider) {
    const VehicleShape* shape = VehicleShapeOf(kind);
    return shape ? Build(*shape, root, rider) : VehicleModel{};
}
