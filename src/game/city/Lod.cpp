#include "game/city/Lod.h"

#include <cmath>

#include "game/city/You.h"

void Lod::Start() {
    ui.interval = 0.3f + 0.3f * Random::value();
}

void Lod::Update() {
    if (!ui.IsTimeHasCome(Time::deltaTime)) return;
    You* you = You::Ins(scene());
    if (!you) return;
    float d = Vec3::Distance(you->transform().position(), transform().position());
    if (std::fabs(BeforeDistance - d) >= 5.0f) UpdateLod(d);
}

void Lod::UpdateLod(float d) {
    BeforeDistance = d + 3.0f * Random::value();
    const LodInfo* chosen = nullptr;
    float best = 0.0f;
    for (const LodInfo& info : Lods) {
        float gap = std::fabs(d - info.distance);
        if (chosen && gap >= best) continue;
        chosen = &info;
        best = gap;
    }
    for (const LodInfo& info : Lods)
        if (info.go) info.go->SetActive(false);
    if (chosen && chosen->go) chosen->go->SetActive(true);
}
