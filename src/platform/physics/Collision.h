#pragma once

#include <vector>

#include "math/Vec3.h"

class Collider;
class RigidBody;
class SceneObject;

struct ContactPoint {
    Vec3 point;
    // Points away from the other collider, toward the one receiving the message.
    Vec3 normal;
    float separation = 0.0f;
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

// What a component hears about a new contact in OnCollisionEnter, seen from its own side.
// The pointers are valid during the call only.
struct Collision {
    Collider* collider = nullptr;        // the other collider
    RigidBody* rigidbody = nullptr;      // the other collider's body, if any
    SceneObject* sceneObject = nullptr;  // the other collider's object
    // The other side's velocity minus this side's, just before the contact was solved.
    Vec3 relativeVelocity;
    std::vector<ContactPoint> contacts;
};
