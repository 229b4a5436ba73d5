/*
 * Runs a fall and the get-up after it as one cycle guarded by two flags. ToRag spawns the doll in
 * the animated body's pose and hides that body, Update samples the doll's root until it has nearly
 * stopped, and the GetUp routine poses the doll, destroys it and shows the animated body again.
 * IsRag stays set until the get-up has ended, so a hit in the meantime spawns no second doll.
 * ToAnimImmediately cuts the cycle short at whatever stage it is.
 */
#include "game/player/RagController.h"

#include "animation/Animator.h"
#include "game/core/TransformExtension.h"
#include "game/core/World.h"
#include "game/player/ArmManager.h"
#include "game/player/CameraScript.h"
#include "game/player/DizorController.h"
#include "game/player/LerpCamera.h"
#include "physics/Collider.h"
#include "physics/RigidBody.h"
#include "render/Renderer.h"

namespace {
Animator* DizorAnimator(const Scene& scene) {
    DizorController* dizor = DizorController::Ins(scene);
    return dizor && dizor->Anim ? dizor->Anim.get() : nullptr;
}

// Looks at direct children only and takes the first of that name.
Transform* ChildNamed(Transform& parent, const std::string& name) {
    for (int i = 0; i < parent.childCount(); ++i)
        if (parent.GetChild(i).sceneObject().name == name) return &parent.GetChild(i);
    return nullptr;
}

Ref<Transform> FindTransform(SceneObject& root, const char* name) {
    SceneObject* o = root.FindDeep(name, false);
    return o ? Ref<Transform>(o->transform()) : Ref<Transform>();
}

void ChaseDizor(const Scene& scene) {
    CameraScript* rig = CameraScript::Ins(scene);
    DizorController* dizor = DizorController::Ins(scene);
    if (rig && dizor) rig->ChaseTransform = Ref<Transform>(dizor->transform());
}
}  // namespace

// Copies local values and pairs bones by name; a source bone without a namesake is skipped with
// everything below it.
void RagController::CopyTransformRecursively(Transform& src, Transform& dst) {
    dst.SetLocalPosition(src.localPosition());
    dst.SetLocalRotation(src.localRotation());
    for (int i = 0; i < src.childCount(); ++i) {
        Transform& child = src.GetChild(i);
        if (Transform* match = ChildNamed(dst, child.sceneObject().name)) CopyTransformRecursively(child, *match);
    }
}

// Works in world space, so a parent must be moved before its children: moving it afterwards would
// carry them off their blended places.
void RagController::CopyTransformRecursivelyLerp(Transform& src, Transform& dst, float val) {
    float t = Mathf::Clamp01(val);
    dst.SetPosition(Vec3::Lerp(dst.position(), src.position(), t));
    dst.SetRotation(Quat::Lerp(dst.rotation(), src.rotation(), t));
    for (int i = 0; i < src.childCount(); ++i) {
        Transform& child = src.GetChild(i);
        if (Transform* match = ChildNamed(dst, child.sceneObject().name)) CopyTransformRecursivelyLerp(child, *match, val);
    }
}

void RagController::ForEachRagBody(const std::function<void(RigidBody&)>& f) const {
    if (!RagObj) return;
    for (RigidBody* body : RagObj->GetComponentsInChildren<RigidBody>(true)) f(*body);
}

void RagController::ShowAnimated(bool show) {
    if (AnimSkinMeshRenderer) AnimSkinMeshRenderer->SetEnabled(show);
    if (cc) cc->SetEnabled(show);
}

void RagController::ToRag() {
    // Runs even when he is already a rag, ahead of the check below.
    if (ArmManager* arms = ArmManager::Ins(scene())) arms->ThrowEvent();
    if (IsRag) return;
    IsRag = true;
    SceneObject& rag = scene().Instantiate(RagPref, &transform());
    if (World* world = World::Ins(scene())) rag.transform().SetParent(&world->transform());
    // The doll now hangs under the world, so these local values are relative to it; the world pose
    // is set further down, before the bones are copied.
    rag.transform().SetLocalPosition(Vec3::zero());
    rag.transform().SetLocalRotation(Quat::identity());
    RagObj = Ref<SceneObject>(rag);
    RagRoot_M = FindTransform(rag, "Root_M");
    RagFront = FindTransform(rag, "Front");
    RagBack = FindTransform(rag, "Back");
    // The same bone as RagRoot_M; GetUp moves the player to it.
    RagSpinePos = FindTransform(rag, "Root_M");
    RagHedPos = FindTransform(rag, "HeadEnd_M");
    rag.transform().SetPositionAndRotation(transform().position(), transform().rotation());
    if (Root_M && RagRoot_M) CopyTransformRecursively(*Root_M, *RagRoot_M);
    if (CameraScript* rig = CameraScript::Ins(scene())) rig->ChaseTransform = RagRoot_M;
    ForEachRagBody([](RigidBody& body) {
        Vec3 dir = Vec3(Random::value() - 0.5f, Random::value() - 0.5f, Random::value() - 0.5f).Normalized();
        body.AddForce(dir * Random::Range(0.0f, 10.0f), ForceMode::Impulse);
    });
    ShowAnimated(false);
    // The hidden body keeps the walking blend it had when it fell, and nothing eases it while he
    // lies there: with root motion on it would walk on through walls, and the spawner, the city
    // and the enemies, all of which follow his position, with it. The get-up turns it back on.
    if (Animator* anim = DizorAnimator(scene())) anim->applyRootMotion = false;
}

