/*
 * Builds a complete enemy body from a handful of proportions. Build runs a Builder through fixed
 * steps: the skeleton, a mesh piece per bone and level of detail, the clips, the rag doll, and
 * finally the sizes, probes and tuning. All steps share the one body, and the later ones look
 * bones up by name, so the skeleton has to come first. Segment, Blob and Patch are the drawing
 * helpers, which the kinds' own Dress callbacks use as well to add to the pieces.
 */
#include "content/enemies/QuadrupedKit.h"

#include "content/enemies/QuadrupedClips.h"

#include <algorithm>
#include <cmath>

#include "animation/AnimationClip.h"
#include "content/enemies/EnemyBodyKit.h"
#include "content/enemies/EnemyPose.h"
#include "geometry/Mesh.h"

namespace QuadrupedKit {
namespace {
constexpr float kPi = 3.14159265f;
// Must match the number of entries in kSides; it also sets how many levels each body gets.
constexpr int kLods = 3;
// Sides of round pieces per level of detail: far away a beast is a handful of boxes.
constexpr int kSides[kLods] = {8, 6, 5};

// The hind leg's rest: thigh forward, shin back, foot upright again, so the hock points back.
constexpr float kThighRest = -22.0f, kShinRest = 48.0f, kHindFootRest = -26.0f;
// The two angles cancel out, so the lower foreleg hangs straight down, which ForeLeg counts on
// when it works out the foot's length.
constexpr float kUpperRest = 12.0f, kForeRest = -12.0f;

// Left, side 0, is negative x.
float Side(int i) {
    return i == 0 ? -1.0f : 1.0f;
}

float Cosd(float deg) {
    return std::cos(deg * kPi / 180.0f);
}

// Carries the body from step to step. The shape is held by reference and has to live until the
// build is done.
struct Builder {
    const Shape& s;
    EnemyBody body;

    // The parent is looked up among the bones added so far, so it has to be added before its
    // children. An empty parent name makes the bone a root with index -1.
    int Add(const std::string& name, const std::string& parent, const Vec3& offset,
            const Quat& rest = Quat::identity()) {
        body.bones.push_back(EnemyBone{name, parent.empty() ? -1 : body.BoneIndex(parent), offset, rest});
        return static_cast<int>(body.bones.size()) - 1;
    }

    // Height of the hip joint above the ground. The 0.15 here must equal the thigh's downward
    // offset in HindLeg, or the feet miss the ground; ForeDrop and ForeLeg share 0.2 in the same
    // way.
    float HindDrop() const { return s.hipHeight - s.hipsSize.y * 0.15f; }
    float ForeDrop() const { return s.shoulderHeight - s.chestSize.y * 0.2f; }

    void Bones() {
        // Half the difference goes to Spine and half to Chest. With hips at 0.56 and shoulders at
        // 0.76, the spine lies at 0.66 and the chest at 0.76. Along z the hips start half a trunk
        // behind the root, so the spine sits right above it.
        const float rise = (s.shoulderHeight - s.hipHeight) * 0.5f;
        Add("Hips", "", Vec3(0, s.hipHeight, -s.trunkLength * 0.5f));
        Add("Spine", "Hips", Vec3(0, rise, s.trunkLength * 0.5f));
        Add("Chest", "Spine", Vec3(0, rise, s.trunkLength * 0.5f));
        Add("Neck", "Chest", s.neckBase);
        Add("Head", "Neck", s.neck);
        // Jaw is added before HeadEnd, so Reach on Head returns the jaw's offset.
        Add("Jaw", "Head", Vec3(0, -s.headSize.y * 0.22f, s.headSize.z * 0.1f));
        Add("HeadEnd", "Head", Vec3(0, s.headSize.y * 0.5f, 0));
        const float seg = s.tailLength / 3.0f;
        std::string parent = "Hips";
        Vec3 offset(0, s.hipsSize.y * 0.2f, -s.hipsSize.z * 0.3f);
        // Each pass places one bone and then works out the offset for the next. A droop of 72 and
        // a curl of 4 give segments at 72, 76 and 80 degrees below straight back, each a third of
        // the tail long.
        for (int i = 1; i <= 4; ++i) {
            const std::string name = i < 4 ? "Tail" + std::to_string(i) : "TailEnd";
            Add(name, parent, offset);
            const float a = (s.tailDroop + s.tailCurl * static_cast<float>(i - 1)) * kPi / 180.0f;
            offset = Vec3(0, -std::sin(a), -std::cos(a)) * seg;
            parent = name;
        }
        for (int side = 0; side < 2; ++side)
            HindLeg(side);
        for (int side = 0; side < 2; ++side)
            s.biped ? Arm(side) : ForeLeg(side);
    }

