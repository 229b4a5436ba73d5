/*
 * Describes a humanoid body as 14 pieces for a rag doll. Piece fills in what they share, and
 * HumanoidRagdoll then adds each one's size and lists parents before their children. Scaled makes
 * a shape for a bigger or smaller body, which HumanoidRagdoll can take in turn.
 */
#include "content/humanoid/HumanoidRagdoll.h"

#include <string>

namespace {
using Shape = RagdollBone::Shape;

RagdollBone Piece(std::string name, std::string parent, std::string tip, Shape shape, float mass,
                  float swing1, float swing2, float twist) {
    RagdollBone b;
    b.name = std::move(name);
    b.parent = std::move(parent);
    b.tip = std::move(tip);
    b.shape = shape;
    b.mass = mass;
    b.swingSpan1 = swing1;
    b.swingSpan2 = swing2;
    b.twistSpan = twist;
    return b;
}
}  // namespace

HumanoidRagdollShape HumanoidRagdollShape::Scaled(float s) const {
    HumanoidRagdollShape r = *this;
    r.pelvis = pelvis * s;
    r.belly = belly * s;
    r.chest = chest * s;
    r.foot = foot * s;
    // These point into the copy r, so the shape itself stays as it was. Negative lengths keep
    // their sign.
    for (float* f : {&r.head, &r.upperArm, &r.forearm, &r.forearmLength, &r.thigh, &r.shin, &r.footLength})
        *f *= s;
    // Mass grows with volume: at s = 2 the lengths double and the mass is 8 times as great.
    r.mass = mass * s * s * s;
    return r;
}

RagdollDescription HumanoidRagdoll(const HumanoidRagdollShape& s) {
    RagdollDescription d;
    const float m = s.mass;
    // The shares add up to 68 at a mass of 1: 35 for the trunk and head and 16.5 for each side.
    // With no parent, the pelvis has no joint spans.
    RagdollBone pelvis = Piece("Root_M", "", "", Shape::Box, 10.0f * m, 0, 0, 0);
    pelvis.length = 0.0f;
    pelvis.boxSize = s.pelvis;
    d.bones.push_back(pelvis);
    RagdollBone belly = Piece("Spine1_M", "Root_M", "Chest_M", Shape::Box, 8.0f * m, 20, 20, 15);
    belly.boxSize = s.belly;
    d.bones.push_back(belly);
    RagdollBone chest = Piece("Chest_M", "Spine1_M", "Neck_M", Shape::Box, 12.0f * m, 20, 20, 15);
    chest.boxSize = s.chest;
    d.bones.push_back(chest);
    RagdollBone head = Piece("Head_M", "Chest_M", "HeadEnd_M", Shape::Sphere, 5.0f * m, 35, 35, 30);
    head.radius = s.head;
    d.bones.push_back(head);
    for (const std::string side : {"_R", "_L"}) {
        RagdollBone upper =
            Piece("Shoulder" + side, "Chest_M", "Elbow" + side, Shape::Capsule, 2.5f * m, 80, 80, 45);
        upper.radius = s.upperArm;
        // With no tip bone named, the length is given by hand; the same goes for the foot.
        RagdollBone fore = Piece("Elbow" + side, upper.name, "", Shape::Capsule, 2.0f * m, 75, 20, 15);
        fore.length = s.forearmLength;
        fore.radius = s.forearm;
        RagdollBone thigh =
            Piece("Hip" + side, "Root_M", "Knee" + side, Shape::Capsule, 7.0f * m, 60, 40, 20);
        thigh.radius = s.thigh;
        RagdollBone shin =
            Piece("Knee" + side, thigh.name, "Ankle" + side, Shape::Capsule, 4.0f * m, 70, 15, 10);
        shin.radius = s.shin;
        RagdollBone foot = Piece("Ankle" + side, shin.name, "", Shape::Box, 1.0f * m, 30, 20, 10);
        foot.length = s.footLength;
        foot.boxSize = s.foot;
        for (const RagdollBone& b : {upper, fore, thigh, shin, foot})
            d.bones.push_back(b);
    }
    return d;
}
