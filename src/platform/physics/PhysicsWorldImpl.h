#pragma once

// Internal to the physics folder: the only header that brings in the physics library.

#include <BulletCollision/CollisionDispatch/btSphereBoxCollisionAlgorithm.h>
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "math/Quat.h"
#include "math/Vec3.h"
#include "physics/Collision.h"
#include "physics/PhysicsWorld.h"
#include "physics/RayGrid.h"
#include "scene/Ref.h"

class Scene;
class SceneObject;
class Transform;
struct BodyEntry;
struct ColliderEntry;

inline btVector3 ToBt(const Vec3& v) {
    return {v.x, v.y, v.z};
}
inline Vec3 FromBt(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
// Both sides use the same component values for the same rotation; only the handedness of the
// reading differs, and none of the library's results depend on it.
inline btQuaternion ToBt(const Quat& q) {
    return {q.x, q.y, q.z, q.w};
}
inline Quat FromBt(const btQuaternion& q) {
    return {q.x(), q.y(), q.z(), q.w()};
}
inline btTransform ToBt(const Vec3& p, const Quat& q) {
    return btTransform(ToBt(q), ToBt(p));
}

enum class ObjectKind { Static, Kinematic, Dynamic };

// Hung on every collision object the world holds, so that callbacks can find their way back.
struct ObjectTag {
    ObjectKind kind = ObjectKind::Static;
    bool trigger = false;
    bool solid = true;
    // Large static boxes keep a box for contacts and a triangle twin for rays and sweeps.
    bool queryOnly = false;
    bool hasQueryTwin = false;
    bool still = false;  // in the broadphase only, not in the world's list of objects
    BodyEntry* body = nullptr;
    ColliderEntry* collider = nullptr;  // null on a body's own object: see its parts
};

struct Pose {
    Vec3 position;
    Quat rotation;
};

struct ColliderEntry {
    uint64_t id = 0;
    Collider* collider = nullptr;
    ObjectTag tag;
    BodyEntry* body = nullptr;
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btTriangleMesh> triangles;
    // Its own collision object when it is not a part of a body's compound.
    std::unique_ptr<btCollisionObject> object;
    ObjectTag queryTag;
    std::unique_ptr<btCollisionShape> queryShape;
    std::unique_ptr<btCollisionObject> queryObject;
    GridItem gridItem;
    btTransform partPose;  // within the body's frame, before the centre-of-mass shift
    Vec3 scale;
    bool pending = false;
    size_t standaloneSlot = SIZE_MAX;

    SceneObject& sceneObject() const;
};

struct JointEntry;
struct VehicleEntry;

struct BodyEntry {
    uint64_t id = 0;
    RigidBody* body = nullptr;
    ObjectTag tag;
    std::unique_ptr<btRigidBody> rb;
    std::unique_ptr<btCompoundShape> compound;
    btEmptyShape empty;
    std::vector<ColliderEntry*> parts;
    std::vector<ColliderEntry*> triggers;
    Vec3 com;
    bool inWorld = false;
    bool pending = false;
    uint64_t version = 0;
    int depth = 0;
    Pose previous, current;
    Vec3 preStepVelocity;
    // A body that falls asleep during a step still moved in it; its pose is written back once more.
    bool awakeBeforeStep = false;
    std::vector<JointEntry*> joints;
    VehicleEntry* vehicle = nullptr;
    GridItem gridItem;

    SceneObject& sceneObject() const;
    bool Dynamic() const { return tag.kind == ObjectKind::Dynamic; }
};

struct JointEntry {
    uint64_t id = 0;
    ConeTwistJoint* joint = nullptr;
    std::unique_ptr<btTypedConstraint> constraint;
    BodyEntry* a = nullptr;
    BodyEntry* b = nullptr;
    bool pending = false;
};

struct VehicleEntry {
    uint64_t id = 0;
    WheeledVehicleController* controller = nullptr;
    BodyEntry* body = nullptr;
    std::unique_ptr<btVehicleRaycaster> raycaster;
    std::unique_ptr<btRaycastVehicle> vehicle;
    Vec3 builtCom;
    bool pending = false;
};

// Entries of one kind in the order they joined the world. Every walk over them, and so whatever
// the game hears of it, comes out the same from one run to the next, wherever memory put them.
template <class Entry>
class EntryList {
public:
    Entry& Add(std::unique_ptr<Entry> e) {
        e->id = nextId++;
        return *entries.emplace(e->id, std::move(e)).first->second;
    }
    void Erase(const Entry& e) { entries.erase(e.id); }
    size_t size() const { return entries.size(); }
    template <class Visit>
    void ForEach(Visit&& visit) const {
        for (const auto& [id, e] : entries)
            visit(*e);
    }

private:
    std::map<uint64_t, std::unique_ptr<Entry>> entries;
    uint64_t nextId = 1;
};

// Two colliders in contact, the one that joined the world first as `a`.
struct PairKey {
    uint64_t a, b;
    auto operator<=>(const PairKey&) const = default;
};

struct PairFilter : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override;
};

