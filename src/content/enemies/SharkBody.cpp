#include <cmath>

#include "animation/AnimationClip.h"
#include "content/enemies/EnemyKinds.h"
#include "content/enemies/EnemyPose.h"
#include "content/enemies/QuadrupedKit.h"
#include "geometry/Mesh.h"

// A shark that swims through the air: a grey back over a white belly, a tall dorsal fin, and a
// spine of three tail bones that carries a travelling wave back to the crescent tail. The enemy's
// point, which it steers to the target above Dizor and measures its distance from, lies just
// under its jaws, with the body behind: the bite reaches him when the snout does, not only when
// a body's length less than the snout could.
namespace {
constexpr Color kBack = Color::Hex(0x7D8A96);
constexpr Color kFin = Color::Hex(0x6A7682);
constexpr Color kBelly = Color::Hex(0xF2F2EE);
constexpr Color kEye = Color::Hex(0x15181C);
constexpr Color kMouth = Color::Hex(0x8B2E3A);
constexpr Color kTooth = Color::Hex(0xFFFFFF);

using QuadrupedKit::Blob;

// A fin: a cone flattened across x, from `base` pointing along `dir` for `length`.
void Fin(MeshBuilder& m, const Vec3& base, const Vec3& dir, float length, float width, float thin,
         const Color& color) {
    const Vec3 d = dir.Normalized();
    m.Cone(
        width, length, 4, color,
        MeshBuilder::At(base + d * (0.5f * length), Quat::FromToRotation(Vec3::up(), d), Vec3(thin, 1, 1)));
}

// Grey above, white below: the belly blob sits lower and a little narrower, so only its underside
// shows beneath the back.
void Segment(MeshBuilder& m, const Vec3& c, const Vec3& size, int sides) {
    Blob(m, c + Vec3(0, 0.08f * size.y, 0), Vec3(size.x, size.y * 0.84f, size.z), kBack, sides);
    Blob(m, c + Vec3(0, -0.14f * size.y, 0), Vec3(size.x * 0.95f, size.y * 0.72f, size.z * 0.96f), kBelly,
         sides);
}

void Trunk(MeshBuilder& m, int lod) {
    const int sides = lod == 0 ? 10 : 6;
    Segment(m, Vec3(0, 0, 0.45f), Vec3(0.8f, 0.84f, 1.65f), sides);
    Fin(m, Vec3(0, 0.34f, 0.55f), Vec3(0, 1, -0.55f), 0.62f, 0.28f, 0.22f, kFin);
    for (float side : {-1.0f, 1.0f})
        Fin(m, Vec3(side * 0.3f, -0.2f, 0.78f), Vec3(side, -0.45f, -0.7f), 0.62f, 0.2f, 0.25f, kFin);
}

void Head(MeshBuilder& m, int lod) {
    const int sides = lod == 0 ? 10 : 6;
    Segment(m, Vec3(0, 0.02f, 0.15f), Vec3(0.68f, 0.64f, 0.95f), sides);
    Segment(m, Vec3(0, 0.0f, 0.45f), Vec3(0.46f, 0.4f, 0.5f), sides);
    if (lod > 0) return;
    for (float side : {-1.0f, 1.0f}) {
        Blob(m, Vec3(side * 0.29f, 0.08f, 0.36f), Vec3(0.08f, 0.09f, 0.09f), kEye, 6);
        for (int g = 0; g < 3; ++g)  // gill slits
            m.Box(Vec3(0.02f, 0.26f, 0.025f), kFin,
                  MeshBuilder::At(Vec3(side * 0.31f, -0.02f, -0.1f - 0.07f * g)));
    }
}

void Jaw(MeshBuilder& m, int lod) {
    Blob(m, Vec3(0, 0, 0.2f), Vec3(0.44f, 0.14f, 0.5f), kBelly, lod == 0 ? 8 : 6);
    m.Box(Vec3(0.3f, 0.03f, 0.34f), kMouth, MeshBuilder::At(Vec3(0, 0.06f, 0.2f)));
    if (lod > 0) return;
    for (float side : {-1.0f, 1.0f})
        for (int i = 0; i < 4; ++i)
            m.Cone(0.03f, 0.09f, 4, kTooth,
                   MeshBuilder::At(Vec3(side * (0.16f - 0.025f * i), 0.1f, 0.08f + 0.09f * i)));
}

void UpperTeeth(MeshBuilder& m) {
    for (float side : {-1.0f, 1.0f})
        for (int i = 0; i < 4; ++i)
            m.Cone(0.03f, 0.09f, 4, kTooth,
                   MeshBuilder::At(Vec3(side * (0.17f - 0.025f * i), -0.16f, 0.16f + 0.09f * i),
                                   Quat::Euler(180, 0, 0)));
}

void Tail(MeshBuilder& m, int segment, int lod) {
    const int sides = lod == 0 ? 8 : 6;
    if (segment == 1) Segment(m, Vec3(0, 0.02f, -0.3f), Vec3(0.64f, 0.68f, 1.05f), sides);
    if (segment == 2) {
        Segment(m, Vec3(0, 0, -0.25f), Vec3(0.4f, 0.44f, 0.88f), sides);
        Fin(m, Vec3(0, 0.15f, -0.15f), Vec3(0, 1, -0.8f), 0.22f, 0.09f, 0.25f, kFin);
        Fin(m, Vec3(0, -0.15f, -0.2f), Vec3(0, -1, -0.8f), 0.18f, 0.08f, 0.25f, kBelly);
    }
    if (segment == 3) {
        Blob(m, Vec3(0, 0, -0.05f), Vec3(0.16f, 0.2f, 0.25f), kBack, sides);
        Fin(m, Vec3(0, 0.04f, -0.05f), Vec3(0, 0.85f, -0.55f), 0.78f, 0.2f, 0.18f, kFin);
        Fin(m, Vec3(0, -0.04f, -0.05f), Vec3(0, -0.7f, -0.55f), 0.48f, 0.16f, 0.18f, kFin);
    }
}

std::vector<EnemyPiece> Pieces(const EnemyBody& body, int lod) {
    std::vector<EnemyPiece> pieces;
    auto add = [&](const char* bone, auto&& build) {
        MeshBuilder m;
        build(m);
        pieces.push_back({body.BoneIndex(bone), m.Build()});
    };
    add("Body", [&](MeshBuilder& m) { Trunk(m, lod); });
    add("Head", [&](MeshBuilder& m) {
        Head(m, lod);
        if (lod == 0) UpperTeeth(m);
    });
    add("Jaw", [&](MeshBuilder& m) { Jaw(m, lod); });
    add("Tail1", [&](MeshBuilder& m) { Tail(m, 1, lod); });
    add("Tail2", [&](MeshBuilder& m) { Tail(m, 2, lod); });
    add("Tail3", [&](MeshBuilder& m) { Tail(m, 3, lod); });
    return pieces;
}

// The swim: a sideways wave that grows toward the tail and lags one bone behind the other, the
// head swinging a little against it. `amplitude` scales the wave (idle, cruise, dash).
std::shared_ptr<AnimationClip> Swim(const EnemyBody& body, const char* name, float seconds, float amplitude) {
    struct Wave {
        const char* bone;
        float degrees;
        float lag;  // in cycles
    };
    constexpr Wave kWave[] = {{"Head", -5, 0.0f},
                              {"Body", 3, 0.05f},
                              {"Tail1", 10, 0.15f},
                              {"Tail2", 16, 0.28f},
                              {"Tail3", 24, 0.42f}};
    std::vector<std::pair<float, EnemyPose>> keys;
    constexpr int kKeys = 8;
    for (int k = 0; k <= kKeys; ++k) {
        const float t = static_cast<float>(k) / kKeys;
        EnemyPose pose(body);
        for (const Wave& w : kWave) {
            const float yaw = amplitude * w.degrees * std::sin(6.2831853f * (t - w.lag));
            pose.Turn(w.bone, Vec3(0, yaw, 0));
        }
        pose.Lift(0.04f * amplitude * std::sin(6.2831853f * t * 2.0f));
        keys.emplace_back(t * seconds, pose);
    }
    return EnemyPose::Clip(name, true, keys);
}

// Rears the head and gapes, then snaps shut with a lunge: the jaws close, and the bite lands, at
// the event.
std::shared_ptr<AnimationClip> Bite(const EnemyBody& body) {
    EnemyPose rest(body);
    EnemyPose gape(body);
    gape.Turn("Head", Vec3(-16, 0, 0)).Turn("Jaw", Vec3(38, 0, 0)).Turn("Tail1", Vec3(0, 12, 0));
    gape.root.z -= 0.15f;
    EnemyPose snap(body);
    snap.Turn("Head", Vec3(6, 0, 0)).Turn("Jaw", Vec3(0, 0, 0)).Turn("Tail2", Vec3(0, -18, 0));
    snap.root.z += 0.35f;
    auto clip =
        EnemyPose::Clip("SharkBite", false, {{0.0f, rest}, {0.18f, gape}, {0.3f, snap}, {0.6f, rest}});
    clip->AddEvent(0.3f, "AttackEvent");
    return clip;
}

// Jerks back: nose up, body bent, tail thrown aside, then recovers.
std::shared_ptr<AnimationClip> Flinch(const EnemyBody& body) {
    EnemyPose rest(body);
    EnemyPose jerk(body);
    jerk.Turn("Body", Vec3(-14, 8, 0)).Turn("Head", Vec3(-12, 10, 0)).Turn("Jaw", Vec3(20, 0, 0));
    jerk.Turn("Tail1", Vec3(8, -14, 0)).Turn("Tail2", Vec3(0, -18, 0));
    jerk.root.z -= 0.25f;
    return EnemyPose::Clip("SharkHit", false, {{0.0f, rest}, {0.08f, jerk}, {0.4f, rest}});
}

RagdollBone RagBone(const char* name, const char* parent, const char* tip, RagdollBone::Shape shape,
                    float radius, float mass) {
    RagdollBone b;
    b.name = name;
    b.parent = parent;
    b.tip = tip;
    b.shape = shape;
    b.radius = radius;
    b.boxSize = Vec3(0.7f, 0.75f, 1.0f);
    b.mass = mass;
    b.swingSpan1 = 35;
    b.swingSpan2 = 20;
    b.twistSpan = 10;
    return b;
}

EnemyBody Build() {
    EnemyBody b;
    b.enemyType = EnemyType::Shark;
    b.nameKey = "Shark";
    b.bones = {{"Body", -1, Vec3(0, 0.55f, -0.1f)}, {"Head", 0, Vec3(0, 0.02f, 1.0f)},
               {"Jaw", 1, Vec3(0, -0.16f, 0.08f)},  {"Tail1", 0, Vec3(0, 0, -0.05f)},
               {"Tail2", 3, Vec3(0, 0.03f, -0.6f)}, {"Tail3", 4, Vec3(0, 0.02f, -0.4f)}};
    b.lods = {Pieces(b, 0), Pieces(b, 1)};
    b.clips.idle = Swim(b, "SharkDrift", 1.6f, 0.6f);
    b.clips.walk = Swim(b, "SharkSwim", 1.0f, 1.0f);
    b.clips.run = Swim(b, "SharkDash", 0.6f, 1.25f);
    b.clips.attack = Bite(b);
    b.clips.hit = Flinch(b);
    using S = RagdollBone::Shape;
    b.ragdoll.bones = {RagBone("Body", "", "Head", S::Box, 0.4f, 60),
                       RagBone("Head", "Body", "Jaw", S::Sphere, 0.3f, 15),
                       RagBone("Tail1", "Body", "Tail2", S::Capsule, 0.3f, 25),
                       RagBone("Tail2", "Tail1", "Tail3", S::Capsule, 0.18f, 10)};
    b.probes = {{"Body", Vec3(0, 0, 0.5f)}, {"Head", Vec3(0, 0, 0.2f)}, {"Tail2", Vec3(0, 0, -0.2f)}};
    // The shark's own point is at its jaws, on the line of its body, with the body's capsule all
    // behind it: pressed against Dizor, the jaws are as near him as the bite needs. With the
    // body above the point it came to rest on his head, out of its own reach.
    b.modelOffset = Vec3(0, -0.55f, -1.25f);
    b.showInfoPos = Vec3(0, 1.0f, -0.9f);
    b.tuning.hitBoxCenter = Vec3(0, 0.0f, -1.5f);
    b.tuning.hitBoxSize = Vec3(0.84f, 0.84f, 3.0f);
    b.height = 1.45f;
    b.length = 3.0f;
    return b;
}
}  // namespace

const EnemyBody& SharkBody() {
    static const EnemyBody body = Build();
    return body;
}
