/*
 * Builds the visible model of an enemy and keeps the parts that its copies share. BuildSkinned
 * lays out the bone objects and binds a shared mesh to them; Build adds an animator on top, while
 * BuildRagdoll adds physics bodies instead. Meshes and standard controllers are cached in static
 * maps, the two materials in function-local statics.
 */
#include "content/enemies/EnemyModel.h"

#include <algorithm>
#include <map>

#include "animation/Animator.h"
#include "animation/Skeleton.h"
#include "animation/SkinPlan.h"
#include "animation/SkinnedMeshRenderer.h"
#include "content/enemies/EnemyBody.h"
#include "content/enemies/EnemyBodyKit.h"
#include "content/enemies/EnemyController.h"
#include "game/core/GameLayers.h"
#include "physics/Ragdoll.h"
#include "physics/RigidBody.h"
#include "render/Material.h"
#include "scene/SceneObject.h"

namespace EnemyModel {
namespace {
// The sight's locked red.
constexpr Color kLockRed = Color::Hex(0xE8383D);
}  // namespace

const std::vector<std::shared_ptr<Mesh>>& LodMeshes(const EnemyBody& body) {
    // Keyed on the body's address, so a body must stay in place for as long as the cache is used;
    // an equal copy elsewhere would get meshes of its own.
    static std::map<const EnemyBody*, std::vector<std::shared_ptr<Mesh>>> made;
    auto& meshes = made[&body];
    if (meshes.empty())
        for (const auto& pieces : body.lods) {
            meshes.push_back(EnemyBodyKit::SkinnedMesh(body, pieces));
            // Worked out while the scene loads, not in the frame that first poses a copy on the CPU
            // (a rag doll freezing, a shared animation changing its level of detail).
            SkinPlan::Shared(meshes.back());
        }
    return meshes;
}

std::shared_ptr<const AnimatorController> Controller(const EnemyBody& body) {
    if (body.controller) return body.controller;
    static std::map<const EnemyBody*, std::shared_ptr<const AnimatorController>> made;
    auto& c = made[&body];
    if (!c) c = BuildEnemyController(body.clips);
    return c;
}

std::shared_ptr<Material> Usually() {
    static const std::shared_ptr<Material> m = [] {
        auto u = Material::Create(Color::white());
        u->name = "Enemy";
        return u;
    }();
    return m;
}

std::shared_ptr<Material> OutLine() {
    static const std::shared_ptr<Material> m = Usually()->OutlineVariant(kLockRed, 0.04f);
    return m;
}

SceneObject& BuildSkinned(const EnemyBody& body, SceneObject& parent, const char* name, int lod) {
    SceneObject& model = parent.CreateChild(name);
    SceneObject& root = EnemyBodyKit::BuildBones(body, model);
    SceneObject& skinObj = model.CreateChild("Body");
    auto& skin = skinObj.AddComponent<SkinnedMeshRenderer>();
    const auto& lods = LodMeshes(body);
    // A level out of range falls to the nearest one: with three levels, 5 becomes 2 and -1 becomes
    // 0. This needs a body with at least one level.
    skin.sharedMesh = lods[std::clamp(lod, 0, static_cast<int>(lods.size()) - 1)];
    skin.sharedMaterial = Usually();
    skin.rootBone = Ref<SceneObject>(root);
    // The order must be that of body.bones, since the mesh's bone indices and bind poses are
    // numbered by it. The search goes by name, so bone names have to be unique within a body.
    for (const EnemyBone& b : body.bones)
        skin.bones.push_back(Ref<SceneObject>(*root.FindDeep(b.name, true)));
    return model;
}

SceneObject& Build(const EnemyBody& body, SceneObject& parent, int lod) {
    SceneObject& model = BuildSkinned(body, parent, "Model", lod);
    auto& anim = model.AddComponent<Animator>(Controller(body));
    anim.applyRootMotion = false;
    return model;
}
}  // namespace EnemyModel

SceneObject& EnemyModel::BuildRagdoll(const EnemyBody& body, SceneObject& parent, int lod) {
    SceneObject& rag = BuildSkinned(body, parent, "RagBody", lod);
    SceneObject& root = *rag.FindDeep(body.bones.front().name, true);
    Ragdoll::Build(root, body.ragdoll);
    // Comes after Ragdoll::Build so that the rigid bodies it made are there to be given their
    // drag; objects without one only change layer.
    for (SceneObject* o : Skeleton::Collect(rag)) {
        o->layer = GameLayers::Ragdoll;
        if (auto* rb = o->GetComponent<RigidBody>()) rb->SetDrag(0.1f);
    }
    return rag;
}
