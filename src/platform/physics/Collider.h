#pragma once

#include "math/Bounds.h"
#include "physics/ColliderShape.h"
#include "physics/PhysicsMember.h"

class RigidBody;
struct ColliderEntry;

// Base of every collider. A collider belongs to its object and to the nearest enabled RigidBody
// up its parents; several colliders on one body form one compound shape, and a collider with no
// body is static. Shapes follow their object's position, rotation and scale.
class Collider : public PhysicsMember<Collider, ColliderEntry> {
public:
    bool isTrigger() const { return trigger; }
    void SetIsTrigger(bool value);

    // The axis-aligned box around the collider in world space.
    Bounds bounds() const;
    RigidBody* attachedRigidbody() const;

    // The geometry in the object's local space, unscaled.
    virtual ColliderShape Shape() const = 0;
    // Call after changing the geometry by means other than the setters.
    void MarkShapeChanged();

protected:
    // Character colliders are moved by their owner, never by a body.
    virtual bool StandsAlone() const { return false; }

private:
    friend struct PhysicsWorldImpl;
    bool trigger = false;
};
