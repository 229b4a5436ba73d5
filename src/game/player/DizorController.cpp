#include "game/core/PlayCounts.h"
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
// Walking parameters ease toward the stick, and back to rest a little faster when it is let go.
constexpr float kWalkEaseRate = 8.0f;
constexpr float kWalkStopRate = 10.0f;
constexpr float kStickRestSqr = 1e-10f;

constexpr float kProbeLift = 0.5f;
constexpr float kProbeRadius = 0.2f;
constexpr float kProbeReach = 10000.0f;
// Ground nearer below his feet than this is a step, eased down; farther, a fall.
constexpr float kStepReach = 1.2f;
constexpr float kStepEaseRate = 10.0f;
constexpr float kSettledHeight = 0.03f;
// A fall starts at this many units a second and gains this many each second it lasts.
constexpr float kFallStartSpeed = 10.0f;
constexpr float kFallAcceleration = 2.0f;
// A fall that lasted longer than this ends in the rag doll when he lands.
constexpr float kFallToRag = 1.0f;

constexpr float kHitGrace = 1.0f;
// GotDamageElapsed sums frame times in single precision: sixty frames of 1/60 add up to 0.9999997,
// so a hit a whole second later would fall short by rounding. The slack is far under a frame even
// at a thousand frames a second, and far over what a second of summing can lose.
constexpr float kHitGraceRounding = 1e-4f;
// A throw wound up longer than this is let go at once by a hit.
constexpr float kThrowWindUp = 0.1f;
// Blood and the damage number appear about this high above his feet, scattered by up to half a
// unit each way.
constexpr float kHitMarkHeight = 1.0f;
constexpr float kHitMarkScatter = 0.5f;
constexpr float kDeadPanelDelay = 1.0f;

constexpr float kGetOffLift = 1.5f;
// Getting in gives both the accelerator and the foot brake a light touch.
constexpr float kBoardingPedal = -0.1f;
constexpr float kStopDamping = 2.0f;
// Steering (or yawing, or throttle) past this swings the camera after the vehicle, at this rate.
constexpr float kRigFollowInput = 0.5f;
constexpr float kRigFollowRate = 3.0f;
constexpr float kLookBackTurn = 180.0f;

// The stop control: the vehicle loses kStopDamping of its speed per second.
void DampForStop(RigidBody* body, float dt) {
    if (body) body->SetVelocity(body->velocity() * (1.0f - kStopDamping * dt));
}

bool IsRag(const Scene& scene) {
    RagController* rag = RagController::Ins(scene);
    return rag && rag->IsRag;
}
}  // namespace

