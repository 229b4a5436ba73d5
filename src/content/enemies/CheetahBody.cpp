/*
 * Supplies the cheetah's proportions, colours and markings and lets QuadrupedKit turn them into a
 * body. Shape fills in the numbers, and Dress goes to the kit as a callback that adds spots, face
 * lines and tail bands for a given bone and level of detail. The result sits in a function-local
 * static, so it is built on the first call to CheetahBody and shared afterwards.
 */
#include "content/enemies/EnemyKinds.h"
#include "content/enemies/QuadrupedKit.h"

#include <cmath>

namespace {
constexpr Color kCoat = Color::Hex(0xE8B33A);
constexpr Color kSpot = Color::Hex(0x2B2118);
constexpr Color kCream = Color::Hex(0xF4E4B8);

// Spots scattered over an ellipsoid of the trunk: a fixed pattern, the same on every cheetah.
void Spots(MeshBuilder& m, const Vec3& c, const Vec3& size, int count, float r, int seed) {
    // The multipliers only scramble the index, so no random state is involved. For i = 0 and seed
    // 1 the angle is 53 degrees, `up` is about 0 and `along` about -0.53.
    for (int i = 0; i < count; ++i) {
        const float a = static_cast<float>((i * 137 + seed * 53) % 360) * 0.0174533f;
        // Runs from -0.35 to 0.838. Remainders 0 to 4 fall under the belly limit below, so fewer
        // than `count` spots may appear.
        const float up = -0.35f + 1.2f * static_cast<float>((i * 71 + seed * 29) % 100) / 100.0f;
        const float along = -0.8f + 1.6f * static_cast<float>((i * 43 + seed * 17) % 100) / 100.0f;
        const Vec3 dir(std::cos(a) * 0.9f, up, along);
        if (dir.y < -0.3f) continue;  // the belly stays cream
        QuadrupedKit::Patch(m, c, size, dir, r, kSpot);
    }
}

void Dress(const QuadrupedKit::Shape& s, const EnemyBody& body, const std::string& bone, int lod,
           MeshBuilder& m) {
    // Fewer and bigger spots the farther away the body is drawn: they are what reads as cheetah.
    const int few = lod + 1;
    // Level 0 asks for 14 spots of radius 0.03 per trunk bone, level 1 for 7 of 0.0405 and level 2
    // for 4 of 0.051, as 14 / few drops the fraction.
    const float r = 0.03f * (1.0f + 0.35f * static_cast<float>(lod));
    if (bone == "Hips") Spots(m, Vec3(0, 0, s.hipsSize.z * 0.2f), s.hipsSize, 14 / few, r, 1);
    if (bone == "Spine")
        Spots(m, Vec3::zero(), (s.hipsSize + s.chestSize) * 0.5f + Vec3(0, 0, 0.15f), 14 / few, r, 2);
    if (bone == "Chest")
        Spots(m, Vec3(0, -s.chestSize.y * 0.1f, -s.chestSize.z * 0.15f), s.chestSize, 14 / few, r, 3);
    if (bone == "Head" && lod == 0) {
        // The dark tear lines from the eyes down to the mouth.
        for (float side : {-1.0f, 1.0f})
            QuadrupedKit::Segment(m, Vec3(side * 0.07f, 0.02f, 0.09f), Vec3(side * 0.055f, -0.05f, 0.2f),
                                  0.008f, kSpot, 4);
        for (float side : {-1.0f, 1.0f})
            m.Cone(0.03f, 0.05f, 5, kCoat, MeshBuilder::At(Vec3(side * 0.06f, 0.09f, 0.0f)));
    }
    if (bone == "Tail2" || bone == "Tail1") {
        const Vec3 to = QuadrupedKit::Reach(body, bone);
        // Bands at 30% and 70% of the reach, a tenth wider than the tail so that they are not
        // buried in it.
        for (float t : {0.3f, 0.7f})
            m.Cylinder(s.tailRadius * 1.1f, 0.03f, 6, kSpot,
                       MeshBuilder::At(to * t, Quat::FromToRotation(Vec3::up(), to.Normalized())));
    }
}

// Dress reads the trunk sizes and the tail radius too, so changing them also moves the markings.
QuadrupedKit::Shape Shape() {
    QuadrupedKit::Shape s;
    s.type = EnemyType::Cheetah;
    s.nameKey = "Cheetah";
    s.hipHeight = 0.76f;
    s.shoulderHeight = 0.8f;
    s.trunkLength = 0.86f;
    s.hipsSize = Vec3(0.24f, 0.28f, 0.5f);
    s.chestSize = Vec3(0.28f, 0.38f, 0.52f);
    s.legRadius = 0.032f;
    s.hindThickness = 1.25f;
    s.neckBase = Vec3(0, 0.04f, 0.2f);
    s.neck = Vec3(0, 0.02f, 0.24f);
    s.neckRadius = 0.07f;
    s.headSize = Vec3(0.17f, 0.15f, 0.19f);
    s.snoutLength = 0.07f;
    s.jawLength = 0.12f;
    s.tailLength = 0.75f;
    s.tailRadius = 0.03f;
    s.tailDroop = 55.0f;
    s.tailCurl = -22.0f;
    s.body = kCoat;
    s.dark = kSpot;
    s.belly = kCream;
    s.walkGait = QuadrupedKit::Gait::Stride;
    s.runGait = QuadrupedKit::Gait::Gallop;
    s.walkSpeed = 2.0f;
    s.runSpeed = 7.0f;
    s.stride = 1.3f;
    s.runStride = 4.2f;
    s.mass = 50.0f;
    return s;
}
}  // namespace

const EnemyBody& CheetahBody() {
    static const EnemyBody body = [] {
        const QuadrupedKit::Shape s = Shape();
        return QuadrupedKit::Build(s, [s](const EnemyBody& b, const std::string& bone, int lod,
                                          MeshBuilder& m) { Dress(s, b, bone, lod, m); });
    }();
    return body;
}
