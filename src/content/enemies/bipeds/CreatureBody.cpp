#include <algorithm>
#include <cmath>

#include "animation/AnimationClip.h"
#include "content/enemies/EnemyKinds.h"
#include "content/enemies/bipeds/BipedKit.h"

// A green, hunched thing about 1.5 high: the back bent over, a row of pale spines along it, the
// head thrust forward, long arms ending in big claws, legs crouched.
namespace {
using MB = MeshBuilder;
using namespace BipedKit;

namespace C {
constexpr Color Hide = Color::Hex(0x5DA639);
constexpr Color HideDark = Color::Hex(0x2F6B2A);
constexpr Color Belly = Color::Hex(0xB5D98A);
constexpr Color Spine = Color::Hex(0xE9E4C6);
constexpr Color Claw = Color::Hex(0xF6F1DE);
constexpr Color Eye = Color::Hex(0xF7E03C);
constexpr Color Mouth = Color::Hex(0x3A1414);
}  // namespace C

const HumanoidRig& Rig() {
    static const HumanoidRig rig = [] {
        HumanoidProportions p;
        p.shoulderWidth = 0.2f;
        p.upperArm = 0.34f;
        p.forearm = 0.33f;
        p.neck = 0.16f;
        p.headTop = 0.22f;
        return HumanoidRig(p);
    }();
    return rig;
}

// Spines stand out of the back (-z) of the bone, raked toward the tail.
void Spines(MB& m, int count, float from, float to, float depth, float size, int detail) {
    if (detail >= 2) count = std::max(1, count - 1);
    for (int i = 0; i < count; ++i) {
        const float t = count > 1 ? static_cast<float>(i) / static_cast<float>(count - 1) : 0.5f;
        m.Cone(size * 0.4f, size, 4, C::Spine,
               MB::At({0, from + (to - from) * t, -depth - size * 0.35f}, Quat::Euler(-115.0f, 0, 0)));
    }
}

MB Piece(const std::string& bone, int detail) {
    MB m;
    const int n = Sides(detail, 9);
    if (bone == "Root_M") {
        m.Sphere(0.17f, n, 5, C::HideDark,
                 MB::At({0, -0.02f, -0.01f}, Quat::identity(), {1.0f, 0.75f, 0.85f}));
    } else if (bone == "Spine1_M") {
        m.Sphere(0.17f, n, 5, C::Hide, MB::At({0, 0.07f, 0}, Quat::identity(), {1.0f, 0.9f, 0.85f}));
        m.Sphere(0.12f, n, 4, C::Belly, MB::At({0, 0.06f, 0.07f}, Quat::identity(), {1.0f, 1.0f, 0.5f}));
        Spines(m, 2, 0.0f, 0.12f, 0.14f, 0.12f, detail);
    } else if (bone == "Chest_M") {
        m.Sphere(0.21f, n + 1, 6, C::Hide, MB::At({0, 0.12f, 0}, Quat::identity(), {1.0f, 0.85f, 0.85f}));
        Spines(m, 3, 0.02f, 0.26f, 0.17f, 0.16f, detail);
    } else if (bone == "Neck_M") {
        m.Cylinder(0.07f, 0.14f, n, C::Hide, MB::At({0, 0.02f, 0}));
        Spines(m, 1, 0.05f, 0.05f, 0.06f, 0.1f, detail);
    } else if (bone == "Head_M") {
        m.Sphere(0.12f, n, 5, C::Hide, MB::At({0, 0.1f, 0.02f}, Quat::identity(), {1.0f, 0.85f, 1.1f}));
        // A long snout with a dark mouth line, small glowing eyes.
        m.BevelBox({0.13f, 0.08f, 0.14f}, 0.03f, C::HideDark, MB::At({0, 0.06f, 0.13f}));
        m.Box({0.1f, 0.015f, 0.1f}, C::Mouth, MB::At({0, 0.04f, 0.15f}));
        for (float side : {-1.0f, 1.0f}) {
            m.Box({0.035f, 0.025f, 0.02f}, C::Eye, MB::At({0.05f * side, 0.13f, 0.12f}));
            if (detail < 2)
                m.Cone(0.025f, 0.08f, 4, C::Spine,
                       MB::At({0.06f * side, 0.2f, -0.03f}, Quat::Euler(-60.0f, 0, 0)));
        }
    } else if (Is(bone, "Shoulder")) {
        m.Sphere(0.075f, n, 5, C::Hide, MB::At({0, -0.01f, 0}));
        Limb(m, 0.062f, 0.33f, n, C::Hide);
    } else if (Is(bone, "Elbow")) {
        Limb(m, 0.055f, 0.31f, n, C::Hide);
    } else if (Is(bone, "Wrist")) {
        // Big hands, three long claws each.
        m.BevelBox({0.09f, 0.11f, 0.12f}, 0.025f, C::HideDark, MB::At({0, 0, 0.05f}));
        for (float x : {-0.03f, 0.0f, 0.03f})
            m.Cone(0.02f, 0.16f, 4, C::Claw, MB::At({x * 1.2f, -0.02f, 0.17f}, Quat::Euler(80.0f, 0, 0)));
    } else if (Is(bone, "Hip")) {
        Limb(m, 0.085f, 0.42f, n, C::Hide);
    } else if (Is(bone, "Knee")) {
        Limb(m, 0.065f, 0.4f, n, C::HideDark);
    } else if (Is(bone, "Ankle")) {
        m.BevelBox({0.11f, 0.08f, 0.17f}, 0.025f, C::HideDark, MB::At({0, -0.04f, 0.02f}));
    } else if (Is(bone, "Toes")) {
        m.BevelBox({0.12f, 0.05f, 0.08f}, 0.02f, C::HideDark, MB::At({0, 0.0f, 0.03f}));
        for (float x : {-0.035f, 0.035f})
            m.Cone(0.018f, 0.07f, 4, C::Claw, MB::At({x, -0.01f, 0.1f}, Quat::Euler(90.0f, 0, 0)));
    }
    return m;
}

// Bent over: hips tipped, the back rounded, the head raised to look ahead, knees deep.
void Hunch(HumanoidPose& p, float lean) {
    p.Hips(lean * 0.5f, p.turn[0].y, p.turn[0].z);
    p.Bone("Spine1_M").x += lean * 0.35f;
    p.Bone("Chest_M").x += lean * 0.45f;
    p.Head(-lean * 1.1f, p.Bone("Head_M").y / 0.6f);
}

HumanoidPose Stance() {
    HumanoidPose p(Rig());
    Hunch(p, 50.0f);
    // Arms hang forward of the body, claws low.
    p.Arms(48.0f, 16.0f, 30.0f);
    p.Legs(40.0f, 10.0f, 60.0f, 12.0f);
    p.Ground();
    return p;
}

// A crouched, loping gait: knees stay bent, the arms swing low like a second pair of legs.
HumanoidGait Lope(bool run) {
    HumanoidGait g = run ? HumanoidGait::Run() : HumanoidGait::Walk();
    g.hipMid = run ? 40.0f : 36.0f;
    g.kneeBase = run ? 45.0f : 40.0f;
    g.lean = run ? 60.0f : 50.0f;
    g.headNod = -g.lean * 0.6f;
    g.armAmp = run ? 34.0f : 22.0f;
    g.armAbduct = 16.0f;
    g.elbow = 30.0f;
    return g;
}

// The arms hang forward of the bent body.
void Bent(HumanoidPose& p) {
    for (const char* shoulder : {"Shoulder_R", "Shoulder_L"})
        p.Bone(shoulder).x -= 45.0f;
    p.Ground();
}

EnemyClips Clips(float walk, float run) {
    EnemyClips c;
    c.idle = HumanoidClipTools::Sampled("Idle", 2.0f, true, 12, [](float phase) {
        HumanoidPose p = Stance();
        const float breath = std::sin(phase * 6.2831853f);
        p.Bone("Chest_M").x += 4.0f * breath;
        p.Bone("Head_M").y = 20.0f * std::sin(phase * 6.2831853f * 0.5f);
        p.Arms(48.0f + 4.0f * breath, 16.0f, 30.0f + 6.0f * breath);
        p.Ground();
        return p;
    });
    c.walk = GaitClip("Walk", Rig(), Lope(false), walk, [](HumanoidPose& p, float) { Bent(p); });
    c.run = GaitClip("Run", Rig(), Lope(true), run, [](HumanoidPose& p, float) { Bent(p); });
    // Rears up with both claws high, then rakes them down and across in front of it.
    HumanoidPose rear = Stance(), rake = Stance();
    rear.turn = HumanoidPose(Rig()).turn;
    Hunch(rear, 15.0f);
    rear.Arms(140.0f, 40.0f, 40.0f);
    rear.Legs(20.0f, 10.0f, 30.0f, 6.0f);
    rear.Ground();
    rake.turn = HumanoidPose(Rig()).turn;
    Hunch(rake, 65.0f);
    rake.Arms(105.0f, -6.0f, 5.0f);
    rake.Leg('R', 55.0f, 10.0f, 70.0f, 12.0f);
    rake.Leg('L', 30.0f, 10.0f, 50.0f, 12.0f);
    rake.Ground();
    // The lunge: the whole body springs a step forward into the rake.
    rake.root.z += 0.3f;
    c.attack = Strike("Attack",
                      {{0.0f, Stance()}, {0.25f, rear}, {0.4f, rake}, {0.6f, rake}, {0.85f, Stance()}}, 0.4f);
    c.hit = Recoil("Hit", Stance(), 0.9f);
    return c;
}

EnemyBody Make() {
    HumanoidRagdollShape rag;
    rag.pelvis = Vec3(0.32f, 0.22f, 0.26f);
    rag.belly = Vec3(0.32f, 0.2f, 0.26f);
    rag.chest = Vec3(0.42f, 0.3f, 0.32f);
    rag.head = 0.12f;
    rag.forearmLength = -0.48f;
    rag.thigh = 0.085f;
    EnemyBody b = Body(EnemyType::Creature, "Creature", Rig(), rag, Piece);
    b.tuning.WalkNmaSpeed = 2.0f;
    b.tuning.RunNmaSpeed = 6.0f;
    b.tuning.AttackRange = 2.0f;
    b.tuning.AttackHitRange = 1.6f;
    b.tuning.agentRadius = 0.45f;
    // Hunched, it stands lower than its bones at rest.
    const HumanoidRig::WorldPose w = Stance().World();
    b.height = w.position[Rig().IndexOf("Chest_M")].y + 0.35f;
    b.tuning.agentHeight = b.height;
    b.tuning.hitBoxCenter = Vec3(0, b.height * 0.5f, 0.15f);
    b.tuning.hitBoxSize = Vec3(0.6f, b.height, 0.8f);
    b.showInfoPos = Vec3(0, b.height + 0.35f, 0);
    b.hitSound = "EnemyHurt";
    b.clips = Clips(b.tuning.WalkNmaSpeed, b.tuning.RunNmaSpeed);
    return b;
}
}  // namespace

const EnemyBody& CreatureBody() {
    static const EnemyBody body = Make();
    return body;
}
