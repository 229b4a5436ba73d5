#pragma once

#include <functional>
#include <string>

#include "content/enemies/EnemyBody.h"
#include "math/Color.h"
#include "render/MeshBuilder.h"

// The beasts with a level spine: four-legged kinds, and the T-rex, which walks on its hind legs
// and balances its head with its tail. One skeleton plan, one set of body pieces and one set of
// gaits, set apart by proportions, colours and each kind's own markings.
//
// Bones: "Hips" (the root, over the hind legs), "Spine", "Chest" (over the fore legs), "Neck",
// "Head", "Jaw", "Tail1".."Tail3", and per side (L, R) "Thigh", "Shin", "HindFoot" for the hind
// legs and "Upper", "Fore", "ForeFoot" for the fore legs (tiny arms on the T-rex). Every bone but
// the hind legs' rests unturned, so a bone's tip lies along its child's offset.
namespace QuadrupedKit {
enum class Gait { Gallop, Trot, Stride };

struct Shape {
    EnemyType type = EnemyType::Cheetah;
    std::string nameKey;
    bool biped = false;

    float hipHeight = 0.8f;             // hip joint above the ground
    float shoulderHeight = 0.8f;        // shoulder joint above the ground
    float trunkLength = 1.0f;           // hip joint to shoulder joint
    Vec3 hipsSize{0.35f, 0.35f, 0.6f};  // the rear of the trunk (width, depth, length)
    Vec3 chestSize{0.4f, 0.42f, 0.6f};  // the front of the trunk
    float legRadius = 0.05f;            // the fore legs; hind legs are a little thicker
    float hindThickness = 1.3f;
    float armLength = 0.0f;  // biped only: the tiny arms

    Vec3 neckBase{0, 0.1f, 0.2f};  // from the shoulder joint
    Vec3 neck{0, 0.25f, 0.3f};     // from the neck's base to the head joint
    float neckRadius = 0.1f;
    Vec3 headSize{0.22f, 0.2f, 0.3f};
    float snoutLength = 0.12f;
    float jawLength = 0.2f;

    float tailLength = 0.8f;
    float tailRadius = 0.04f;
    float tailDroop = 40.0f;  // degrees below level at the base
    float tailCurl = -15.0f;  // degrees each further segment turns up (negative) or down

    Color body;
    Color dark;   // markings, nose, feet
    Color belly;  // under the trunk and the jaw

    Gait walkGait = Gait::Stride;
    Gait runGait = Gait::Gallop;
    float walkSpeed = 2.0f;
    float runSpeed = 5.0f;
    float stride = 1.0f;     // ground covered per walk cycle
    float runStride = 2.5f;  // per run cycle
    float mass = 60.0f;      // of the rag doll, spread over its bodies
};

// Extra pieces for a bone at a level of detail (0 most detailed): spots, stripes, horns, mane. The
// body passed in has its bones already, for Reach.
using Dress =
    std::function<void(const EnemyBody& body, const std::string& bone, int lod, MeshBuilder& piece)>;

// The whole body: bones, three levels of detail, clips (idle, walk, run, a bite or lunge with its
// blow at about 45 % of the attack, a hit that jerks back), rag doll, probes, label point, tuning.
EnemyBody Build(const Shape& shape, const Dress& dress);

// Where a bone's child lies in the bone's space, for placing markings along a bone.
Vec3 Reach(const EnemyBody& body, const std::string& bone);

// Pieces for markings: a capsule from `a` to `b`, an ellipsoid of full extents `size` at `c`.
void Segment(MeshBuilder& m, const Vec3& a, const Vec3& b, float radius, const Color& color, int sides);
void Blob(MeshBuilder& m, const Vec3& c, const Vec3& size, const Color& color, int sides);
// A flat patch lying on an ellipsoid (centre `c`, full extents `size`) at the surface point in
// direction `dir` from its centre, `r` across: spots and stripes that sit on the fur.
void Patch(MeshBuilder& m, const Vec3& c, const Vec3& size, const Vec3& dir, float r, const Color& color);
}  // namespace QuadrupedKit
