/*
 * Sets up and tears down the Bullet side of a scene's physics and connects it to the scene's
 * callbacks. PhysicsWorld is a thin front: its methods pass work to PhysicsWorldImpl, which owns
 * the bodies, colliders, joints and vehicles. Two Bullet worlds, `world` and `twins`, are kept
 * side by side, share one pair filter, and are both searched by ray and sweep tests.
 */
#include "physics/PhysicsWorld.h"

#include <cmath>

#include "geometry/Mesh.h"
#include "physics/Collider.h"
#include "physics/PhysicsWorldImpl.h"
#include "physics/RigidBody.h"
#include "scene/Scene.h"
#include "scene/Time.h"

SceneObject& ColliderEntry::sceneObject() const {
    return collider->sceneObject();
}
SceneObject& BodyEntry::sceneObject() const {
    return body->sceneObject();
}

// Bullet damps by (1 - d)^dt; drag here divides velocity by (1 + drag * dt) every step.
float DampingForDrag(float drag) {
    // With drag 1 and a step of 0.02, perStep is 1 / 1.02 = 0.980 and the result is 1 - 0.980^50,
    // about 0.628; Bullet's (1 - 0.628)^0.02 then gives 0.980 again.
    if (drag <= 0.0f) return 0.0f;
    float dt = Time::fixedDeltaTime;
    float perStep = 1.0f / (1.0f + drag * dt);
    return Mathf::Clamp(1.0f - std::pow(perStep, 1.0f / dt), 0.0f, 1.0f);
}

ObjectTag* TagOf(const btCollisionObject* o) {
    // The cast is unchecked, so a collision object's user pointer must be an ObjectTag or null.
    return o ? static_cast<ObjectTag*>(o->getUserPointer()) : nullptr;
}

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const {
    const ObjectTag* a = TagOf(static_cast<btCollisionObject*>(p0->m_clientObject));
    const ObjectTag* b = TagOf(static_cast<btCollisionObject*>(p1->m_clientObject));
    if (!ContactsSee(a) || !ContactsSee(b)) return false;
    if (a->body && a->body == b->body) return false;
    if (a->kind == ObjectKind::Static && b->kind == ObjectKind::Static) return false;
    // A trigger may pair with a kinematic or static object, but two solids need at least one
    // dynamic side, so kinematic against static makes no contact.
    if (a->trigger || b->trigger) return true;
    return a->kind == ObjectKind::Dynamic || b->kind == ObjectKind::Dynamic;
}

PhysicsWorldImpl::PhysicsWorldImpl(Scene& s) : scene(s) {
    world.setGravity(btVector3(0, -9.81f, 0));
    // Bullet now refreshes the bounds of active objects only, so code that moves a resting one
    // must update them itself, as SetBodyPose does.
    world.setForceUpdateAllAabbs(false);
    // Moving bodies keep loose bounds, so that traffic is refiled in the broadphase (and paired
    // anew against the city) every few steps rather than every one. The margin is the library's
    // one setting for all worlds.
    gDbvtMargin = 0.5f;
    // The swapped flag marks the algorithm for pairs in which the box comes first.
    boxSphere.m_swapped = true;
    dispatcher.registerCollisionCreateFunc(SPHERE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE, &sphereBox);
    dispatcher.registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, SPHERE_SHAPE_PROXYTYPE, &boxSphere);
    world.getPairCache()->setOverlapFilterCallback(&filter);
    twins.getPairCache()->setOverlapFilterCallback(&filter);
}

PhysicsWorldImpl::~PhysicsWorldImpl() {
    // Vehicles and joints refer to bodies, so they are dropped while those bodies still exist.
    vehicles.ForEach([this](VehicleEntry& v) { DropVehicle(v); });
    joints.ForEach([this](JointEntry& j) { DropJoint(j); });
    bodies.ForEach([this](BodyEntry& b) { RemoveBodyFromWorld(b); });
    for (ColliderEntry* e : standalone) {
        if (e->object) RemoveObject(*e);
        if (e->queryObject) twins.removeCollisionObject(e->queryObject.get());
    }
}

void PhysicsWorldImpl::RayTest(const btVector3& from, const btVector3& to,
                               btCollisionWorld::RayResultCallback& cb) {
    // One callback runs through both worlds, so a closest-hit callback carries its best fraction
    // into the second test and ends with the nearest hit of both.
    world.rayTest(from, to, cb);
    twins.rayTest(from, to, cb);
}

void PhysicsWorldImpl::SweepTest(const btConvexShape* shape, const btTransform& from, const btTransform& to,
                                 btCollisionWorld::ConvexResultCallback& cb) {
    world.convexSweepTest(shape, from, to, cb);
    twins.convexSweepTest(shape, from, to, cb);
}

PhysicsWorld::PhysicsWorld(Scene& scene) : p(std::make_unique<PhysicsWorldImpl>(scene)) {}
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::OnFixedStep(Scene&, float dt) {
    p->Step(dt);
}

void PhysicsWorld::OnAnimationPass(Scene&, float) {
    // At time 1.03 with the last step at 1.02 and a step of 0.02, alpha is 0.5; the clamp prevents
    // extrapolation.
    float alpha = Mathf::Clamp01((Time::time - Time::fixedTime) / Time::fixedDeltaTime);
    p->Interpolate(alpha);
}

void PhysicsWorld::OnLoaded(Scene&) {
    p->Flush();
}

void PhysicsWorld::OnSceneClosing(Scene&) {
    p->closing = true;
}

Vec3 PhysicsWorld::gravity() const {
    return FromBt(p->world.getGravity());
}

void PhysicsWorld::SetGravity(const Vec3& g) {
    p->world.setGravity(ToBt(g));
    // Bullet hands new world gravity only to bodies that are awake, so it is set here on sleeping
    // ones too. A body not built yet has no rb and receives it on entering the world.
    p->bodies.ForEach([&g](BodyEntry& b) {
        if (b.rb && b.body->useGravity()) b.rb->setGravity(ToBt(g));
    });
}

void PhysicsWorld::SyncTransforms() {
    p->Flush();
    p->SyncFromScene();
}

size_t PhysicsWorld::BodyCount() const {
    return p->bodies.size();
}
size_t PhysicsWorld::ColliderCount() const {
    return p->colliders.size();
}
