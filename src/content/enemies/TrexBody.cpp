/*
 * Describes the T-rex as proportions and markings, and leaves bones, trunk, limbs and gaits to
 * QuadrupedKit. TrexBody fills a Shape and passes it to the kit with a callback that adds teeth,
 * brow ridges and dark bands to a bone's piece at a given level of detail. The markings are mostly
 * placed by fractions of that same Shape, so they follow when the proportions change.
 */
#include "content/enemies/EnemyKinds.h"
#include "content/enemies/QuadrupedKit.h"

namespace {
constexpr Color kHide = Color::Hex(0x6E7D2F);
constexpr Color kDark = Color::Hex(0x3E4A1A);
constexpr Color kBelly = Color::Hex(0xBDB878);
constexpr Color kTooth = Color::Hex(0xF3EFDC);

// Five cones a side, the first at `from` and the last at `to`; `down` turns them over about x so
// the points hang from the upper jaw.
void Teeth(MeshBuilder& m, float halfWidth, float y, float from, float to, bool down) {
    for (float side : {-1.0f, 1.0f})
        for (int i = 0; i < 5; ++i) {
            const float z = from + (to - from) * static_cast<float>(i) / 4.0f;
            m.Cone(0.05f, 0.14f, 4, kTooth,
                   MeshBuilder::At(Vec3(side * halfWidth, y, z), Quat::Euler(down ? 180.0f : 0.0f, 0, 0)));
        }
}

void Dress(const QuadrupedKit::Shape& s, const EnemyBody& body, const std::string& bone, int lod,
           MeshBuilder& m) {
    const Vec3& h = s.headSize;
    if (bone == "Head") {
        // Brow ridges over the eyes, and the upper teeth along the muzzle.
        for (float side : {-1.0f, 1.0f})
            m.BevelBox(Vec3(0.16f, 0.1f, 0.3f), 0.03f, kDark,
                       MeshBuilder::At(Vec3(side * h.x * 0.35f, h.y * 0.42f, h.z * 0.3f)));
        if (lod < 2)
            Teeth(m, h.x * 0.27f, -h.y * 0.33f, h.z * 0.4f, h.z * 0.55f + s.snoutLength * 0.7f, true);
    }
    if (bone == "Jaw" && lod < 2)
        Teeth(m, h.x * 0.22f, h.y * 0.06f, s.jawLength * 0.3f, s.jawLength * 0.92f, false);
    // Dark bands across the back and down the tail.
    auto bands = [&](const Vec3& c, const Vec3& size, int n) {
        for (int i = 0; i < n; ++i) {
            // Spreads the bands over the middle 60 % of the length. The divisor n - 1 needs n of
            // at least 2: three bands on the hips (centre 0.32, length 1.6) lie at z -0.16, 0.32
            // and 0.8.
            const float z = c.z + size.z * (-0.3f + 0.6f * static_cast<float>(i) / static_cast<float>(n - 1));
            m.BevelBox(Vec3(size.x * 0.7f, 0.06f, 0.14f), 0.02f, kDark,
                       MeshBuilder::At(Vec3(0, c.y + size.y * 0.48f, z)));
        }
    };
    const int n = lod == 2 ? 2 : 3;
    if (bone == "Hips") bands(Vec3(0, 0, s.hipsSize.z * 0.2f), s.hipsSize, n);
    if (bone == "Spine") bands(Vec3::zero(), (s.hipsSize + s.chestSize) * 0.5f, n);
    if (bone == "Tail1" || bone == "Tail2") {
        const Vec3 to = QuadrupedKit::Reach(body, bone);
        // The second tail bone is thinner, so its rings shrink to 0.27 from 0.36; the 1.04 below
        // keeps them just proud of the hide.
        const float r = bone == "Tail1" ? s.tailRadius : s.tailRadius * 0.75f;
        for (float t : {0.3f, 0.7f})
            m.Cylinder(r * 1.04f, 0.12f, 6, kDark,
                       MeshBuilder::At(to * t, Quat::FromToRotation(Vec3::up(), to.Normalized())));
    }
}

QuadrupedKit::Shape Shape() {
    QuadrupedKit::Shape s;
    s.type = EnemyType::Trex;
    s.nameKey = "Trex";
    s.biped = true;
    s.hipHeight = 2.95f;
    s.shoulderHeight = 3.2f;
    s.trunkLength = 1.6f;
    s.hipsSize = Vec3(1.05f, 1.25f, 1.6f);
    s.chestSize = Vec3(1.1f, 1.4f, 1.5f);
    s.legRadius = 0.15f;
    s.hindThickness = 1.7f;
    s.armLength = 0.7f;
    s.neckBase = Vec3(0, 0.3f, 0.55f);
    s.neck = Vec3(0, 0.45f, 0.6f);
    s.neckRadius = 0.36f;
    s.headSize = Vec3(1.0f, 1.05f, 1.7f);
    s.snoutLength = 0.6f;
    s.jawLength = 1.35f;
    s.tailLength = 3.3f;
    s.tailRadius = 0.36f;
    s.tailDroop = 12.0f;
    s.tailCurl = -4.0f;
    s.body = kHide;
    s.dark = kDark;
    s.belly = kBelly;
    s.walkGait = QuadrupedKit::Gait::Stride;
    s.runGait = QuadrupedKit::Gait::Stride;
    s.walkSpeed = 2.5f;
    s.runSpeed = 5.5f;
    // Stride over speed gives the cycle time: 3.4 / 2.5 is 1.36 s walking, 5.8 / 5.5 about 1.05 s
    // running. Change a speed and its stride together to keep the tempo.
    s.stride = 3.4f;
    s.runStride = 5.8f;
    s.mass = 900.0f;
    return s;
}
}  // namespace

const EnemyBody& TrexBody() {
    // Built on the first call and kept for the rest of the run, so callers may hold the reference.
    static const EnemyBody body = [] {
        const QuadrupedKit::Shape s = Shape();
        EnemyBody b = QuadrupedKit::Build(s, [s](const EnemyBody& b, const std::string& bone, int lod,
                                                 MeshBuilder& m) { Dress(s, b, bone, lod, m); });
        b.hitSound = "EnemyHurtBig";
        return b;
    }();
    return body;
}