    void HindLeg(int side) {
        const float h = HindDrop();
        const float thigh = 0.4f * h, shin = 0.38f * h;
        // The foot fills the height left under the tilted thigh and shin, so the toe lands at
        // ground level. The thigh covers 0.4 * cos 22 = 0.371 of the drop and the shin 0.38 * cos
        // 26 = 0.342, leaving about 0.288.
        const float foot = h - thigh * Cosd(kThighRest) - shin * Cosd(kThighRest + kShinRest);
        const float x = Side(side) * s.hipsSize.x * (s.biped ? 0.42f : 0.36f);
        Add(Named("Thigh", side), "Hips", Vec3(x, -s.hipsSize.y * 0.15f, s.hipsSize.z * 0.05f),
            Quat::Euler(kThighRest, 0, 0));
        Add(Named("Shin", side), Named("Thigh", side), Vec3(0, -thigh, 0), Quat::Euler(kShinRest, 0, 0));
        Add(Named("HindFoot", side), Named("Shin", side), Vec3(0, -shin, 0),
            Quat::Euler(kHindFootRest, 0, 0));
        Add(Named("HindToe", side), Named("HindFoot", side), Vec3(0, -foot, 0));
    }

    void ForeLeg(int side) {
        const float h = ForeDrop();
        const float upper = 0.42f * h, fore = 0.36f * h;
        // Same reckoning for the foreleg, whose lower part is upright and counts in full: 0.42 *
        // cos 12 = 0.411 and 0.36 leave about 0.229 of the drop.
        const float foot = h - upper * Cosd(kUpperRest) - fore;
        Add(Named("Upper", side), "Chest", Vec3(Side(side) * s.chestSize.x * 0.34f, -s.chestSize.y * 0.2f, 0),
            Quat::Euler(kUpperRest, 0, 0));
        Add(Named("Fore", side), Named("Upper", side), Vec3(0, -upper, 0), Quat::Euler(kForeRest, 0, 0));
        Add(Named("ForeFoot", side), Named("Fore", side), Vec3(0, -fore, 0));
        Add(Named("ForeToe", side), Named("ForeFoot", side), Vec3(0, -foot, 0));
    }

    // The T-rex's arms hang forward from the chest, bent at the elbow.
    void Arm(int side) {
        const float a = s.armLength;
        Add(Named("Upper", side), "Chest",
            Vec3(Side(side) * s.chestSize.x * 0.42f, -s.chestSize.y * 0.15f, s.chestSize.z * 0.25f),
            Quat::Euler(-40.0f, 0, 0));
        // Added to the upper arm's -40 this makes -100 degrees from hanging, so the forearm points
        // almost straight ahead.
        Add(Named("Fore", side), Named("Upper", side), Vec3(0, -a * 0.5f, 0), Quat::Euler(-60.0f, 0, 0));
        Add(Named("ForeFoot", side), Named("Fore", side), Vec3(0, -a * 0.4f, 0));
        Add(Named("ForeToe", side), Named("ForeFoot", side), Vec3(0, -a * 0.15f, 0));
    }

    // ----- pieces -----

    Vec3 ChildOffset(const std::string& bone) const { return Reach(body, bone); }

