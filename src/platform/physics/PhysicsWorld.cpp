#include "physics/PhysicsWorld.h"

#include <BulletCollision/CollisionShapes/btShapeHull.h>

#include <algorithm>
#include <cmath>

#include "geometry/Mesh.h"
#include "physics/Collider.h"
#include "physics/ConeTwistJoint.h"
#include "physics/PhysicsWorldImpl.h"
#include "physics/RigidBody.h"
#include "physics/WheeledVehicleController.h"
#include "scene/Log.h"
#include "scene/Scene.h"
#include "scene/Time.h"

namespace {
constexpr float MinExtent = 1e-4f;

Vec3 AbsScale(const Vec3& s) {
    return {std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)};
}
float MaxOf(const Vec3& v) {
    return std::max(v.x, std::max(v.y, v.z));
}

int DepthOf(const SceneObject& o) {
    int d = 0;
    for (const SceneObject* p = o.Parent(); p; p = p->Parent())
        ++d;
    return d;
}

float ShapeVolume(const btCollisionShape& s) {
    btVector3 lo, hi;
    s.getAabb(btTransform::getIdentity(), lo, hi);
    btVector3 e = hi - lo;
    return std::max(e.x() * e.y() * e.z(), 1e-6f);
}

// Ray and sweep tests against a box lose precision with its size (centimetres at a few hundred
// units, misses beyond); large static boxes such as roads become their twelve triangles instead.
constexpr float LargeBoxHalfExtent = 15.0f;

void BuildBoxSurface(ColliderEntry& e, const Vec3& h) {
    e.triangles = std::make_unique<btTriangleMesh>(true, false);
    auto corner = [&h](int i) {
        return btVector3(i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z);
    };
    // Each face as two triangles, by the corners' bit patterns.
    const int faces[6][4] = {{0, 2, 6, 4}, {1, 5, 7, 3}, {0, 4, 5, 1},
                             {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 6, 7, 5}};
    for (const auto& f : faces) {
        e.triangles->addTriangle(corner(f[0]), corner(f[1]), corner(f[2]));
        e.triangles->addTriangle(corner(f[0]), corner(f[2]), corner(f[3]));
    }
    e.queryShape = std::make_unique<btBvhTriangleMeshShape>(e.triangles.get(), true);
}

std::unique_ptr<btCollisionShape> HullOf(const std::vector<Vec3>& points) {
    auto hull = std::make_unique<btConvexHullShape>();
    for (const Vec3& p : points)
        hull->addPoint(ToBt(p), false);
    hull->recalcLocalAabb();
    hull->setMargin(0.01f);
    if (points.size() <= 64) return hull;
    // Dense meshes (a baked body) make slow hulls; keep only the hull's own corners.
    btShapeHull reducer(hull.get());
    reducer.buildHull(hull->getMargin());
    auto reduced = std::make_unique<btConvexHullShape>();
    for (int i = 0; i < reducer.numVertices(); ++i)
        reduced->addPoint(reducer.getVertexPointer()[i], false);
    reduced->recalcLocalAabb();
    reduced->setMargin(0.01f);
    return reduced;
}
}  // namespace

namespace {
// A body of one collider on its own object, centred on it, collides as that collider's shape: the
// compound around it would only add its own bookkeeping to every contact. The compound is still
// built, and still gives the mass its spread, so that the body moves just as it would inside one.
bool StandsForTheBody(const BodyEntry& b) {
    if (b.parts.size() != 1 || &b.parts[0]->sceneObject() != &b.sceneObject()) return false;
    const btTransform& child = b.compound->getChildTransform(0);
    const btMatrix3x3& basis = child.getBasis();
    for (int i = 0; i < 3; ++i)
        if ((basis[i] - btMatrix3x3::getIdentity()[i]).length2() > 1e-12f) return false;
    return child.getOrigin().length2() < 1e-12f;
}
}  // namespace

SceneObject& ColliderEntry::sceneObject() const {
    return collider->sceneObject();
}
SceneObject& BodyEntry::sceneObject() const {
    return body->sceneObject();
}

// Bullet damps by (1 - d)^dt; drag here divides velocity by (1 + drag * dt) every step.
float DampingForDrag(float drag) {
    if (drag <= 0.0f) return 0.0f;
    float dt = Time::fixedDeltaTime;
    float perStep = 1.0f / (1.0f + drag * dt);
    return Mathf::Clamp(1.0f - std::pow(perStep, 1.0f / dt), 0.0f, 1.0f);
}

