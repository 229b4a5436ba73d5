#include "game/city/Lod.h"

#include <cmath>

#include "game/city/PlaceChance.h"
#include "game/city/You.h"

// Cells are built and released as the player moves; the period comes from the place, not the
// game's random numbers, so a rebuilt cell is the same and building it draws nothing.
void Lod::Start() {
    ui.interval = 0.3f + 0.3f * PlaceChance(transform().position());
}

void Lod::Update() {
    if (!ui.IsTimeHasCome(Time::deltaTime)) return;
    You* you = You::Ins(scene());
    if (!you) return;
    float d = DistanceFrom(*you);
    if (std::fabs(BeforeDistance - d) >= 5.0f) UpdateLod(d);
}

void Lod::UpdateLod(float d) {
    BeforeDistance = d + 3.0f * Random::value();
    Show(d);
}

// No draw from the random numbers here, so that cells coming into view leave the game's sequence alone.
void Lod::ChooseNow() {
    You* you = You::Ins(scene());
    if (!you) return;
    BeforeDistance = DistanceFrom(*you);
    Show(BeforeDistance);
}

float Lod::DistanceFrom(const You& you) const {
    return Vec3::Distance(you.transform().position(), transform().position());
}

void Lod::Show(float d) {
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
