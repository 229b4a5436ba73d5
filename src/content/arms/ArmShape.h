#pragma once

#include <memory>
#include <optional>

#include "game/items/ItemType.h"
#include "math/Quat.h"
#include "math/Vec3.h"

class Mesh;

// What one arm kind's look supplies, as plain data, so the template, the gallery and the icons
// build every kind the same way.
//
// Space: the arm's object in the hand's frame — a fire arm points its barrel along +z with its top
// toward +y and the grip through the origin's fist; a melee arm's handle runs along +y out of the
// thumb side. In units (Dizor is 1.8 tall).
struct ArmShape {
    ItemType kind = ItemType::Handgun;
    std::shared_ptr<Mesh> mesh;
    // Where the right fist closes.
    Vec3 grip;
    // Where the left hand holds a long arm, and how that hand turns there.
    std::optional<Vec3> leftHand;
    Quat leftHandRotation = Quat::identity();
    // The mouth of the barrel (or the blade's tip): effects start here, looking along +z.
    Vec3 muzzle;
    // The box the rigid body rests on.
    Vec3 boxCenter;
    Vec3 boxSize = Vec3(0.1f, 0.1f, 0.1f);
    float mass = 1.0f;
    // The name label's anchor over the lying arm.
    Vec3 labelPoint;
};

// Null for a vehicle kind or a value outside the catalogue.
const ArmShape* ArmShapeOf(ItemType kind);
inline constexpr int ArmKindCount = 10;
