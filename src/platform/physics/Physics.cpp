/*
 * Forwards static calls that name a scene to that scene's PhysicsWorld. It keeps no state: World
 * looks the system up again at each call, and the queries, gravity and syncing are carried out
 * there. Arguments pass through unchanged, so range limits and defaults are not applied here.
 */
#include "physics/Physics.h"

#include "physics/Collider.h"
#include "physics/RaycastHit.h"
#include "scene/Scene.h"

PhysicsWorld& Physics::World(Scene& scene) {
    // Even a query or a gravity read creates the world if the scene has none yet.
    return scene.GetSystem<PhysicsWorld>();
}

bool Physics::Raycast(Scene& scene, const Vec3& origin, const Vec3& direction, float maxDistance,
                      uint32_t layerMask, QueryTriggerInteraction triggers) {
    // The null hit pointer asks only whether something was struck; the overload below passes the
    // caller's hit to the same method.
    return World(scene).Raycast(origin, direction, maxDistance, layerMask, triggers, nullptr);
}

bool Physics::Raycast(Scene& scene, const Vec3& origin, const Vec3& direction, RaycastHit& hit,
                      float maxDistance, uint32_t layerMask, QueryTriggerInteraction triggers) {
    return World(scene).Raycast(origin, direction, maxDistance, layerMask, triggers, &hit);
}

std::vector<RaycastHit> Physics::RaycastAll(Scene& scene, const Vec3& origin, const Vec3& direction,
                                            float maxDistance, uint32_t layerMask,
                                            QueryTriggerInteraction triggers) {
    return World(scene).RaycastAll(origin, direction, maxDistance, layerMask, triggers);
}

bool Physics::SphereCast(Scene& scene, const Vec3& origin, float radius, const Vec3& direction,
                         RaycastHit& hit, float maxDistance, uint32_t layerMask,
                         QueryTriggerInteraction triggers) {
    return World(scene).SphereCast(origin, radius, direction, maxDistance, layerMask, triggers, &hit);
}

std::vector<Collider*> Physics::OverlapSphere(Scene& scene, const Vec3& center, float radius,
                                              uint32_t layerMask, QueryTriggerInteraction triggers) {
    return World(scene).OverlapSphere(center, radius, layerMask, triggers);
}

Vec3 Physics::gravity(Scene& scene) {
    return World(scene).gravity();
}

void Physics::SetGravity(Scene& scene, const Vec3& g) {
    World(scene).SetGravity(g);
}

void Physics::SyncTransforms(Scene& scene) {
    // Call this after moving objects when a query in the same step must find them at their new
    // poses.
    World(scene).SyncTransforms();
}
