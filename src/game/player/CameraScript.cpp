#include "game/player/CameraScript.h"

#include <algorithm>
#include <cmath>

#include "animation/Animator.h"
#include "game/core/MyLib.h"
#include "game/core/TransformExtension.h"
#include "game/input/InputProxy.h"
#include "game/player/CameraOffset.h"
#include "game/player/ClampLib.h"
#include "game/player/DizorController.h"
#include "game/player/LerpCamera.h"
#include "game/player/RagController.h"
#include "physics/CharacterCollider.h"
#include "physics/Physics.h"
#include "render/Camera.h"

namespace {
constexpr float kRigHeight = 1.7f;
// Clearance kept when nothing better is known: the near plane of a default camera.
constexpr float kDefaultNearPlane = 0.3f;

bool IsRag(const Scene& scene) {
    RagController* rag = RagController::Ins(scene);
    return rag && rag->IsRag;
}
}  // namespace

void CameraScript::Start() {
    dizor = Ref<DizorController>(DizorController::Ins(scene()));
    if (dizor) ChaseTransform = Ref<Transform>(dizor->transform());
    mainCamera = Ref<LerpCamera>(scene().FindObjectOfType<LerpCamera>());
}

void CameraScript::Update() {
    const float dt = Time::deltaTime;
    if (ChaseTransform) transform().SetPosition(ChasePoint());
    if (!IsRag(scene()) && dizor && mainCamera) {
        Transform& d = dizor->transform();
        Quat blend = Quat::Lerp(d.rotation(), mainCamera->transform().rotation(), 50.0f * dt);
        TransformExtension::SetEulerAnglesY(d, blend.EulerAngles().y);
    }
    RotCamera();
    RotLimit();
    AimAngle();
    FOVLerp();
    if (CameraOffset* offset = CameraOffset::Ins(scene())) offset->SetDefaultPos();
    ButtonDrags();
    SetWall();
    if (CameraCenter) {
        Vec3 e = CameraCenter->localEulerAngles();
        CameraCenter->SetLocalEulerAngles({e.x, 0.0f, 0.0f});
    }
}

void CameraScript::RotCamera() {
    InputProxy* input = InputProxy::Ins(scene());
    if (!input || !input->rotateInput) return;
    Vec3 d = input->rotateInput->currentDir;
    if (d.SqrMagnitude() < 1e-10f) return;
    if (dizor && dizor->Aiming) {
        auto cut = [](float v) {
            v *= 0.2f;
            return v > -0.05f && v < 0.05f ? 0.0f : v;
        };
        d = {cut(d.x), cut(d.y), cut(d.z)};
    }
    const float dt = Time::deltaTime;
    transform().SetRotation(transform().rotation() * Quat::AngleAxis(d.x * dt * 150.0f, Vec3::up()));
    if (CameraCenter) CameraCenter->Rotate(Vec3::right(), d.z * dt * -150.0f, Space::Self);
}

void CameraScript::RotLimit() {
    if (!CameraCenter) return;
    float x = ClampLib::ClampAngle(CameraCenter->eulerAngles().x, -50.0f, 50.0f);
    TransformExtension::SetLocalEulerAnglesX(*CameraCenter, x);
}

void CameraScript::AimAngle() {
    if (!CameraCenter || !dizor || !dizor->Anim) return;
    float x = CameraCenter->eulerAngles().x;
    float angle = (x <= 90.0f ? -x : 60.0f - (x - 300.0f)) + 10.0f;
    dizor->Anim->SetFloat("Aim_Angle", angle);
}

void CameraScript::FOVLerp() {
    if (!mainCamera || !mainCamera->thisCamera) return;
    Camera& cam = *mainCamera->thisCamera;
    if (auto fov = MyLib::LerpEx(cam.fieldOfView, targetFOV, 10.0f * Time::deltaTime)) cam.fieldOfView = *fov;
}

