#include "content/arms/ArmClasses.h"

#include "game/arms/GolfClub.h"
#include "game/arms/Katana.h"
#include "scene/Engine.h"

Arm* AddArmClass(SceneObject& root, ItemType kind, const ArmParts&) {
    switch (kind) {
        case ItemType::GolfClub: return &root.AddComponent<GolfClub>();
        case ItemType::Katana: return &root.AddComponent<Katana>();
        default: return nullptr;
    }
}
