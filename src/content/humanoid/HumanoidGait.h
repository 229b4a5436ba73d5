#pragma once

#include "content/humanoid/HumanoidClipTools.h"

// The shape of a humanoid's two-step cycle. Phase 0 is the right heel (or foot) touching down; the
// left leg runs half a cycle behind. Angles in degrees.
struct HumanoidGait {
    float hipMid = 4.0f, hipAmp = 22.0f;
    float kneeLoad = 10.0f, kneeSwing = 58.0f, kneeBase = 4.0f;
    float swingPeak = 0.7f, swingWidth = 0.12f;
    HumanoidClipTools::Keys foot = {{0.0f, 12.0f},  {0.08f, 0.0f},   {0.42f, 0.0f},
                                    {0.6f, -34.0f}, {0.72f, -12.0f}, {0.86f, 8.0f}};
    float toeOffFrom = 0.4f, toeOffTo = 0.66f;
    float armAmp = 20.0f, armAbduct = 6.0f, elbow = 14.0f, elbowSwing = 14.0f;
    float lean = 3.0f, hipYaw = 6.0f, hipRoll = 3.0f, chestYaw = 8.0f, headNod = 0.0f;
    // How far the body rises off the ground in mid-air (running), by phase.
    HumanoidClipTools::Keys flight;
    // The part of the stance over which the planted foot is measured to set the cycle's length.
    float stanceFrom = 0.08f, stanceTo = 0.42f;

    // A person's easy walk and run.
    static HumanoidGait Walk() { return HumanoidGait{}; }
    static HumanoidGait Run();

    HumanoidPose Pose(const HumanoidRig& rig, float phase) const;
    // The planted right foot's travel backward per second of a cycle of length 1, so that the cycle
    // can be timed to the speed the body moves at and the feet do not slide.
    float StanceTravel(const HumanoidRig& rig) const;
    // Seconds of one cycle at `speed` units per second.
    float Period(const HumanoidRig& rig, float speed) const { return StanceTravel(rig) / speed; }
};
