/*
 * Switches an enemy between two bodies: its own skinned model for hits, attacks and loops whose
 * shared mesh is not to be had yet, and a plain body that wears a mesh from ShareAnimHolder.
 * SetAnim makes the choice and records the animation in LastEan; Update then keeps the shared mesh
 * current or, while HaveNotShared is set, asks for it again. The animator's notices mark a
 * one-shot with InHit or InAttack, and leaving it returns the body to Walk.
 */
#include "game/enemies/EnemyAnim.h"

#include <algorithm>

#include "animation/Animator.h"
#include "animation/SkinnedMeshRenderer.h"
#include "audio/AudioSource.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/GroundEnemyBehaviour.h"
#include "game/enemies/ShareAnimHolder.h"
#include "game/settings/EnemyLodLevel.h"
#include "render/MeshRenderer.h"

void EnemyAnim::Start() {
    Initalize();
}

void EnemyAnim::Initalize() {
    if (Initalized) return;
    Hit = GetComponent<AudioSource>();
    enemy = GetComponent<Enemy>();
    groundEnemyBehaviour = GetComponent<GroundEnemyBehaviour>();
    interval4GetMesh = UpdateInterval(0.15f, 0.0f);
    Anim = sceneObject().GetComponentInChildren<Animator>(true);
    SkinmeshAnimObj = Anim ? &Anim->sceneObject() : nullptr;
    sMeshRenderer =
        SkinmeshAnimObj ? SkinmeshAnimObj->GetComponentInChildren<SkinnedMeshRenderer>(true) : nullptr;
    if (CommonAnimObj) {
        meshRenderer = CommonAnimObj->GetComponent<MeshRenderer>();
        meshFilter = meshRenderer;
    }
    ShowOwnBody();
    OutLined = false;
    SetMaterials(Usually);
    // Must be set before ChangeLodLevel below, which calls Initalize itself and would otherwise
    // recurse without end.
    Initalized = true;
    // Without the setting in the scene the most detailed model is shown.
    EnemyLodLevel* lod = scene().FindSingle<EnemyLodLevel>();
    ChangeLodLevel(lod ? lod->level : 0);
}

void EnemyAnim::ShowOwnBody() {
    if (SkinmeshAnimObj) SkinmeshAnimObj->SetActive(true);
    if (CommonAnimObj) CommonAnimObj->SetActive(false);
}

bool EnemyAnim::ShowsShared() const {
    return CommonAnimObj && CommonAnimObj->activeSelf();
}

void EnemyAnim::SetMaterials(const std::shared_ptr<Material>& material) {
    if (meshRenderer) meshRenderer->sharedMaterial = material;
    if (sMeshRenderer) sMeshRenderer->sharedMaterial = material;
}

void EnemyAnim::SetAnim(EnemyAnimType animType) {
    Initalize();
    // Cleared first so that a one-shot also ends the retry in Update. Left set from an earlier
    // loop, it would replay Run as soon as Update has turned a hit into Run, and could swap the
    // shared body in over the flinch.
    HaveNotShared = false;
    if (animType == EnemyAnimType::Hit || animType == EnemyAnimType::Attack) {
        if (Anim) Anim->cullingMode = AnimatorCullingMode::CullCompletely;
        ShowOwnBody();
        if (Anim) Anim->SetTrigger(animType == EnemyAnimType::Attack ? "Attack" : "Hit");
        // Covers the gap between setting the trigger and the animator entering the state.
        // AttackEnter or HitEnter zeroes it and raises its own flag; if neither comes, Update runs
        // it down, so the body is not held for good.
        oneShotWait = 0.5f;
        LastEan = animType;
        return;
    }
    ShareAnimHolder* holder = ShareAnimHolder::Ins(scene());
    // Without a body to show it on, a shared mesh would leave the enemy invisible.
    std::shared_ptr<Mesh> shared = holder && meshFilter ? holder->GetMesh(et, animType) : nullptr;
    if (shared) {
        if (meshFilter) meshFilter->mesh = shared;
        if (SkinmeshAnimObj) SkinmeshAnimObj->SetActive(false);
        if (CommonAnimObj) CommonAnimObj->SetActive(true);
        LastEan = animType;
        // Comes last because ReportShown passes on LastEan and does nothing until the shared body
        // is active.
        ReportShown();
        return;
    } else {
        HaveNotShared = true;
        if (meshFilter) meshFilter->mesh = nullptr;
        ShowOwnBody();
        if (Anim) {
            if (animType == EnemyAnimType::Idle) Anim->SetFloat("Move", 0.0f);
            if (animType == EnemyAnimType::Walk) Anim->SetFloat("Move", 0.2f);
            if (animType == EnemyAnimType::Run) Anim->SetFloat("Move", 1.0f);
        }
    }
    LastEan = animType;
}

