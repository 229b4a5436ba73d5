/*
 * Builds the Bullet raycast vehicle behind a wheeled controller and gives it a ray caster that
 * finds the ground under the wheels. BuildVehicle drops the old vehicle first and leaves none when
 * the object has no dynamic body in the world or the wheel list is empty; StepVehicles then passes
 * that entry over. The vehicle points to its ray caster and its body, so both must outlive it, and
 * DropVehicle releases the vehicle first.
 */
#include <cmath>

#include "physics/PhysicsWorldImpl.h"
#include "physics/RigidBody.h"
#include "physics/WheeledVehicleController.h"
#include "scene/SceneObject.h"

namespace {
constexpr float Gravity = 9.81f;

// Wheels stand on everything solid but their own vehicle, its triggers included.
struct WheelRaycaster : btVehicleRaycaster {
    WheelRaycaster(PhysicsWorldImpl& w, BodyEntry* own) : world(w), self(own) {}

    struct Closest : btCollisionWorld::ClosestRayResultCallback {
        Closest(const btVector3& a, const btVector3& b, BodyEntry* own)
            : ClosestRayResultCallback(a, b), self(own) {}
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            const ObjectTag* tag = TagOf(static_cast<btCollisionObject*>(proxy->m_clientObject));
            return QueriesSee(tag) && !tag->trigger && tag->body != self;
        }
        BodyEntry* self;
    };

    void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override {
        Closest cb(from, to, self);
        world.RayTest(from, to, cb);
        if (!cb.hasHit()) return nullptr;
        result.m_hitPointInWorld = cb.m_hitPointWorld;
        result.m_hitNormalInWorld = cb.m_hitNormalWorld.normalized();
        result.m_distFraction = cb.m_closestHitFraction;
        // The vehicle needs a body to push against; static ground is the fixed body.
        if (const btRigidBody* rb = btRigidBody::upcast(cb.m_collisionObject))
            return const_cast<btRigidBody*>(rb);
        // Standalone colliders are plain collision objects, not rigid bodies, so moving ones count
        // as fixed ground here as well.
        return &btTypedConstraint::getFixedBody();
    }

    PhysicsWorldImpl& world;
    BodyEntry* self;
};
}  // namespace

void PhysicsWorldImpl::DropVehicle(VehicleEntry& v) {
    v.vehicle.reset();
    v.raycaster.reset();
    if (v.body && v.body->vehicle == &v) v.body->vehicle = nullptr;
    v.body = nullptr;
}

void PhysicsWorldImpl::BuildVehicle(VehicleEntry& v) {
    DropVehicle(v);
    WheeledVehicleController& c = *v.controller;
    RigidBody* rb = c.sceneObject().GetComponent<RigidBody>();
    if (!rb || !rb->entry || !rb->entry->inWorld || !rb->entry->Dynamic() || c.wheelList.empty()) return;
    BodyEntry& body = *rb->entry;
    v.body = &body;
    body.vehicle = &v;
    v.builtCom = body.com;

    btRaycastVehicle::btVehicleTuning tuning;
    tuning.m_suspensionStiffness = c.suspensionStiffness;
    // 2 * sqrt(stiffness) is critical damping, so the springs get 0.3 of it when compressing and
    // 0.5 when rebounding: a stiffness of 25 gives 3 and 5.
    tuning.m_suspensionCompression = 0.3f * 2.0f * std::sqrt(c.suspensionStiffness);
    tuning.m_suspensionDamping = 0.5f * 2.0f * std::sqrt(c.suspensionStiffness);
    tuning.m_frictionSlip = c.frictionSlip;
    tuning.m_maxSuspensionTravelCm = c.suspensionRestLength * 100.0f;
    tuning.m_maxSuspensionForce = std::max(rb->mass(), 1.0f) * Gravity * 6.0f;
    v.raycaster = std::make_unique<WheelRaycaster>(*this, &body);
    v.vehicle = std::make_unique<btRaycastVehicle>(tuning, body.rb.get(), v.raycaster.get());
    v.vehicle->setCoordinateSystem(0, 1, 2);

    // One or two wheels cannot hold the body upright, so each gets a pair of rays set apart
    // sideways; two wheels make four rays, wheel i owning 2i and 2i + 1.
    c.twinRays = c.wheelList.size() < 3;
    const btVector3 down(0, -1, 0), axle(-1, 0, 0);
    for (const auto& w : c.wheelList) {
        // The mount sits one rest length above the wheel and is measured from the centre of mass:
        // wheel y 0.3, rest length 0.2 and com y 0.5 give 0.
        Vec3 anchor = w.localPosition + Vec3::up() * c.suspensionRestLength - body.com;
        int copies = c.twinRays ? 2 : 1;
        for (int k = 0; k < copies; ++k) {
            Vec3 side =
                c.twinRays ? Vec3::right() * (k == 0 ? -c.twinHalfWidth : c.twinHalfWidth) : Vec3::zero();
            btWheelInfo& info = v.vehicle->addWheel(ToBt(anchor + side), down, axle, c.suspensionRestLength,
                                                    w.radius, tuning, w.steered);
            info.m_rollInfluence = c.rollInfluence;
        }
    }
    // Forces from the vehicle would not wake a sleeping body.
    body.rb->forceActivationState(DISABLE_DEACTIVATION);
}