    // Makes the plain mesh of one bone in that bone's own space. Names without a branch, such as
    // the toes, TailEnd and HeadEnd, come back empty. Most tests compare prefixes, so one branch
    // serves both sides.
    MeshBuilder Piece(const std::string& bone, int lod) const {
        MeshBuilder m;
        const int n = kSides[lod];
        const float hind = s.legRadius * s.hindThickness;
        if (bone == "Hips") {
            // Dress callbacks repeat this centre and size, like those of the chest, to lay
            // markings on the surface; a change here has to be made there too.
            Blob(m, Vec3(0, 0, s.hipsSize.z * 0.2f), s.hipsSize, s.body, n);
        } else if (bone == "Spine") {
            const Vec3 size = (s.hipsSize + s.chestSize) * 0.5f;
            Blob(m, Vec3(0, 0, 0), Vec3(size.x * 0.96f, size.y * 0.94f, s.trunkLength * 0.62f), s.body, n);
            // The belly is narrower but hangs lower: its underside is at 0.51 of the height below
            // the centre, the body's at 0.47, so it shows just underneath.
            if (lod < 2)
                Blob(m, Vec3(0, -size.y * 0.2f, 0), Vec3(size.x * 0.8f, size.y * 0.62f, s.trunkLength * 0.5f),
                     s.belly, n);
        } else if (bone == "Chest") {
            Blob(m, Vec3(0, -s.chestSize.y * 0.1f, -s.chestSize.z * 0.15f), s.chestSize, s.body, n);
        } else if (bone == "Neck") {
            Segment(m, Vec3::zero(), s.neck, s.neckRadius, s.body, n);
            // A ball at the base, wider than the neck, covers the joint with the chest.
            Blob(m, Vec3::zero(), Vec3(1, 1, 1) * s.neckRadius * 2.4f, s.body, n);
        } else if (bone == "Head") {
            HeadPiece(m, lod);
        } else if (bone == "Jaw") {
            const Vec3& h = s.headSize;
            m.Box(Vec3(h.x * 0.55f, h.y * 0.2f, s.jawLength), s.belly,
                  MeshBuilder::At(Vec3(0, -h.y * 0.06f, s.jawLength * 0.5f)));
        } else if (bone.rfind("Tail", 0) == 0 && bone != "TailEnd") {
            // The digit in the name gives 0, 1 or 2, thinning the tail to 1, 0.75 and 0.5 of its
            // radius. TailEnd has no digit there, hence its exclusion above.
            const int i = bone[4] - '1';
            const float r = s.tailRadius * (1.0f - 0.25f * static_cast<float>(i));
            Segment(m, Vec3::zero(), ChildOffset(bone), r, i == 2 ? s.dark : s.body, std::max(4, n - 2));
        } else if (bone.rfind("Thigh", 0) == 0) {
            const Vec3 to = ChildOffset(bone);
            Segment(m, Vec3::zero(), to, hind * 1.3f, s.body, n);
            Blob(m, to * 0.35f, Vec3(hind * 3.2f, to.Magnitude() * 0.85f, hind * 3.6f), s.body, n);
        } else if (bone.rfind("Shin", 0) == 0) {
            Segment(m, Vec3::zero(), ChildOffset(bone), hind, s.body, n);
        } else if (bone.rfind("HindFoot", 0) == 0) {
            FootPiece(m, ChildOffset(bone), hind * 0.85f, n);
        } else if (bone.rfind("Upper", 0) == 0) {
            const Vec3 to = ChildOffset(bone);
            const float r = s.biped ? s.legRadius * 0.6f : s.legRadius * 1.15f;
            Segment(m, Vec3::zero(), to, r, s.body, n);
            if (!s.biped) Blob(m, to * 0.3f, Vec3(r * 2.8f, to.Magnitude() * 0.8f, r * 3.2f), s.body, n);
        } else if (bone.rfind("Fore", 0) == 0 && bone.rfind("ForeFoot", 0) != 0 &&
                   bone.rfind("ForeToe", 0) != 0) {
            // The prefix Fore also matches ForeFoot and ForeToe, so both are ruled out to let the
            // foot reach its own branch.
            Segment(m, Vec3::zero(), ChildOffset(bone), s.biped ? s.legRadius * 0.5f : s.legRadius, s.body,
                    n);
        } else if (bone.rfind("ForeFoot", 0) == 0) {
            if (s.biped)
                Segment(m, Vec3::zero(), ChildOffset(bone), s.legRadius * 0.4f, s.dark, 4);
            else
                FootPiece(m, ChildOffset(bone), s.legRadius * 0.85f, n);
        }
        return m;
    }

