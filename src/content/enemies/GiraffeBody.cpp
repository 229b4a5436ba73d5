/*
 * Describes the giraffe to the beast kit and hands out the finished body. Shape() supplies
 * measurements, colours and gaits, and QuadrupedKit::Build turns them into bones, meshes, clips
 * and a rag doll, calling Dress for each bone and level of detail to add the horns, patches, mane
 * and tail tuft. GiraffeBody runs all this on its first call, adjusts the result and returns the
 * same body from then on.
 */
#include <cmath>

#include "content/enemies/EnemyKinds.h"
#include "content/enemies/QuadrupedKit.h"

namespace {
constexpr Color kCoat = Color::Hex(0xEBC25A);
constexpr Color kPatch = Color::Hex(0x8B4A1C);
constexpr Color kCream = Color::Hex(0xF5E6C4);
constexpr Color kHoof = Color::Hex(0x3A2A1E);

// Big angular patches over an ellipsoid, the giraffe's net pattern seen from afar.
void Patches(MeshBuilder& m, const Vec3& c, const Vec3& size, int count, float r, int seed) {
    // The multipliers scatter the patches without a random generator, so each build gives the same
    // coat. With seed 1 and i 0 the angle is 41 degrees, up is 0.053 and along is -0.624. Up never
    // falls below -0.2, which keeps the underside mostly bare.
    for (int i = 0; i < count; ++i) {
        const float a = static_cast<float>((i * 97 + seed * 41) % 360) * 0.0174533f;
        const float up = -0.2f + 1.1f * static_cast<float>((i * 61 + seed * 23) % 100) / 100.0f;
        const float along = -0.8f + 1.6f * static_cast<float>((i * 37 + seed * 11) % 100) / 100.0f;
        QuadrupedKit::Patch(m, c, size, Vec3(std::cos(a), up, along), r, kPatch);
    }
}

void Dress(const QuadrupedKit::Shape& s, const EnemyBody& body, const std::string& bone, int lod,
           MeshBuilder& m) {
    const Vec3 trunk = (s.hipsSize + s.chestSize) * 0.5f;
    if (bone == "Head") {
        // Two ossicones with dark knobs, and ears out to the sides.
        for (float side : {-1.0f, 1.0f}) {
            const Vec3 base(side * 0.07f, s.headSize.y * 0.42f, -0.02f);
            QuadrupedKit::Segment(m, base, base + Vec3(side * 0.03f, 0.2f, -0.03f), 0.028f, kCoat, 5);
            m.Sphere(0.045f, 6, 4, kHoof, MeshBuilder::At(base + Vec3(side * 0.03f, 0.22f, -0.03f)));
            if (lod < 2)
                m.Cone(0.05f, 0.16f, 5, kCoat,
                       MeshBuilder::At(Vec3(side * 0.17f, s.headSize.y * 0.25f, -0.04f),
                                       Quat::Euler(0, 0, side * -70.0f)));
        }
    }
    // The patches stay at every level of detail, fewer far away: they make it a giraffe.
    const int few = lod + 1;
    // Integer division leaves 10, 5 or 3 patches. The smaller sets are the first ones of the same
    // sequence, so the patches that remain stay put when the level changes. Centre and size repeat
    // the kit's hips ellipsoid, on whose surface the patches must lie.
    if (bone == "Hips") Patches(m, Vec3(0, 0, s.hipsSize.z * 0.2f), s.hipsSize, 10 / few, 0.11f, 1);
    if (bone == "Spine")
        Patches(m, Vec3::zero(), Vec3(trunk.x, trunk.y, s.trunkLength * 0.62f), 10 / few, 0.11f, 2);
    if (bone == "Chest")
        Patches(m, Vec3(0, -s.chestSize.y * 0.1f, -s.chestSize.z * 0.15f), s.chestSize, 10 / few, 0.12f, 3);
    if (bone == "Neck") {
        // Patches down both sides of the neck and a short dark mane along its back.
        const Vec3 to = QuadrupedKit::Reach(body, bone);
        const Vec3 dir = to.Normalized();
        // Points to the rear of the neck: for a neck of (0, 2.15, 0.75) it is about (0, 0.33,
        // -0.94).
        const Vec3 back = Vec3::Cross(dir, Vec3::right()).Normalized();
        for (int i = 0; i < 6 / few; ++i) {
            const float t = 0.12f + 0.78f * static_cast<float>(i) / static_cast<float>(6 / few);
            for (float side : {-1.0f, 1.0f}) {
                // The two sides shift by 0.05 of the neck in opposite directions, so the patches
                // do not line up in pairs.
                const Vec3 at = to * (t + 0.05f * side) + Vec3(side * s.neckRadius * 0.95f, 0, 0);
                m.Box(Vec3(0.03f, 0.16f, 0.14f), kPatch,
                      MeshBuilder::At(at, Quat::FromToRotation(Vec3::up(), dir)));
            }
        }
        QuadrupedKit::Segment(m, back * s.neckRadius * 0.9f + to * 0.05f,
                              back * s.neckRadius * 0.6f + to * 0.95f, 0.035f, kPatch, 4);
    }
    if (bone == "Tail3") m.Sphere(0.07f, 6, 4, kHoof, MeshBuilder::At(QuadrupedKit::Reach(body, bone)));
}

QuadrupedKit::Shape Shape() {
    QuadrupedKit::Shape s;
    s.type = EnemyType::Giraffe;
    s.nameKey = "Giraffe";
    s.hipHeight = 1.95f;
    s.shoulderHeight = 2.3f;
    s.trunkLength = 1.15f;
    s.hipsSize = Vec3(0.55f, 0.65f, 0.85f);
    s.chestSize = Vec3(0.65f, 0.85f, 0.9f);
    s.legRadius = 0.065f;
    s.hindThickness = 1.15f;
    s.neckBase = Vec3(0, 0.25f, 0.3f);
    // Runs from the neck's base to the head, which ends up at 2.3 + 0.25 + 2.15 = 4.7 above the
    // ground.
    s.neck = Vec3(0, 2.15f, 0.75f);
    s.neckRadius = 0.14f;
    s.headSize = Vec3(0.26f, 0.28f, 0.46f);
    s.snoutLength = 0.2f;
    s.jawLength = 0.3f;
    s.tailLength = 1.0f;
    s.tailRadius = 0.03f;
    s.tailDroop = 72.0f;
    s.tailCurl = 4.0f;
    s.body = kCoat;
    s.dark = kHoof;
    s.belly = kCream;
    s.walkGait = QuadrupedKit::Gait::Stride;
    s.runGait = QuadrupedKit::Gait::Gallop;
    s.walkSpeed = 1.8f;
    s.runSpeed = 5.0f;
    s.stride = 2.3f;
    s.runStride = 5.0f;
    s.mass = 300.0f;
    return s;
}
}  // namespace

const EnemyBody& GiraffeBody() {
    static const EnemyBody body = [] {
        const QuadrupedKit::Shape s = Shape();
        EnemyBody b = QuadrupedKit::Build(s, [s](const EnemyBody& b, const std::string& bone, int lod,
                                                 MeshBuilder& m) { Dress(s, b, bone, lod, m); });
        // The head is high up: the neck's middle counts for the sight too.
        b.probes.push_back({"Neck", QuadrupedKit::Reach(b, "Neck") * 0.5f});
        // Replaces the sound that Build has already set, so it has to come after that call.
        b.hitSound = "EnemyHurtBig";
        return b;
    }();
    return body;
}
