#include "content/gallery/GalleryVehicles.h"

#include "content/vehicles/VehicleIcon.h"
#include "content/vehicles/VehicleModel.h"
#include "content/vehicles/VehicleShape.h"
#include "scene/Engine.h"
#include "ui/Image.h"
#include "ui/RectTransform.h"

namespace {
using E = GalleryEntry;
constexpr const char* kRidden = "Vehicles: Dizor driving";
constexpr const char* kEmpty = "Vehicles: as they stand in the city";
constexpr const char* kIcons = "Vehicles: icons";

const char* NameOf(ItemType kind) {
    switch (kind) {
        case ItemType::Scooter:
            return "Scooter";
        case ItemType::Truck:
            return "Truck";
        case ItemType::Tank:
            return "Tank";
        default:
            return "AirPlane";
    }
}

// Turned to show the side and the nose, the way a player walking up to it first sees it.
GalleryEntry::Build Model(ItemType kind, bool rider) {
    return [kind, rider](SceneObject& slot) {
        SceneObject& holder = slot.CreateChild("Vehicle");
        holder.transform().SetLocalRotation(Quat::Euler(0, kind == ItemType::AirPlane ? 150.0f : 120.0f, 0));
        VehicleModel::Build(kind, holder, rider);
    };
}

GalleryEntry::Build Icon(ItemType kind) {
    return [kind](SceneObject& cell) {
        SceneObject& disc = cell.CreateChild("Disc");
        disc.AddComponent<RectTransform>().SetSizeDelta(Vec2(150, 150));
        Image& back = disc.AddComponent<Image>();
        back.SetShape(UiShape::Circle);
        back.color = Color(0.85f, 0.9f, 0.97f, 1.0f);
        back.raycastTarget = false;
        SceneObject& obj = disc.CreateChild("Icon");
        obj.AddComponent<RectTransform>().SetSizeDelta(Vec2(128, 128));
        Image& image = obj.AddComponent<Image>();
        image.sprite = Sprite{VehicleIcon(kind)};
        image.raycastTarget = false;
    };
}

// The room a vehicle takes on the page, turned as Model turns it.
Vec2 Footprint(ItemType kind) {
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
        default:
            return 2.8f;
    }
}
}  // namespace

std::vector<GalleryEntry> GalleryVehicles::Entries() {
    std::vector<GalleryEntry> out;
    for (ItemType kind : VehicleKinds)
        out.push_back(E::World(kRidden, NameOf(kind), Footprint(kind), Height(kind), Model(kind, true)));
    for (ItemType kind : VehicleKinds)
        out.push_back(E::World(kEmpty, NameOf(kind), Footprint(kind), Height(kind), Model(kind, false)));
    for (ItemType kind : VehicleKinds)
        out.push_back(E::Ui(kIcons, NameOf(kind), Vec2(170, 170), Icon(kind)));
    return out;
}
