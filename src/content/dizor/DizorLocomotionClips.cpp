#include <cmath>

#include "content/dizor/DizorClipTools.h"
#include "content/dizor/DizorClips.h"
#include "content/dizor/DizorSkeleton.h"

namespace DizorClips {
namespace {
using namespace DizorClipTools;

// The shape of a two-step cycle. Phase 0 is the right heel (or foot) touching down; the left leg runs
// half a cycle behind. Angles in degrees.
struct Gait {
    float hipMid = 4.0f, hipAmp = 22.0f;
    float kneeLoad = 10.0f, kneeSwing = 58.0f, kneeBase = 4.0f;
    float swingPeak = 0.7f, swingWidth = 0.12f;
    Keys foot = {{0.0f, 12.0f}, {0.08f, 0.0f}, {0.42f, 0.0f}, {0.6f, -34.0f}, {0.72f, -12.0f}, {0.86f, 8.0f}};
    float toeOffFrom = 0.4f, toeOffTo = 0.66f;
    float armAmp = 20.0f, armAbduct = 6.0f, elbow = 14.0f, elbowSwing = 14.0f;
    float lean = 3.0f, hipYaw = 6.0f, hipRoll = 3.0f, chestYaw = 8.0f, headNod = 0.0f;
    // How far the body rises off the ground in mid-air (running), by phase.
    Keys flight;
    // The part of the stance over which the planted foot is measured to set the cycle's length.
    float stanceFrom = 0.08f, stanceTo = 0.42f;
};

void GaitLeg(DizorPose& p, const Gait& g, char side, float q, float hipPitch) {
    const float thigh = g.hipMid + g.hipAmp * Cycle(q);
    const float knee =
        g.kneeBase + g.kneeLoad * Bump(q, 0.1f, 0.07f) + g.kneeSwing * Bump(q, g.swingPeak, g.swingWidth);
    const float shin = thigh - hipPitch - knee;
    const float foot = Periodic(q, g.foot);
    float toes = 0.0f;
    if (q > g.toeOffFrom && q < g.toeOffTo) toes = std::fmax(0.0f, -foot) * 0.9f;
    p.Leg(side, thigh, 1.5f, knee, foot - shin, toes);
}

DizorPose GaitPose(const Gait& g, float phase) {
    DizorPose p;
    const float c = Cycle(phase);
    p.Hips(g.lean * 0.5f, -g.hipYaw * c, g.hipRoll * std::sin(phase * 6.2831853f));
    p.Spine(g.lean, g.chestYaw * c);
    p.Head(g.headNod - g.lean * 0.5f, -g.chestYaw * c * 0.6f);
    GaitLeg(p, g, 'R', phase, g.lean * 0.5f);
    GaitLeg(p, g, 'L', phase + 0.5f, g.lean * 0.5f);
    // Arms swing against the legs: the right arm goes back as the right leg goes forward.
    for (char side : {'R', 'L'}) {
        const float a = side == 'R' ? -c : c;
        p.Arm(side, 2.0f + g.armAmp * a, g.armAbduct, g.elbow + g.elbowSwing * std::fmax(0.0f, a));
    }
    p.Ground();
    if (!g.flight.empty()) p.root.y += Periodic(phase, g.flight);
    return p;
}

// The planted right foot's travel backward per second of a cycle of length 1, so that the cycle can be
// timed to the speed the body moves at and the feet do not slide.
float StanceTravel(const Gait& g) {
    auto ankle = [&](float phase) {
        DizorPose p = GaitPose(g, phase);
        return DizorSkeleton::Evaluate(p.LocalRotations(), p.root)
            .position[DizorSkeleton::IndexOf("Ankle_R")];
    };
    const Vec3 a = ankle(g.stanceFrom), b = ankle(g.stanceTo);
    return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.z - b.z) * (a.z - b.z)) / (g.stanceTo - g.stanceFrom);
}

Gait WalkGait() {
    return Gait{};
}

Gait RunGait() {
    Gait g;
    g.hipMid = 14.0f;
    g.hipAmp = 36.0f;
    g.kneeBase = 14.0f;
    g.kneeLoad = 22.0f;
    g.kneeSwing = 96.0f;
    g.swingPeak = 0.62f;
    g.swingWidth = 0.14f;
    g.foot = {{0.0f, 4.0f},   {0.06f, 0.0f}, {0.22f, 0.0f}, {0.36f, -40.0f},
              {0.5f, -30.0f}, {0.7f, -5.0f}, {0.88f, 6.0f}};
    g.toeOffFrom = 0.2f;
    g.toeOffTo = 0.4f;
    g.armAmp = 38.0f;
    g.armAbduct = 12.0f;
    g.elbow = 80.0f;
    g.elbowSwing = 20.0f;
    g.lean = 16.0f;
    g.hipYaw = 9.0f;
    g.chestYaw = 14.0f;
    g.headNod = -6.0f;
    g.flight = {{0.0f, 0.0f}, {0.22f, 0.0f}, {0.38f, 0.07f}, {0.5f, 0.0f}, {0.72f, 0.0f}, {0.88f, 0.07f}};
    g.stanceFrom = 0.04f;
    g.stanceTo = 0.22f;
    return g;
}

Clip GaitClip(const std::string& name, const Gait& g, float speed, bool backward, float hipTurn) {
    const float period = StanceTravel(g) / speed;
    auto clip = Sampled(name, period, true, 24, [&](float phase) {
        DizorPose p = GaitPose(g, backward ? 1.0f - phase : phase);
        if (hipTurn != 0.0f) {
            p.Bone("Root_M").y += hipTurn;
            p.Bone("Spine1_M").y -= hipTurn * 0.5f;
            p.Bone("Chest_M").y -= hipTurn * 0.5f;
        }
        return p;
    });
    const float yaw = hipTurn * 0.0174533f;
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
    const float rightLift = 34.0f * Bump(phase, 0.25f, 0.11f);
    const float leftLift = 34.0f * Bump(phase, 0.75f, 0.11f);
    p.Hips(2.0f, 0, 3.0f * std::sin(phase * 6.2831853f));
    p.Spine(3.0f, 0, -2.0f * std::sin(phase * 6.2831853f));
    p.Head(-1.0f);
    const float rightFlex = 6.0f + rightLift * 0.55f, leftFlex = 6.0f + leftLift * 0.55f;
    p.Leg('R', rightFlex, right, 4.0f + rightLift, -(rightFlex - 4.0f - rightLift) + 4.0f);
    p.Leg('L', leftFlex, -left, 4.0f + leftLift, -(leftFlex - 4.0f - leftLift) + 4.0f);
    p.Arm('R', 6.0f, 10.0f + 8.0f * Bump(phase, 0.35f, 0.15f), 22.0f);
    p.Arm('L', 6.0f, 10.0f + 8.0f * Bump(phase, 0.85f, 0.15f), 22.0f);
    p.Ground();
    return p;
}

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