void EnemyAnim::SetAnimIfNew(EnemyAnimType animType) {
    if (animType != LastEan) SetAnim(animType);
}

// Changes the material of both bodies, so the outline survives a switch between them. A dead enemy
// keeps the material it has.
void EnemyAnim::LockOn() {
    Initalize();
    if ((enemy && enemy->Dead) || OutLined) return;
    SetMaterials(OutLine);
    OutLined = true;
}

void EnemyAnim::LockOut() {
    Initalize();
    if ((enemy && enemy->Dead) || !OutLined) return;
    SetMaterials(Usually);
    OutLined = false;
}

void EnemyAnim::AttackEnter() {
    InAttack = true;
    oneShotWait = 0.0f;
}

void EnemyAnim::AttackExit() {
    InAttack = false;
    // The ground behaviour's speed rule has no case for Attack; this step to Walk lets it take
    // over again.
    if (LastEan != EnemyAnimType::Walk) SetAnim(EnemyAnimType::Walk);
}

void EnemyAnim::HitEnter() {
    if (Hit) Hit->Play();
    InHit = true;
    oneShotWait = 0.0f;
}

void EnemyAnim::HitExit() {
    InHit = false;
    if (LastEan != EnemyAnimType::Walk) SetAnim(EnemyAnimType::Walk);
}

void EnemyAnim::ChangeLodLevel(int level) {
    Initalize();
    if (!sMeshRenderer || LodMeshes.empty()) return;
    sMeshRenderer->sharedMesh = LodMesh(LodMeshes, level);
}

// With three meshes, level 5 gives index 2 and level -1 gives index 0. The empty check must come
// first, since clamping to an upper bound of -1 is undefined.
std::shared_ptr<Mesh> EnemyAnim::LodMesh(const std::vector<std::shared_ptr<Mesh>>& meshes, int level) {
    if (meshes.empty()) return nullptr;
    return meshes[static_cast<size_t>(std::clamp(level, 0, static_cast<int>(meshes.size()) - 1))];
}

void EnemyAnim::ReportShown() {
    if (!meshRenderer || !ShowsShared()) return;
    if (ShareAnimHolder* holder = ShareAnimHolder::Ins(scene()))
        holder->ShownAt(et, LastEan, meshRenderer->WorldBounds(), CommonAnimObj->layer);
}

void EnemyAnim::Update() {
    oneShotWait = std::max(0.0f, oneShotWait - Time::deltaTime);
    // Hit stays the last animation only until the next Update, so SetAnimIfNew can start another
    // hit soon after.
    if (LastEan == EnemyAnimType::Hit) LastEan = EnemyAnimType::Run;
    ReportShown();
    // One poll of the timer serves both steps: they never apply together (a shared body is shown
    // exactly when the last looping animation found its mesh).
    const bool shared = ShowsShared();
    const bool retry = HaveNotShared && (LastEan == EnemyAnimType::Idle || LastEan == EnemyAnimType::Walk ||
                                         LastEan == EnemyAnimType::Run);
    if (!shared && !retry) return;
    if (!interval4GetMesh.IsTimeHasCome(Time::deltaTime)) return;
    if (shared) {
        ShareAnimHolder* holder = ShareAnimHolder::Ins(scene());
        // Fetched again on each tick of the timer, so the body follows whatever mesh the holder
        // has for this animation now.
        if (meshFilter) meshFilter->mesh = holder ? holder->GetMesh(et, LastEan) : nullptr;
        return;
    }
    // Repeats the whole choice: either the shared body comes in, or the own one stays and
    // HaveNotShared asks for another try.
    SetAnim(LastEan);
}