ObjectTag* TagOf(const btCollisionObject* o) {
    return o ? static_cast<ObjectTag*>(o->getUserPointer()) : nullptr;
}

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const {
    const ObjectTag* a = TagOf(static_cast<btCollisionObject*>(p0->m_clientObject));
    const ObjectTag* b = TagOf(static_cast<btCollisionObject*>(p1->m_clientObject));
    if (!ContactsSee(a) || !ContactsSee(b)) return false;
    if (a->body && a->body == b->body) return false;
    if (a->kind == ObjectKind::Static && b->kind == ObjectKind::Static) return false;
    if (a->trigger || b->trigger) return true;
    return a->kind == ObjectKind::Dynamic || b->kind == ObjectKind::Dynamic;
}

PhysicsWorldImpl::PhysicsWorldImpl(Scene& s) : scene(s) {
    world.setGravity(btVector3(0, -9.81f, 0));
    world.setForceUpdateAllAabbs(false);
    // Moving bodies keep loose bounds, so that traffic is refiled in the broadphase (and paired
    // anew against the city) every few steps rather than every one. The margin is the library's
    // one setting for all worlds.
    gDbvtMargin = 0.5f;
    boxSphere.m_swapped = true;
    dispatcher.registerCollisionCreateFunc(SPHERE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE, &sphereBox);
    dispatcher.registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, SPHERE_SHAPE_PROXYTYPE, &boxSphere);
    world.getPairCache()->setOverlapFilterCallback(&filter);
    twins.getPairCache()->setOverlapFilterCallback(&filter);
}

PhysicsWorldImpl::~PhysicsWorldImpl() {
    for (auto& [c, v] : vehicles)
        DropVehicle(*v);
    for (auto& [c, j] : joints)
        DropJoint(*j);
    for (auto& [c, b] : bodies)
        RemoveBodyFromWorld(*b);
    for (ColliderEntry* e : standalone) {
        if (e->object) RemoveObject(*e);
        if (e->queryObject) twins.removeCollisionObject(e->queryObject.get());
    }
}

// Still colliders (the city's blocks, the road) go into the broadphase alone, not into the world's
// list of objects: the library walks that list several times a step (bounds, islands, activation)
// and thousands of blocks that never move would lengthen every walk. Pairs, rays, sweeps and
// contact tests all reach them through the broadphase.
void PhysicsWorldImpl::AddStill(btCollisionObject& o) {
    btVector3 lo, hi;
    o.getCollisionShape()->getAabb(o.getWorldTransform(), lo, hi);
    o.setBroadphaseHandle(broadphase.createProxy(lo, hi, o.getCollisionShape()->getShapeType(), &o,
                                                 btBroadphaseProxy::DefaultFilter,
                                                 btBroadphaseProxy::AllFilter, &dispatcher));
}

void PhysicsWorldImpl::RemoveObject(ColliderEntry& e) {
    btCollisionObject& o = *e.object;
    if (!e.tag.still) return world.removeCollisionObject(&o);
    if (btBroadphaseProxy* proxy = o.getBroadphaseHandle()) {
        broadphase.getOverlappingPairCache()->cleanProxyFromPairs(proxy, &dispatcher);
        broadphase.destroyProxy(proxy, &dispatcher);
        o.setBroadphaseHandle(nullptr);
    }
}

void PhysicsWorldImpl::RayTest(const btVector3& from, const btVector3& to,
                               btCollisionWorld::RayResultCallback& cb) {
    world.rayTest(from, to, cb);
    twins.rayTest(from, to, cb);
}

void PhysicsWorldImpl::SweepTest(const btConvexShape* shape, const btTransform& from, const btTransform& to,
                                 btCollisionWorld::ConvexResultCallback& cb) {
    world.convexSweepTest(shape, from, to, cb);
    twins.convexSweepTest(shape, from, to, cb);
}

// ---- registration

void PhysicsWorldImpl::AddCollider(Collider& c, PhysicsWorld& owner) {
    if (c.entry) return;
    auto e = std::make_unique<ColliderEntry>();
    e->collider = &c;
    e->tag.collider = e.get();
    c.entry = e.get();
    c.world = &owner;
    QueueCollider(*e);
    colliders.emplace(&c, std::move(e));
}

