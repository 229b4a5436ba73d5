#pragma once

#include <string>
#include <vector>

#include "math/Vec3.h"

class SceneObject;

// One bone of a rag doll: the body and collider it gets and how far it may turn against its parent.
struct RagdollBone {
    enum class Shape { Capsule, Box, Sphere };
    std::string name;
    std::string parent;  // empty for the root bone
    // The capsule or box reaches from the bone toward this bone's position; empty: `length` along
    // the bone's local y.
    std::string tip;
    Shape shape = Shape::Capsule;
    float radius = 0.08f;
    float length = 0.3f;
    Vec3 boxSize = Vec3(0.3f, 0.3f, 0.2f);
    float mass = 5.0f;
    float swingSpan1 = 30.0f;
    float swingSpan2 = 30.0f;
    float twistSpan = 20.0f;
};

struct RagdollDescription {
    std::vector<RagdollBone> bones;  // parents before children
};

// Turns a bone hierarchy into a rag doll: every named bone found under `root` gets a body, a
// collider and a cone-twist joint to its parent bone's body.
class Ragdoll {
public:
    // The number of bones found and built; bones missing from the hierarchy are skipped.
    static int Build(SceneObject& root, const RagdollDescription& description);
};
