/*
 * Works out the pose of a walking or running body from a set of gait numbers and a phase. Pose
 * sets the trunk, bends the legs through GaitLeg half a cycle apart, swings the arms and then
 * grounds the body. StanceTravel samples those same poses to learn how fast the planted foot moves
 * back.
 */
#include "content/humanoid/HumanoidGait.h"

#include <cmath>

using namespace HumanoidClipTools;

namespace {
void GaitLeg(HumanoidPose& p, const HumanoidGait& g, char side, float q, float hipPitch) {
    const float thigh = g.hipMid + g.hipAmp * Cycle(q);
    const float knee =
        g.kneeBase + g.kneeLoad * Bump(q, 0.1f, 0.07f) + g.kneeSwing * Bump(q, g.swingPeak, g.swingWidth);
    // The foot curve is an angle against the ground, so the shin's own slope is taken off for the
    // ankle. For Walk at q = 0, thigh 26, hips 1.5 and knee about 5.4 give a shin of 19.1, and a
    // foot of 12 then needs an ankle of -7.1.
    const float shin = thigh - hipPitch - knee;
    const float foot = Periodic(q, g.foot);
    float toes = 0.0f;
    if (q > g.toeOffFrom && q < g.toeOffTo) toes = std::fmax(0.0f, -foot) * 0.9f;
    p.Leg(side, thigh, 1.5f, knee, foot - shin, toes);
}
}  // namespace

// Starts from the walk's defaults; hipRoll is the one value kept.
HumanoidGait HumanoidGait::Run() {
    HumanoidGait g;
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

HumanoidPose HumanoidGait::Pose(const HumanoidRig& rig, float phase) const {
    HumanoidPose p(rig);
    const float c = Cycle(phase);
    p.Hips(lean * 0.5f, -hipYaw * c, hipRoll * std::sin(phase * 6.2831853f));
    p.Spine(lean, chestYaw * c);
    p.Head(headNod - lean * 0.5f, -chestYaw * c * 0.6f);
    GaitLeg(p, *this, 'R', phase, lean * 0.5f);
    GaitLeg(p, *this, 'L', phase + 0.5f, lean * 0.5f);
    // Arms swing against the legs: the right arm goes back as the right leg goes forward.
    for (char side : {'R', 'L'}) {
        const float a = side == 'R' ? -c : c;
        p.Arm(side, 2.0f + armAmp * a, armAbduct, elbow + elbowSwing * std::fmax(0.0f, a));
    }
    // Must follow the joint turns, because it measures the soles, and come before the flight rise,
    // which it would cancel.
    p.Ground();
    // The rise is a fraction of the body's own height, so a bigger body floats as far in proportion.
    if (!flight.empty()) p.root.y += Periodic(phase, flight) * (rig.proportions().hipHeight / 0.98f);
    return p;
}

float HumanoidGait::StanceTravel(const HumanoidRig& rig) const {
    const int ankleR = rig.IndexOf("Ankle_R");
    auto ankle = [&](float phase) { return Pose(rig, phase).World().position[ankleR]; };
    const Vec3 a = ankle(stanceFrom), b = ankle(stanceTo);
    // Distance over the ground divided by the share of the cycle it took: 0.68 units from phase
    // 0.08 to 0.42 is 2 per cycle, so at speed 4 Period gives 0.5 seconds.
    return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.z - b.z) * (a.z - b.z)) / (stanceTo - stanceFrom);
}
