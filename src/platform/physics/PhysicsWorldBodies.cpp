/*
 * Turns a RigidBody component and its colliders into a Bullet body and keeps that body placed.
 * RebuildBody runs the whole sequence: save the velocities, leave the world, place the parts,
 * build the compound, fit the btRigidBody, apply settings and enter again. Each stage uses what
 * the one before left in the BodyEntry, above all `com`, the centre of mass in the body's frame.
 * Bullet puts a body's origin at its centre of mass, so poses are shifted by `com` on the way in.
 */
#include <algorithm>

#include "physics/PhysicsWorldImpl.h"
#include "physics/RigidBody.h"
#include "scene/SceneObject.h"

namespace {
// This is the volume of the bounding box, not of the shape: a sphere of radius 0.5 counts as 1.
// The floor gives flat shapes some weight and keeps the sum in PlaceParts above zero.
float ShapeVolume(const btCollisionShape& s) {
    btVector3 lo, hi;
    s.getAabb(btTransform::getIdentity(), lo, hi);
    btVector3 e = hi - lo;
    return std::max(e.x() * e.y() * e.z(), 1e-6f);
}

// A body of one collider on its own object, centred on it, collides as that collider's shape: the
// compound around it would only add its own bookkeeping to every contact. The compound is still
// built, and still gives the mass its spread, so that the body moves just as it would inside one.
bool StandsForTheBody(const BodyEntry& b) {
    if (b.parts.size() != 1 || &b.parts[0]->sceneObject() != &b.sceneObject()) return false;
    const btTransform& child = b.compound->getChildTransform(0);
    const btMatrix3x3& basis = child.getBasis();
    for (int i = 0; i < 3; ++i)
        if ((basis[i] - btMatrix3x3::getIdentity()[i]).length2() > 1e-12f) return false;
    // BuildCompound has already subtracted the centre of mass, so a custom centre away from the
    // collider's middle fails here and the body keeps its compound.
    return child.getOrigin().length2() < 1e-12f;
}
}  // namespace

Pose PhysicsWorldImpl::BodyPose(const BodyEntry& b) const {
    const Transform& t = b.sceneObject().transform();
    return {t.position(), t.rotation()};
}

void PhysicsWorldImpl::RemoveBodyFromWorld(BodyEntry& b) {
    grid.Remove(b.gridItem);
    // A body that was never built has no rb, and this check returns before it is used.
    if (!b.inWorld) return;
    world.removeRigidBody(b.rb.get());
    b.inWorld = false;
}

void PhysicsWorldImpl::RebuildBody(BodyEntry& b) {
    const RigidBody& rb = *b.body;
    // A kinematic body's velocity is only how far the game moved it; it does not carry over.
    const bool existed = b.rb != nullptr && b.tag.kind == ObjectKind::Dynamic;
    // Live velocities must be read before the settings below overwrite them; a new or formerly
    // kinematic body starts from the stored ones.
    const Vec3 velocity = existed ? FromBt(b.rb->getLinearVelocity()) : rb.storedVelocity;
    const Vec3 spin = existed ? FromBt(b.rb->getAngularVelocity()) : rb.storedAngularVelocity;
    RemoveBodyFromWorld(b);
    ReleaseDependents(b);
    const Pose pose = BodyPose(b);
    PlaceParts(b, pose);
    BuildCompound(b);
    MakeRigidBody(b);
    ApplyBodySettings(b, pose, velocity, spin);
    EnterWorld(b, pose);
    RefileTriggers(b);
    // Makes Flush recompute the depths and sort bodyOrder again, parents before children.
    orderDirty = true;
}

// Each part's pose in the body's frame, and the centre of mass: the parts' middle by volume unless
// the game set one.
void PhysicsWorldImpl::PlaceParts(BodyEntry& b, const Pose& pose) {
    const RigidBody& rb = *b.body;
    Quat inv = Quat::Inverse(pose.rotation);
    float volume = 0.0f;
    Vec3 weighted;
    for (ColliderEntry* part : b.parts) {
        Pose pp = ColliderPose(*part);
        // The body's frame has rotation but no scale, so offsets stay in world lengths: a body at
        // x = 10 and a part at x = 12, both unrotated, give 2.
        part->partPose = ToBt(inv * (pp.position - pose.position), (inv * pp.rotation).Normalized());
        float v = ShapeVolume(*part->shape);
        volume += v;
        weighted += FromBt(part->partPose.getOrigin()) * v;
    }
    // Volumes 1 at x = 0 and 3 at x = 4 put the centre at 12 / 4 = 3. A body with no parts uses
    // its own origin.
    b.com = volume > 0.0f ? weighted / volume : Vec3::zero();
    // The custom centre is given in unscaled local units: y = -0.5 on an object scaled by 2
    // becomes -1.
    if (rb.customCenter) b.com = Vec3::Scale(rb.customCenterOfMass, rb.sceneObject().transform().lossyScale());
}

void PhysicsWorldImpl::BuildCompound(BodyEntry& b) {
    // The argument turns on the compound's bounding tree, used here only from nine parts up.
    b.compound = std::make_unique<btCompoundShape>(b.parts.size() > 8);
    for (ColliderEntry* part : b.parts) {
        btTransform child = part->partPose;
        child.setOrigin(child.getOrigin() - ToBt(b.com));
        // The compound keeps a bare pointer, so the part's shape must outlive it.
        b.compound->addChildShape(child, part->shape.get());
    }
}