namespace {
// Queues an entry for the next build, once however often it is asked for.
template <class Entry>
void Enqueue(std::vector<Entry*>& queue, Entry& e) {
    if (e.pending) return;
    e.pending = true;
    queue.push_back(&e);
}
}  // namespace

void PhysicsWorldImpl::RemoveCollider(Collider& c) {
    auto it = colliders.find(&c);
    if (it == colliders.end()) return;
    ColliderEntry& e = *it->second;
    Detach(e);
    ForgetPairs(e);
    std::erase(pendingColliders, &e);
    c.entry = nullptr;
    colliders.erase(it);
}

void PhysicsWorldImpl::QueueCollider(ColliderEntry& e) { Enqueue(pendingColliders, e); }

void PhysicsWorldImpl::AddBody(RigidBody& b, PhysicsWorld& owner) {
    if (b.entry) return;
    auto e = std::make_unique<BodyEntry>();
    e->body = &b;
    e->tag.body = e.get();
    b.entry = e.get();
    b.world = &owner;
    BodyEntry& body = *e;
    bodies.emplace(&b, std::move(e));
    bodyOrder.push_back(&body);
    orderDirty = true;
    QueueBody(body);
    // Colliders below may have belonged to a body further up, or to none.
    for (Collider* c : b.sceneObject().GetComponentsInChildren<Collider>())
        if (c->entry) QueueCollider(*c->entry);
}

void PhysicsWorldImpl::RemoveBody(RigidBody& rb) {
    auto it = bodies.find(&rb);
    if (it == bodies.end()) return;
    BodyEntry& b = *it->second;
    rb.storedVelocity = b.rb ? FromBt(b.rb->getLinearVelocity()) : rb.storedVelocity;
    rb.storedAngularVelocity = b.rb ? FromBt(b.rb->getAngularVelocity()) : rb.storedAngularVelocity;
    if (VehicleEntry* v = b.vehicle) {
        DropVehicle(*v);
        QueueVehicle(*v);
    }
    for (JointEntry* j : std::vector<JointEntry*>(b.joints)) {
        DropJoint(*j);
        QueueJoint(*j);
    }
    // Its colliders wait to be bound again, to a body further up or as static ones.
    std::vector<ColliderEntry*> loose(b.parts);
    loose.insert(loose.end(), b.triggers.begin(), b.triggers.end());
    for (ColliderEntry* c : loose) {
        Detach(*c);
        QueueCollider(*c);
    }
    RemoveBodyFromWorld(b);
    std::erase(pendingBodies, &b);
    std::erase(bodyOrder, &b);
    rb.entry = nullptr;
    bodies.erase(it);
}

void PhysicsWorldImpl::QueueBody(BodyEntry& e) { Enqueue(pendingBodies, e); }

void PhysicsWorldImpl::QueueJoint(JointEntry& e) { Enqueue(pendingJoints, e); }

void PhysicsWorldImpl::QueueVehicle(VehicleEntry& e) { Enqueue(pendingVehicles, e); }

// ---- building

namespace {
// Takes the entries queued so far (building one may queue more for the next round) and builds each.
template <class Entry, class Build>
bool Drain(std::vector<Entry*>& queue, Build&& build) {
    if (queue.empty()) return false;
    auto entries = std::move(queue);
    queue.clear();
    for (Entry* e : entries) {
        e->pending = false;
        build(*e);
    }
    return true;
}
}  // namespace

void PhysicsWorldImpl::Flush() {
    bool rebuilt = false;
    while (!pendingColliders.empty() || !pendingBodies.empty()) {
        Drain(pendingColliders, [this](ColliderEntry& c) { BindCollider(c); });
        rebuilt |= Drain(pendingBodies, [this](BodyEntry& b) { RebuildBody(b); });
    }
    // Joints and vehicles wait for their bodies.
    if (rebuilt) {
        for (auto& [k, j] : joints)
            if (!j->constraint) QueueJoint(*j);
        for (auto& [k, v] : vehicles)
            if (!v->vehicle) QueueVehicle(*v);
    }
    if (orderDirty) {
        for (BodyEntry* b : bodyOrder)
            b->depth = DepthOf(b->sceneObject());
        std::stable_sort(bodyOrder.begin(), bodyOrder.end(),
                         [](BodyEntry* a, BodyEntry* b) { return a->depth < b->depth; });
        orderDirty = false;
    }
    // Thousands of static colliders added one by one leave a lopsided tree; rays feel it.
    if (staticsSinceOptimize > 64) {
        broadphase.optimize();
        twinBroadphase.optimize();
        staticsSinceOptimize = 0;
    }
    Drain(pendingJoints, [this](JointEntry& j) { BuildJoint(j); });
    Drain(pendingVehicles, [this](VehicleEntry& v) { BuildVehicle(v); });
}