void CameraScript::ButtonDrags() {
    InputProxy* input = InputProxy::Ins(scene());
    if (!input) return;
    for (UseInput* drag : {input->aimInput.get(), input->throwInput.get()}) {
        if (!drag) continue;
        Vec3 off = drag->offSet;
        drag->offSet = Vec3::zero();
        transform().SetRotation(transform().rotation() * Quat::AngleAxis(off.x * 10.0f, Vec3::up()));
        if (CameraCenter) CameraCenter->Rotate(Vec3::right(), off.z * -10.0f, Space::Self);
    }
}

Vec3 CameraScript::ChasePoint() const {
    if (!ChaseTransform) return transform().position();
    return ChaseTransform->position() + Vec3(0.0f, kRigHeight, 0.0f);
}

void CameraScript::SetWall() {
    CameraOffset* offset = CameraOffset::Ins(scene());
    if (!offset || !dizor) return;
    Vec3 from = dizor->transform().position() + Vec3::up();
    Vec3 to = offset->transform().position();
    Vec3 dir = to - from;
    float length = dir.Magnitude();
    if (length <= 0.0f) return;
    if (std::optional<Vec3> stop = FirstObstacle(from, dir / length, length)) offset->SetWallPos(ClearOfDizor(*stop));
}

// Buildings stop the camera where the ray meets them. The streets are static colliders on the
// default layer, which whatever has no layer of its own shares (a car, a dropped arm), so there only
// what stands still counts; the camera stays a near plane's length off it so that the picture never
// dips under the street.
std::optional<Vec3> CameraScript::FirstObstacle(const Vec3& from, const Vec3& dir, float length) const {
    const int wall = Layers::NameToLayer("Wall");
    for (const RaycastHit& hit : Physics::RaycastAll(scene(), from, dir, length, Layers::GetMask({"Wall", "Default"}))) {
        if (hit.sceneObject()->layer == wall) return hit.point;
        if (hit.rigidbody || dynamic_cast<CharacterCollider*>(hit.collider)) continue;
        return hit.point + hit.normal * NearPlane();
    }
    return std::nullopt;
}

// With his back to a building the pulled-in camera would stand in his back and the near plane
// would cut into him. A point nearer his capsule than the near plane goes straight up over his
// head, the least move that clears him. In a vehicle or as a rag doll his capsule is off.
Vec3 CameraScript::ClearOfDizor(Vec3 p) const {
    auto* body = dynamic_cast<CharacterCollider*>(dizor->characterController.get());
    if (!body || !body->isActiveAndEnabled()) return p;
    const float clearance = body->radius() + NearPlane();
    const Vec3 centre = body->transform().TransformPoint(body->center());
    const float top = centre.y + std::max(0.0f, body->height() * 0.5f - body->radius());
    const float bottom = 2.0f * centre.y - top;
    const Vec3 nearest(centre.x, std::clamp(p.y, bottom, top), centre.z);
    if (Vec3::Distance(p, nearest) >= clearance) return p;
    const float across = Vec3::Distance({p.x, 0.0f, p.z}, {centre.x, 0.0f, centre.z});
    p.y = top + std::sqrt(clearance * clearance - across * across);
    return p;
}

float CameraScript::NearPlane() const {
    return mainCamera && mainCamera->thisCamera ? mainCamera->thisCamera->nearClipPlane : kDefaultNearPlane;
}

void CameraScript::TurnHeadingToward(const Quat& toward, float t) {
    Quat blend = Quat::Lerp(transform().rotation(), toward, t);
    TransformExtension::SetEulerAnglesY(transform(), blend.EulerAngles().y);
}

void CameraScript::Turn() {
    if (Turning) return;
    Turning = true;
    StartRoutine(TurnRoutine(Quat::AngleAxis(180.0f, Vec3::up()) * transform().rotation()));
}

Routine CameraScript::TurnRoutine(Quat target) {
    float budget = 0.4f;
    for (;;) {
        budget -= Time::deltaTime;
        if (budget < 0.0f) break;
        TurnHeadingToward(target, 10.0f * Time::deltaTime);
        if (std::fabs(Mathf::DeltaAngle(transform().eulerAngles().y, target.EulerAngles().y)) < 1.0f) break;
        co_await NextFrame();
    }
    Turning = false;
}