// The library's body, made or given its new shape, mass and inertia.
void PhysicsWorldImpl::MakeRigidBody(BodyEntry& b) {
    const RigidBody& rb = *b.body;
    btCollisionShape* shape = &b.empty;
    if (!b.parts.empty()) shape = StandsForTheBody(b) ? b.parts[0]->shape.get() : b.compound.get();
    b.tag.solid = !b.parts.empty();
    b.tag.kind = rb.kinematic ? ObjectKind::Kinematic : ObjectKind::Dynamic;

    // Bullet takes zero mass as immovable, which suits kinematic bodies; the floor stops a dynamic
    // body with mass 0 from becoming one.
    float mass = rb.kinematic ? 0.0f : std::max(rb.bodyMass, 1e-4f);
    btVector3 inertia(0, 0, 0);
    if (mass > 0.0f) {
        // With no shape to measure, a fixed spread is used, 1 per axis for mass 10, because zero
        // inertia would stop the body from turning.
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
        // The existing btRigidBody is refitted, not replaced, so its address and its tag stay the
        // same.
        b.rb->setCollisionShape(shape);
        b.rb->setMassProps(mass, inertia);
    }
}

// Pose, kind, gravity, drag, frozen axes and the velocities it keeps.
void PhysicsWorldImpl::ApplyBodySettings(BodyEntry& b, const Pose& pose, const Vec3& velocity,
                                         const Vec3& spin) {
    const RigidBody& rb = *b.body;
    btRigidBody& body = *b.rb;
    btTransform world0 = ToBt(pose.position + pose.rotation * b.com, pose.rotation);
    body.setWorldTransform(world0);
    body.setInterpolationWorldTransform(world0);
    // Zero mass makes Bullet flag a body as static, so both flags are cleared before the kinematic
    // one is set.
    int flags = body.getCollisionFlags() &
                ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
    if (rb.kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    body.setCollisionFlags(flags);
    int rbFlags = body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY;
    if (!rb.gravity) rbFlags |= BT_DISABLE_WORLD_GRAVITY;
    body.setFlags(rbFlags);
    body.setDamping(DampingForDrag(rb.linearDrag), DampingForDrag(rb.spinDrag));
    unsigned f = rb.freeze;
    using namespace RigidbodyConstraints;
    // A factor of 0 blocks motion along that world axis: FreezePositionY alone gives (1, 0, 1).
    body.setLinearFactor(
        btVector3(f & FreezePositionX ? 0 : 1, f & FreezePositionY ? 0 : 1, f & FreezePositionZ ? 0 : 1));
    body.setAngularFactor(
        btVector3(f & FreezeRotationX ? 0 : 1, f & FreezeRotationY ? 0 : 1, f & FreezeRotationZ ? 0 : 1));
    body.updateInertiaTensor();
    body.setLinearVelocity(rb.kinematic ? btVector3(0, 0, 0) : ToBt(velocity));
    body.setAngularVelocity(rb.kinematic ? btVector3(0, 0, 0) : ToBt(spin));
    // The forced form is needed because the ordinary setter cannot leave DISABLE_DEACTIVATION,
    // which a body turned from kinematic to dynamic still carries.
    body.forceActivationState(rb.kinematic ? DISABLE_DEACTIVATION : ACTIVE_TAG);
    body.setDeactivationTime(0);
}

void PhysicsWorldImpl::EnterWorld(BodyEntry& b, const Pose& pose) {
    // The open masks leave the choice of pairs to PairFilter.
    world.addRigidBody(b.rb.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    // Bullet skips gravity for a body flagged this way, so a value from an earlier build would
    // otherwise remain.
    if (!b.body->gravity) b.rb->setGravity(btVector3(0, 0, 0));
    b.inWorld = true;
    b.gridItem.object = b.rb.get();
    if (b.tag.solid) grid.Place(b.gridItem);
    b.version = b.sceneObject().transform().version();
    // Equal poses keep interpolation from blending in from an old place.
    b.previous = b.current = pose;
}

// Triggers ride along with their body's kind.
void PhysicsWorldImpl::RefileTriggers(BodyEntry& b) {
    // The loop walks a copy, so changes to b.triggers along the way cannot upset it.
    for (ColliderEntry* t : std::vector<ColliderEntry*>(b.triggers)) {
        RemoveStandalone(*t);
        AddStandalone(*t);
    }
}

void PhysicsWorldImpl::SetBodyPose(BodyEntry& b, const Pose& p, bool teleport) {
    btTransform t = ToBt(p.position + p.rotation * b.com, p.rotation);
    b.rb->setWorldTransform(t);
    // Without teleport the interpolation transform stays behind, and Bullet derives a kinematic
    // body's velocity from the difference. A teleport moves it too, so the jump adds no speed, and
    // wakes a dynamic body.
    if (teleport) {
        b.rb->setInterpolationWorldTransform(t);
        b.previous = b.current = p;
        if (b.Dynamic()) b.rb->activate(true);
    }
    world.updateSingleAabb(b.rb.get());
    if (b.gridItem.placed) grid.Update(b.gridItem);
}