BodyEntry* PhysicsWorldImpl::FindBody(const Collider& c) const {
    for (const SceneObject* o = &c.sceneObject(); o; o = o->Parent())
        for (RigidBody* rb : o->GetComponents<RigidBody>())
            if (rb->entry) return rb->entry;
    return nullptr;
}

void PhysicsWorldImpl::Detach(ColliderEntry& e) {
    if (e.object) RemoveStandalone(e);
    if (BodyEntry* b = e.body) {
        if (std::erase(b->parts, &e) > 0) QueueBody(*b);
        std::erase(b->triggers, &e);
    }
    e.body = nullptr;
    e.tag.body = nullptr;
    e.shape.reset();
    e.queryShape.reset();
    e.triangles.reset();
}

void PhysicsWorldImpl::BindCollider(ColliderEntry& e) {
    Detach(e);
    BodyEntry* body = e.collider->StandsAlone() ? nullptr : FindBody(*e.collider);
    bool partOfBody = body && !e.collider->isTrigger();
    if (!BuildShape(e, partOfBody)) return;
    e.body = body;
    e.tag.body = body;
    e.tag.trigger = e.collider->isTrigger();
    if (partOfBody) {
        body->parts.push_back(&e);
        QueueBody(*body);
        return;
    }
    if (body) body->triggers.push_back(&e);
    AddStandalone(e);
}

bool PhysicsWorldImpl::BuildShape(ColliderEntry& e, bool onBody) {
    ColliderShape s = e.collider->Shape();
    Vec3 scale = AbsScale(e.sceneObject().transform().lossyScale());
    e.scale = scale;
    switch (s.kind) {
        case ColliderShape::Kind::Box: {
            Vec3 h = Vec3::Max(Vec3::Scale(s.size, scale) * 0.5f, Vec3(MinExtent, MinExtent, MinExtent));
            bool solidStatic = !onBody && !e.collider->StandsAlone() && !e.collider->isTrigger();
            e.shape = std::make_unique<btBoxShape>(ToBt(h));
            if (solidStatic && MaxOf(h) > LargeBoxHalfExtent) BuildBoxSurface(e, h);
            return true;
        }
        case ColliderShape::Kind::Sphere:
            e.shape = std::make_unique<btSphereShape>(std::max(s.radius * MaxOf(scale), MinExtent));
            return true;
        case ColliderShape::Kind::Capsule: {
            int axis = Mathf::Clamp(s.direction, 0, 2);
            float across = 0.0f;
            for (int i = 0; i < 3; ++i)
                if (i != axis) across = std::max(across, scale[i]);
            float r = std::max(s.radius * across, MinExtent);
            float cylinder = std::max(s.height * scale[axis] - 2.0f * r, 0.0f);
            if (axis == 0) e.shape = std::make_unique<btCapsuleShapeX>(r, cylinder);
            if (axis == 1) e.shape = std::make_unique<btCapsuleShape>(r, cylinder);
            if (axis == 2) e.shape = std::make_unique<btCapsuleShapeZ>(r, cylinder);
            return true;
        }
        case ColliderShape::Kind::ConvexMesh:
        case ColliderShape::Kind::TriangleMesh:
            break;
    }
    if (!s.mesh || s.mesh->vertices.empty()) {
        Log::Warning("mesh collider on '", e.sceneObject().name, "' has no mesh; it collides with nothing");
        return false;
    }
    std::vector<Vec3> points;
    points.reserve(s.mesh->vertices.size());
    for (const Vec3& v : s.mesh->vertices)
        points.push_back(Vec3::Scale(v, scale));
    bool triangles = s.kind == ColliderShape::Kind::TriangleMesh && !onBody && s.mesh->indices.size() >= 3;
    if (!triangles) {
        e.shape = HullOf(points);
        return true;
    }
    e.triangles = std::make_unique<btTriangleMesh>(true, false);
    const auto& idx = s.mesh->indices;
    for (size_t i = 0; i + 2 < idx.size(); i += 3) {
        if (idx[i] >= points.size() || idx[i + 1] >= points.size() || idx[i + 2] >= points.size()) continue;
        e.triangles->addTriangle(ToBt(points[idx[i]]), ToBt(points[idx[i + 1]]), ToBt(points[idx[i + 2]]));
    }
    if (e.triangles->getNumTriangles() == 0) {
        e.triangles.reset();
        Log::Warning("mesh collider on '", e.sceneObject().name, "' has no valid triangles");
        return false;
    }
    e.shape = std::make_unique<btBvhTriangleMeshShape>(e.triangles.get(), true);
    return true;
}

