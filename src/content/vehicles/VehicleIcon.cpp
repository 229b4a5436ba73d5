#include "content/vehicles/VehicleIcon.h"

#include <map>

#include "content/icons/FlatIcon.h"
#include "content/vehicles/VehicleShape.h"
#include "render/MeshBuilder.h"
#include "render/Texture2D.h"

namespace {
// Every part at rest in the vehicle's frame.
Mesh Whole(const VehicleShape& s) {
    MeshBuilder all;
    all.Append(*s.body);
    if (s.wheel)
        for (const VehicleShape::WheelSpot& w : s.wheels)
            all.Append(*s.wheel, MeshBuilder::At(w.at));
    if (s.turret) all.Append(*s.turret, MeshBuilder::At(s.turretPivot));
    if (s.propeller) all.Append(*s.propeller, MeshBuilder::At(s.propellerAt));
    return all.ToMesh();
}
}  // namespace

std::shared_ptr<Texture2D> VehicleIcon(ItemType kind, int size) {
    const VehicleShape* shape = VehicleShapeOf(kind);
    if (!shape || size <= 0) return nullptr;
    static std::map<ItemType, std::shared_ptr<Texture2D>> made;
    std::shared_ptr<Texture2D>& icon = made[kind];
    if (icon && icon->width() == size) return icon;
    // The nose toward the viewer's right and a little toward him, the top in sight.
    const Quat turn = Quat::AngleAxis(-12.0f, Vec3::forward()) * Quat::AngleAxis(35.0f, Vec3::up());
    icon = FlatIcon(Whole(*shape), turn, size);
    return icon;
}
