#pragma once

// Internal to the physics folder: the only header that brings in the physics library.

#include <BulletCollision/CollisionDispatch/btSphereBoxCollisionAlgorithm.h>
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <unordered_map>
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
    unsigned version = 0;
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
    ConeTwistJoint* joint = nullptr;
    std::unique_ptr<btTypedConstraint> constraint;
    BodyEntry* a = nullptr;
    BodyEntry* b = nullptr;
    bool pending = false;
};

struct VehicleEntry {
    WheeledVehicleController* controller = nullptr;
    BodyEntry* body = nullptr;
    std::unique_ptr<btVehicleRaycaster> raycaster;
    std::unique_ptr<btRaycastVehicle> vehicle;
    Vec3 builtCom;
    bool pending = false;
};

struct PairKey {
    ColliderEntry* a;
    ColliderEntry* b;
    bool operator==(const PairKey& o) const { return a == o.a && b == o.b; }
};
struct PairKeyHash {
    size_t operator()(const PairKey& k) const {
        return std::hash<void*>()(k.a) * 31u ^ std::hash<void*>()(k.b);
    }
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

    std::unordered_map<Collider*, std::unique_ptr<ColliderEntry>> colliders;
    std::unordered_map<RigidBody*, std::unique_ptr<BodyEntry>> bodies;
    std::unordered_map<ConeTwistJoint*, std::unique_ptr<JointEntry>> joints;
    std::unordered_map<WheeledVehicleController*, std::unique_ptr<VehicleEntry>> vehicles;
    // Colliders with their own collision object, checked for movement every step; beside each,
    // its transform and the version it was last synced at, so that thousands of still blocks
    // are checked without visiting their colliders.
    std::vector<ColliderEntry*> standalone;
    struct Watch {
        const Transform* transform;
        unsigned version;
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
        bool trigger = false;
        uint32_t seen = 0;  // the last step a manifold of the pair had points
    };
    uint32_t contactStep = 0;
    std::unordered_map<PairKey, ActivePair, PairKeyHash> activePairs;

    // Registration
    void AddCollider(Collider& c, PhysicsWorld& owner);
    void RemoveCollider(Collider& c);
    void QueueCollider(ColliderEntry& e);
    void AddBody(RigidBody& b, PhysicsWorld& owner);
    void RemoveBody(RigidBody& b);
    void QueueBody(BodyEntry& e);
    void QueueJoint(JointEntry& e);
    void QueueVehicle(VehicleEntry& e);

    // Building
    void Flush();
    void BindCollider(ColliderEntry& e);
    void Detach(ColliderEntry& e);
    bool BuildShape(ColliderEntry& e, bool onBody);
    void AddStandalone(ColliderEntry& e);
    void AddStill(btCollisionObject& o);
    void RemoveObject(ColliderEntry& e);
    // Records that a standalone collider's object sits at its transform's present pose.
    void MarkSynced(const ColliderEntry& e);
    void RemoveStandalone(ColliderEntry& e);
    void RebuildBody(BodyEntry& b);
    void RemoveBodyFromWorld(BodyEntry& b);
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
    void ApplyPending(float dt);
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
// Whether a query with this mask and trigger choice may see the collider.
bool QueryAccepts(const ColliderEntry& e, uint32_t mask, bool triggers);
