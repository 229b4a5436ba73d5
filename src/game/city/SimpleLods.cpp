/*
 * Swaps the prop's mesh by camera distance: at once when enabled, then whenever the interval set
 * in Start runs out. Both paths go through Choose, which touches the renderer only when the pick
 * changes.
 */
#include "game/city/SimpleLods.h"

#include <cmath>

#include "game/city/PlaceChance.h"
#include "render/Camera.h"

void SimpleLods::OnEnable() {
    if (!mf) mf = Ref<MeshRenderer>(GetComponent<MeshRenderer>());
    Choose(CameraDistance(transform().position()));
}

void SimpleLods::Start() {
    // From the place, as a Lod's: building a prop draws nothing from the game's random numbers.
    ui = UpdateInterval(0.5f + PlaceChance(transform().position()), 0.0f);
    if (!mf) mf = Ref<MeshRenderer>(GetComponent<MeshRenderer>());
}

void SimpleLods::Update() {
    if (ui.IsTimeHasCome(Time::deltaTime)) Choose(CameraDistance(transform().position()));
}

void SimpleLods::Choose(float d) {
    const LODs* chosen = nullptr;
    float best = 0.0f;
    for (const LODs& entry : lods) {
        float gap = std::fabs(d - entry.near);
        // With near values 10 and 40, a distance of 20 gives gaps of 10 and 20 and keeps the
        // first; at 25 the gaps tie and the earlier entry stays.
        if (chosen && gap >= best) continue;
        chosen = &entry;
        best = gap;
    }
    if (!chosen || chosen->near == lastNear || !mf) return;
    if (mf->mesh == chosen->mesh) return;
    mf->mesh = chosen->mesh;
    lastNear = chosen->near;
}

float SimpleLods::CameraDistance(const Vec3& point) const {
    Camera* camera = Camera::main(scene());
    return camera ? Vec3::Distance(camera->transform().position(), point) : 0.0f;
}
