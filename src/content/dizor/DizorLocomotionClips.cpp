/*
 * Samples pose functions over a phase from 0 to 1 to make the movement clips, Idle and Fall. For
 * the clips that cover ground, the period is the travel of the standing foot over a cycle divided
 * by the speed, and SteadyRootMotion then adds that same speed, so the planted foot does not
 * slide. Walking and running share GaitClip, while Strafe measures its own pose function.
 */
#include <cmath>

#include "content/dizor/DizorClipTools.h"
#include "content/dizor/DizorClips.h"
#include "content/dizor/DizorSkeleton.h"
#include "content/humanoid/HumanoidGait.h"

namespace DizorClips {
namespace {
using namespace DizorClipTools;

using Gait = HumanoidGait;

DizorPose GaitPose(const Gait& g, float phase) {
    return g.Pose(DizorSkeleton::Rig(), phase);
}

float StanceTravel(const Gait& g) {
    return g.StanceTravel(DizorSkeleton::Rig());
}

Gait WalkGait() {
    return HumanoidGait::Walk();
}

Gait RunGait() {
    return HumanoidGait::Run();
}

Clip GaitClip(const std::string& name, const Gait& g, float speed, bool backward, float hipTurn) {
    // A travel of 2.1 per cycle at a speed of 1.4 gives a period of 1.5, so the speed must not be
    // zero.
    const float period = StanceTravel(g) / speed;
    auto clip = Sampled(name, period, true, 24, [&](float phase) {
        DizorPose p = GaitPose(g, backward ? 1.0f - phase : phase);
        if (hipTurn != 0.0f) {
            // The two spine bones each take back half the turn, 45 - 22.5 - 22.5 = 0, so the chest
            // and head still face forward.
            p.Bone("Root_M").y += hipTurn;
            p.Bone("Spine1_M").y -= hipTurn * 0.5f;
            p.Bone("Chest_M").y -= hipTurn * 0.5f;
        }
        return p;
    });
    const float yaw = hipTurn * 0.0174533f;
    // Back and to the right turns the hips by -45, and the negated vector is then (0.71, 0,
    // -0.71).
    const Vec3 dir =
        backward ? Vec3(-std::sin(yaw), 0, -std::cos(yaw)) : Vec3(std::sin(yaw), 0, std::cos(yaw));
    SteadyRootMotion(*clip, dir * speed);
    return clip;
}

// Sideways steps to the right: the right foot reaches out, the left closes in behind it.
DizorPose StrafePose(float phase) {
    DizorPose p;
    const float reach = 19.0f;
    const float right = Periodic(phase, {{0.0f, 0.0f}, {0.5f, reach}});
    const float left = Periodic(phase, {{0.0f, 0.0f}, {0.5f, -reach}});
    // The right foot is in the air around 0.25, while the legs open, and the left around 0.75,
    // while they close, so both swing to the right.
    const float rightLift = 34.0f * Bump(phase, 0.25f, 0.11f);
    const float leftLift = 34.0f * Bump(phase, 0.75f, 0.11f);
    p.Hips(2.0f, 0, 3.0f * std::sin(phase * 6.2831853f));
    p.Spine(3.0f, 0, -2.0f * std::sin(phase * 6.2831853f));
    p.Head(-1.0f);
    const float rightFlex = 6.0f + rightLift * 0.55f, leftFlex = 6.0f + leftLift * 0.55f;
    // The ankle undoes the hip and knee bend to hold the sole's tilt: with a lift of 34 the hip is
    // 24.7, the knee 38 and the ankle 17.3.
    p.Leg('R', rightFlex, right, 4.0f + rightLift, -(rightFlex - 4.0f - rightLift) + 4.0f);
    p.Leg('L', leftFlex, -left, 4.0f + leftLift, -(leftFlex - 4.0f - leftLift) + 4.0f);
    p.Arm('R', 6.0f, 10.0f + 8.0f * Bump(phase, 0.35f, 0.15f), 22.0f);
    p.Arm('L', 6.0f, 10.0f + 8.0f * Bump(phase, 0.85f, 0.15f), 22.0f);
    p.Ground();
    return p;
}

// The ankle's shift over 0.4 of the cycle is scaled up to a whole one: 0.2 becomes 0.5 per cycle.
float StrafeTravel() {
    auto ankle = [](float phase) {
        DizorPose p = StrafePose(phase);
        return DizorSkeleton::Evaluate(p.LocalRotations(), p.root)
            .position[DizorSkeleton::IndexOf("Ankle_L")]
            .x;
    };
    // The left foot stands from the middle of one close to the reach of the right foot.
    return std::fabs(ankle(0.05f) - ankle(0.45f)) / 0.4f;
}
}  // namespace

Clip Idle() {
    return Sampled("Idle", 3.0f, true, 12, [](float phase) {
        DizorPose p;
        const float breath = std::sin(phase * 6.2831853f);
        p.Hips(0, 0, 1.0f * std::sin(phase * 3.1415927f * 2.0f));
        p.Spine(1.0f + 1.2f * breath);
        p.Head(-1.0f - breath);
        p.Leg('R', 2.0f, 3.0f, 4.0f, -2.0f);
        p.Leg('L', 2.0f, 3.0f, 4.0f, -2.0f);
        p.Arm('R', 3.0f, 7.0f + breath, 12.0f);
        p.Arm('L', 3.0f, 7.0f + breath, 12.0f);
        p.Ground();
        return p;
    });
}

Clip Walk() {
    return GaitClip("Walk", WalkGait(), kWalkSpeed, false, 0.0f);
}

Clip Run() {
    return GaitClip("Run", RunGait(), kRunSpeed, false, 0.0f);
}

Clip WalkBack() {
    Gait g = WalkGait();
    // Diagonal uses the same three values when going back; change them together to keep the clips
    // alike.
    g.hipAmp = 17.0f;
    g.kneeSwing = 48.0f;
    g.lean = 1.0f;
    return GaitClip("WalkBack", g, kBackSpeed, true, 0.0f);
}

Clip Strafe(bool right) {
    const float period = StrafeTravel() / kStrafeSpeed;
    auto clip = Sampled(right ? "StrafeRight" : "StrafeLeft", period, true, 24, [right](float phase) {
        DizorPose p = StrafePose(phase);
        return right ? p : p.Mirrored();
    });
    SteadyRootMotion(*clip, Vec3(right ? kStrafeSpeed : -kStrafeSpeed, 0, 0));
    return clip;
}

Clip Diagonal(bool right, bool back) {
    const std::string name = std::string(back ? "Back" : "Forward") + (right ? "Right" : "Left");
    Gait g = WalkGait();
    if (back) {
        g.hipAmp = 17.0f;
        g.kneeSwing = 48.0f;
        g.lean = 1.0f;
    }
    // Going back and to the right, the hips turn left: they face away from the way he steps.
    const float turn = (right != back) ? 45.0f : -45.0f;
    return GaitClip(name, g, back ? kBackSpeed : kWalkSpeed, back, turn);
}

Clip Fall() {
    return Sampled("Fall", 0.8f, true, 16, [](float phase) {
        DizorPose p;
        // Left limbs take the opposite sign: at phase 0.25 the right hip is at 58 and the left at
        // 2. In the air there is no call to Ground.
        const float s = std::sin(phase * 6.2831853f), c = Cycle(phase);
        p.Hips(-8.0f, 4.0f * s);
        p.Spine(-10.0f + 4.0f * c, 6.0f * s);
        p.Head(-14.0f);
        p.Arm('R', 20.0f + 30.0f * s, 105.0f + 30.0f * c, 40.0f + 20.0f * s);
        p.Arm('L', 20.0f - 30.0f * s, 105.0f - 30.0f * c, 40.0f - 20.0f * s);
        p.Leg('R', 30.0f + 28.0f * s, 8.0f, 50.0f - 30.0f * c, 10.0f);
        p.Leg('L', 30.0f - 28.0f * s, 8.0f, 50.0f + 30.0f * c, 10.0f);
        return p;
    });
}
}  // namespace DizorClips
