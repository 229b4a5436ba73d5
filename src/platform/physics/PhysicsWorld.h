#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "math/Vec3.h"
#include "physics/RaycastHit.h"
#include "scene/SceneSystem.h"

class Collider;
class RigidBody;
class ConeTwistJoint;
class WheeledVehicleController;
class CharacterCollider;
struct PhysicsWorldImpl;

enum class QueryTriggerInteraction { Ignore, Collide };

// The scene's physics world: every enabled collider, body, joint and vehicle of the scene, one
// step per fixed step. After each step dynamic bodies write their poses back and contacts are
// delivered. Queries see colliders as of the last step, plus any added since.
class PhysicsWorld : public SceneSystem {
public:
    explicit PhysicsWorld(Scene& scene);
    ~PhysicsWorld() override;

    int Order() const override { return -100; }
    void OnFixedStep(Scene& scene, float dt) override;
    void OnAnimationPass(Scene& scene, float dt) override;
    void OnSceneClosing(Scene& scene) override;
    // The colliders and bodies a loading scene made join the world before its first frame, not
    // at the first query of that frame.
    void OnLoaded(Scene& scene) override;

    Vec3 gravity() const;
    void SetGravity(const Vec3& g);

    bool Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, uint32_t mask,
                 QueryTriggerInteraction triggers, RaycastHit* hit);
    std::vector<RaycastHit> RaycastAll(const Vec3& origin, const Vec3& direction, float maxDistance,
                                       uint32_t mask, QueryTriggerInteraction triggers);
    bool SphereCast(const Vec3& origin, float radius, const Vec3& direction, float maxDistance, uint32_t mask,
                    QueryTriggerInteraction triggers, RaycastHit* hit);
    // Colliders whose shapes overlap the sphere.
    std::vector<Collider*> OverlapSphere(const Vec3& center, float radius, uint32_t mask,
                                         QueryTriggerInteraction triggers);
    // Moves every collider and kinematic body to its object's current pose now rather than at the next step.
    void SyncTransforms();

    size_t BodyCount() const;
    size_t ColliderCount() const;

    // Registration, called by the components themselves.
    void Add(Collider& c);
    void Remove(Collider& c);
    void ShapeChanged(Collider& c);
    void Add(RigidBody& b);
    void Remove(RigidBody& b);
    void BodyChanged(RigidBody& b);
    void Add(ConeTwistJoint& j);
    void Remove(ConeTwistJoint& j);
    void Add(WheeledVehicleController& v);
    void Remove(WheeledVehicleController& v);

    PhysicsWorldImpl& impl() { return *p; }

private:
    std::unique_ptr<PhysicsWorldImpl> p;
};
