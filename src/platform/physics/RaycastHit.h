#pragma once

#include "math/Vec3.h"

class Collider;
class RigidBody;
class SceneObject;
class Transform;

// One hit of a ray or sphere cast. The pointers are valid until the end of the frame; keep a Ref
// to anything held longer.
struct RaycastHit {
    Collider* collider = nullptr;
    // The body the collider belongs to, or null for a static collider.
    RigidBody* rigidbody = nullptr;
    Vec3 point;
    Vec3 normal;
    float distance = 0.0f;

    // The collider's own object (not its body's).
    SceneObject* sceneObject() const;
    Transform* transform() const;
};
