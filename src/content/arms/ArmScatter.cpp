#include "content/arms/ArmScatter.h"

#include <cmath>

#include "content/arms/ArmTemplate.h"
#include "game/core/Arms.h"
#include "game/core/GameLayers.h"
#include "physics/Physics.h"
#include "physics/RaycastHit.h"
#include "scene/Engine.h"

namespace {
constexpr int kTries = 8;
}

ArmScatter::Spot ArmScatter::TryPlace(ItemType kind, int slot) {
    Scene& s = scene();
    for (int t = 0; t < kTries; ++t) {
        // The golden angle spreads the kinds around Dizor; each retry turns a little further on.
        const float angle = 2.39996f * static_cast<float>(slot) + 0.45f * static_cast<float>(t);
        const float radius = firstRadius + radiusStep * static_cast<float>(slot) + 0.7f * static_cast<float>(t % 3);
        const Vec3 top(std::cos(angle) * radius, 40.0f, std::sin(angle) * radius);
        RaycastHit hit;
        if (!Physics::Raycast(s, top, Vec3(0, -1, 0), hit, 60.0f)) return Spot::NoGround;
        SceneObject* what = hit.sceneObject();
        if (!what || what->layer == GameLayers::Wall || hit.point.y > 1.0f || hit.normal.y < 0.9f) continue;
        Arms* arms = Arms::Ins(s);
        const Quat lying = Quat::Euler(0, angle * 57.29578f, 90.0f);
        s.Instantiate(ArmTemplate::Of(kind), hit.point + Vec3(0, 0.25f, 0), lying, arms ? &arms->transform() : nullptr);
        return Spot::Laid;
    }
    return Spot::Blocked;
}

void ArmScatter::Update() {
    if (waiting.empty()) return;
    if (++frames > patience) {
        waiting.clear();
        return;
    }
    while (!waiting.empty()) {
        const Spot spot = TryPlace(waiting.front(), slot);
        if (spot == Spot::NoGround) return;
        // A blocked slot passes to the next ring out, the kind waits for it.
        ++slot;
        if (spot == Spot::Laid) waiting.erase(waiting.begin());
    }
}
