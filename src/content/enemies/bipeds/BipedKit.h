#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "content/enemies/EnemyBody.h"
#include "content/humanoid/HumanoidClipTools.h"
#include "content/humanoid/HumanoidGait.h"
#include "content/humanoid/HumanoidRagdoll.h"
#include "render/MeshBuilder.h"

// What the two-legged kinds share on top of the humanoid rig: turning a rig and a kind's pieces into
// an EnemyBody, and the shapes of their clips.
namespace BipedKit {
// The kind's rigid piece on `bone` (a rig bone name) at one level of detail: 0 is the most detailed,
// `detail` 2 the coarsest. An empty builder puts nothing on that bone.
using PieceFn = std::function<MeshBuilder(const std::string& bone, int detail)>;
inline constexpr int kLodLevels = 3;

// The pieces of `unit` (made at a person's size) times `scale`.
PieceFn ScaledPieces(PieceFn unit, float scale);
// Round shapes' side counts by level of detail.
int Sides(int detail, int most);
// Whether `bone` is `base` itself or one of its sides ("Elbow" matches "Elbow_R" and "Elbow_L").
bool Is(const std::string& bone, const char* base);
// +1 on the right ("_R"), -1 on the left, 0 in the middle.
float SideOf(const std::string& bone);
// A capsule hanging from the bone's origin down its -y for `length`.
void Limb(MeshBuilder& m, float radius, float length, int sides, const Color& color);
// A box hanging from the bone's origin down its -y for `length`.
void BoxLimb(MeshBuilder& m, const Vec3& across, float length, const Color& color);

// The bones, three levels of detail, the rag doll, the probe points (hips, chest, head) and the label
// point above the head. The caller fills the clips and the tuning.
EnemyBody Body(EnemyType kind, const std::string& nameKey, const HumanoidRig& rig,
               const HumanoidRagdollShape& ragdoll, const PieceFn& pieces);

// A walk or run at `speed` units per second, timed so that the planted foot keeps its place on the
// ground; in place (the navigation agent moves the body).
std::shared_ptr<AnimationClip> GaitClip(const std::string& name, const HumanoidRig& rig,
                                        const HumanoidGait& gait, float speed,
                                        const std::function<void(HumanoidPose&, float)>& adjust = {});
// A one-shot strike through key poses, the blow's "AttackEvent" at `blow` seconds.
std::shared_ptr<AnimationClip> Strike(const std::string& name, const HumanoidClipTools::PoseKeys& keys,
                                      float blow);
// A hit reaction: from `stance`, the trunk and head snap back and the arms fly up, then it recovers.
std::shared_ptr<AnimationClip> Recoil(const std::string& name, const HumanoidPose& stance,
                                      float strength = 1.0f);
}  // namespace BipedKit
