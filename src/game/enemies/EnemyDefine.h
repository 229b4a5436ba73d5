#pragma once

#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "game/core/SingletonComponent.h"
#include "game/enemies/EnemyChoice.h"
#include "game/enemies/EnemyPerformance.h"
#include "game/enemies/EnemyType.h"

// The enemy catalogue: the level-1 table, the level rule, which kinds may appear how far from the
// world origin, and each kind's template as the scene sets it.
class Enemy;

class EnemyDefine : public SingletonComponent<EnemyDefine> {
public:
    Template Cheetah, Giraffe, Gorilla, Hyena, Robo, Creature, Monster, Man, Trex, Shark;

    // Keyed by value, so iteration runs Cheetah first, in the order the rows are defined.
    std::map<EnemyType, EnemyPerformance> EnemyDics;
    bool Initialized = false;

    void Awake() override;
    void Initialize();
    void Define();
    // The level-1 rows Define fills the table with.
    static const std::map<EnemyType, EnemyPerformance>& LevelOne();

    // A new record; the table is never changed. A kind outside the table gives a blank record.
    EnemyPerformance GetEnemyConsiderLevel(EnemyType enemyType, int level);

    // Shark's template for any value outside Cheetah..Trex.
    const Template& GetTemplate(EnemyType enemyType) const;
    // Fills the kind's slot, as the scene does; values outside Cheetah..Trex fill Shark's.
    void SetTemplate(EnemyType enemyType, Template tmpl);

    // The kind and level the table allows at `distance` (>= 0) units from the origin; draws one
    // Random::Range.
    EnemyChoice ChooseValidEnemy(float distance);

    // A copy of the kind's template, initialized and at `level`; null while the kind has no
    // template or the template carries no enemy.
    Enemy* CreateEnemy(EnemyType enemyType, int level);
    // As ChooseValidEnemy, but only among the kinds that have a template, so a kind whose
    // template is not built yet (the shark until the sea has its behaviour) is never chosen.
    Enemy* CreateValidEnemy(float distance);

    // The distance band ⌊distance / 50⌋.
    static int DistanceRank(float distance);

private:
    // The kinds with their ranks allowed in the band, in table order.
    std::vector<std::pair<EnemyType, int>> ValidKinds(int rank, bool withTemplate) const;
    std::optional<EnemyChoice> Choose(float distance, bool withTemplate);
};
