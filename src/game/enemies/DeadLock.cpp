#include "game/enemies/DeadLock.h"

#include <bit>
#include <cstring>
#include <memory>
#include <vector>

#include "animation/SkinnedMeshRenderer.h"
#include "game/settings/RagSetting.h"
#include "physics/MeshCollider.h"
#include "physics/RigidBody.h"
#include "render/MeshRenderer.h"

namespace {
// The frozen body's distinct corners, each where it first appears. A flat-shaded body repeats every
// corner once per face that meets there, and its hull, made in the frame the body freezes, costs
// by the point; the hull of the corners is the same hull.
std::shared_ptr<Mesh> Corners(const Mesh& body) {
    auto corners = std::make_shared<Mesh>();
    const std::vector<Vec3>& points = body.vertices;
    // Open addressing over the points' bits, holding index + 1, at most three quarters full: a
    // sparser table costs more to clear than it saves in probes.
    const size_t slots = std::bit_ceil(points.size() + points.size() / 3 + 1);
    std::vector<uint32_t> table(slots, 0);
    corners->vertices.reserve(points.size() / 4);
    for (size_t i = 0; i < points.size(); ++i) {
        uint32_t b[3];
        std::memcpy(b, &points[i], sizeof b);
        size_t at = ((b[0] * 73856093u) ^ (b[1] * 19349663u) ^ (b[2] * 83492791u)) & (slots - 1);
        for (;; at = (at + 1) & (slots - 1)) {
            if (table[at] == 0) {
                table[at] = static_cast<uint32_t>(i + 1);
                corners->vertices.push_back(points[i]);
                break;
            }
            if (std::memcmp(&points[table[at] - 1], b, sizeof b) == 0) break;
        }
    }
    corners->RecalculateBounds();
    return corners;
}
}  // namespace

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
        // The bake leaves the posed box on the mesh.
        smr->BakeMesh(*frozen);
        std::shared_ptr<Material> material = smr->sharedMaterial;
        SceneObject& body = smr->sceneObject();
        smr->SetEnabled(false);
        DestroyImmediate(*smr);
        if (!mf) mf = &body.AddComponent<MeshRenderer>();
        mf->mesh = frozen;
        mf->sharedMaterial = material;
        collider = &body.AddComponent<MeshCollider>(Corners(*frozen), true);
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
