/*
 * Plays one looping animation on behalf of many enemies and bakes its pose into a single shared
 * mesh. Initialize registers the component with the holder and leaves the model asleep with its
 * own renderer off. GetMesh wakes it and restarts the idle timer, and LateUpdate bakes and counts
 * that timer up until it sleeps again.
 */
#include "game/enemies/ShareAnim.h"

#include "animation/Animator.h"
#include "animation/SkinnedMeshRenderer.h"
#include "game/enemies/EnemyAnim.h"
#include "game/enemies/ShareAnimHolder.h"

void ShareAnim::Awake() {
    Initialize();
}

void ShareAnim::Initialize() {
    if (Initialized) return;
    BakedMesh = std::make_shared<Mesh>();
    Anim = sceneObject().GetComponentInChildren<Animator>();
    SkinAnim = Anim ? &Anim->sceneObject() : nullptr;
    skinnedMeshRenderer = sceneObject().GetComponentInChildren<SkinnedMeshRenderer>();
    if (ShareAnimHolder* holder = ShareAnimHolder::Ins(scene()))
        holder->RegisterCommonAnim(enemyType, enemyAnimType, *this);
    SetFloat();
    SetActive(false);
    if (skinnedMeshRenderer) skinnedMeshRenderer->SetEnabled(false);
    if (Anim) {
        // The clock runs on unseen, so the loop is where it should be when it is seen again.
        Anim->cullingMode = AnimatorCullingMode::CullUpdateTransforms;
        Anim->seenWhen = [self = Ref<ShareAnim>(*this)] { return self && self->BakeWanted(); };
    }
    Initialized = true;
}

void ShareAnim::SetFloat() {
    if (Anim) Anim->SetFloat(AnimParameterName, AnimParameter);
}

void ShareAnim::SetActive(bool active) {
    if (SkinAnim) SkinAnim->SetActive(active);
    Active = active;
}

std::shared_ptr<Mesh> ShareAnim::GetMesh() {
    // The parameter is set once more when the animator first reports itself initialized.
    if (!SetParameter && Anim && Anim->isInitialized()) {
        SetParameter = true;
        SetFloat();
    }
    ActiveElapsed = 0.0f;
    if (Active) return BakedMesh;
    // The waking request returns null because the mesh still holds whatever was baked before the
    // sleep; callers ask again later.
    SetActive(true);
    SetFloat();
    return nullptr;
}

void ShareAnim::ChangeLodLevel(int level) {
    Initialize();
    if (!skinnedMeshRenderer || LodMeshes.empty()) return;
    skinnedMeshRenderer->sharedMesh = EnemyAnim::LodMesh(LodMeshes, level);
}

// Before the first Shown call told is false, so this answers true in every frame.
bool ShareAnim::BakeWanted() const {
    return seenFrame == Time::frameCount || !told;
}

// After the animation pass, so the bake holds this frame's pose.
void ShareAnim::LateUpdate() {
    if (!Active) return;
    ActiveElapsed += Time::deltaTime;
    if (skinnedMeshRenderer && BakeWanted()) skinnedMeshRenderer->BakeMesh(*BakedMesh);
    if (ActiveElapsed > 0.2f) SetActive(false);
}
