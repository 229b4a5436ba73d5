#pragma once

#include <cstdint>
#include <vector>

#include "math/Vec3.h"
#include "physics/PhysicsWorld.h"
#include "physics/RaycastHit.h"
#include "scene/Layers.h"

// Queries against the physics world of the playing scene. Masks are layer masks
// (Layers::GetMask({"Wall"})); the default sees every layer but "Ignore Raycast", and trigger
// colliders are passed over unless asked for. A ray or sphere that starts inside a collider does
// not hit it.
class Physics {
public:
    static constexpr float Infinity = 1e30f;
    // Longer rays are cut to this, to keep hit distances precise.
    static constexpr float MaxQueryDistance = 100000.0f;

    static bool Raycast(const Vec3& origin, const Vec3& direction, float maxDistance = Infinity,
                        uint32_t layerMask = Layers::DefaultRaycastMask,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::Ignore);
    static bool Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit,
                        float maxDistance = Infinity, uint32_t layerMask = Layers::DefaultRaycastMask,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::Ignore);
    // Every hit along the ray, nearest first.
    static std::vector<RaycastHit> RaycastAll(
        const Vec3& origin, const Vec3& direction, float maxDistance = Infinity,
        uint32_t layerMask = Layers::DefaultRaycastMask,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::Ignore);
    // Sweeps a sphere; `hit.distance` is how far its centre travelled, `hit.point` where it touched.
    static bool SphereCast(const Vec3& origin, float radius, const Vec3& direction, RaycastHit& hit,
                           float maxDistance = Infinity, uint32_t layerMask = Layers::DefaultRaycastMask,
                           QueryTriggerInteraction triggers = QueryTriggerInteraction::Ignore);
    static std::vector<Collider*> OverlapSphere(
        const Vec3& center, float radius, uint32_t layerMask = Layers::DefaultRaycastMask,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::Ignore);

    static Vec3 gravity();
    static void SetGravity(const Vec3& g);
    static void SyncTransforms();

    // The playing scene's world, made on first use; null when no scene is playing.
    static PhysicsWorld* World();
};
