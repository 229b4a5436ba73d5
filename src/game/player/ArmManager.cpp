/*
 * Manages the arm in Dizor's hand: taking, dropping, throwing and striking with it, and posing his
 * hands around it. Take attaches an arm and makes it currentArm, which the other steps read. While
 * a throw is held, Update adds up ThrowElapsed and draws the path; Throw starts the animation, and
 * ThrowEvent launches the arm with the force from that time and ends in LetGo. Animation events
 * arrive by name through OnAnimationEvent, and OnAnimatorIK sets the hands for guns.
 */
#include "game/player/ArmManager.h"

#include "animation/AnimationEvent.h"
#include "animation/Animator.h"
#include "game/arms/Arm.h"
#include "game/arms/SniperMask.h"
#include "game/core/HaveText.h"
#include "game/core/World.h"
#include "game/enemies/Enemy.h"
#include "game/input/InputProxy.h"
#include "game/input/InputUIManager.h"
#include "game/input/SiteManager.h"
#include "game/player/DizorController.h"
#include "game/player/LerpCamera.h"
#include "game/player/TrajectoryCalculate.h"
#include "game/vehicles/Vehicle.h"
#include "physics/Collider.h"
#include "physics/Physics.h"
#include "physics/RigidBody.h"
#include "render/LineRenderer.h"

namespace {
Animator* DizorAnimator(const Scene& scene) {
    DizorController* dizor = DizorController::Ins(scene);
    return dizor && dizor->Anim ? dizor->Anim.get() : nullptr;
}

void SetAimLayerWeight(Animator& anim, float w) {
    int layer = anim.GetLayerIndex("Aim Layer");
    if (layer >= 0) anim.SetLayerWeight(layer, w);
}
}  // namespace

float ArmManager::KickDamage(int id) {
    // Ids 1 to 4 deal 10 to 40; any other id deals none, though AttackEvent still passes on the
    // push.
    switch (id) {
        case 1:
            return 10.0f;
        case 2:
            return 20.0f;
        case 3:
            return 30.0f;
        case 4:
            return 40.0f;
        default:
            return 0.0f;
    }
}

void ArmManager::Update() {
    InputProxy* input = InputProxy::Ins(scene());
    if (input && input->HoldingThrow) ThrowingFromUpdate();
    if (HaveText* text = HaveText::Ins(scene()))
        text->SetText(currentArm ? currentArm->NameWithLevel() : std::string());
}

void ArmManager::Take(Arm& arm) {
    ThrowElapsed = 0.0f;
    DizorController* dizor = DizorController::Ins(scene());
    Vehicle* vehicle = dizor ? dizor->currentVehicle.get() : nullptr;
    // On a vehicle with a LetGoPos the arm is not taken: it is put out there at the vehicle's
    // velocity, and the arm already in hand stays.
    if (vehicle && vehicle->LetGoPos) {
        arm.transform().SetPosition(vehicle->LetGoPos->position());
        if (arm.rigid && vehicle->rigid) arm.rigid->SetVelocity(vehicle->rigid->velocity());
        return;
    }
    // The old arm goes first, because LetGo clears currentArm and resets the controls, which would
    // undo the new arm's setup below.
    if (currentArm) LetGo(currentArm.get());
    Animator* anim = DizorAnimator(scene());
    if (anim) anim->SetTrigger("Take");
    if (arm.rigid) {
        // A held arm must follow the hand, so physics must neither move it nor smooth its
        // position.
        arm.rigid->SetIsKinematic(true);
        arm.rigid->SetInterpolation(RigidbodyInterpolation::None);
    }
    if (arm.col) arm.col->SetEnabled(false);
    if (RightHandPos) {
        Transform& t = arm.transform();
        t.SetParent(RightHandPos.get());
        t.SetRotation(RightHandPos->rotation());
        t.SetLocalPosition(Vec3::zero());
        // Moves the arm so that its RigntHandPoint, not its origin, sits in the hand: with the
        // hand at x = 2 and the point at 2.3, the arm goes to 1.7. Rotation is set earlier because
        // it decides where the point lies.
        if (arm.RigntHandPoint) t.SetPosition(t.position() - (arm.RigntHandPoint->position() - t.position()));
    }
    currentArm = Ref<Arm>(arm);
    NoIK = false;
    // Reached with a vehicle only when it has no LetGoPos: the arm is held but hidden, and its own
    // controls are not shown.
    if (vehicle)
        arm.ShowMesh(false);
    else if (InputUIManager* ui = InputUIManager::Ins(scene()))
        ui->ChangeUIType(arm.uiType);
    if (anim) {
        SetAimLayerWeight(*anim, 0.0f);
        StartRoutine(FadeInAimLayer());
    }
}

