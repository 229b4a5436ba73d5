#include <cmath>

#include "animation/AnimationClip.h"
#include "content/enemies/EnemyKinds.h"
#include "content/enemies/bipeds/BipedKit.h"

// A broad, dark-grey gorilla: a huge chest and shoulders with a silver back, short legs, and long
// arms it walks on, knuckles to the ground.
namespace {
using MB = MeshBuilder;
using namespace BipedKit;
using HumanoidClipTools::Bump;
using HumanoidClipTools::Cycle;

namespace C {
constexpr Color Fur = Color::Hex(0x3A3B40);
constexpr Color FurDark = Color::Hex(0x26272B);
constexpr Color Silver = Color::Hex(0x9A9DA3);
constexpr Color Face = Color::Hex(0x4B4245);
constexpr Color Chest = Color::Hex(0x55525A);
constexpr Color Eye = Color::Hex(0xC98B3B);
}  // namespace C

constexpr float kScale = 1.1f;
// How far the trunk leans on all fours, in the gait's terms (hips take half, the back the rest).
constexpr float kLean = 34.0f;

const HumanoidRig& Rig() {
    static const HumanoidRig rig = [] {
        HumanoidProportions p;
        p.hipHeight = 0.66f;
        p.thigh = 0.3f;
        p.shin = 0.29f;
        p.hipWidth = 0.13f;
        p.spine = 0.13f;
        p.chest = 0.24f;
        p.neck = 0.15f;
        p.head = 0.05f;
        p.headTop = 0.22f;
        p.shoulderWidth = 0.3f;
        p.shoulderRise = 0.18f;
        p.upperArm = 0.4f;
        p.forearm = 0.38f;
        return HumanoidRig(p.Scaled(kScale));
    }();
    return rig;
}

MB UnitPiece(const std::string& bone, int detail) {
    MB m;
    const int n = Sides(detail, 9);
    if (bone == "Root_M") {
        m.Sphere(0.2f, n, 5, C::Fur, MB::At({0, -0.01f, -0.02f}, Quat::identity(), {1.1f, 0.8f, 0.9f}));
    } else if (bone == "Spine1_M") {
        m.Sphere(0.22f, n, 5, C::Silver, MB::At({0, 0.07f, -0.02f}, Quat::identity(), {1.15f, 0.85f, 0.95f}));
    } else if (bone == "Chest_M") {
        // The chest and shoulders are the widest thing about it.
        m.Sphere(0.3f, n + 1, 6, C::Fur, MB::At({0, 0.12f, 0}, Quat::identity(), {1.25f, 0.85f, 0.85f}));
        m.Sphere(0.2f, n, 5, C::Chest, MB::At({0, 0.1f, 0.14f}, Quat::identity(), {1.2f, 0.8f, 0.45f}));
        m.Sphere(0.22f, n, 5, C::Silver, MB::At({0, 0.08f, -0.14f}, Quat::identity(), {1.3f, 0.8f, 0.5f}));
    } else if (bone == "Neck_M") {
        m.Sphere(0.14f, n, 5, C::Fur, MB::At({0, 0.02f, 0}));
    } else if (bone == "Head_M") {
        m.Sphere(0.13f, n, 5, C::Fur, MB::At({0, 0.1f, 0.0f}, Quat::identity(), {1.0f, 1.05f, 0.95f}));
        // The crest, the heavy brow and the dark face with its muzzle.
        m.Sphere(0.08f, n, 4, C::Fur, MB::At({0, 0.2f, -0.04f}));
        m.BevelBox({0.2f, 0.05f, 0.06f}, 0.02f, C::FurDark, MB::At({0, 0.13f, 0.11f}));
        m.BevelBox({0.16f, 0.14f, 0.06f}, 0.03f, C::Face, MB::At({0, 0.07f, 0.11f}));
        m.BevelBox({0.13f, 0.07f, 0.06f}, 0.02f, C::Face, MB::At({0, 0.02f, 0.14f}));
        if (detail < 2)
            for (float side : {-1.0f, 1.0f})
                m.Box({0.03f, 0.02f, 0.02f}, C::Eye, MB::At({0.04f * side, 0.1f, 0.14f}));
    } else if (Is(bone, "Shoulder")) {
        m.Sphere(0.12f, n, 5, C::Fur, MB::At({0, -0.02f, 0}));
        Limb(m, 0.1f, 0.4f, n, C::Fur);
    } else if (Is(bone, "Elbow")) {
        Limb(m, 0.085f, 0.36f, n, C::Fur);
    } else if (Is(bone, "Wrist")) {
        // A big fist, its knuckles the part it walks on.
        m.BevelBox({0.13f, 0.12f, 0.14f}, 0.035f, C::Face, MB::At({0, 0, 0.06f}));
        if (detail < 2) m.Box({0.12f, 0.04f, 0.04f}, C::FurDark, MB::At({0, 0.0f, 0.13f}));
    } else if (Is(bone, "Hip")) {
        Limb(m, 0.1f, 0.3f, n, C::Fur);
    } else if (Is(bone, "Knee")) {
        Limb(m, 0.08f, 0.27f, n, C::Fur);
    } else if (Is(bone, "Ankle")) {
        m.BevelBox({0.13f, 0.08f, 0.18f}, 0.03f, C::Face, MB::At({0, -0.04f, 0.02f}));
    } else if (Is(bone, "Toes")) {
        m.BevelBox({0.13f, 0.05f, 0.08f}, 0.02f, C::Face, MB::At({0, 0.0f, 0.03f}));
    }
    return m;
}

// The knuckles' height above the ground for the pose as it stands.
float KnuckleHeight(const HumanoidPose& p, char side) {
    const int wrist = p.rig->IndexOf(std::string("Wrist_") + side);
    const HumanoidRig::WorldPose w = p.World();
    return (w.position[wrist] + w.rotation[wrist] * Vec3(0, -0.06f * kScale, 0.1f * kScale)).y;
}

// Bends the elbow until the knuckles stand `height` above the ground (a straight arm if even that
// cannot reach down so far).
void PlantKnuckles(HumanoidPose& p, char side, float flex, float abduct, float height) {
    float lo = 0.0f, hi = 110.0f;
    p.Arm(side, flex, abduct, lo);
    if (KnuckleHeight(p, side) >= height) return;
    for (int i = 0; i < 16; ++i) {
        const float mid = 0.5f * (lo + hi);
        p.Arm(side, flex, abduct, mid);
        (KnuckleHeight(p, side) < height ? lo : hi) = mid;
    }
    p.Arm(side, flex, abduct, 0.5f * (lo + hi));
}

// On all fours: the legs as a person's gait, the arms walking against them (right arm with the
// left leg), knuckles down through the stance and lifted through the swing.
HumanoidGait Knuckle(bool run) {
    HumanoidGait g = run ? HumanoidGait::Run() : HumanoidGait::Walk();
    g.lean = run ? kLean + 8.0f : kLean;
    g.headNod = -g.lean * 1.0f;
    g.hipMid = g.lean * 0.5f + (run ? 16.0f : 8.0f);
    g.kneeBase = run ? 20.0f : 12.0f;
    g.chestYaw = 10.0f;
    g.hipRoll = 5.0f;
    g.flight.clear();
    return g;
}

void ArmsWalk(HumanoidPose& p, float phase, float lean, float swing, float lift) {
    const float trunk = lean * 1.5f;
    for (char side : {'R', 'L'}) {
        // The arm reaches forward as the same side's leg goes back.
        const float q = side == 'R' ? phase + 0.5f : phase;
        const float a = Cycle(q);
        const float up = lift * Bump(q, 0.72f, 0.14f);
        PlantKnuckles(p, side, trunk + swing * a, 14.0f, 0.0f + up);
    }
}

HumanoidPose Stance(float breath = 0.0f) {
    HumanoidPose p(Rig());
    p.Hips(kLean * 0.5f, 0);
    p.Spine(kLean + 3.0f * breath);
    p.Head(-kLean * 1.7f);
    p.Legs(kLean * 0.5f + 14.0f, 12.0f, 24.0f, 2.0f);
    p.Ground();
    PlantKnuckles(p, 'R', kLean * 1.5f + 6.0f, 16.0f + 2.0f * breath, 0.0f);
    PlantKnuckles(p, 'L', kLean * 1.5f + 6.0f, 16.0f + 2.0f * breath, 0.0f);
    return p;
}

EnemyClips Clips(float walk, float run) {
    EnemyClips c;
    c.idle = HumanoidClipTools::Sampled("Idle", 3.0f, true, 12, [](float phase) {
        HumanoidPose p = Stance(std::sin(phase * 6.2831853f));
        p.Bone("Head_M").y = 25.0f * std::sin(phase * 6.2831853f);
        return p;
    });
    const HumanoidGait w = Knuckle(false), r = Knuckle(true);
    c.walk = GaitClip("Walk", Rig(), w, walk,
                      [&](HumanoidPose& p, float phase) { ArmsWalk(p, phase, w.lean, 22.0f, 0.1f); });
    c.run = GaitClip("Run", Rig(), r, run,
                     [&](HumanoidPose& p, float phase) { ArmsWalk(p, phase, r.lean, 38.0f, 0.2f); });
    // Rears up onto its legs with both arms high, then lunges and hammers them down in front.
    HumanoidPose rear(Rig()), pound(Rig());
    rear.Hips(-2.0f, 0);
    rear.Spine(-6.0f);
    rear.Head(-6.0f);
    rear.Arms(160.0f, 30.0f, 40.0f);
    rear.Legs(6.0f, 12.0f, 12.0f, 2.0f);
    rear.Ground();
    pound.Hips(kLean * 0.7f, 0);
    pound.Spine(kLean * 1.2f);
    pound.Head(-kLean * 1.6f);
    pound.Leg('R', kLean * 0.7f + 30.0f, 12.0f, 45.0f, 4.0f);
    pound.Leg('L', kLean * 0.7f + 10.0f, 12.0f, 20.0f, 4.0f);
    pound.Ground();
    pound.Arms(95.0f, 8.0f, 5.0f);
    c.attack = Strike(
        "Attack", {{0.0f, Stance()}, {0.3f, rear}, {0.45f, pound}, {0.7f, pound}, {1.0f, Stance()}}, 0.45f);
    c.hit = Recoil("Hit", Stance(), 1.2f);
    return c;
}

EnemyBody Make() {
    HumanoidRagdollShape rag;
    rag.pelvis = Vec3(0.42f, 0.24f, 0.34f);
    rag.belly = Vec3(0.48f, 0.22f, 0.38f);
    rag.chest = Vec3(0.7f, 0.34f, 0.46f);
    rag.head = 0.14f;
    rag.upperArm = 0.1f;
    rag.forearm = 0.085f;
    rag.forearmLength = -0.5f;
    rag.thigh = 0.1f;
    rag.shin = 0.08f;
    rag.foot = Vec3(0.13f, 0.08f, 0.24f);
    rag.mass = 1.6f;
    EnemyBody b =
        Body(EnemyType::Gorilla, "Gorilla", Rig(), rag.Scaled(kScale), ScaledPieces(UnitPiece, kScale));
    b.tuning.WalkNmaSpeed = 1.8f;
    b.tuning.RunNmaSpeed = 5.5f;
    b.tuning.AttackRange = 2.0f;
    b.tuning.AttackHitRange = 1.6f;
    b.tuning.agentRadius = 0.6f;
    const HumanoidRig::WorldPose st = Stance().World();
    b.height = st.position[Rig().IndexOf(HumanoidRig::kHeadEnd)].y;
    b.length = 1.3f;
    b.tuning.agentHeight = b.height;
    b.tuning.hitBoxCenter = Vec3(0, b.height * 0.5f, 0.1f);
    b.tuning.hitBoxSize = Vec3(1.0f, b.height, 1.1f);
    b.showInfoPos = Vec3(0, b.height + 0.35f, 0.3f);
    b.hitSound = "EnemyHurtBig";
    b.clips = Clips(b.tuning.WalkNmaSpeed, b.tuning.RunNmaSpeed);
    return b;
}
}  // namespace

const EnemyBody& GorillaBody() {
    static const EnemyBody body = Make();
    return body;
}