struct PhysicsWorldImpl {
    explicit PhysicsWorldImpl(Scene& s);
    ~PhysicsWorldImpl();

    Scene& scene;
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    // Spheres against boxes, the commonest pair in traffic, in closed form rather than by the
    // general convex search the default configuration leaves them to.
    btSphereBoxCollisionAlgorithm::CreateFunc sphereBox, boxSphere;
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    // The triangle twins of large static boxes live apart, seen only by sweeps and wheel rays, so
    // that they neither crowd the broadphase nor lengthen the world's walks over its objects.
    btDbvtBroadphase twinBroadphase;
    btCollisionWorld twins{&dispatcher, &twinBroadphase, &config};
    PairFilter filter;
    RayGrid grid;
    bool closing = false;

    EntryList<ColliderEntry> colliders;
    EntryList<BodyEntry> bodies;
    EntryList<JointEntry> joints;
    EntryList<VehicleEntry> vehicles;
    // Colliders with their own collision object, checked for movement every step; beside each,
    // its transform and the version it was last synced at, so that thousands of still blocks
    // are checked without visiting their colliders.
    std::vector<ColliderEntry*> standalone;
    struct Watch {
        const Transform* transform;
        uint64_t version;
    };
    std::vector<Watch> watches;
    // Bodies parents first, so that writing a parent's pose never drags a child off its own.
    std::vector<BodyEntry*> bodyOrder;
    bool orderDirty = false;
    int staticsSinceOptimize = 0;

    std::vector<ColliderEntry*> pendingColliders;
    std::vector<BodyEntry*> pendingBodies;
    std::vector<JointEntry*> pendingJoints;
    std::vector<VehicleEntry*> pendingVehicles;

    struct ActivePair {
        ColliderEntry* a = nullptr;
        ColliderEntry* b = nullptr;
        bool trigger = false;
        uint32_t seen = 0;  // the last step a manifold of the pair had points
    };
    uint32_t contactStep = 0;
    // Ordered by the colliders' ids, so that exits of one step arrive in a stable order.
    std::map<PairKey, ActivePair> activePairs;

    // Registration
    void AddCollider(Collider& c, PhysicsWorld& owner);
    void RemoveCollider(Collider& c);
    void QueueCollider(ColliderEntry& e);
    void AddBody(RigidBody& b, PhysicsWorld& owner);
    void RemoveBody(RigidBody& b);
    void QueueBody(BodyEntry& e);
    void QueueJoint(JointEntry& e);
    void QueueVehicle(VehicleEntry& e);
    // Takes down a built joint or vehicle and queues it to be built again.
    void RebuildJoint(JointEntry& e);
    void RebuildVehicle(VehicleEntry& e);
    // A new entry for the component, pointing back at it; the component from now on knows its
    // entry and the world it joined.
    template <class Entry, class Member>
    static Entry& Join(EntryList<Entry>& list, Member& member, Member* Entry::*backPointer,
                       PhysicsWorld& owner);
    // Forgets the component's entry, queued or not.
    template <class Entry, class Member>
    static void Leave(EntryList<Entry>& list, std::vector<Entry*>& queue, Member& member);
    // Whether the collider still belongs to the world (a callback may have taken it out).
    static bool Holds(const Collider& c);

