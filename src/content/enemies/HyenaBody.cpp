/*
 * Describes the hyena to the beast kit: a sloping, striped body with a dark mane. Shape() gives
 * the proportions and gaits, and QuadrupedKit::Build makes the body from them, calling Dress after
 * each basic piece so that ears, crest and stripes join the same mesh. HyenaBody keeps the result
 * of the first build and returns it by reference afterwards.
 */
#include "content/enemies/EnemyKinds.h"
#include "content/enemies/QuadrupedKit.h"

namespace {
constexpr Color kCoat = Color::Hex(0x8E7B5A);
constexpr Color kStripe = Color::Hex(0x3B3226);
constexpr Color kPale = Color::Hex(0xB9A886);

// Dark stripes across the back and flanks, from the spine down each side.
void Stripes(MeshBuilder& m, const Vec3& c, const Vec3& size, int count) {
    // count must be at least 2, since the spacing divides by count - 1. Three stripes lie at
    // -0.35, 0 and 0.35 of the length from the centre.
    for (int i = 0; i < count; ++i) {
        const float z =
            c.z + size.z * (-0.35f + 0.7f * static_cast<float>(i) / static_cast<float>(count - 1));
        // Each box leans 12 degrees with its top towards the spine, as the flank does.
        for (float side : {-1.0f, 1.0f})
            m.Box(Vec3(0.03f, size.y * 0.55f, 0.045f), kStripe,
                  MeshBuilder::At(Vec3(side * size.x * 0.47f, c.y + size.y * 0.1f, z),
                                  Quat::Euler(0, 0, side * 12.0f)));
    }
}

void Dress(const QuadrupedKit::Shape& s, const EnemyBody& body, const std::string& bone, int lod,
           MeshBuilder& m) {
    if (bone == "Head") {
        // Round upright ears, a dark muzzle.
        for (float side : {-1.0f, 1.0f})
            m.Sphere(0.065f, lod == 2 ? 4 : 6, 4, kStripe,
                     MeshBuilder::At(Vec3(side * 0.09f, s.headSize.y * 0.52f, -0.03f), Quat::identity(),
                                     Vec3(1.0f, 1.2f, 0.45f)));
    }
    if (bone == "Neck" || bone == "Chest" || bone == "Spine") {
        // The mane: a dark crest from the head down to the middle of the back.
        if (bone == "Neck")
            QuadrupedKit::Segment(m, Vec3(0, s.neckRadius * 0.9f, -0.04f),
                                  s.neck + Vec3(0, s.neckRadius * 0.7f, -0.05f), 0.05f, kStripe, 4);
        // The tilt raises the front end of the crest, in line with a back that climbs towards the
        // shoulders.
        if (bone == "Chest")
            m.BevelBox(Vec3(0.09f, 0.08f, s.chestSize.z * 0.8f), 0.02f, kStripe,
                       MeshBuilder::At(Vec3(0, s.chestSize.y * 0.38f, -s.chestSize.z * 0.15f),
                                       Quat::Euler(-12, 0, 0)));
    }
    const Vec3 trunk = (s.hipsSize + s.chestSize) * 0.5f;
    // Far away two stripes are left here and on the hips, the fewest that Stripes can space out.
    if (bone == "Spine")
        Stripes(m, Vec3::zero(), Vec3(trunk.x, trunk.y, s.trunkLength * 0.6f), lod == 0 ? 4 : 2);
    if (bone == "Hips") Stripes(m, Vec3(0, 0, s.hipsSize.z * 0.2f), s.hipsSize, lod == 0 ? 3 : 2);
    // The prefix test takes left and right legs alike. The bands sit at 40 and 65 percent of the
    // way to the next joint, and the farthest level goes without them.
    if (lod < 2 && (bone.rfind("Thigh", 0) == 0 || bone.rfind("Upper", 0) == 0)) {
        const Vec3 to = QuadrupedKit::Reach(body, bone);
        for (float t : {0.4f, 0.65f})
            m.Box(Vec3(s.legRadius * 2.9f, 0.03f, s.legRadius * 2.9f), kStripe, MeshBuilder::At(to * t));
    }
}

QuadrupedKit::Shape Shape() {
    QuadrupedKit::Shape s;
    s.type = EnemyType::Hyena;
    s.nameKey = "Hyena";
    // High in front, low behind: the back slopes down to the tail.
    s.hipHeight = 0.56f;
    // The kit splits the rise of 0.2 evenly over Spine and Chest, which puts the chest bone at
    // exactly this height.
    s.shoulderHeight = 0.76f;
    s.trunkLength = 0.72f;
    s.hipsSize = Vec3(0.28f, 0.32f, 0.42f);
    s.chestSize = Vec3(0.4f, 0.5f, 0.52f);
    s.legRadius = 0.045f;
    s.hindThickness = 1.15f;
    s.neckBase = Vec3(0, 0.08f, 0.2f);
    s.neck = Vec3(0, 0.06f, 0.2f);
    s.neckRadius = 0.12f;
    s.headSize = Vec3(0.25f, 0.25f, 0.3f);
    s.snoutLength = 0.13f;
    s.jawLength = 0.2f;
    s.tailLength = 0.42f;
    s.tailRadius = 0.04f;
    s.tailDroop = 62.0f;
    s.tailCurl = 6.0f;
    s.body = kCoat;
    s.dark = kStripe;
    s.belly = kPale;
    s.walkGait = QuadrupedKit::Gait::Stride;
    s.runGait = QuadrupedKit::Gait::Trot;
    s.walkSpeed = 2.2f;
    s.runSpeed = 6.0f;
    // Divided by the speed, a stride gives the cycle's time: 1.1 / 2.2 = 0.5 s walking and 2.3 / 6
    // = 0.38 s running.
    s.stride = 1.1f;
    s.runStride = 2.3f;
    s.mass = 60.0f;
    return s;
}
}  // namespace

const EnemyBody& HyenaBody() {
    static const EnemyBody body = [] {
        const QuadrupedKit::Shape s = Shape();
        return QuadrupedKit::Build(s, [s](const EnemyBody& b, const std::string& bone, int lod,
                                          MeshBuilder& m) { Dress(s, b, bone, lod, m); });
    }();
    return body;
}