void DizorController::Start() {
    Hp = MaxHp;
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
    if (grounded && FalingSpeed > kFallToRag) {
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
    if (d.SqrMagnitude() > kStickRestSqr) {
        AnimatorExtension::SetLerp(*Anim, "FB", d.z, kWalkEaseRate * dt);
        AnimatorExtension::SetLerp(*Anim, "LR", d.x, kWalkEaseRate * dt);
    } else {
        AnimatorExtension::SetLerp(*Anim, "FB", 0.0f, kWalkStopRate * dt);
        AnimatorExtension::SetLerp(*Anim, "LR", 0.0f, kWalkStopRate * dt);
    }
}

bool DizorController::CheckOnGround() {
    if (IsRag(scene())) return true;
    Vec3 origin = transform().position() + Vec3::up() * kProbeLift;
    RaycastHit hit;
    if (!Physics::SphereCast(scene(), origin, kProbeRadius, -transform().up(), hit, kProbeReach)) return false;
    StopRoutine(c_LerpGround);
    c_LerpGround = StartRoutine(LerpGround(hit.point.y, hit.distance > kStepReach));
    return hit.distance <= kStepReach;
}

Routine DizorController::LerpGround(float hitPointY, bool fall) {
    for (;;) {
        float y = transform().position().y;
        if (std::fabs(y - hitPointY) < kSettledHeight || IsRag(scene())) co_return;
        const float dt = Time::deltaTime;
        float next;
        if (fall) {
            FalingSpeed += dt;
            next = std::max(y - dt * (kFallAcceleration * FalingSpeed + kFallStartSpeed), hitPointY);
        } else {
            next = Mathf::LerpUnclamped(y, hitPointY, Mathf::Clamp01(kStepEaseRate * dt));
        }
        TransformExtension::SetPositionY(transform(), next);
        co_await NextFrame();
    }
}

float DizorController::GetDistance(const Vec3& pos) const { return Vec3::Distance(pos, transform().position()); }

void DizorController::GetDamage(float damage, std::optional<Vec3>) {
    if (Dead || GotDamageElapsed < kHitGrace - kHitGraceRounding) return;
    if (audioSource) audioSource->Play();
    if (ArmManager* arms = ArmManager::Ins(scene()); arms && arms->ThrowElapsed > kThrowWindUp) {
        arms->NoIK = true;
        arms->ClearTrajectories();
        arms->ThrowEvent();
    }
    GotDamageElapsed = 0.0f;
    Vec3 p = transform().position();
    if (TemplateManager* templates = TemplateManager::Ins(scene())) {
        float r = Random::value() - kHitMarkScatter;
        scene().Instantiate(templates->Blood, p + Vec3(r, kHitMarkHeight + r, r), Quat::identity());
        SceneObject& number = scene().Instantiate(templates->DamageText, Vec3::zero(), Quat::identity());
        float a = Random::value(), b = Random::value(), c = Random::value();
        if (DamageText* text = number.GetComponent<DamageText>())
            text->Initialize(damage, DamageText::RedDamage, p + Vec3(a - kHitMarkScatter, b - kHitMarkScatter + kHitMarkHeight, c - kHitMarkScatter));
    }
    Hp = Mathf::Clamp(Hp - damage, 0.0f, MaxHp);
    if (Hp != 0.0f) {
        if (Anim) Anim->SetTrigger("GetDamage");
    } else {
        Die();
    }
}

void DizorController::Die() {
    Dead = true;
    ++PlayCounts::deaths;
    SetVehicle(nullptr);
    if (ArmManager* arms = ArmManager::Ins(scene()); arms && arms->currentArm) arms->currentArm->LetGo();
    if (RagController* rag = RagController::Ins(scene())) rag->ToRag();
    StartRoutine(ShowDeadPanel());
}

Routine DizorController::ShowDeadPanel() {
    co_await Seconds(kDeadPanelDelay);
    // Revived within that second, he has nothing to be told.
    if (!Dead) co_return;
    if (DeadPanelManager* panel = DeadPanelManager::Ins(scene())) panel->Show(true);
}

void DizorController::SetVehicle(Vehicle* vehicle) {
    ArmManager* arms = ArmManager::Ins(scene());
    Arm* arm = arms ? arms->currentArm.get() : nullptr;
    if (Vehicle* current = currentVehicle.get()) {
        if (current->RidingDizor) current->RidingDizor->SetActive(false);
        Vec3 p = transform().position();
        transform().SetPosition({p.x, p.y + kGetOffLift, p.z});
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
    if (vehicle->carController) vehicle->carController->Move(0.0f, kBoardingPedal, kBoardingPedal, 0.0f);
    if (InputUIManager* ui = InputUIManager::Ins(scene())) ui->ChangeUIType(vehicle->uiType);
    if (vehicle->uiType == UIType::Tank)
        if (SiteManager* site = SiteManager::Ins(scene())) site->SetSite(vehicle->VehicleSite);
}

void DizorController::TurnRigTowardVehicle(float dt, bool lookBack) {
    CameraScript* rig = CameraScript::Ins(scene());
    if (!rig || !currentVehicle) return;
    Quat toward = currentVehicle->transform().rotation();
    if (lookBack) toward = Quat::AngleAxis(kLookBackTurn, Vec3::up()) * toward;
    rig->TurnHeadingToward(toward, kRigFollowRate * dt);
}

void DizorController::DriveCar() {
    Vehicle* v = currentVehicle.get();
    InputProxy* input = InputProxy::Ins(scene());
    if (!v || !input) return;
    const float dt = Time::fixedDeltaTime;
    float steering = input->HandlingValue;
    bool accel = input->HoldingAccel;
    bool brake = input->HoldingBrake;
    if (input->HoldingStop) DampForStop(v->rigid.get(), dt);
    if (v->carController) v->carController->Move(steering, accel ? 1.0f : 0.0f, brake ? -1.0f : 0.0f, 0.0f);
    if (steering > kRigFollowInput || steering < -kRigFollowInput || accel)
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
        DampForStop(v->rigid.get(), dt);
        throttle = -1.0f;
    } else {
        throttle = input->HoldingAccel ? 1.0f : -1.0f;
    }
    if (yaw > kRigFollowInput || yaw < -kRigFollowInput || throttle > kRigFollowInput) TurnRigTowardVehicle(dt, false);
    if (v->airController) v->airController->Move(0.0f, pitch, yaw, throttle, false);
    transform().SetPosition(v->transform().position());
}

void DizorController::ShowMe(bool show) {
    if (characterController) characterController->SetEnabled(show);
    if (skinnedMeshRenderer) skinnedMeshRenderer->SetEnabled(show);
}
