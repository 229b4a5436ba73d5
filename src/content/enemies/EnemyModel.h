#pragma once

#include <memory>
#include <vector>

class AnimatorController;
class Material;
class Mesh;
class SceneObject;
struct EnemyBody;

// The pieces of an enemy that every use of its body shares: the skinned meshes of its levels of
// detail, its controller and its materials, each made once per kind; and the animated model.
namespace EnemyModel {
// The skinned meshes, most detailed first.
const std::vector<std::shared_ptr<Mesh>>& LodMeshes(const EnemyBody& body);
// The body's own controller or, when it brings none, the standard one built from its clips.
std::shared_ptr<const AnimatorController> Controller(const EnemyBody& body);
// Vertex colours, lit; shared by all enemies, so bodies of a kind draw instanced.
std::shared_ptr<Material> Usually();
// The same with the sight's red shell around it, for a locked enemy.
std::shared_ptr<Material> OutLine();

// A child `name` of `parent` holding the bones at rest and a child "Body" with the skinned mesh at
// `lod` over them.
SceneObject& BuildSkinned(const EnemyBody& body, SceneObject& parent, const char* name, int lod);
// A child "Model" of `parent`: the skinned body and an animator playing the kind's controller (no
// root motion: the navigation agent moves the enemy).
SceneObject& Build(const EnemyBody& body, SceneObject& parent, int lod = 0);
// A child "RagBody" of `parent`: the skinned body whose bones carry the rag doll's rigid bodies,
// colliders and joints, all on the rag doll layer.
SceneObject& BuildRagdoll(const EnemyBody& body, SceneObject& parent, int lod = 0);
}  // namespace EnemyModel
