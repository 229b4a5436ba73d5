/*
 * Maps an item kind to the component that makes an object behave as that arm. The guns go through
 * one helper that passes on the particle and sound parts, the taser takes two light parts on top,
 * and the golf club and the katana use no parts at all.
 */
#include "content/arms/ArmClasses.h"

#include "game/arms/AssaultRifle.h"
#include "game/arms/FlameThrower.h"
#include "game/arms/GolfClub.h"
#include "game/arms/Handgun.h"
#include "game/arms/Katana.h"
#include "game/arms/Revolver.h"
#include "game/arms/RocketLauncher.h"
#include "game/arms/ShotGun.h"
#include "game/arms/Sniper.h"
#include "game/arms/Taser.h"
#include "scene/Engine.h"

namespace {
// Works for a class that has `particle` and `audioSource` members. The concrete type comes back,
// not Arm, so that a caller can fill in further members, as the taser case does.
template <class T>
T& Gun(SceneObject& root, const ArmParts& parts) {
    T& gun = root.AddComponent<T>();
    gun.particle = parts.particle;
    gun.audioSource = parts.audioSource;
    return gun;
}
}  // namespace

Arm* AddArmClass(SceneObject& root, ItemType kind, const ArmParts& parts) {
    switch (kind) {
        case ItemType::GolfClub:
            return &root.AddComponent<GolfClub>();
        case ItemType::Katana:
            return &root.AddComponent<Katana>();
        case ItemType::Handgun:
            return &Gun<Handgun>(root, parts);
        case ItemType::Revolver:
            return &Gun<Revolver>(root, parts);
        case ItemType::ShotGun:
            return &Gun<ShotGun>(root, parts);
        case ItemType::AssaultRifle:
            return &Gun<AssaultRifle>(root, parts);
        case ItemType::Sniper:
            return &Gun<Sniper>(root, parts);
        case ItemType::FlameThrower:
            return &Gun<FlameThrower>(root, parts);
        case ItemType::RocketLauncher:
            return &Gun<RocketLauncher>(root, parts);
        case ItemType::Taser: {
            Taser& taser = Gun<Taser>(root, parts);
            taser.LightObj = parts.lightObj;
            taser.LightEndPos = parts.lightEnd;
            return &taser;
        }
        // Nothing has been added to `root` here, and callers must be ready for the null. A new arm
        // kind without its own case also ends up on this path.
        default:
            return nullptr;
    }
}
