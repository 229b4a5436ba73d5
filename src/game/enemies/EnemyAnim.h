#pragma once

#include <memory>
#include <vector>

#include "game/core/UpdateInterval.h"
#include "game/enemies/EnemyAnimType.h"
#include "game/enemies/EnemyType.h"
#include "game/enemies/IRecieveMessage.h"
#include "scene/Engine.h"

class Animator;
class AudioSource;
class Enemy;
class GroundEnemyBehaviour;
class Material;
class Mesh;
class MeshRenderer;
class SkinnedMeshRenderer;

// Decides how an enemy's body is shown: its own skinned model, animated by its own animator (hits,
// attacks, and the moment a shared animation takes to wake), or the plain mesh that every enemy of
// its kind in the same looping animation shares. Also outlines it while locked on, plays its hit
// sound and picks the skinned model's level of detail.
class EnemyAnim : public Component, public IRecieveMessage {
public:
    Ref<AudioSource> Hit;
    Ref<Enemy> enemy;
    Ref<GroundEnemyBehaviour> groundEnemyBehaviour;
    Ref<SceneObject> SkinmeshAnimObj;
    Ref<SkinnedMeshRenderer> sMeshRenderer;
    Ref<SceneObject> CommonAnimObj;
    // The engine's mesh renderer holds its mesh itself: it is both the filter and the renderer.
    Ref<MeshRenderer> meshFilter;
    Ref<MeshRenderer> meshRenderer;
    EnemyType et = EnemyType::Giraffe;
    EnemyAnimType LastEan = EnemyAnimType::Idle;
    Ref<Animator> Anim;
    std::vector<std::shared_ptr<Mesh>> LodMeshes;
    UpdateInterval interval4GetMesh{0.15f, 0.0f};
    bool OutLined = false;
    std::shared_ptr<Material> Usually;
    std::shared_ptr<Material> OutLine;
    bool InAttack = false;
    bool InHit = false;
    bool HaveNotShared = false;
    bool Initalized = false;

    void Start() override;
    void Update() override;
    void Initalize();

    void SetAnim(EnemyAnimType animType);
    void SetAnim(int animType) { SetAnim(static_cast<EnemyAnimType>(animType)); }
    void SetAnimIfNew(EnemyAnimType animType);
    void LockOn();
    void LockOut();
    void ChangeLodLevel(int level);

    void AttackEnter() override;
    void AttackExit() override;
    void HitEnter() override;
    void HitExit() override;

    // The mesh of `level` among meshes from most to least detailed, the level clamped to them.
    static std::shared_ptr<Mesh> LodMesh(const std::vector<std::shared_ptr<Mesh>>& meshes, int level);

    // True from a hit or attack being set until its state has been left (or, should the animator
    // never enter it, half a second later): the speed rule leaves the body alone meanwhile.
    bool PlaysOneShot() const { return InHit || InAttack || oneShotWait > 0.0f; }

    // True while the enemy shows the shared body rather than its own.
    bool ShowsShared() const;

private:
    float oneShotWait = 0.0f;

    void ShowOwnBody();
    // Tells the shared animation where its mesh is shown, so that it is baked while it can be seen.
    void ReportShown();
    void SetMaterials(const std::shared_ptr<Material>& material);
};
