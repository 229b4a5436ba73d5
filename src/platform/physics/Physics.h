#pragma once

#include <cstdint>
#include <vector>

#include "math/Vec3.h"
#include "physics/PhysicsWorld.h"
#include "physics/RaycastHit.h"
#include "scene/Layers.h"

class Scene;

// Queries against the physics world of the scene they name (a component asks its own:
// `Physics::Raycast(scene(), ...)`). Masks are layer masks (Layers::GetMask({"Wall"})); the
// default sees every layer but "Ignore Raycast", and trigger colliders are passed over unless
// asked for. A ray or sphere that starts inside a collider does not hit it.
class Physics {
public:
    static constexpr float Infinity = 1e30f;
    // Longer rays are cut to this, to keep hit distances precise.
    static constexpr float MaxQueryDistance = 100000.0f;

    static bool Raycast(Scene& scene, const Vec3& origin, const Vec3& direction, float maxDistance = Infinity,
                        uint32_t layerMask = Layers::DefaultRaycastMask,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::Ignore);
    static bool Raycast(Scene& scene, const Vec3& origin, const Vec3& direction, RaycastHit& hit,
                        float maxDistance = Infinity, uint32_t layerMask = Layers::DefaultRaycastMask,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::Ignore);
    // Every hit along the ray, nearest first.
    static std::vector<RaycastHit> RaycastAll(
        Scene& scene, const Vec3& origin, const Vec3& direction, float maxDistance = Infinity,
        uint32_t layerMask = Layers::DefaultRaycastMask,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::Ignore);
    // Sweeps a sphere; `hit.distance` is how far its centre travelled, `hit.point` where it touched.
    static bool SphereCast(Scene& scene, const Vec3& origin, float radius, const Vec3& direction,
                           RaycastHit& hit, float maxDistance = Infinity,
                           uint32_t layerMask = Layers::DefaultRaycastMask,
                           QueryTriggerInteraction triggers = QueryTriggerInteraction::Ignore);
    static std::vector<Collider*> OverlapSphere(
        Scene& scene, const Vec3& center, float radius, uint32_t layerMask = Layers::DefaultRaycastMask,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::Ignore);

    static Vec3 gravity(Scene& scene);
    static void SetGravity(Scene& scene, const Vec3& g);
    static void SyncTransforms(Scene& scene);

    // The scene's world, made on first use.
    static PhysicsWorld& World(Scene& scene);
};
