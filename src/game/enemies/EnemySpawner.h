#pragma once

#include <optional>

#include "game/core/SingletonComponent.h"
#include "game/core/UpdateInterval.h"

// Keeps the enemy population around Dizor: once a second it culls the farthest enemy if it has
// strayed beyond 70 units, trims the population to the enemy-amount setting, and while there is
// room spawns one enemy on the navigation mesh 45 to 65 units from him, of a kind and level that
// his distance from the world origin allows.
class EnemySpawner : public SingletonComponent<EnemySpawner> {
public:
    UpdateInterval ui{1.0f, 0.0f};
    bool Initialized = false;

    void SubAwake() override { Initialized = true; }
    void Initialize() { Initialized = true; }
    void Update() override;
    std::optional<Vec3> GetSpawnPoint();

    // The population cap, the setting's default while the setting is not in the scene.
    int MaxEnemyAmount() const;

private:
    void Spawn();
};
