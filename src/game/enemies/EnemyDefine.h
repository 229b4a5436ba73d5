#pragma once

#include <map>

#include "game/core/SingletonComponent.h"
#include "game/enemies/EnemyChoice.h"
#include "game/enemies/EnemyPerformance.h"
#include "game/enemies/EnemyType.h"

// The enemy catalogue: the level-1 table, the level rule, which kinds may appear how far from the
// world origin, and each kind's template as the scene sets it.
class EnemyDefine : public SingletonComponent<EnemyDefine> {
public:
    Template Cheetah, Giraffe, Gorilla, Hyena, Robo, Creature, Monster, Man, Trex, Shark;

    // Keyed by value, so iteration runs Cheetah first, in the order the rows are defined.
    std::map<EnemyType, EnemyPerformance> EnemyDics;
    bool Initialized = false;

    void Awake() override;
    void Initialize();
    void Define();

    // A new record; the table is never changed. A kind outside the table gives a blank record.
    EnemyPerformance GetEnemyConsiderLevel(EnemyType enemyType, int level);

    // Shark's template for any value outside Cheetah..Trex.
    const Template& GetTemplate(EnemyType enemyType) const;

    // The kind and level CreateValidEnemy spawns at `distance` (>= 0) units from the origin; draws
    // one Random::Range.
    EnemyChoice ChooseValidEnemy(float distance);

    // Copies the chosen kind's template into the scene, unparented, and returns its root; null
    // while that kind has no template. The enemy on it initializes itself when it is created.
    SceneObject* InstantiateEnemyTemplate(const EnemyChoice& choice);

    SceneObject* CreateValidEnemy(float distance);

    // The distance band ⌊distance / 50⌋.
    static int DistanceRank(float distance);
};