    void HeadPiece(MeshBuilder& m, int lod) const {
        const Vec3& h = s.headSize;
        const int n = kSides[lod];
        Blob(m, Vec3(0, 0, h.z * 0.2f), h, s.body, n);
        // The muzzle reaches forward past the skull; its tip is the nose.
        const Vec3 snout(h.x * 0.62f, h.y * 0.52f, s.snoutLength);
        // The muzzle starts inside the skull so that no gap shows. For the giraffe the skull ends
        // at z 0.322 while the muzzle runs from 0.233 to 0.433.
        const Vec3 snoutAt(0, -h.y * 0.12f, h.z * 0.55f + s.snoutLength * 0.4f);
        m.BevelBox(snout, std::min(snout.x, snout.y) * 0.2f, s.body, MeshBuilder::At(snoutAt));
        m.Box(Vec3(snout.x * 0.5f, snout.y * 0.35f, 0.03f), s.dark,
              MeshBuilder::At(snoutAt + Vec3(0, snout.y * 0.28f, snout.z * 0.5f)));
        if (lod == 2) return;
        for (float side : {-1.0f, 1.0f}) {
            // The lower limit keeps the eyes visible on small heads; it takes effect when the head
            // is less than about 0.21 high.
            const float eye = std::max(0.025f, h.y * 0.12f);
            m.Box(Vec3(0.02f, eye, eye * 1.2f), Color::Hex(0x1B1B1B),
                  MeshBuilder::At(Vec3(side * h.x * 0.47f, h.y * 0.16f, h.z * 0.38f)));
        }
    }

    void FootPiece(MeshBuilder& m, const Vec3& to, float r, int n) const {
        Segment(m, Vec3::zero(), to, r, s.body, n);
        // The hoof or paw is set mostly ahead of the leg, and its underside lies 0.2 r below the
        // toe.
        m.BevelBox(Vec3(r * 2.3f, r * 1.3f, r * 3.0f), r * 0.3f, s.dark,
                   MeshBuilder::At(to + Vec3(0, r * 0.45f, r * 0.7f)));
    }

    void Pieces(const Dress& dress) {
        body.lods.resize(kLods);
        for (int lod = 0; lod < kLods; ++lod) {
            for (size_t b = 0; b < body.bones.size(); ++b) {
                const std::string& name = body.bones[b].name;
                MeshBuilder m = Piece(name, lod);
                // Runs even when Piece gave nothing, so a kind can put geometry on a bone that is
                // bare by default. An empty callback is allowed.
                if (dress) dress(body, name, lod, m);
                // Bones without geometry get no entry, so a piece is matched to its bone by the
                // stored index, not by its place in the list.
                if (m.VertexCount() == 0) continue;
                body.lods[lod].push_back(EnemyPiece{static_cast<int>(b), m.Build()});
            }
        }
    }

    // ----- rag doll -----

