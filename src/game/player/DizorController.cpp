#include "game/player/DizorController.h"

#include "animation/Animator.h"
#include "audio/AudioSource.h"
#include "game/arms/Arm.h"
#include "game/core/AnimatorExtension.h"
#include "game/core/TemplateManager.h"
#include "game/core/TransformExtension.h"
#include "game/enemies/DamageText.h"
#include "game/input/InputProxy.h"
#include "game/input/InputUIManager.h"
#include "game/input/SiteManager.h"
#include "game/player/ArmManager.h"
#include "game/player/CameraScript.h"
#include "game/player/RagController.h"
#include "game/ui/DeadPanelManager.h"
#include "game/vehicles/Vehicle.h"
#include "physics/AeroplaneController.h"
#include "physics/Collider.h"
#include "physics/Physics.h"
#include "physics/RigidBody.h"
#include "physics/WheeledVehicleController.h"
#include "render/Renderer.h"

namespace {
bool IsRag(const Scene& scene) {
    RagController* rag = RagController::Ins(scene);
    return rag && rag->IsRag;
}
}  // namespace

void DizorController::Start() {
    Hp = 100.0f;
    Dead = false;
    Anim = Ref<Animator>(GetComponent<Animator>());
    if (InputUIManager* ui = InputUIManager::Ins(scene())) ui->ChangeUIType(UIType::NoArm);
}

void DizorController::Update() {
    GotDamageElapsed += Time::deltaTime;
    if (IsRag(scene())) return;
    MoveProcess();
    if (currentVehicle || IsRag(scene())) return;
    if (!OnGroundUI.IsTimeHasCome(Time::deltaTime)) return;
    bool grounded = CheckOnGround();
    if (grounded && FalingSpeed > 1.0f) {
        if (RagController* rag = RagController::Ins(scene())) rag->ToRag();
    }
    if (Anim) Anim->SetBool("onGround", grounded);
    if (grounded) FalingSpeed = 0.0f;
}

void DizorController::FixedUpdate() {
    Vehicle* v = currentVehicle.get();
    if (!v) return;
    if (v->carController)
        DriveCar();
    else if (v->airController)
        DriveAirPlane();
}

void DizorController::MoveProcess() {
    if (!currentVehicle) Walk();
}

void DizorController::Walk() {
    if (!Anim) return;
    InputProxy* input = InputProxy::Ins(scene());
    Vec3 d = input && input->moveInput ? input->moveInput->currentDir : Vec3::zero();
    const float dt = Time::deltaTime;
    if (d.SqrMagnitude() > 1e-10f) {
        AnimatorExtension::SetLerp(*Anim, "FB", d.z, 8.0f * dt);
        AnimatorExtension::SetLerp(*Anim, "LR", d.x, 8.0f * dt);
    } else {
        AnimatorExtension::SetLerp(*Anim, "FB", 0.0f, 10.0f * dt);
        AnimatorExtension::SetLerp(*Anim, "LR", 0.0f, 10.0f * dt);
    }
}

bool DizorController::CheckOnGround() {
    if (IsRag(scene())) return true;
    Vec3 origin = transform().position() + Vec3::up() * 0.5f;
    RaycastHit hit;
    if (!Physics::SphereCast(scene(), origin, 0.2f, -transform().up(), hit, 10000.0f)) return false;
    StopRoutine(c_LerpGround);
    c_LerpGround = StartRoutine(LerpGround(hit.point.y, hit.distance > 1.2f));
    return hit.distance <= 1.2f;
}

Routine DizorController::LerpGround(float hitPointY, bool fall) {
    for (;;) {
        float y = transform().position().y;
        if (std::fabs(y - hitPointY) < 0.03f || IsRag(scene())) co_return;
        const float dt = Time::deltaTime;
        float next;
        if (fall) {
            FalingSpeed += dt;
            next = std::max(y - dt * (2.0f * FalingSpeed + 10.0f), hitPointY);
        } else {
            next = Mathf::LerpUnclamped(y, hitPointY, Mathf::Clamp01(10.0f * dt));
        }
        TransformExtension::SetPositionY(transform(), next);
        co_await NextFrame();
    }
}

float DizorController::GetDistance(const Vec3& pos) const { return Vec3::Distance(pos, transform().position()); }

void DizorController::GetDamage(float damage, std::optional<Vec3>) {
    if (Dead || GotDamageElapsed < 1.0f) return;
    if (audioSource) audioSource->Play();
    if (ArmManager* arms = ArmManager::Ins(scene()); arms && arms->ThrowElapsed > 0.1f) {
        arms->NoIK = true;
        arms->ClearTrajectories();
        arms->ThrowEvent();
    }
    GotDamageElapsed = 0.0f;
    Vec3 p = transform().position();
    if (TemplateManager* templates = TemplateManager::Ins(scene())) {
        float r = Random::value() - 0.5f;
        scene().Instantiate(templates->Blood, p + Vec3(r, 1.0f + r, r), Quat::identity());
        SceneObject& number = scene().Instantiate(templates->DamageText, Vec3::zero(), Quat::identity());
        float a = Random::value(), b = Random::value(), c = Random::value();
        if (DamageText* text = number.GetComponent<DamageText>())
            text->Initialize(damage, DamageText::RedDamage, p + Vec3(a - 0.5f, b - 0.5f + 1.0f, c - 0.5f));
    }
    Hp = Mathf::Clamp(Hp - damage, 0.0f, 100.0f);
    if (Hp != 0.0f) {
        if (Anim) Anim->SetTrigger("GetDamage");
    } else {
        Die();
    }
}

