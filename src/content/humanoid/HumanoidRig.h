#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "math/Quat.h"
#include "math/Vec3.h"

class SceneObject;

// Lengths in units; the defaults are Dizor's 1.8-unit body.
struct HumanoidProportions {
    float hipHeight = 0.98f;
    float spine = 0.10f, chest = 0.16f, neck = 0.21f, head = 0.08f, headTop = 0.26f;
    float shoulderWidth = 0.205f, shoulderRise = 0.17f;
    float upperArm = 0.3f, forearm = 0.27f;
    float hipWidth = 0.10f, hipDrop = 0.05f;
    float thigh = 0.43f, shin = 0.42f;
    float ankleToToes = 0.11f, toesDrop = 0.045f;
    // The sole below the ankle and the reach of the heel and toes, for keeping feet on the ground.
    float soleDepth = 0.085f, heelBack = 0.06f, heelFront = 0.08f;
    float toeDepth = 0.04f, toeTip = 0.075f;

    // Every length times `s`.
    HumanoidProportions Scaled(float s) const;
};

// The bones every two-legged body in the game shares: Dizor and the upright enemies. The names and
// the parenting are always the same, so poses, clips and rag dolls carry over from one body to another;
// only the lengths differ. Offsets are local to the parent bone; the root bone's is local to the
// body's object, whose origin is on the ground between the feet, facing +z.
class HumanoidRig {
public:
    struct Bone {
        std::string name;
        int parent = -1;
        Vec3 offset;
        Quat rest;
    };

    using Proportions = HumanoidProportions;

    // Each bone's pose relative to the body's object, computed without scene objects.
    struct WorldPose {
        std::vector<Vec3> position;
        std::vector<Quat> rotation;
    };

    HumanoidRig();
    explicit HumanoidRig(const Proportions& proportions);

    // Parents before children; index 0 is kRoot.
    const std::vector<Bone>& Bones() const { return bones; }
    int IndexOf(const std::string& name) const;
    // The path of names from the body's object down to the bone ("Root_M/Spine1_M/Chest_M").
    std::string PathOf(int bone) const;
    const Proportions& proportions() const { return lengths; }
    // Builds the bones at rest under `parent`, returning the root bone.
    SceneObject& Build(SceneObject& parent) const;
    WorldPose Evaluate(const std::vector<Quat>& localRotations, const Vec3& rootPosition) const;
    std::vector<Quat> RestRotations() const;
    WorldPose Rest() const { return Evaluate(RestRotations(), bones[0].offset); }
    // Tip, hand slots: bones that only mark a place and are never keyed.
    static bool IsHelper(const std::string& name);

    static constexpr const char* kRoot = "Root_M";
    static constexpr const char* kHeadEnd = "HeadEnd_M";
    static constexpr const char* kRightHand = "RightHandPos";
    static constexpr const char* kLeftHand = "LeftHandPos";

private:
    Proportions lengths;
    std::vector<Bone> bones;
    std::unordered_map<std::string, int> index;
};