    void Ragdoll() {
        // Appends a bone and returns a reference to it for the size that depends on its form. Use
        // the reference before the next call, as a later push_back may move the bones.
        auto add = [&](const std::string& name, const std::string& parent, const std::string& tip,
                       RagdollBone::Shape shape, float massShare, float swing, float twist) -> RagdollBone& {
            RagdollBone b;
            b.name = name;
            b.parent = parent;
            b.tip = tip;
            b.shape = shape;
            // The shares of a quadruped add up to 0.99, so nearly the whole mass is handed out: at
            // 300 the hips alone weigh 60.
            b.mass = s.mass * massShare;
            b.swingSpan1 = b.swingSpan2 = swing;
            b.twistSpan = twist;
            body.ragdoll.bones.push_back(b);
            return body.ragdoll.bones.back();
        };
        using S = RagdollBone::Shape;
        add("Hips", "", "Spine", S::Box, 0.2f, 0, 0).boxSize = s.hipsSize * 0.9f;
        add("Spine", "Hips", "Chest", S::Box, 0.15f, 15, 10).boxSize = (s.hipsSize + s.chestSize) * 0.45f;
        RagdollBone& chest = add("Chest", "Spine", "", S::Box, 0.2f, 15, 10);
        chest.length = 0.0f;
        chest.boxSize = s.chestSize * 0.9f;
        add("Neck", "Chest", "Head", S::Capsule, 0.06f, 35, 20).radius = s.neckRadius;
        RagdollBone& head = add("Head", "Neck", "", S::Sphere, 0.06f, 30, 20);
        head.length = 0.0f;
        // The largest side decides, since a sphere has one radius: 0.46 * 0.45 = 0.207 for the
        // giraffe.
        head.radius = std::max({s.headSize.x, s.headSize.y, s.headSize.z}) * 0.45f;
        add("Tail1", "Hips", "Tail2", S::Capsule, 0.02f, 40, 20).radius = s.tailRadius;
        add("Tail2", "Tail1", "Tail3", S::Capsule, 0.01f, 40, 20).radius = s.tailRadius * 0.8f;
        const float hind = s.legRadius * s.hindThickness;
        for (int side = 0; side < 2; ++side) {
            add(Named("Thigh", side), "Hips", Named("Shin", side), S::Capsule, s.biped ? 0.08f : 0.05f, 50,
                15)
                .radius = hind * 1.3f;
            add(Named("Shin", side), Named("Thigh", side), Named("HindFoot", side), S::Capsule, 0.03f, 50, 10)
                .radius = hind;
            // A biped's arms get no bones of their own in the rag doll.
            if (s.biped) continue;
            add(Named("Upper", side), "Chest", Named("Fore", side), S::Capsule, 0.04f, 50, 15).radius =
                s.legRadius * 1.15f;
            add(Named("Fore", side), Named("Upper", side), Named("ForeFoot", side), S::Capsule, 0.025f, 50,
                10)
                .radius = s.legRadius;
        }
    }

    // ----- the rest -----

