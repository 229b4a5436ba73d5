#include "content/arms/ArmScatter.h"

#include <algorithm>
#include <cmath>

#include "content/arms/ArmTemplate.h"
#include "game/core/Arms.h"
#include "game/core/GameLayers.h"
#include "game/items/ItemManager.h"
#include "physics/Physics.h"
#include "physics/RaycastHit.h"
#include "scene/Engine.h"

namespace {
constexpr int kTries = 8;
}

ArmScatter::Spot ArmScatter::FindSpot(int slot, Vec3& at, float& yaw) {
    Scene& s = scene();
    for (int t = 0; t < kTries; ++t) {
        // The golden angle spreads the kinds around Dizor; each retry turns a little further on.
        const float angle = 2.39996f * static_cast<float>(slot) + 0.45f * static_cast<float>(t);
        const float radius =
            firstRadius + radiusStep * static_cast<float>(slot) + 0.7f * static_cast<float>(t % 3);
        const Vec3 top(std::cos(angle) * radius, 40.0f, std::sin(angle) * radius);
        RaycastHit hit;
        if (!Physics::Raycast(s, top, Vec3(0, -1, 0), hit, 60.0f)) return Spot::NoGround;
        SceneObject* what = hit.sceneObject();
        if (!what || what->layer == GameLayers::Wall || hit.point.y > 1.0f || hit.normal.y < 0.9f) continue;
        at = hit.point + Vec3(0, 0.25f, 0);
        yaw = angle * 57.29578f;
        return Spot::Open;
    }
    return Spot::Blocked;
}

void ArmScatter::Update() {
    if (waiting.empty()) return;
    if (++frames > patience) {
        waiting.clear();
        return;
    }
    // Arms already in the world (a scripted start's) keep their place under the item cap: only as
    // many are laid as the cap leaves room for, the nearest kinds.
    if (const ItemManager* items = scene().FindSingle<ItemManager>()) {
        const int room = std::max(items->MaxItemAmount() - static_cast<int>(items->arms.size()), 0);
        if (static_cast<int>(waiting.size()) > room) waiting.erase(waiting.begin(), waiting.end() - room);
        if (waiting.empty()) return;
    }
    // The spots first, the last laid nearest; nothing is laid until every spot has ground.
    std::vector<std::pair<Vec3, float>> spots(waiting.size());
    int slot = 0;
    for (size_t i = waiting.size(); i-- > 0;) {
        for (;; ++slot) {
            const Spot spot = FindSpot(slot, spots[i].first, spots[i].second);
            if (spot == Spot::NoGround) return;
            if (spot == Spot::Open) break;
        }
        ++slot;
    }
    Arms* arms = Arms::Ins(scene());
    for (size_t i = 0; i < waiting.size(); ++i)
        scene().Instantiate(ArmTemplate::Of(waiting[i]), spots[i].first,
                            Quat::Euler(0, spots[i].second, 90.0f), arms ? &arms->transform() : nullptr);
    waiting.clear();
}