    // Building
    void Flush();
    void BindCollider(ColliderEntry& e);
    void Detach(ColliderEntry& e);
    bool BuildShape(ColliderEntry& e, bool onBody);
    void AddStandalone(ColliderEntry& e);
    // The triangle twin of a large static box, for rays and sweeps.
    void AddQueryTwin(ColliderEntry& e, int flags);
    void AddStill(btCollisionObject& o);
    void RemoveObject(ColliderEntry& e);
    // Records that a standalone collider's object sits at its transform's present pose.
    void MarkSynced(const ColliderEntry& e);
    void RemoveStandalone(ColliderEntry& e);
    void RebuildBody(BodyEntry& b);
    void RemoveBodyFromWorld(BodyEntry& b);
    // Joints and vehicles on a body wait to be built again once it is.
    void ReleaseDependents(BodyEntry& b);
    // The steps of a rebuild, in order.
    void PlaceParts(BodyEntry& b, const Pose& pose);
    void BuildCompound(BodyEntry& b);
    void MakeRigidBody(BodyEntry& b);
    void ApplyBodySettings(BodyEntry& b, const Pose& pose, const Vec3& velocity, const Vec3& spin);
    void EnterWorld(BodyEntry& b, const Pose& pose);
    void RefileTriggers(BodyEntry& b);
    void BuildJoint(JointEntry& j);
    void DropJoint(JointEntry& j);
    void BuildVehicle(VehicleEntry& v);
    void DropVehicle(VehicleEntry& v);
    BodyEntry* FindBody(const Collider& c) const;
    Pose ColliderPose(const ColliderEntry& e) const;
    Pose BodyPose(const BodyEntry& b) const;
    void SetBodyPose(BodyEntry& b, const Pose& objectPose, bool teleport);

    // Stepping
    void Step(float dt);
    void SyncFromScene();
    void SyncStandalone();
    void SyncBodies();
    // Follows children of a body that moved within it; true if any did.
    bool SyncParts(BodyEntry& b);
    void UpdateCompound(BodyEntry& b);
    void StepVehicles(float dt, bool before);
    void ApplyPending();
    void WriteBack();
    void Interpolate(float alpha);

    // Rays and sweeps through the world and the twins alike, one callback gathering both.
    void RayTest(const btVector3& from, const btVector3& to, btCollisionWorld::RayResultCallback& cb);
    void SweepTest(const btConvexShape* shape, const btTransform& from, const btTransform& to,
                   btCollisionWorld::ConvexResultCallback& cb);

    // Contacts
    ColliderEntry* PartOf(const btCollisionObject* o, int childIndex) const;
    void TrackContacts();
    void ForgetPairs(ColliderEntry& e);
};

ObjectTag* TagOf(const btCollisionObject* o);
// Whether rays and sweeps look at this object (rather than at its triangle twin, or not at all).
inline bool QueriesSee(const ObjectTag* t) {
    return t && t->solid && !t->hasQueryTwin;
}
// Whether contacts and overlaps look at it.
inline bool ContactsSee(const ObjectTag* t) {
    return t && t->solid && !t->queryOnly;
}
float DampingForDrag(float drag);
Vec3 AbsScale(const Vec3& s);
// Whether a query with this mask and trigger choice may see the collider.
bool QueryAccepts(const ColliderEntry& e, uint32_t mask, bool triggers);