    void Extras() {
        // Positions come from the rest pose of the finished skeleton, so the measurements below
        // follow the bones.
        const EnemyBodyKit::WorldPose rest = EnemyBodyKit::Rest(body);
        const Vec3 head = rest.position[body.BoneIndex("Head")];
        const Vec3 tail = rest.position[body.BoneIndex("TailEnd")];
        // For a beast that carries its head low the shoulders count instead. The giraffe's head
        // gives 4.7 + 0.14 = 4.84 against 2.64 at the shoulders.
        const float top = std::max(head.y + s.headSize.y * 0.5f, s.shoulderHeight + s.chestSize.y * 0.4f);
        body.height = top;
        body.length = head.z + s.headSize.z * 0.7f + s.snoutLength - tail.z;
        body.showInfoPos = Vec3(0, top + 0.45f, head.z * 0.6f);
        body.probes = {
            {"Chest", Vec3::zero()}, {"Hips", Vec3(0, 0, s.hipsSize.z * 0.2f)}, {"Head", Vec3::zero()}};

        EnemyTuning& tu = body.tuning;
        tu.WalkNmaSpeed = s.walkSpeed;
        tu.RunNmaSpeed = s.runSpeed;
        const float width = std::max(s.hipsSize.x, s.chestSize.x);
        // The hit box covers the trunk with part of the hips and chest, and leaves out neck, head
        // and tail: 1.15 + 1.75 * 0.4 = 1.85 long for the giraffe.
        const float trunk = s.trunkLength + (s.hipsSize.z + s.chestSize.z) * 0.4f;
        tu.hitBoxCenter = Vec3(0, (s.hipHeight + s.shoulderHeight) * 0.5f, 0);
        tu.hitBoxSize = Vec3(width, (s.hipsSize.y + s.chestSize.y) * 0.5f, trunk);
        // A long, narrow trunk would stick out of a radius taken from its width alone, so the
        // length counts too: the larger of 0.39 and 0.555 for the giraffe.
        tu.agentRadius = std::max(width * 0.6f, trunk * 0.3f);
        tu.agentHeight = top;
        // Reach from the centre: the head is about half a body ahead of it.
        tu.AttackRange = std::max(2.0f, head.z + 1.0f);
        tu.AttackHitRange = std::max(1.5f, head.z + 0.6f);
        // A default that a kind can replace once Build has returned.
        body.hitSound = "EnemyHurt";
    }
};
}  // namespace

// Returns the offset of the first child in the order the bones were added, which is where this
// bone's segment should end. A bone without children gives zero.
Vec3 Reach(const EnemyBody& body, const std::string& bone) {
    const int b = body.BoneIndex(bone);
    for (size_t i = 0; i < body.bones.size(); ++i)
        if (body.bones[i].parent == b) return body.bones[i].offset;
    return Vec3::zero();
}

void Segment(MeshBuilder& m, const Vec3& a, const Vec3& b, float radius, const Color& color, int sides) {
    const Vec3 d = b - a;
    const float len = d.Magnitude();
    // Points this close give no usable direction and the division below would blow up, so nothing
    // is drawn.
    if (len < 1e-4f) return;
    const Quat q = Quat::FromToRotation(Vec3::up(), d * (1.0f / len));
    // The two extra radii make room for the round ends, so segments that share a joint overlap
    // there.
    m.Capsule(radius, len + radius * 2.0f, sides, color, MeshBuilder::At((a + b) * 0.5f, q));
}

void Blob(MeshBuilder& m, const Vec3& c, const Vec3& size, const Color& color, int sides) {
    // A radius of 0.5 gives a diameter of 1, so size is the full extent on each axis. Rings follow
    // the sides but stay at 3 or more: 8 sides give 6, 5 give 3.
    m.Sphere(0.5f, sides, std::max(3, sides - 2), color, MeshBuilder::At(c, Quat::identity(), size));
}

void Patch(MeshBuilder& m, const Vec3& c, const Vec3& size, const Vec3& dir, float r, const Color& color) {
    const Vec3 n = dir.Normalized();
    // The point of the ellipsoid in direction n, and the surface normal there.
    const Vec3 half = size * 0.5f;
    // Solves the ellipsoid's equation for the distance along n. Straight along x it comes to
    // half.x, so a width of 0.55 gives 0.275. No side of size may be zero.
    const float k = 1.0f / std::sqrt((n.x * n.x) / (half.x * half.x) + (n.y * n.y) / (half.y * half.y) +
                                     (n.z * n.z) / (half.z * half.z));
    const Vec3 p = c + n * k;
    // Off the axes the normal differs from n, and a disc turned along n would cut into the surface
    // at one edge.
    const Vec3 normal =
        Vec3(n.x / (half.x * half.x), n.y / (half.y * half.y), n.z / (half.z * half.z)).Normalized();
    const Quat q = Quat::FromToRotation(Vec3::up(), normal);
    m.Cylinder(r, r * 0.25f, 6, color, MeshBuilder::At(p, q));
}

// The order matters: pieces, clips, rag doll and extras all read the bones, which Bones lays out
// first.
EnemyBody Build(const Shape& shape, const Dress& dress) {
    Builder b{shape, {}};
    b.body.enemyType = shape.type;
    b.body.nameKey = shape.nameKey;
    b.Bones();
    b.Pieces(dress);
    b.body.clips = BuildClips(shape, b.body);
    b.Ragdoll();
    b.Extras();
    return b.body;
}
}  // namespace QuadrupedKit