void DizorController::Die() {
    Dead = true;
    SetVehicle(nullptr);
    if (ArmManager* arms = ArmManager::Ins(scene()); arms && arms->currentArm) arms->currentArm->LetGo();
    if (RagController* rag = RagController::Ins(scene())) rag->ToRag();
    StartRoutine(ShowDeadPanel());
}

Routine DizorController::ShowDeadPanel() {
    co_await Seconds(1.0f);
    if (DeadPanelManager* panel = DeadPanelManager::Ins(scene())) panel->Show(true);
}

void DizorController::SetVehicle(Vehicle* vehicle) {
    ArmManager* arms = ArmManager::Ins(scene());
    Arm* arm = arms ? arms->currentArm.get() : nullptr;
    if (Vehicle* current = currentVehicle.get()) {
        if (current->RidingDizor) current->RidingDizor->SetActive(false);
        Vec3 p = transform().position();
        transform().SetPosition({p.x, p.y + 1.5f, p.z});
        ShowMe(true);
        if (CameraScript* rig = CameraScript::Ins(scene())) rig->ChaseTransform = Ref<Transform>(transform());
        InputUIManager* ui = InputUIManager::Ins(scene());
        SiteManager* site = SiteManager::Ins(scene());
        if (arm) {
            if (ui) ui->ChangeUIType(arm->uiType);
            if (site) site->SetSite(arm->UsuallySite);
            arm->ShowMesh(true);
        } else {
            if (ui) ui->ChangeUIType(UIType::NoArm);
            if (site) site->ClearSize();
        }
        currentVehicle = nullptr;
    }
    if (!vehicle) return;
    currentVehicle = Ref<Vehicle>(vehicle);
    if (vehicle->RidingDizor) vehicle->RidingDizor->SetActive(true);
    if (arm) arm->ShowMesh(false);
    if (vehicle->rigid) vehicle->rigid->SetInterpolation(RigidbodyInterpolation::Interpolate);
    ShowMe(false);
    if (CameraScript* rig = CameraScript::Ins(scene())) rig->ChaseTransform = vehicle->CameraPos;
    if (vehicle->carController) vehicle->carController->Move(0.0f, -0.1f, -0.1f, 0.0f);
    if (InputUIManager* ui = InputUIManager::Ins(scene())) ui->ChangeUIType(vehicle->uiType);
    if (vehicle->uiType == UIType::Tank)
        if (SiteManager* site = SiteManager::Ins(scene())) site->SetSite(vehicle->VehicleSite);
}

void DizorController::TurnRigTowardVehicle(float dt, bool lookBack) {
    CameraScript* rig = CameraScript::Ins(scene());
    if (!rig || !currentVehicle) return;
    Quat toward = currentVehicle->transform().rotation();
    if (lookBack) toward = Quat::AngleAxis(180.0f, Vec3::up()) * toward;
    rig->TurnHeadingToward(toward, 3.0f * dt);
}

void DizorController::DriveCar() {
    Vehicle* v = currentVehicle.get();
    InputProxy* input = InputProxy::Ins(scene());
    if (!v || !input) return;
    const float dt = Time::fixedDeltaTime;
    float steering = input->HandlingValue;
    bool accel = input->HoldingAccel;
    bool brake = input->HoldingBrake;
    if (input->HoldingStop && v->rigid) v->rigid->SetVelocity(v->rigid->velocity() * (1.0f - 2.0f * dt));
    if (v->carController) v->carController->Move(steering, accel ? 1.0f : 0.0f, brake ? -1.0f : 0.0f, 0.0f);
    if (steering > 0.5f || steering < -0.5f || accel)
        TurnRigTowardVehicle(dt, false);
    else if (brake)
        TurnRigTowardVehicle(dt, true);
    transform().SetPosition(v->transform().position());
}

void DizorController::DriveAirPlane() {
    Vehicle* v = currentVehicle.get();
    InputProxy* input = InputProxy::Ins(scene());
    if (!v || !input) return;
    const float dt = Time::fixedDeltaTime;
    Vec3 stick = input->moveInput ? input->moveInput->currentDir : Vec3::zero();
    float yaw = stick.x, pitch = stick.z;
    float throttle;
    if (input->HoldingStop) {
        if (v->rigid) v->rigid->SetVelocity(v->rigid->velocity() * (1.0f - 2.0f * dt));
        throttle = -1.0f;
    } else {
        throttle = input->HoldingAccel ? 1.0f : -1.0f;
    }
    if (yaw > 0.5f || yaw < -0.5f || throttle > 0.5f) TurnRigTowardVehicle(dt, false);
    if (v->airController) v->airController->Move(0.0f, pitch, yaw, throttle, false);
    transform().SetPosition(v->transform().position());
}

void DizorController::ShowMe(bool show) {
    if (characterController) characterController->SetEnabled(show);
    if (skinnedMeshRenderer) skinnedMeshRenderer->SetEnabled(show);
}
