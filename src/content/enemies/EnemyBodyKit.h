#pragma once

#include <memory>
#include <string>
#include <vector>

#include "content/enemies/EnemyBody.h"

class Mesh;
class SceneObject;

// Builds the parts of an enemy that follow from its EnemyBody alone; shared by every kind.
namespace EnemyBodyKit {
// The bones at rest under `model`; returns the root bone.
SceneObject& BuildBones(const EnemyBody& body, SceneObject& model);
// The path of names from the model down to bone `bone` ("Hips/Spine/Neck"), as clips key it.
std::string BonePath(const EnemyBody& body, int bone);
// Every bone's pose in the model's space at rest.
struct WorldPose {
    std::vector<Vec3> position;
    std::vector<Quat> rotation;
};
WorldPose Evaluate(const EnemyBody& body, const std::vector<Quat>& localRotations, const Vec3& rootPosition);
WorldPose Rest(const EnemyBody& body);
// The pieces skinned into one mesh in the model's space at rest, each vertex wholly on its bone,
// with bind poses for that rest.
std::shared_ptr<Mesh> SkinnedMesh(const EnemyBody& body, const std::vector<EnemyPiece>& pieces);
// The pieces merged into one plain mesh at rest (a stand-in or an icon).
std::shared_ptr<Mesh> RestMesh(const EnemyBody& body, const std::vector<EnemyPiece>& pieces);
}  // namespace EnemyBodyKit