Pose PhysicsWorldImpl::ColliderPose(const ColliderEntry& e) const {
    const Transform& t = e.sceneObject().transform();
    return {t.TransformPoint(e.collider->Shape().center), t.rotation()};
}

void PhysicsWorldImpl::AddStandalone(ColliderEntry& e) {
    e.object = std::make_unique<btCollisionObject>();
    e.object->setCollisionShape(e.shape.get());
    e.object->setUserPointer(&e.tag);
    Pose p = ColliderPose(e);
    e.object->setWorldTransform(ToBt(p.position, p.rotation));
    int flags = 0;
    if (e.collider->isTrigger()) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    bool moving = e.collider->StandsAlone() || e.body;
    e.tag.kind = ObjectKind::Static;
    if (e.collider->StandsAlone()) e.tag.kind = ObjectKind::Kinematic;
    if (e.body) e.tag.kind = e.body->tag.kind;
    if (moving) {
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        e.object->setActivationState(DISABLE_DEACTIVATION);
    } else {
        flags |= btCollisionObject::CF_STATIC_OBJECT;
        // Asleep, the world leaves its bounds alone every step; moving it updates them.
        e.object->setActivationState(ISLAND_SLEEPING);
    }
    e.object->setCollisionFlags(flags);
    e.tag.still = !moving;
    if (e.tag.still)
        AddStill(*e.object);
    else
        world.addCollisionObject(e.object.get(), btBroadphaseProxy::DefaultFilter,
                                 btBroadphaseProxy::AllFilter);
    e.tag.hasQueryTwin = e.queryShape != nullptr;
    if (e.queryShape) {
        e.queryTag = e.tag;
        e.queryTag.hasQueryTwin = false;
        e.queryTag.queryOnly = true;
        e.queryObject = std::make_unique<btCollisionObject>();
        e.queryObject->setCollisionShape(e.queryShape.get());
        e.queryObject->setUserPointer(&e.queryTag);
        e.queryObject->setWorldTransform(e.object->getWorldTransform());
        e.queryObject->setCollisionFlags(flags | btCollisionObject::CF_NO_CONTACT_RESPONSE);
        e.queryObject->setActivationState(e.object->getActivationState());
        twins.addCollisionObject(e.queryObject.get(), btBroadphaseProxy::DefaultFilter,
                                 btBroadphaseProxy::AllFilter);
    }
    // Rays meet boxes exactly, large ones too, so the grid holds the box rather than its twin.
    e.gridItem.object = e.object.get();
    grid.Place(e.gridItem);
    e.standaloneSlot = standalone.size();
    standalone.push_back(&e);
    const Transform& t = e.sceneObject().transform();
    watches.push_back({&t, t.version()});
    if (!moving) ++staticsSinceOptimize;
}

void PhysicsWorldImpl::MarkSynced(const ColliderEntry& e) {
    if (e.standaloneSlot < watches.size())
        watches[e.standaloneSlot].version = watches[e.standaloneSlot].transform->version();
}

void PhysicsWorldImpl::RemoveStandalone(ColliderEntry& e) {
    grid.Remove(e.gridItem);
    RemoveObject(e);
    e.object.reset();
    if (e.queryObject) twins.removeCollisionObject(e.queryObject.get());
    e.queryObject.reset();
    if (e.standaloneSlot < standalone.size()) {
        ColliderEntry* last = standalone.back();
        standalone[e.standaloneSlot] = last;
        watches[e.standaloneSlot] = watches.back();
        last->standaloneSlot = e.standaloneSlot;
        standalone.pop_back();
        watches.pop_back();
    }
    e.standaloneSlot = SIZE_MAX;
}

