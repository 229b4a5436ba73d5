/*
 * Builds the one shared body of the horned brute, made on the first call of MonsterBody() and
 * returned by reference after that. Shapes, bone proportions and rag doll sizes are written at a
 * person's size, and each is multiplied by the same kScale on its way into Body(). Make() then
 * fills in the tuning, which is in final world units, and last of all the clips, whose gaits are
 * timed from the walk and run speeds in that tuning. The clips pose the scaled rig, mostly by
 * angles, so their numbers need no scaling.
 */
#include <cmath>

#include "animation/AnimationClip.h"
#include "content/enemies/EnemyKinds.h"
#include "content/enemies/bipeds/BipedKit.h"

// A purple brute well over twice Dizor's height: a barrel chest, curled horns, heavy fists that
// hang to the knees. Built at a person's size and scaled up, so its pieces stay in proportion.
namespace {
using MB = MeshBuilder;
using namespace BipedKit;

// Rig, pieces and rag doll must all take this factor; if one missed it, the meshes would no longer
// fit the bones or the bodies that carry them. The 0.4 thigh, for example, becomes 0.96.
constexpr float kScale = 2.4f;

namespace C {
constexpr Color Hide = Color::Hex(0x7D3C98);
constexpr Color HideDark = Color::Hex(0x5B2C6F);
constexpr Color Belly = Color::Hex(0xB07CC6);
constexpr Color Horn = Color::Hex(0xF3E5C8);
constexpr Color Eye = Color::Hex(0xFFD23F);
constexpr Color Mouth = Color::Hex(0x2B0F33);
constexpr Color Nail = Color::Hex(0x3A1F45);
}  // namespace C

const HumanoidRig& Rig() {
    static const HumanoidRig rig = [] {
        HumanoidProportions p;
        // UnitPiece repeats these lengths by hand, so change both together: the thigh is 0.4 in
        // both places, while the 0.31 forearm carries a capsule of 0.29 that ends just short of
        // the fist.
        p.shoulderWidth = 0.27f;
        p.hipWidth = 0.13f;
        p.upperArm = 0.33f;
        p.forearm = 0.31f;
        p.thigh = 0.4f;
        p.shin = 0.38f;
        p.hipHeight = 0.91f;
        p.neck = 0.18f;
        return HumanoidRig(p.Scaled(kScale));
    }();
    return rig;
}

// At a person's size; the body scales it.
MB UnitPiece(const std::string& bone, int detail) {
    MB m;
    const int n = Sides(detail, 9);
    const float s = SideOf(bone);
    if (bone == "Root_M") {
        m.BevelBox({0.42f, 0.2f, 0.28f}, 0.05f, C::HideDark, MB::At({0, -0.02f, 0}));
    } else if (bone == "Spine1_M") {
        m.Sphere(0.22f, n + 1, 6, C::Hide, MB::At({0, 0.08f, 0.02f}, Quat::identity(), {1.05f, 0.8f, 0.9f}));
        m.Sphere(0.16f, n, 5, C::Belly, MB::At({0, 0.07f, 0.1f}, Quat::identity(), {1.0f, 0.9f, 0.5f}));
    } else if (bone == "Chest_M") {
        m.BevelBox({0.62f, 0.32f, 0.36f}, 0.1f, C::Hide, MB::At({0, 0.13f, -0.01f}));
        // The chest's front is at 0.17 and this plate reaches 0.2, so it stands out by 0.03.
        m.BevelBox({0.36f, 0.2f, 0.06f}, 0.03f, C::Belly, MB::At({0, 0.1f, 0.17f}));
        // Hunched shoulders.
        for (float side : {-1.0f, 1.0f})
            m.Sphere(0.13f, n, 5, C::Hide, MB::At({0.25f * side, 0.25f, -0.02f}));
    } else if (bone == "Neck_M") {
        m.Cylinder(0.1f, 0.16f, n, C::Hide, MB::At({0, 0.02f, 0.02f}));
    } else if (bone == "Head_M") {
        m.BevelBox({0.27f, 0.24f, 0.26f}, 0.07f, C::Hide, MB::At({0, 0.1f, 0.04f}));
        // Jaw thrust forward, a dark mouth and two yellow eyes under a heavy brow.
        m.BevelBox({0.24f, 0.09f, 0.12f}, 0.03f, C::HideDark, MB::At({0, 0.02f, 0.14f}));
        m.Box({0.16f, 0.03f, 0.02f}, C::Mouth, MB::At({0, 0.045f, 0.2f}));
        // The brow reaches 0.19 and the eyes only 0.18, which is what makes them look sunken.
        m.Box({0.26f, 0.05f, 0.06f}, C::HideDark, MB::At({0, 0.17f, 0.16f}));
        for (float side : {-1.0f, 1.0f}) {
            // Multiplying both the x offset and the roll by side mirrors the horns: at +1 the roll
            // of -40 leans the cone toward +x, at -1 toward -x. The pitch has no side factor, so
            // both tilt the same way. The outer cone rolls only 5, which turns the horn upward,
            // and is dropped at the coarsest level.
            m.Box({0.05f, 0.035f, 0.02f}, C::Eye, MB::At({0.065f * side, 0.13f, 0.17f}));
            // Horns sweep out and up from the temples.
            m.Cone(0.05f, 0.22f, Sides(detail, 7), C::Horn,
                   MB::At({0.15f * side, 0.2f, 0.02f}, Quat::Euler(-15.0f, 0, -40.0f * side)));
            if (detail < 2)
                m.Cone(0.03f, 0.12f, 5, C::Horn,
                       MB::At({0.24f * side, 0.32f, 0.0f}, Quat::Euler(-20.0f, 0, -5.0f * side)));
        }
    } else if (Is(bone, "Shoulder")) {
        m.Sphere(0.11f, n, 5, C::Hide, MB::At({0, -0.02f, 0}));
        Limb(m, 0.095f, 0.33f, n, C::Hide);
    } else if (Is(bone, "Elbow")) {
        Limb(m, 0.085f, 0.29f, n, C::Hide);
        // A wider band, 0.1 against the arm's 0.085, thickens the forearm just above the fist.
        m.Cylinder(0.1f, 0.08f, n, C::HideDark, MB::At({0, -0.22f, 0}));
    } else if (Is(bone, "Wrist")) {
        // A fist like a boulder.
        m.BevelBox({0.17f, 0.17f, 0.2f}, 0.05f, C::HideDark, MB::At({0, 0, 0.09f}));
        if (detail < 2) m.Box({0.15f, 0.04f, 0.03f}, C::Nail, MB::At({0, 0.04f, 0.19f}));
    } else if (Is(bone, "Hip")) {
        Limb(m, 0.12f, 0.4f, n, C::HideDark);
    } else if (Is(bone, "Knee")) {
        Limb(m, 0.1f, 0.36f, n, C::Hide);
    } else if (Is(bone, "Ankle")) {
        m.BevelBox({0.16f, 0.09f, 0.2f}, 0.03f, C::HideDark, MB::At({0, -0.04f, 0.03f}));
    } else if (Is(bone, "Toes")) {
        m.BevelBox({0.16f, 0.06f, 0.1f}, 0.02f, C::HideDark, MB::At({0, 0.0f, 0.04f}));
        if (detail < 2)
            for (float x : {-0.05f, 0.0f, 0.05f})
                m.Box({0.03f, 0.025f, 0.03f}, C::Nail, MB::At({x, -0.01f, 0.095f}));
    }
    (void)s;
    return m;
}

HumanoidPose Stance() {
    HumanoidPose p(Rig());
    p.Hips(8.0f, 0);
    p.Spine(12.0f);
    p.Head(-14.0f);
    p.Arms(8.0f, 14.0f, 22.0f);
    p.Legs(10.0f, 8.0f, 16.0f, 2.0f);
    p.Ground();
    return p;
}

// Heavy, wide-legged steps; the whole body rolls over the planted foot.
HumanoidGait Stomp(bool run) {
    // Starts from the stock gait, so fields not set below keep its values. The arm spread of 14,
    // the walk's elbow of 22 and the nod of -14 match the numbers in Stance(), which keeps the
    // change from idle to walk small.
    HumanoidGait g = run ? HumanoidGait::Run() : HumanoidGait::Walk();
    g.lean = run ? 20.0f : 10.0f;
    g.hipRoll = run ? 5.0f : 7.0f;
    g.hipYaw = 8.0f;
    g.armAmp = run ? 30.0f : 18.0f;
    g.armAbduct = 14.0f;
    g.elbow = run ? 50.0f : 22.0f;
    g.headNod = -14.0f;
    g.kneeBase = run ? 16.0f : 10.0f;
    return g;
}

EnemyClips Clips(float walk, float run) {
    EnemyClips c;
    c.idle = HumanoidClipTools::Sampled("Idle", 2.6f, true, 12, [](float phase) {
        HumanoidPose p = Stance();
        const float breath = std::sin(phase * 6.2831853f);
        // The 12, 8, 14 and 22 are Stance()'s own values; keep them in step, or the idle drifts
        // away from the pose the attack and hit start from. At phase 0.25 the spine is at 15 and
        // the arms spread to 17, at 0.75 they are at 9 and 11.
        p.Spine(12.0f + 3.0f * breath);
        p.Arms(8.0f, 14.0f + 3.0f * breath, 22.0f);
        p.Ground();
        return p;
    });
    c.walk = GaitClip("Walk", Rig(), Stomp(false), walk);
    c.run = GaitClip("Run", Rig(), Stomp(true), run);
    // Both fists raised high, then brought down together in front of it.
    HumanoidPose raise = Stance(), slam = Stance(), low = Stance();
    // The legs are left as Stance() set them, so the rise comes from the hips, back and arms; the
    // slam below bends the knees to 40.
    raise.Hips(-4.0f, 0);
    raise.Spine(-14.0f);
    raise.Head(-4.0f);
    raise.Arms(165.0f, 12.0f, 50.0f);
    raise.Ground();
    slam.Hips(22.0f, 0);
    slam.Spine(34.0f);
    slam.Head(-30.0f);
    slam.Arms(70.0f, 6.0f, 10.0f);
    slam.Legs(30.0f, 8.0f, 40.0f, 4.0f);
    slam.Ground();
    // Four tenths of the way back to the stance: a spine of 34 comes to about 25. The blend is
    // grounded again because its leg angles are new.
    low = HumanoidPose::Lerp(slam, Stance(), 0.4f);
    low.Ground();
    // The last argument has to match the slam key's 0.62, so that the event fires as the fists
    // come down. The slow 0.4 wind-up gives warning of it.
    c.attack = Strike("Attack",
                      {{0.0f, Stance()}, {0.4f, raise}, {0.62f, slam}, {0.9f, low}, {1.3f, Stance()}}, 0.62f);
    c.hit = Recoil("Hit", Stance(), 0.7f);
    return c;
}

EnemyBody Make() {
    HumanoidRagdollShape rag;
    rag.pelvis = Vec3(0.42f, 0.22f, 0.28f);
    rag.belly = Vec3(0.42f, 0.2f, 0.3f);
    rag.chest = Vec3(0.6f, 0.3f, 0.34f);
    rag.head = 0.14f;
    rag.upperArm = 0.095f;
    rag.forearm = 0.09f;
    rag.forearmLength = -0.45f;
    rag.thigh = 0.12f;
    rag.shin = 0.1f;
    rag.foot = Vec3(0.16f, 0.1f, 0.3f);
    // The rag doll is scaled here, after its last field is set; a size changed later would stay at
    // a person's scale.
    EnemyBody b =
        Body(EnemyType::Monster, "Monster", Rig(), rag.Scaled(kScale), ScaledPieces(UnitPiece, kScale));
    b.tuning.WalkNmaSpeed = 1.8f;
    b.tuning.RunNmaSpeed = 4.5f;
    b.tuning.AttackRange = 3.2f;
    b.tuning.AttackHitRange = 3.0f;
    b.tuning.agentRadius = 0.9f;
    // World units, not scaled again: 1.5 across covers the chest, 0.62 times 2.4 or about 1.49.
    // The height comes from Body()'s result.
    b.tuning.hitBoxSize = Vec3(1.5f, b.height, 1.0f);
    b.length = 1.5f;
    // Added to the label point Body() chose, to lift it clear of the horns.
    b.showInfoPos.y += 0.4f;
    b.hitSound = "EnemyHurtBig";
    b.clips = Clips(b.tuning.WalkNmaSpeed, b.tuning.RunNmaSpeed);
    return b;
}
}  // namespace

const EnemyBody& MonsterBody() {
    static const EnemyBody body = Make();
    return body;
}
