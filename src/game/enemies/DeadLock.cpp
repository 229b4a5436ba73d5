#include "game/enemies/DeadLock.h"

#include <memory>

#include "animation/SkinnedMeshRenderer.h"
#include "game/settings/RagSetting.h"
#include "physics/MeshCollider.h"
#include "physics/RigidBody.h"
#include "render/MeshRenderer.h"

void DeadLock::Start() {
    Locked = false;
    elapsed = 0.0f;
    RagSetting* rag = scene().FindSingle<RagSetting>();
    const SettingType quality = rag ? rag->RagSettingQuality : SettingType::Middle;
    RagTime = quality == SettingType::Low ? 0.1f : quality == SettingType::Middle ? 1.0f : 2.0f;
}

void DeadLock::Update() {
    if (Locked) return;
    elapsed += Time::deltaTime;
    if (elapsed > RagTime) {
        Locked = true;
        Lock();
    }
}

void DeadLock::Lock() {
    auto frozen = std::make_shared<Mesh>();
    Ref<Collider> collider;
    if (smr) {
        smr->BakeMesh(*frozen);
        frozen->RecalculateBounds();
        std::shared_ptr<Material> material = smr->sharedMaterial;
        SceneObject& body = smr->sceneObject();
        smr->SetEnabled(false);
        DestroyImmediate(*smr);
        if (!mf) mf = &body.AddComponent<MeshRenderer>();
        mf->mesh = frozen;
        mf->sharedMaterial = material;
        collider = &body.AddComponent<MeshCollider>(frozen, true);
    }
    sceneObject().AddComponent<RigidBody>().SetDrag(1.0f);
    if (bones) DestroyImmediate(*bones);
    const float r = Random::value();
    StartRoutine(Fall(collider, r * RagTime + RagTime * RagTime));
}

Routine DeadLock::Fall(Ref<Collider> mc, float waitSec) {
    // A body stretched absurdly by its last pose would make a hull that throws the world about.
    if (mc && mc->bounds().size().Magnitude() > 30.0f) mc->SetEnabled(false);
    co_await Seconds(waitSec);
    if (RigidBody* body = GetComponent<RigidBody>()) {
        body->SetDrag(0.5f);
        if (mc) mc->SetEnabled(false);
        body->WakeUp();
    }
    co_await Seconds(1.0f);
    Destroy(sceneObject());
}