Pose PhysicsWorldImpl::BodyPose(const BodyEntry& b) const {
    const Transform& t = b.sceneObject().transform();
    return {t.position(), t.rotation()};
}

void PhysicsWorldImpl::RemoveBodyFromWorld(BodyEntry& b) {
    grid.Remove(b.gridItem);
    if (!b.inWorld) return;
    world.removeRigidBody(b.rb.get());
    b.inWorld = false;
}

void PhysicsWorldImpl::RebuildBody(BodyEntry& b) {
    RigidBody& rb = *b.body;
    // A kinematic body's velocity is only how far the game moved it; it does not carry over.
    bool existed = b.rb != nullptr && b.tag.kind == ObjectKind::Dynamic;
    Vec3 keepV = existed ? FromBt(b.rb->getLinearVelocity()) : rb.storedVelocity;
    Vec3 keepW = existed ? FromBt(b.rb->getAngularVelocity()) : rb.storedAngularVelocity;
    RemoveBodyFromWorld(b);
    if (VehicleEntry* v = b.vehicle) {
        DropVehicle(*v);
        QueueVehicle(*v);
    }
    for (JointEntry* j : std::vector<JointEntry*>(b.joints)) {
        DropJoint(*j);
        QueueJoint(*j);
    }

    Pose pose = BodyPose(b);
    Quat inv = Quat::Inverse(pose.rotation);
    float volume = 0.0f;
    Vec3 weighted;
    for (ColliderEntry* part : b.parts) {
        Pose pp = ColliderPose(*part);
        part->partPose = ToBt(inv * (pp.position - pose.position), (inv * pp.rotation).Normalized());
        float v = ShapeVolume(*part->shape);
        volume += v;
        weighted += FromBt(part->partPose.getOrigin()) * v;
    }
    b.com = volume > 0.0f ? weighted / volume : Vec3::zero();
    if (rb.customCenter)
        b.com = Vec3::Scale(rb.customCenterOfMass, rb.sceneObject().transform().lossyScale());

    b.compound = std::make_unique<btCompoundShape>(b.parts.size() > 8);
    for (ColliderEntry* part : b.parts) {
        btTransform child = part->partPose;
        child.setOrigin(child.getOrigin() - ToBt(b.com));
        b.compound->addChildShape(child, part->shape.get());
    }
    btCollisionShape* shape = &b.empty;
    if (!b.parts.empty()) shape = StandsForTheBody(b) ? b.parts[0]->shape.get() : b.compound.get();
    b.tag.solid = !b.parts.empty();
    b.tag.kind = rb.kinematic ? ObjectKind::Kinematic : ObjectKind::Dynamic;

    float mass = rb.kinematic ? 0.0f : std::max(rb.bodyMass, 1e-4f);
    btVector3 inertia(0, 0, 0);
    if (mass > 0.0f) {
        if (b.parts.empty())
            inertia = btVector3(0.1f, 0.1f, 0.1f) * mass;
        else
            b.compound->calculateLocalInertia(mass, inertia);
    }
    if (!b.rb) {
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
        b.rb = std::make_unique<btRigidBody>(info);
        b.rb->setUserPointer(&b.tag);
        b.rb->setSleepingThresholds(0.3f, 0.4f);
    } else {
        b.rb->setCollisionShape(shape);
        b.rb->setMassProps(mass, inertia);
    }
    btTransform world0 = ToBt(pose.position + pose.rotation * b.com, pose.rotation);
    b.rb->setWorldTransform(world0);
    b.rb->setInterpolationWorldTransform(world0);
    int flags = b.rb->getCollisionFlags() &
                ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
    if (rb.kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    b.rb->setCollisionFlags(flags);
    int rbFlags = b.rb->getFlags() & ~BT_DISABLE_WORLD_GRAVITY;
    if (!rb.gravity) rbFlags |= BT_DISABLE_WORLD_GRAVITY;
    b.rb->setFlags(rbFlags);
    b.rb->setDamping(DampingForDrag(rb.linearDrag), DampingForDrag(rb.spinDrag));
    unsigned f = rb.freeze;
    using namespace RigidbodyConstraints;
    b.rb->setLinearFactor(
        btVector3(f & FreezePositionX ? 0 : 1, f & FreezePositionY ? 0 : 1, f & FreezePositionZ ? 0 : 1));
    b.rb->setAngularFactor(
        btVector3(f & FreezeRotationX ? 0 : 1, f & FreezeRotationY ? 0 : 1, f & FreezeRotationZ ? 0 : 1));
    b.rb->updateInertiaTensor();
    b.rb->setLinearVelocity(rb.kinematic ? btVector3(0, 0, 0) : ToBt(keepV));
    b.rb->setAngularVelocity(rb.kinematic ? btVector3(0, 0, 0) : ToBt(keepW));
    b.rb->forceActivationState(rb.kinematic ? DISABLE_DEACTIVATION : ACTIVE_TAG);
    b.rb->setDeactivationTime(0);

    world.addRigidBody(b.rb.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    if (!rb.gravity) b.rb->setGravity(btVector3(0, 0, 0));
    b.inWorld = true;
    b.gridItem.object = b.rb.get();
    if (b.tag.solid) grid.Place(b.gridItem);
    b.version = rb.sceneObject().transform().version();
    b.previous = b.current = pose;

    // Triggers ride along with their body's kind.
    for (ColliderEntry* t : std::vector<ColliderEntry*>(b.triggers)) {
        RemoveStandalone(*t);
        AddStandalone(*t);
    }
    orderDirty = true;
}

void PhysicsWorldImpl::SetBodyPose(BodyEntry& b, const Pose& p, bool teleport) {
    btTransform t = ToBt(p.position + p.rotation * b.com, p.rotation);
    b.rb->setWorldTransform(t);
    if (teleport) {
        b.rb->setInterpolationWorldTransform(t);
        b.previous = b.current = p;
        if (b.Dynamic()) b.rb->activate(true);
    }
    world.updateSingleAabb(b.rb.get());
    if (b.gridItem.placed) grid.Update(b.gridItem);
}

// ---- stepping

void PhysicsWorldImpl::SyncFromScene() {
    for (size_t i = 0; i < standalone.size(); ++i) {
        Watch& w = watches[i];
        if (w.transform->version() == w.version) continue;
        w.version = w.transform->version();
        ColliderEntry* e = standalone[i];
        const Transform& t = *w.transform;
        if (!(AbsScale(t.lossyScale()) == e->scale)) {
            QueueCollider(*e);
            continue;
        }
        Pose p = ColliderPose(*e);
        e->object->setWorldTransform(ToBt(p.position, p.rotation));
        world.updateSingleAabb(e->object.get());
        if (e->queryObject) {
            e->queryObject->setWorldTransform(e->object->getWorldTransform());
            twins.updateSingleAabb(e->queryObject.get());
        }
        grid.Update(e->gridItem);
    }
    for (BodyEntry* b : bodyOrder) {
        if (!b->inWorld) continue;
        const Transform& t = b->sceneObject().transform();
        bool partsMoved = false;
        for (ColliderEntry* part : b->parts) {
            if (&part->sceneObject() == &b->sceneObject()) continue;
            Pose pose = BodyPose(*b), pp = ColliderPose(*part);
            Quat inv = Quat::Inverse(pose.rotation);
            btTransform local = ToBt(inv * (pp.position - pose.position), (inv * pp.rotation).Normalized());
            if ((local.getOrigin() - part->partPose.getOrigin()).length2() < 1e-8f &&
                std::fabs(local.getRotation().dot(part->partPose.getRotation())) > 0.99999f)
                continue;
            part->partPose = local;
            partsMoved = true;
        }
        if (partsMoved) {
            for (int i = 0; i < static_cast<int>(b->parts.size()); ++i) {
                btTransform child = b->parts[i]->partPose;
                child.setOrigin(child.getOrigin() - ToBt(b->com));
                b->compound->updateChildTransform(i, child, i + 1 == static_cast<int>(b->parts.size()));
            }
            if (b->gridItem.placed) grid.Update(b->gridItem);
        }
        if (t.version() == b->version) continue;
        b->version = t.version();
        SetBodyPose(*b, BodyPose(*b), b->Dynamic());
    }
    Flush();
}

void PhysicsWorldImpl::ApplyPending(float dt) {
    for (BodyEntry* b : bodyOrder) {
        if (!b->inWorld) continue;
        b->preStepVelocity = FromBt(b->rb->getLinearVelocity());
        b->awakeBeforeStep = b->rb->isActive();
        RigidBody::Pending& p = b->body->pending;
        if (!p.any) continue;
        if (b->Dynamic()) {
            b->rb->applyCentralForce(ToBt(p.force));
            b->rb->applyTorque(ToBt(p.torque));
            b->rb->applyCentralImpulse(ToBt(p.impulse));
            b->rb->applyTorqueImpulse(ToBt(p.angularImpulse));
            btVector3 dw = ToBt(p.angularVelocityChange) * b->rb->getAngularFactor();
            b->rb->setAngularVelocity(b->rb->getAngularVelocity() + dw);
            b->rb->activate(true);
        }
        p = {};
    }
    for (auto& [c, v] : vehicles)
        if (v->vehicle) c->BeforeStep(*v, dt);
}

void PhysicsWorldImpl::WriteBack() {
    for (BodyEntry* b : bodyOrder) {
        if (!b->inWorld || !b->Dynamic() || !(b->rb->isActive() || b->awakeBeforeStep)) continue;
        const btTransform& t = b->rb->getWorldTransform();
        Quat r = FromBt(t.getRotation());
        Pose p{FromBt(t.getOrigin()) - r * b->com, r};
        b->previous = b->current;
        b->current = p;
        b->sceneObject().transform().SetPositionAndRotation(p.position, p.rotation);
        b->version = b->sceneObject().transform().version();
        if (b->gridItem.placed) grid.Update(b->gridItem);
    }
}

void PhysicsWorldImpl::Interpolate(float alpha) {
    for (BodyEntry* b : bodyOrder) {
        if (!b->inWorld || !b->Dynamic() || b->body->interpolation() != RigidbodyInterpolation::Interpolate)
            continue;
        Transform& t = b->sceneObject().transform();
        if (t.version() != b->version) continue;  // moved by the game since the step: leave it
        t.SetPositionAndRotation(Vec3::Lerp(b->previous.position, b->current.position, alpha),
                                 Quat::Slerp(b->previous.rotation, b->current.rotation, alpha));
        b->version = t.version();
    }
}

void PhysicsWorldImpl::Step(float dt) {
    Flush();
    SyncFromScene();
    ApplyPending(dt);
    world.stepSimulation(dt, 0, dt);
    WriteBack();
    for (auto& [c, v] : vehicles)
        if (v->vehicle) c->AfterStep(*v, dt);
    TrackContacts();
}

// ---- the system

PhysicsWorld::PhysicsWorld(Scene& scene) : p(std::make_unique<PhysicsWorldImpl>(scene)) {}
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::OnFixedStep(Scene&, float dt) {
    p->Step(dt);
}

void PhysicsWorld::OnAnimationPass(Scene&, float) {
    float alpha = Mathf::Clamp01((Time::time - Time::fixedTime) / Time::fixedDeltaTime);
    p->Interpolate(alpha);
}

void PhysicsWorld::OnSceneClosing(Scene&) {
    p->closing = true;
}

Vec3 PhysicsWorld::gravity() const {
    return FromBt(p->world.getGravity());
}

void PhysicsWorld::SetGravity(const Vec3& g) {
    p->world.setGravity(ToBt(g));
    for (auto& [rb, b] : p->bodies)
        if (b->rb && rb->useGravity()) b->rb->setGravity(ToBt(g));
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

void PhysicsWorld::Add(Collider& c) {
    p->AddCollider(c, *this);
}
void PhysicsWorld::Remove(Collider& c) {
    p->RemoveCollider(c);
}
void PhysicsWorld::ShapeChanged(Collider& c) {
    if (c.entry) p->QueueCollider(*c.entry);
}
void PhysicsWorld::Add(RigidBody& b) {
    p->AddBody(b, *this);
}
void PhysicsWorld::Remove(RigidBody& b) {
    p->RemoveBody(b);
}
void PhysicsWorld::BodyChanged(RigidBody& b) {
    if (b.entry) p->QueueBody(*b.entry);
}