Routine ArmManager::FadeInAimLayer() {
    float f = 0.0f;
    for (;;) {
        f += Time::deltaTime;
        // Looked up again each frame, as Dizor or his animator may be gone after the wait.
        Animator* anim = DizorAnimator(scene());
        if (!anim) co_return;
        if (f > 1.0f) {
            SetAimLayerWeight(*anim, 1.0f);
            co_return;
        }
        SetAimLayerWeight(*anim, f);
        co_await NextFrame();
    }
}

// Whichever arm is passed, currentArm is the one let go. With an empty hand the controls and sight
// are still reset.
void ArmManager::LetGo(Arm*) {
    if (SniperMask* mask = SniperMask::Ins(scene())) {
        mask->SetShow(false);
        mask->SetShowOnlyD(false);
    }
    if (Arm* arm = currentArm.get()) arm->LetGo();
    currentArm = nullptr;
    DizorController* dizor = DizorController::Ins(scene());
    if (InputUIManager* ui = InputUIManager::Ins(scene()))
        ui->ChangeUIType(dizor && dizor->currentVehicle ? UIType::Car : UIType::NoArm);
    if (InputProxy* input = InputProxy::Ins(scene())) input->Clear();
    if (SiteManager* site = SiteManager::Ins(scene())) site->ClearSize();
}

void ArmManager::Throw() {
    if (currentArm) {
        // Keeps OnAnimatorIK from setting hand targets during the throw; the next Take clears it.
        // The arm stays in the hand until ThrowEvent.
        NoIK = true;
        if (Animator* anim = DizorAnimator(scene())) anim->SetTrigger("Throw");
    }
    ClearTrajectories();
}

Vec3 ArmManager::GetThrowLaunchPos() const {
    DizorController* dizor = DizorController::Ins(scene());
    if (!dizor) return Vec3::zero();
    const Transform& t = dizor->transform();
    return t.position() + t.forward().Normalized() + Vec3(0, 2.5f, 0);
}

Vec3 ArmManager::GetForce() {
    // Holding longer than 1.5 seconds adds nothing. With the camera level along z, one second
    // gives (0, 200, 400) and the cap (0, 300, 600).
    if (ThrowElapsed > 1.5f) ThrowElapsed = 1.5f;
    LerpCamera* cam = LerpCamera::Ins(scene());
    Vec3 f = cam ? cam->transform().forward() : Vec3::forward();
    return Vec3(f.x, f.y + 0.5f, f.z) * 400.0f * ThrowElapsed;
}

void ArmManager::ClearTrajectories() {
    for (auto& marker : Trajectories)
        if (marker) Destroy(*marker);
    if (TrajectoriesLineObj) Destroy(*TrajectoriesLineObj);
    TrajectoriesLineObj = nullptr;
    Trajectories.clear();
}

void ArmManager::ThrowingFromUpdate() {
    ThrowElapsed += Time::deltaTime;
    Arm* arm = currentArm.get();
    if (!arm) return;
    // Builds all ten markers anew when there are fewer. This comes before the line check, because
    // ClearTrajectories destroys the line too.
    if (Trajectories.size() < 10) {
        ClearTrajectories();
        for (int i = 0; i < 10; ++i)
            Trajectories.emplace_back(&scene().Instantiate(Trajectory));
    }
    if (!TrajectoriesLineObj) TrajectoriesLineObj = Ref<SceneObject>(scene().Instantiate(TrajectoriesLine));
    Vec3 start = GetThrowLaunchPos();
    Vec3 force = GetForce();
    float mass = arm->rigid ? arm->rigid->mass() : 1.0f;
    LineRenderer* line = TrajectoriesLineObj ? TrajectoriesLineObj->GetComponent<LineRenderer>() : nullptr;
    if (line) line->positions.resize(Trajectories.size());
    for (size_t i = 0; i < Trajectories.size() && i < 10; ++i) {
        // Points lie 0.15 seconds apart, from 0 to 1.35 seconds of flight. Start and force come
        // from the methods ThrowEvent uses, and must stay shared for the preview to match the
        // throw.
        Vec3 p = TrajectoryCalculate::Force(start, force, mass, Physics::gravity(scene()), 1.0f,
                                            0.15f * static_cast<float>(i));
        if (Trajectories[i]) Trajectories[i]->transform().SetPosition(p);
        if (line) line->positions[i] = p;
    }
}

