#include "game/core/ThingManager.h"

#include <algorithm>

#include "game/core/GameLayers.h"
#include "game/input/SiteManager.h"
#include "game/player/DizorController.h"
#include "game/player/LerpCamera.h"
#include "physics/Collider.h"
#include "physics/Physics.h"
#include "render/Camera.h"
#include "ui/RectTransform.h"

void ThingManager::Registry::Put(const std::string& id, const Ref<Thing>& thing) {
    if (auto it = index.find(id); it != index.end()) {
        entries[it->second].second = thing;
        return;
    }
    index.emplace(id, entries.size());
    entries.emplace_back(id, thing);
}

void ThingManager::Registry::Erase(const std::string& id) {
    auto it = index.find(id);
    if (it == index.end()) return;
    const size_t at = it->second;
    index.erase(it);
    entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(at));
    for (size_t i = at; i < entries.size(); ++i)
        index[entries[i].first] = i;
}

void ThingManager::Registry::EraseGone() {
    if (std::none_of(entries.begin(), entries.end(), [](const auto& e) { return !e.second; })) return;
    std::erase_if(entries, [](const auto& e) { return !e.second; });
    index.clear();
    for (size_t i = 0; i < entries.size(); ++i)
        index.emplace(entries[i].first, i);
}

const Ref<Thing>* ThingManager::Registry::Find(const std::string& id) const {
    auto it = index.find(id);
    return it == index.end() ? nullptr : &entries[it->second].second;
}

void ThingManager::Start() {
    StopRoutine(c_CheckOneByOne);
    c_CheckOneByOne = StartRoutine(CheckOneByOne());
}

void ThingManager::AddThing(Thing& thing) {
    AddQueueThings.emplace_back(thing);
}

void ThingManager::RemoveThing(Thing& thing) {
    RemoveQueueThings.emplace_back(thing);
}

void ThingManager::SyncEnemys() {
    while (!AddQueueThings.empty()) {
        Ref<Thing> thing = AddQueueThings.front();
        AddQueueThings.pop_front();
        if (thing) Things.Put(thing->ThingId, thing);
    }
    while (!RemoveQueueThings.empty()) {
        Ref<Thing> thing = RemoveQueueThings.front();
        RemoveQueueThings.pop_front();
        if (!thing) continue;
        Things.Erase(thing->ThingId);
        Destroy(thing->sceneObject());
    }
    // Arms and vehicles are destroyed without leaving (despawned, trimmed to the item amount,
    // cleared by a reset): their dead entries, skipped by every walk, would otherwise pile up for
    // as long as the game is played.
    Things.EraseGone();
}

bool ThingManager::CheckInCamera(const Vec3& p, float margin) {
    return p.z >= -margin && p.x >= -margin && p.x <= 1.0f + margin && p.y >= -margin && p.y <= 1.0f + margin;
}

bool ThingManager::CheckInSite(const Vec3& p, const Vec3& lo, const Vec3& hi, float margin) {
    if (p.z < 3.0f) return false;
    return p.x + margin >= lo.x && p.x - margin <= hi.x && p.y + margin >= lo.y && p.y - margin <= hi.y;
}

void ThingManager::SightFrame(const Camera& cam) {
    // The markers live on the screen-space HUD, where world x and y are screen pixels.
    if (SiteLeftBottom) vpMin = cam.ScreenToViewportPoint(SiteLeftBottom->transform().position());
    if (SiteRightTop) vpMax = cam.ScreenToViewportPoint(SiteRightTop->transform().position());
}

void ThingManager::Measure(Thing& thing, const Camera* cam, const DizorController* dizor) {
    ++measuredCount;
    if (dizor) thing.DistanceWIthDizor = dizor->GetDistance(thing.transform().position());
    thing.InCamera = false;
    thing.InSite = false;
    if (!cam) return;
    for (const Ref<Transform>& probe : thing.InSitePosList) {
        if (probe && CheckInCamera(cam->WorldToViewportPoint(probe->position()), 0.0f)) {
            thing.InCamera = true;
            break;
        }
    }
    if (!thing.InCamera || thing.thingType != ThingType::Enemy) return;
    for (const Ref<Transform>& probe : thing.InSitePosList) {
        if (probe && CheckInSite(cam->WorldToViewportPoint(probe->position()), vpMin, vpMax, 0.0f)) {
            thing.InSite = true;
            break;
        }
    }
}

void ThingManager::CastRays(Thing& thing, const Vec3& origin, float length) {
    // The camera looks over Dizor's shoulder: his own body would hide every enemy that stands
    // in front of him to strike, and such an enemy could never be locked and fought back, so it
    // is no obstacle to these rays. Everything else on the default layers is.
    constexpr uint32_t kMask = Layers::DefaultRaycastMask & ~(1u << GameLayers::Player);
    for (const Ref<Transform>& probe : thing.InSitePosList) {
        if (!probe) continue;
        RaycastHit hit;
        const Vec3 direction = (probe->position() - origin).Normalized();
        // Only the Thing's own collider counts: a hit on a child (a weapon, a rag-doll bone) or on
        // anything in front of it does not.
        if (Physics::Raycast(scene(), origin, direction, hit, length, kMask) &&
            hit.sceneObject() == &thing.sceneObject())
            thing.ReachRay = true;
    }
}

Routine ThingManager::CheckOneByOne() {
    for (;;) {
        count = 0;
        const LerpCamera* lerp = scene().FindSingle<LerpCamera>();
        const Camera* cam = lerp ? lerp->thisCamera.get() : nullptr;
        const DizorController* dizor = scene().FindSingle<DizorController>();
        if (cam) SightFrame(*cam);
        for (size_t i = 0; i < Things.size(); ++i) {
            Thing* thing = Things[i].second.get();
            if (!thing) continue;
            Measure(*thing, cam, dizor);
            if (++count < kBatch) continue;
            count = 0;
            co_await NextFrame();
            lerp = scene().FindSingle<LerpCamera>();
            cam = lerp ? lerp->thisCamera.get() : nullptr;
            dizor = scene().FindSingle<DizorController>();
            if (cam) SightFrame(*cam);
        }

        // Fixed for the rest of the pass; no pointer is kept across the waits below.
        Vec3 origin;
        float length = 0.0f;
        const bool canCast = lerp != nullptr;
        if (canCast) {
            origin = lerp->transform().position();
            const SiteManager* site = scene().FindSingle<SiteManager>();
            length = (site && site->CurrentSite ? site->CurrentSite->Distance : 0.0f) +
                     (dizor ? dizor->GetDistance(origin) : 0.0f);
        }
        for (size_t i = 0; i < Things.size(); ++i) {
            Thing* thing = Things[i].second.get();
            if (!thing || thing->thingType != ThingType::Enemy) continue;
            thing->ReachRay = false;
            if (!thing->InSite) continue;
            if (canCast) CastRays(*thing, origin, length);
            co_await NextFrame();
        }
        SyncEnemys();
        ++passCount;
        co_await NextFrame();
    }
}
