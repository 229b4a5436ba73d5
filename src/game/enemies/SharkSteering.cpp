#include "game/enemies/SharkSteering.h"

#include <algorithm>

#include "physics/RigidBody.h"
#include "scene/Transform.h"

SharkSteering SharkSteering::Toward(const Transform& self, const Vec3& target) {
    const Vec3 d = target - self.position();
    const Vec3 dir = d.Normalized();
    const Vec3 up = self.up();
    const Vec3 right = self.right();
    SharkSteering s;
    s.forwardAccerelation = std::clamp(d.SqrMagnitude() * 0.1f, 0.0f, 2.0f);
    s.turnAccerelation = Vec3::Dot(dir, right);
    s.upDownAccerelation = Vec3::Dot(dir, up);
    s.rollAccerelation = Roll(up, right);
    return s;
}

float SharkSteering::Roll(const Vec3& up, const Vec3& right) {
    if (up.y > 0.0f) return -right.y;
    if (right.y > 0.0f) return right.y - 2.0f;
    // The mirror of the case above: it meets the upright term at a right side pointing straight
    // down (both +1) and, exactly on its back, still pushes, so the shark never rests inverted.
    return right.y + 2.0f;
}

void SharkSteering::Apply(RigidBody& body, const Transform& self) const {
    body.AddForce(self.forward() * (forwardAccerelation * 120.0f));
    body.AddTorque(self.right() * (upDownAccerelation * -30.0f));
    body.AddTorque(self.up() * (turnAccerelation * 30.0f));
    body.AddTorque(self.forward() * (rollAccerelation * 70.0f));
}
