#pragma once

#include "physics/Collider.h"

// A kinematic upright capsule for walking characters. Move() slides it along whatever it meets:
// walls stop it, steps no higher than `stepOffset` are climbed, and it settles onto the ground
// below it within a step's height. It never falls by itself; gravity is its owner's business.
class CharacterCollider : public Collider {
public:
    enum Flags : unsigned { None = 0, Sides = 1, Above = 2, Below = 4 };

    float radius() const { return capRadius; }
    float height() const { return capHeight; }
    const Vec3& center() const { return capCenter; }
    void SetRadius(float r);
    void SetHeight(float h);
    void SetCenter(const Vec3& c);

    float stepOffset = 0.3f;
    float skinWidth = 0.02f;
    float slopeLimit = 45.0f;  // degrees; steeper ground counts as a wall

    // Moves by `motion` (world units) and returns which sides touched something.
    unsigned Move(const Vec3& motion);
    bool isGrounded() const { return grounded; }
    // The velocity of the last Move.
    const Vec3& velocity() const { return lastVelocity; }
    unsigned collisionFlags() const { return flags; }

    ColliderShape Shape() const override;

protected:
    bool StandsAlone() const override { return true; }

private:
    Vec3 Slide(const Vec3& from, const Vec3& motion, int iterations);
    Vec3 Attempt(const Vec3& from, const Vec3& motion, float lift, bool& landed);
    bool Cast(const Vec3& from, const Vec3& to, float& fraction, Vec3& normal);
    Vec3 Depenetrate(const Vec3& at);

    float capRadius = 0.4f;
    float capHeight = 1.8f;
    Vec3 capCenter = Vec3(0, 0.9f, 0);
    bool grounded = false;
    unsigned flags = None;
    Vec3 lastVelocity;
    Vec3 lastHitPoint;
};
