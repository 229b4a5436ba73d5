#include "content/vehicles/LeanIntoTurns.h"

#include <algorithm>
#include <cmath>

#include "physics/RigidBody.h"
#include "physics/WheeledVehicleController.h"
#include "scene/Engine.h"

float LeanIntoTurns::LeanFor(float speed, float yawRate) const {
    // As a rider balances the pull of the turn against his weight.
    const float lean = std::atan(speed * yawRate / 9.81f) * Mathf::Rad2Deg;
    return std::clamp(lean, -maxLean, maxLean);
}

void LeanIntoTurns::Update() {
    if (!frame || !car) return;
    const RigidBody* body = car->GetComponent<RigidBody>();
    if (!body) return;
    const Vec3 v = body->velocity();
    const float forward = Vec3::Dot(v, transform().forward());
    const float target = LeanFor(forward, Vec3::Dot(body->angularVelocity(), transform().up()));
    // Settles in about a quarter of a second.
    lean += (target - lean) * std::min(1.0f, 8.0f * Time::deltaTime);
    frame->SetLocalRotation(Quat::AngleAxis(-lean, Vec3::forward()));
}
