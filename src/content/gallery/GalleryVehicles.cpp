/*
 * Lists each kind in VehicleKinds three times: with a rider, empty, and as an icon. The entries
 * come out page by page with the kinds in the same order, and a model or icon is made only when
 * its entry's build function runs. Footprint and Height are fixed numbers, not measured from the
 * models, so they need adjusting when a model or its turn changes.
 */
#include "content/gallery/GalleryVehicles.h"

#include "content/gallery/GalleryIconDisc.h"
#include "content/vehicles/VehicleIcon.h"
#include "content/vehicles/VehicleModel.h"
#include "content/vehicles/VehicleShape.h"
#include "game/vehicles/Vehicle.h"
#include "scene/Engine.h"

namespace {
using E = GalleryEntry;
// These names are also the keys by which entries are gathered into pages.
constexpr const char* kRidden = "Vehicles: Dizor driving";
constexpr const char* kEmpty = "Vehicles: as they stand in the city";
constexpr const char* kIcons = "Vehicles: icons";

// Turned to show the side and the nose, the way a player walking up to it first sees it.
GalleryEntry::Build Model(ItemType kind, bool rider) {
    return [kind, rider](SceneObject& slot) {
        SceneObject& holder = slot.CreateChild("Vehicle");
        // The turn goes on a child object because the page builder sets the slot's own rotation.
        holder.transform().SetLocalRotation(Quat::Euler(0, kind == ItemType::AirPlane ? 150.0f : 120.0f, 0));
        VehicleModel::Build(kind, holder, rider);
    };
}

GalleryEntry::Build Icon(ItemType kind) {
    return [kind](SceneObject& cell) { GalleryIconDisc(cell, VehicleIcon(kind)); };
}

// The room a vehicle takes on the page, turned as Model turns it.
Vec2 Footprint(ItemType kind) {
    // x is the room along the row and y the depth. The default serves the plane and any kind not
    // named here.
    switch (kind) {
        case ItemType::Scooter:
            return {1.8f, 1.6f};
        case ItemType::Truck:
            return {6.0f, 4.5f};
        case ItemType::Tank:
            return {7.0f, 5.0f};
        default:
            return {8.5f, 8.5f};
    }
}

float Height(ItemType kind) {
    switch (kind) {
        case ItemType::Scooter:
            return 1.8f;
        case ItemType::Truck:
            return 3.4f;
        // The tank also gets this height, though it has a footprint of its own.
        default:
            return 2.8f;
    }
}
}  // namespace

std::vector<GalleryEntry> GalleryVehicles::Entries() {
    std::vector<GalleryEntry> out;
    for (ItemType kind : VehicleKinds)
        out.push_back(
            E::World(kRidden, Vehicle::KindName(kind), Footprint(kind), Height(kind), Model(kind, true)));
    for (ItemType kind : VehicleKinds)
        out.push_back(
            E::World(kEmpty, Vehicle::KindName(kind), Footprint(kind), Height(kind), Model(kind, false)));
    for (ItemType kind : VehicleKinds)
        out.push_back(E::Ui(kIcons, Vehicle::KindName(kind), Vec2(170, 170), Icon(kind)));
    return out;
}
