/*
 * Builds one enemy body, a jointed box robot, and hands it out by reference. Rig fixes the bone
 * proportions and the rest leans on them: Stance poses that rig, March shapes its gait, Clips
 * turns poses and gaits into animation clips, and Piece gives the mesh for one bone at a time.
 * Make joins these with rag-doll sizes and tuning numbers. It sets the speeds before it asks for
 * the clips, because the walk and run clips are made from them.
 */
#include <cmath>

#include "animation/AnimationClip.h"
#include "content/enemies/EnemyKinds.h"
#include "content/enemies/bipeds/BipedKit.h"

// A two-unit robot of metal boxes: a square head with a glowing cyan visor, a wide chest with a
// cyan core, box limbs on round joints. It moves stiffly: little bend, no sway.
namespace {
using MB = MeshBuilder;
using namespace BipedKit;

namespace C {
constexpr Color Metal = Color::Hex(0xAEB8C2);
constexpr Color MetalDark = Color::Hex(0x5D6D7E);
constexpr Color Joint = Color::Hex(0x3B4652);
constexpr Color Glow = Color::Hex(0x3FF4FF);
constexpr Color Trim = Color::Hex(0xF0B75E);
}  // namespace C

// Starts from the kit's default proportions, overrides seven and scales the lot by 1.08. Make
// scales the rag doll by the same 1.08, so the two factors must change together.
const HumanoidRig& Rig() {
    static const HumanoidRig rig = [] {
        HumanoidProportions p;
        p.shoulderWidth = 0.3f;
        p.hipWidth = 0.13f;
        p.neck = 0.23f;
        p.headTop = 0.3f;
        p.soleDepth = 0.1f;
        p.heelBack = 0.09f;
        p.heelFront = 0.1f;
        return HumanoidRig(p.Scaled(1.08f));
    }();
    return rig;
}

// Midline bones are matched by full name, paired ones through Is, so one branch serves left and
// right. A bone with no branch gets an empty mesh. A higher detail number means a simpler mesh:
// the extras are added just for values below 2.
MB Piece(const std::string& bone, int detail) {
    MB m;
    const int n = Sides(detail, 8);
    if (bone == "Root_M") {
        m.Box({0.36f, 0.2f, 0.24f}, C::MetalDark, MB::At({0, -0.03f, 0}));
    } else if (bone == "Spine1_M") {
        m.Cylinder(0.12f, 0.2f, n, C::Joint, MB::At({0, 0.08f, 0}));
    } else if (bone == "Chest_M") {
        m.Box({0.56f, 0.38f, 0.34f}, C::Metal, MB::At({0, 0.14f, 0}));
        // The core is sunk slightly into the chest so that no gap shows: the chest front lies at
        // 0.34 / 2 = 0.17 and the core spans 0.165 to 0.185.
        m.Box({0.16f, 0.12f, 0.02f}, C::Glow, MB::At({0, 0.16f, 0.175f}));
        if (detail < 2) {
            m.Box({0.58f, 0.04f, 0.36f}, C::MetalDark, MB::At({0, 0.3f, 0}));
            m.Box({0.3f, 0.14f, 0.08f}, C::MetalDark, MB::At({0, 0.14f, -0.2f}));
        }
    } else if (bone == "Neck_M") {
        m.Cylinder(0.06f, 0.14f, n, C::Joint, MB::At({0, 0.03f, 0}));
    } else if (bone == "Head_M") {
        m.Box({0.3f, 0.27f, 0.28f}, C::Metal, MB::At({0, 0.14f, 0}));
        m.Box({0.24f, 0.06f, 0.02f}, C::Glow, MB::At({0, 0.16f, 0.145f}));
        m.Box({0.32f, 0.05f, 0.3f}, C::MetalDark, MB::At({0, 0.29f, 0}));
        if (detail < 2) {
            // The mast is 0.16 long and centred at 0.38, so it runs from 0.30, inside the lid that
            // ends at 0.315, up to 0.46, where the ball hides its tip.
            m.Cylinder(0.012f, 0.16f, 4, C::Joint, MB::At({0.09f, 0.38f, -0.05f}));
            m.Sphere(0.025f, 5, 3, C::Trim, MB::At({0.09f, 0.47f, -0.05f}));
            for (float side : {-1.0f, 1.0f})
                m.Cylinder(0.05f, 0.03f, n, C::MetalDark,
                           MB::At({0.16f * side, 0.14f, 0}, Quat::Euler(0, 0, 90.0f)));
        }
    } else if (Is(bone, "Shoulder")) {
        m.Box({0.18f, 0.16f, 0.2f}, C::MetalDark, MB::At({0.02f * SideOf(bone), -0.02f, 0}));
        BoxLimb(m, {0.13f, 0, 0.13f}, 0.3f, C::Metal);
    } else if (Is(bone, "Elbow")) {
        m.Cylinder(0.065f, 0.14f, n, C::Joint, MB::At({0, 0, 0}, Quat::Euler(0, 0, 90.0f)));
        BoxLimb(m, {0.12f, 0, 0.12f}, 0.27f, C::Metal);
    } else if (Is(bone, "Wrist")) {
        m.Box({0.1f, 0.12f, 0.13f}, C::MetalDark, MB::At({0, 0, 0.06f}));
    } else if (Is(bone, "Hip")) {
        m.Cylinder(0.075f, 0.16f, n, C::Joint, MB::At({0, 0, 0}, Quat::Euler(0, 0, 90.0f)));
        BoxLimb(m, {0.16f, 0, 0.17f}, 0.44f, C::Metal);
    } else if (Is(bone, "Knee")) {
        m.Box({0.17f, 0.1f, 0.19f}, C::MetalDark, MB::At({0, 0, 0.01f}));
        BoxLimb(m, {0.14f, 0, 0.15f}, 0.44f, C::Metal);
        if (detail < 2) m.Box({0.02f, 0.3f, 0.02f}, C::Glow, MB::At({0, -0.22f, 0.08f}));
    } else if (Is(bone, "Ankle")) {
        m.Box({0.17f, 0.1f, 0.26f}, C::MetalDark, MB::At({0, -0.055f, 0.03f}));
    } else if (Is(bone, "Toes")) {
        m.Box({0.17f, 0.06f, 0.1f}, C::MetalDark, MB::At({0, -0.01f, 0.04f}));
    }
    return m;
}

HumanoidPose Stance() {
    HumanoidPose p(Rig());
    p.Arms(2.0f, 8.0f, 8.0f);
    p.Legs(1.0f, 2.0f, 2.0f, -1.0f);
    // Ground comes after the leg angles are set, here and in the punch poses below.
    p.Ground();
    return p;
}

// Stiff: the knees barely bend, the arms swing from the shoulder with the elbows locked, no roll.
HumanoidGait March(bool run) {
    HumanoidGait g = run ? HumanoidGait::Run() : HumanoidGait::Walk();
    g.hipRoll = 0.0f;
    g.hipYaw = 0.0f;
    g.chestYaw = 0.0f;
    g.armAbduct = 8.0f;
    g.elbow = run ? 40.0f : 6.0f;
    g.elbowSwing = 0.0f;
    g.armAmp = run ? 30.0f : 24.0f;
    g.kneeSwing = run ? 70.0f : 40.0f;
    g.lean = run ? 8.0f : 0.0f;
    g.headNod = 0.0f;
    return g;
}

EnemyClips Clips(float walk, float run) {
    EnemyClips c;
    // Idle: a slow scan of the head left and right, a slight hum in the arms.
    c.idle = HumanoidClipTools::Sampled("Idle", 4.0f, true, 16, [](float phase) {
        HumanoidPose p = Stance();
        p.Head(0.0f, 35.0f * HumanoidClipTools::Periodic(
                                 phase, {{0.0f, -1.0f}, {0.2f, -1.0f}, {0.5f, 1.0f}, {0.7f, 1.0f}}));
        return p;
    });
    c.walk = GaitClip("Walk", Rig(), March(false), walk);
    c.run = GaitClip("Run", Rig(), March(true), run);
    // A piston punch: the right arm draws back, the chest turns, and the arm shoots straight out.
    HumanoidPose draw = Stance(), strike = Stance();
    draw.Hips(0, -15.0f);
    draw.Spine(0, 25.0f);
    draw.Arm('R', -25.0f, 10.0f, 95.0f);
    draw.Arm('L', 40.0f, 10.0f, 80.0f);
    draw.Leg('L', 14.0f, 2.0f, 8.0f, 4.0f);
    draw.Ground();
    strike.Hips(4.0f, 15.0f);
    strike.Spine(6.0f, -30.0f);
    strike.Arm('R', 90.0f, 2.0f, 0.0f);
    strike.Arm('L', 20.0f, 10.0f, 80.0f);
    strike.Leg('L', 22.0f, 2.0f, 10.0f, 4.0f);
    strike.Ground();
    // The strike pose is keyed twice so that the fist stays out from 0.42 to 0.7. The last
    // argument repeats the time of the first strike key; move both together.
    c.attack = Strike(
        "Attack", {{0.0f, Stance()}, {0.3f, draw}, {0.42f, strike}, {0.7f, strike}, {1.0f, Stance()}}, 0.42f);
    c.hit = Recoil("Hit", Stance(), 0.8f);
    return c;
}

EnemyBody Make() {
    HumanoidRagdollShape rag;
    rag.pelvis = Vec3(0.36f, 0.2f, 0.24f);
    rag.belly = Vec3(0.24f, 0.18f, 0.24f);
    rag.chest = Vec3(0.56f, 0.36f, 0.34f);
    rag.upperArm = 0.07f;
    rag.forearm = 0.065f;
    rag.thigh = 0.085f;
    rag.shin = 0.075f;
    rag.foot = Vec3(0.17f, 0.1f, 0.3f);
    rag.mass = 2.0f;
    EnemyBody b = Body(EnemyType::Robo, "Robo", Rig(), rag.Scaled(1.08f), Piece);
    b.tuning.WalkNmaSpeed = 1.5f;
    b.tuning.RunNmaSpeed = 4.0f;
    b.tuning.AttackRange = 2.0f;
    b.tuning.AttackHitRange = 1.6f;
    b.tuning.agentRadius = 0.45f;
    // The height is read from the body just made, so this line must stay after the call to Body.
    b.tuning.hitBoxSize = Vec3(0.7f, b.height, 0.45f);
    b.hitSound = "EnemyHurtMetal";
    b.clips = Clips(b.tuning.WalkNmaSpeed, b.tuning.RunNmaSpeed);
    return b;
}
}  // namespace

const EnemyBody& RoboBody() {
    static const EnemyBody body = Make();
    return body;
}
