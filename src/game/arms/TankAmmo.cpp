/*
 * Flies by physics velocity and leads contacts, swept hits and the timeout into Bomb, whose
 * effects happen once. FixedUpdate covers the stretch between two physics steps with a ray, so
 * lastPos must be set in Start and moved on at each step.
 */
#include "game/arms/TankAmmo.h"

#include "game/core/TimedDestroy.h"
#include "game/core/World.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/EnemyManager.h"
#include "physics/Collider.h"
#include "physics/Collision.h"
#include "physics/Physics.h"
#include "physics/RigidBody.h"

void TankAmmo::Start() {
    lastPos = transform().position();
    if (rigid) rigid->SetVelocity(transform().forward() * Speed);
}

void TankAmmo::FixedUpdate() {
    if (bombed) return;
    const Vec3 now = transform().position();
    const Vec3 way = now - lastPos;
    const float length = way.Magnitude();
    const Vec3 from = lastPos;
    lastPos = now;
    // A rocket that hardly moved gives no usable direction, and the division below needs a length
    // above zero.
    if (length < 1e-4f) return;
    for (const RaycastHit& hit : Physics::RaycastAll(scene(), from, way / length, length)) {
        SceneObject* other = hit.sceneObject();
        if (!other || other == &sceneObject() || other->GetComponent<TankAmmo>()) continue;
        // Bomb reads the position, so the rocket is first moved back to where it hit.
        transform().SetPosition(hit.point);
        Bomb();
        return;
    }
}

void TankAmmo::Update() {
    elapsed += Time::deltaTime;
    if (elapsed > LifeSeconds) Bomb();
}

void TankAmmo::OnCollisionEnter(Collision& collision) {
    Touched(collision.sceneObject);
}

void TankAmmo::OnTriggerEnter(Collider& other) {
    Touched(&other.sceneObject());
}

void TankAmmo::Touched(SceneObject* other) {
    if (other && other->GetComponent<TankAmmo>()) return;
    Bomb();
}

void TankAmmo::Bomb() {
    if (bombed) return;
    bombed = true;
    const Vec3 at = transform().position();
    if (ex) {
        SceneObject& blast = *ex;
        blast.SetActive(true);
        World* world = World::Ins(scene());
        // The blast moves out from under the rocket before the rocket is destroyed, so that it can
        // outlast it.
        blast.transform().SetParent(world ? &world->transform() : nullptr);
        blast.transform().SetPosition(at);
        blast.AddComponent<TimedDestroy>(1.0f);
    }
    Destroy(sceneObject());
    EnemyManager* enemies = EnemyManager::Ins(scene());
    if (!enemies) return;
    for (auto& [id, enemy] : enemies->GetInDistanceEnmey(at, BlastRadius, BlastCount)) {
        if (!enemy) continue;
        // Power does not fall with distance; an enemy 3 units along x is pushed by (25, 0, 0).
        const Vec3 direction = (enemy->transform().position() - at).Normalized();
        enemy->GetDamage(Power, direction * 25.0f);
    }
}