void ArmManager::ThrowEvent() {
    Arm* arm = currentArm.get();
    if (!arm) return;
    if (World* world = World::Ins(scene())) arm->transform().SetParent(&world->transform());
    arm->transform().SetPosition(GetThrowLaunchPos());
    // A kinematic body does not respond to forces, so this must come before AddForce.
    if (arm->rigid) arm->rigid->SetIsKinematic(false);
    if (arm->col) arm->col->SetEnabled(true);
    // One physics step's worth of force.
    if (arm->rigid) arm->rigid->AddForce(GetForce(), ForceMode::Force);
    arm->Threw();
    LetGo(arm);
}

void ArmManager::AttackEvent(int id) {
    // With an arm in hand the blow is the arm's own; the rest is the kick, which hits each
    // locked-on enemy.
    if (Arm* arm = currentArm.get()) {
        arm->HitEvent();
        return;
    }
    float d = KickDamage(id);
    SiteManager* site = SiteManager::Ins(scene());
    DizorController* dizor = DizorController::Ins(scene());
    // A kick begun just before he died still reaches its blow while he falls: a rag doll hurts
    // no one.
    if (!site || !dizor || dizor->Dead) return;
    Vec3 from = dizor->transform().position();
    for (auto& [key, enemy] : site->LockedOnEnemys) {
        if (!enemy) continue;
        enemy->GetDamage(d, (enemy->transform().position() - from).Normalized() * 10.0f);
    }
}

void ArmManager::OnAnimationEvent(const AnimationEvent& e) {
    // The names must match those set on the animation events; an unknown one is ignored.
    if (e.functionName == "AttackEvent")
        AttackEvent(e.intParameter);
    else if (e.functionName == "ThrowEvent")
        ThrowEvent();
    else if (e.functionName == "OnThrow")
        OnThrow();
}

bool ArmManager::ArmRaised(const Scene& scene) {
    const DizorController* dizor = DizorController::Ins(scene);
    const InputProxy* input = InputProxy::Ins(scene);
    return (dizor && dizor->Aiming) || (input && input->HoldingFire);
}

void ArmManager::OnAnimatorIK(int) {
    Animator* anim = DizorAnimator(scene());
    if (!anim) return;
    Arm* arm = currentArm.get();
    if (!arm || (arm->uiType != UIType::FireArm && arm->uiType != UIType::Sniper) || NoIK) {
        anim->SetBool("Both", false);
        return;
    }
    float weight = anim->GetFloat("FB") > 0.8f ? 0.0f : 1.0f;
    InputProxy* input = InputProxy::Ins(scene());
    if (input && input->HoldingAttack) weight = 0.0f;
    SetAimLayerWeight(*anim, weight);
    // An arm with a LeftIKTransform is held in both hands: half weight blends the left hand
    // between the animation and that point, and the right-hand aim below is skipped.
    if (arm->LeftIKTransform) {
        anim->SetBool("Both", true);
        anim->SetIKPosition(AvatarIKGoal::LeftHand, arm->LeftIKTransform->position());
        anim->SetIKPositionWeight(AvatarIKGoal::LeftHand, 0.5f);
        anim->SetIKRotation(AvatarIKGoal::LeftHand, arm->LeftIKTransform->rotation());
        anim->SetIKRotationWeight(AvatarIKGoal::LeftHand, 0.5f);
        return;
    }
    // A one-handed arm points where the camera looks only while aimed or fired; otherwise the aim
    // layer carries it low.
    if (!ArmRaised(scene())) return;
    LerpCamera* cam = LerpCamera::Ins(scene());
    if (!cam) return;
    const Transform& c = cam->transform();
    // The target lies 100 ahead of the camera, 40 right and 30 up, and the hand is turned along
    // the line from the arm to it.
    Vec3 p = c.position() + c.forward() * 100.0f + c.right() * 40.0f + c.up() * 30.0f;
    anim->SetIKPosition(AvatarIKGoal::RightHand, p);
    anim->SetIKPositionWeight(AvatarIKGoal::RightHand, 1.0f);
    anim->SetIKRotation(AvatarIKGoal::RightHand, Quat::LookRotation(p - arm->transform().position()));
    anim->SetIKRotationWeight(AvatarIKGoal::RightHand, 0.5f);
}
