/*
 * Builds the one shared body of the suited man: meshes, rag doll, tuning and clips, assembled on
 * the first call of ManBody() and handed out by reference from then on. Make() gives the rig, the
 * rag doll sizes and Piece to Body(), sets the tuning, and only then makes the clips, because the
 * walk and run are timed from the speeds stored there. The poses in the clips use the same static
 * rig as the body, so mesh and motion agree on bone lengths.
 */
#include "animation/AnimationClip.h"
#include "content/enemies/EnemyKinds.h"
#include "content/enemies/bipeds/BipedKit.h"

// A man in a dark suit, white shirt, black tie and black glasses: Dizor's height but narrower, so
// at a distance he reads as a dark upright stroke where Dizor is a red one.
namespace {
using MB = MeshBuilder;
using namespace BipedKit;

namespace C {
constexpr Color Suit = Color::Hex(0x23262D);
constexpr Color SuitEdge = Color::Hex(0x15171B);
constexpr Color Shirt = Color::Hex(0xF4F4F0);
constexpr Color Tie = Color::Hex(0x0B0B0E);
constexpr Color Skin = Color::Hex(0xE8B98A);
constexpr Color Hair = Color::Hex(0x1C1712);
constexpr Color Glasses = Color::Hex(0x050507);
constexpr Color Shoe = Color::Hex(0x0E0E10);
}  // namespace C

const HumanoidRig& Rig() {
    // Poses reach their rig through a pointer, so it is a single static object that outlives them.
    // Proportions not set here keep their defaults.
    static const HumanoidRig rig = [] {
        HumanoidProportions p;
        p.shoulderWidth = 0.18f;
        p.hipWidth = 0.09f;
        return HumanoidRig(p);
    }();
    return rig;
}

// Offsets are in the bone's own space, with +z to the front. Middle bones are matched by full
// name, while one Is() branch serves both sides, so its shapes must suit left and right alike. A
// bone with no branch gets an empty builder.
MB Piece(const std::string& bone, int detail) {
    MB m;
    const int n = Sides(detail, 9);
    const float s = SideOf(bone);
    if (bone == "Root_M") {
        m.BevelBox({0.29f, 0.17f, 0.19f}, 0.03f, C::Suit, MB::At({0, -0.025f, 0}));
    } else if (bone == "Spine1_M") {
        m.BevelBox({0.29f, 0.21f, 0.19f}, 0.03f, C::Suit, MB::At({0, 0.075f, 0}));
        // The layers are stepped forward so they don't fight for the same depth: the jacket's
        // front is at 0.095, the shirt's at 0.101 and the tie's at 0.106.
        m.Box({0.07f, 0.2f, 0.01f}, C::Shirt, MB::At({0, 0.1f, 0.096f}));
        if (detail < 2) m.Box({0.03f, 0.16f, 0.012f}, C::Tie, MB::At({0, 0.12f, 0.1f}));
    } else if (bone == "Chest_M") {
        m.BevelBox({0.37f, 0.25f, 0.22f}, 0.05f, C::Suit, MB::At({0, 0.11f, 0}));
        // The corner order gives a normal along +z by the right-hand rule; keep it when moving the
        // corners.
        m.Triangle({0.07f, 0.235f, 0.112f}, {-0.07f, 0.235f, 0.112f}, {0, 0.0f, 0.112f}, C::Shirt);
        m.Box({0.035f, 0.2f, 0.012f}, C::Tie, MB::At({0, 0.12f, 0.116f}));
        if (detail < 2)
            for (float side : {-1.0f, 1.0f})
                m.Box({0.05f, 0.2f, 0.012f}, C::SuitEdge, MB::At({0.075f * side, 0.1f, 0.113f}));
    } else if (bone == "Neck_M") {
        m.Cylinder(0.05f, 0.12f, n, C::Skin, MB::At({0, 0.03f, 0}));
        m.Cylinder(0.058f, 0.04f, n, C::Shirt, MB::At({0, -0.02f, 0}));
    } else if (bone == "Head_M") {
        // The hair is flatter than the skull but set higher and further back: its top is near
        // 0.267 against 0.260, while its front stops near 0.123 against 0.14, leaving the face
        // bare.
        m.Sphere(0.13f, n + 1, detail < 2 ? 7 : 5, C::Skin,
                 MB::At({0, 0.12f, 0.01f}, Quat::identity(), {0.9f, 1.08f, 1.0f}));
        // Short hair combed back close to the skull.
        m.Sphere(0.135f, n + 1, 6, C::Hair,
                 MB::At({0, 0.17f, -0.015f}, Quat::identity(), {0.96f, 0.72f, 1.02f}));
        m.Box({0.24f, 0.04f, 0.035f}, C::Glasses, MB::At({0, 0.135f, 0.125f}));
        if (detail < 2) m.Box({0.05f, 0.01f, 0.01f}, C::SuitEdge, MB::At({0, 0.055f, 0.13f}));
    } else if (Is(bone, "Shoulder")) {
        m.Sphere(0.066f, n, 5, C::Suit, MB::At({0, -0.01f, 0}));
        Limb(m, 0.055f, 0.29f, n, C::Suit);
    } else if (Is(bone, "Elbow")) {
        Limb(m, 0.048f, 0.25f, n, C::Suit);
        // Only 0.002 wider than the sleeve, the cuff shows as a ring around its lower end.
        m.Cylinder(0.05f, 0.03f, n, C::Shirt, MB::At({0, -0.245f, 0}));
    } else if (Is(bone, "Wrist")) {
        m.BevelBox({0.05f, 0.08f, 0.095f}, 0.015f, C::Skin, MB::At({0, 0, 0.05f}));
    } else if (Is(bone, "Hip")) {
        Limb(m, 0.074f, 0.42f, n, C::Suit);
    } else if (Is(bone, "Knee")) {
        Limb(m, 0.062f, 0.4f, n, C::Suit);
    } else if (Is(bone, "Ankle")) {
        m.BevelBox({0.1f, 0.08f, 0.17f}, 0.02f, C::Shoe, MB::At({0, -0.04f, 0.02f}));
    } else if (Is(bone, "Toes")) {
        m.BevelBox({0.1f, 0.06f, 0.09f}, 0.02f, C::Shoe, MB::At({0, 0.0f, 0.035f}));
    }
    (void)s;
    return m;
}

HumanoidPose Stance() {
    HumanoidPose p = HumanoidPose::Standing(Rig());
    p.Arms(4.0f, 5.0f, 10.0f);
    p.Ground();
    return p;
}

// Fists up, weight forward: between punches.
HumanoidPose Guard() {
    HumanoidPose p(Rig());
    // The hips and back turn opposite ways, -10 against 10, to keep the chest roughly facing the
    // target.
    p.Hips(4.0f, -10.0f);
    p.Spine(5.0f, 10.0f);
    p.Head(-5.0f, -5.0f);
    p.Arm('R', 45.0f, 12.0f, 115.0f);
    p.Arm('L', 55.0f, 10.0f, 120.0f);
    p.Leg('R', 12.0f, 4.0f, 18.0f, 4.0f);
    p.Leg('L', 2.0f, 4.0f, 10.0f, 4.0f);
    p.Ground();
    return p;
}

EnemyClips Clips(float walk, float run) {
    EnemyClips c;
    c.idle = HumanoidClipTools::Sampled("Idle", 3.0f, true, 12, [](float phase) {
        HumanoidPose p = Stance();
        const float breath = std::sin(phase * 6.2831853f);
        p.Spine(1.5f + breath);
        // The spine and head pitches always sum to 0.5, so the head stays level as he breathes. At
        // phase 0.25 they are 2.5 and -2, with the head turned 8. Whole sine cycles make the loop
        // close without a jump.
        p.Head(-1.0f - breath, 8.0f * std::sin(phase * 3.1415927f * 2.0f));
        p.Ground();
        return p;
    });
    // A brisk, upright walk with little arm swing.
    HumanoidGait w = HumanoidGait::Walk();
    w.armAmp = 13.0f;
    w.lean = 1.5f;
    w.chestYaw = 5.0f;
    c.walk = GaitClip("Walk", Rig(), w, walk);
    c.run = GaitClip("Run", Rig(), HumanoidGait::Run(), run);
    // Each key changes only what differs from Guard(), so the left fist stays up through the
    // wind-up and the punch.
    HumanoidPose wind = Guard(), punch = Guard(), back = Guard();
    wind.Hips(2.0f, -22.0f);
    wind.Spine(2.0f, 25.0f);
    wind.Arm('R', 30.0f, 20.0f, 130.0f);
    wind.Ground();
    punch.Hips(8.0f, 18.0f);
    punch.Spine(10.0f, -25.0f);
    punch.Arm('R', 92.0f, 4.0f, 4.0f);
    punch.Leg('R', 2.0f, 4.0f, 8.0f, 4.0f);
    punch.Leg('L', 24.0f, 4.0f, 30.0f, 4.0f);
    punch.Ground();
    back = HumanoidPose::Lerp(punch, Guard(), 0.5f);
    back.Ground();
    // The blow time must equal the punch key's time, 0.34, or the hit lands off the extended arm.
    // Starting and ending on Stance() lets the strike join the idle.
    c.attack = Strike(
        "Attack", {{0.0f, Stance()}, {0.2f, wind}, {0.34f, punch}, {0.55f, back}, {0.85f, Stance()}}, 0.34f);
    c.hit = Recoil("Hit", Stance());
    return c;
}

EnemyBody Make() {
    HumanoidRagdollShape rag;
    rag.chest = Vec3(0.37f, 0.24f, 0.22f);
    rag.pelvis = Vec3(0.29f, 0.2f, 0.19f);
    rag.belly = Vec3(0.29f, 0.18f, 0.19f);
    EnemyBody b = Body(EnemyType::Man, "Man", Rig(), rag, Piece);
    b.tuning.WalkNmaSpeed = 1.6f;
    b.tuning.RunNmaSpeed = 4.8f;
    b.tuning.AttackRange = 1.8f;
    b.tuning.AttackHitRange = 1.4f;
    b.tuning.agentRadius = 0.35f;
    // Uses the height already in Body()'s result, so it has to follow that call.
    b.tuning.hitBoxSize = Vec3(0.5f, b.height, 0.4f);
    b.hitSound = "EnemyHurt";
    b.clips = Clips(b.tuning.WalkNmaSpeed, b.tuning.RunNmaSpeed);
    return b;
}
}  // namespace

const EnemyBody& ManBody() {
    static const EnemyBody body = Make();
    return body;
}
