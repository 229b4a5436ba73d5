#include "game/player/CameraScript.h"

#include "animation/Animator.h"
#include "game/core/MyLib.h"
#include "game/core/TransformExtension.h"
#include "game/input/InputProxy.h"
#include "game/player/CameraOffset.h"
#include "game/player/ClampLib.h"
#include "game/player/DizorController.h"
#include "game/player/LerpCamera.h"
#include "game/player/RagController.h"
#include "physics/Physics.h"
#include "render/Camera.h"

namespace {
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
    if (ChaseTransform) {
        Vec3 p = ChaseTransform->position();
        transform().SetPosition({p.x, p.y + 1.7f, p.z});
    }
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

void CameraScript::SetWall() {
    CameraOffset* offset = CameraOffset::Ins(scene());
    if (!offset || !dizor) return;
    Vec3 from = dizor->transform().position() + Vec3::up();
    Vec3 to = offset->transform().position();
    Vec3 dir = to - from;
    float length = dir.Magnitude();
    if (length <= 0.0f) return;
    RaycastHit hit;
    if (Physics::Raycast(scene(), from, dir / length, hit, length, Layers::GetMask({"Wall"})))
        offset->SetWallPos(hit.point);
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
