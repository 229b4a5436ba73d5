/*
 * Turns a humanoid rig and a function that draws one bone's mesh into a complete EnemyBody, and
 * makes the looping gaits, strikes and recoils that go with it. The small helpers serve such
 * drawing functions: they match bone names, mirror left and right, pick side counts and hang limbs
 * from joints. Body asks for each bone's mesh at each level of detail, while the clip makers work
 * from poses and are called separately.
 */
#include "content/enemies/bipeds/BipedKit.h"

#include <algorithm>

#include "animation/AnimationClip.h"

namespace BipedKit {
int Sides(int detail, int most) {
    // Integer division drops about a third per level, with a floor of five: 12 gives 12, 8, then 5
    // instead of 4.
    return std::max(5, most - detail * (most / 3));
}

PieceFn ScaledPieces(PieceFn unit, float scale) {
    return [unit = std::move(unit), scale](const std::string& bone, int detail) {
        MeshBuilder scaled;
        const MeshBuilder m = unit(bone, detail);
        // An empty piece stays empty, so Body still skips that bone. Only the mesh is scaled,
        // about the bone's origin; the rig's offsets must already be at the final size.
        if (m.VertexCount() > 0)
            scaled.Append(m, Mat4::TRS(Vec3::zero(), Quat::identity(), Vec3::one() * scale));
        return scaled;
    };
}

bool Is(const std::string& bone, const char* base) {
    const std::string b = base;
    // Matches whole names only: "Elbow" accepts "Elbow", "Elbow_R" and "Elbow_L", but no longer
    // name that merely starts that way.
    return bone == b || bone == b + "_R" || bone == b + "_L";
}

float SideOf(const std::string& bone) {
    if (bone.size() > 2 && bone.compare(bone.size() - 2, 2, "_R") == 0) return 1.0f;
    if (bone.size() > 2 && bone.compare(bone.size() - 2, 2, "_L") == 0) return -1.0f;
    return 0.0f;
}

void Limb(MeshBuilder& m, float radius, float length, int sides, const Color& color) {
    // The limb hangs down -y from its joint. The extra radius, centred on the bone's middle,
    // carries the capsule past both ends so that neighbours overlap at a bend.
    m.Capsule(radius, length + radius, sides, color, MeshBuilder::At({0, -length * 0.5f, 0}));
}

void BoxLimb(MeshBuilder& m, const Vec3& across, float length, const Color& color) {
    // Only x and z of `across` count; the height comes from `length`.
    m.Box({across.x, length, across.z}, color, MeshBuilder::At({0, -length * 0.5f, 0}));
}

EnemyBody Body(EnemyType kind, const std::string& nameKey, const HumanoidRig& rig,
               const HumanoidRagdollShape& ragdoll, const PieceFn& pieces) {
    EnemyBody body;
    body.enemyType = kind;
    body.nameKey = nameKey;
    // Bones keep the rig's order, so parent indices stay valid and the loop index below can serve
    // as the piece's bone index.
    for (const HumanoidRig::Bone& b : rig.Bones())
        body.bones.push_back(EnemyBone{b.name, b.parent, b.offset, b.rest});
    for (int detail = 0; detail < kLodLevels; ++detail) {
        std::vector<EnemyPiece> lod;
        for (size_t b = 0; b < rig.Bones().size(); ++b) {
            const MeshBuilder m = pieces(rig.Bones()[b].name, detail);
            if (m.VertexCount() > 0) lod.push_back(EnemyPiece{static_cast<int>(b), m.Build()});
        }
        body.lods.push_back(std::move(lod));
    }
    body.ragdoll = HumanoidRagdoll(ragdoll);
    const HumanoidRig::WorldPose rest = rig.Rest();
    const HumanoidProportions& p = rig.proportions();
    body.probes = {{HumanoidRig::kRoot, Vec3::zero()},
                   {"Chest_M", Vec3(0, p.shoulderRise * 0.6f, 0)},
                   {"Head_M", Vec3(0, p.headTop * 0.5f, 0)}};
    // Heights are read from the rest pose, so a hunched rig gets a lower label, agent height and
    // hit box centre than an upright one.
    const Vec3 top = rest.position[rig.IndexOf(HumanoidRig::kHeadEnd)];
    body.height = top.y;
    body.length = 2.0f * (p.shoulderWidth + p.upperArm * 0.3f);
    body.showInfoPos = Vec3(0, top.y + 0.35f, 0);
    body.tuning.agentHeight = top.y;
    body.tuning.hitBoxCenter = Vec3(0, top.y * 0.5f, 0);
    return body;
}

std::shared_ptr<AnimationClip> GaitClip(const std::string& name, const HumanoidRig& rig,
                                        const HumanoidGait& gait, float speed,
                                        const std::function<void(HumanoidPose&, float)>& adjust) {
    return HumanoidClipTools::Sampled(name, gait.Period(rig, speed), true, 16, [&](float phase) {
        // `adjust` runs after the gait has set the pose, so it can add to or override it; an empty
        // function leaves the plain gait.
        HumanoidPose p = gait.Pose(rig, phase);
        if (adjust) adjust(p, phase);
        return p;
    });
}

std::shared_ptr<AnimationClip> Strike(const std::string& name, const HumanoidClipTools::PoseKeys& keys,
                                      float blow) {
    auto clip = HumanoidClipTools::Keyed(name, false, keys);
    // `blow` is in seconds from the clip's start, on the same scale as the keys.
    clip->AddEvent(blow, "AttackEvent");
    return clip;
}

std::shared_ptr<AnimationClip> Recoil(const std::string& name, const HumanoidPose& stance, float strength) {
    // Back from wherever the kind stands (upright or hunched), not to one fixed pose.
    HumanoidPose back = stance;
    // The trunk, neck and head turns add up to 48 degrees at strength 1, shared out so that no
    // single joint folds sharply.
    back.turn[0].x -= 10.0f * strength;
    back.Bone("Spine1_M").x -= 9.0f * strength;
    back.Bone("Chest_M").x -= 9.0f * strength;
    back.Bone("Neck_M").x -= 8.0f * strength;
    back.Bone("Head_M").x -= 12.0f * strength;
    // The arms fly up and out from where they were, elbows bending.
    for (const char* side : {"_R", "_L"}) {
        // side[1] is the letter after the underscore; the sign mirrors the z turn so both arms
        // open outward.
        const float s = side[1] == 'R' ? 1.0f : -1.0f;
        Vec3& shoulder = back.Bone((std::string("Shoulder") + side).c_str());
        shoulder.x -= 30.0f * strength;
        shoulder.z += 25.0f * strength * s;
        back.Bone((std::string("Elbow") + side).c_str()).x -= 40.0f * strength;
    }
    back.Ground();
    // Keeps 30 % of the recoil, so a head thrown back 12 degrees is still 3.6 back at 0.3 s. The
    // blend is a new pose and is grounded again for itself.
    HumanoidPose settle = HumanoidPose::Lerp(stance, back, 0.3f);
    settle.Ground();
    return HumanoidClipTools::Keyed(name, false,
                                    {{0.0f, stance}, {0.08f, back}, {0.3f, settle}, {0.5f, stance}});
}
}  // namespace BipedKit
