#pragma once

#include <optional>

#include "game/core/Thing.h"
#include "game/enemies/EnemyType.h"

class EnemyAnim;
class Vehicle;

// Base of the enemy kinds: a Thing with the catalogue's statistics for its level that bleeds and
// shows a number on every hit and, at zero, falls as a rag doll, drops its coins and leaves both
// registries.
class Enemy : public Thing {
public:
    float Power = 0.0f;
    float Coin = 0.0f;
    EnemyType enemyType = EnemyType::Giraffe;
    bool Active = false;
    Ref<EnemyAnim> enemyAnim;
    bool Dead = false;
    // A child kept inactive while the enemy lives; on death it moves under the World and stays.
    Ref<SceneObject> RagBody;
    // Roots of the animated model's bones and of the rag doll's, which share bone names.
    Ref<Transform> RagCopyFrom;
    Ref<Transform> RagCopyTo;
    Ref<Vehicle> ContactVehicle;

    void Initialize() override;
    void Tick() override;
    // The kind's answer to a hit, also when the hit killed it.
    virtual void GotDamage() {}

    void SetLevel(int level);
    // A negative value heals. `force` pushes the rag doll when the hit kills.
    void GetDamage(float value, std::optional<Vec3> force = std::nullopt);
    // Leaves both registries without a rag doll or coins (culled, revived past, reset).
    void RemoveEnemy();
    void LockOn();
    void LockOut();
    void SetContactVehicle(Vehicle* v);

    void OnParticleCollision(SceneObject& emitter) override;

private:
    void Die(std::optional<Vec3> force);
    void ToRagDoll(std::optional<Vec3> force);
    void DropCoin();
    void PushRagDoll(std::optional<Vec3> force);
};