void RagController::Update() {
    DizorController* dizor = DizorController::Ins(scene());
    // A dead Dizor stays down, and a get-up under way is not started again. Clearing the samples
    // makes the next fall count from zero.
    if (!IsRag || IsGetUping || (dizor && dizor->Dead)) {
        RagBeforeRoot_MPos.reset();
        RagBeforeDistance.reset();
        RagElapsed = 0.0f;
        return;
    }
    RagElapsed += Time::deltaTime;
    if (!RagPosInterval.IsTimeHasCome(Time::deltaTime) || !RagRoot_M) return;
    Vec3 now = RagRoot_M->position();
    if (RagBeforeRoot_MPos) RagBeforeDistance = Vec3::Distance(*RagBeforeRoot_MPos, now);
    RagBeforeRoot_MPos = now;
    // Both conditions must hold: more than 2 seconds down and less than 0.2 units between two
    // samples. A move of 0.15 at 2.3 seconds starts the get-up, the same move at 1.5 seconds does
    // not. The first sample has no predecessor and so gives no distance.
    if (RagElapsed > 2.0f && RagBeforeDistance && *RagBeforeDistance < 0.2f) ToAnim();
}

// True when the front marker is the higher one, which means he lies on his back; false if either
// marker is missing.
bool RagController::GetRagIsFront() const {
    return RagFront && RagBack && RagFront->position().y > RagBack->position().y;
}

void RagController::ToAnim() {
    if (!IsRag || !RagObj) return;
    IsGetUping = true;
    StopRoutine(c_ToAnimRoutine);
    ChaseDizor(scene());
    c_ToAnimRoutine = StartRoutine(GetUp());
}

Routine RagController::GetUp() {
    Transform& me = transform();
    // The doll is not a child of this transform, so moving it here leaves the doll where it lies.
    if (RagSpinePos) me.SetPosition(RagSpinePos->position());
    bool onBack = GetRagIsFront();
    if (RagHedPos) {
        // Faces away from the head when he lies on his back and towards it when face down. With
        // the hips at the origin and the head at (0, 0, 1), the direction is (0, 0, -1) on his
        // back and (0, 0, 1) face down.
        Vec3 along = onBack ? me.position() - RagHedPos->position() : RagHedPos->position() - me.position();
        along.y = 0.0f;
        // With the head straight above or below the hips no heading is left, and the old one is
        // kept.
        if (along.SqrMagnitude() > 1e-8f) TransformExtension::SetEulerAnglesY(me, Quat::LookRotation(along).EulerAngles().y);
    }
    Ref<Transform> target = onBack ? FBposeRoot_M : FFposeRoot_M;
    // Physics must let go of the bodies, or it would pull against the blend below.
    ForEachRagBody([](RigidBody& body) { body.SetIsKinematic(true); });
    float lerp = 0.0f;
    while (lerp <= 0.2f) {
        lerp += Time::deltaTime;
        // Each step starts from the pose already reached, so the fractions compound: at 0.1
        // seconds a frame they are 0.1, 0.2 and 0.3, and 0.9 * 0.8 * 0.7, about half the root's
        // way, remains. The call after the loop closes that gap.
        if (target && RagRoot_M) CopyTransformRecursivelyLerp(*target, *RagRoot_M, lerp);
        co_await NextFrame();
    }
    if (target && RagRoot_M) CopyTransformRecursivelyLerp(*target, *RagRoot_M, 1.0f);
    Animator* anim = DizorAnimator(scene());
    if (anim) anim->applyRootMotion = false;
    if (RagObj) Destroy(*RagObj);
    RagObj = nullptr;
    if (anim) anim->SetTrigger(onBack ? "GetUpFB" : "GetUpFF");
    ShowAnimated(true);
    // For one second, while the get-up plays, he turns towards the camera's heading; only then
    // does root motion return.
    for (float t = 0.0f; t < 1.0f; t += Time::deltaTime) {
        if (LerpCamera* cam = LerpCamera::Ins(scene())) {
            Quat blend = Quat::Lerp(me.rotation(), cam->transform().rotation(), 2.0f * Time::deltaTime);
            TransformExtension::SetEulerAnglesY(me, blend.EulerAngles().y);
        }
        co_await NextFrame();
    }
    if ((anim = DizorAnimator(scene()))) anim->applyRootMotion = true;
    IsRag = false;
    IsGetUping = false;
}

// The routine is stopped first, so that it cannot resume and change the state set here. Also works
// when there is no doll.
void RagController::ToAnimImmediately() {
    StopRoutine(c_ToAnimRoutine);
    if (RagObj) Destroy(*RagObj);
    RagObj = nullptr;
    if (Animator* anim = DizorAnimator(scene())) anim->applyRootMotion = true;
    IsRag = false;
    IsGetUping = false;
    ShowAnimated(true);
    ChaseDizor(scene());
}
