#pragma once

#include <string>
#include <utility>
#include <vector>

#include "game/core/SingletonComponent.h"

class Enemy;

// ThingId to enemy, in the order the entries were made; a query's result lists its members in
// the order it ranked them, nearest first.
using EnemyMap = std::vector<std::pair<std::string, Ref<Enemy>>>;

// The living enemies and the target questions asked of them. Distances and the sight and ray flags
// are the thing registry's; only the radius query measures positions itself.
class EnemyManager : public SingletonComponent<EnemyManager> {
public:
    EnemyMap Enemys;

    // Replaces an entry with the same ThingId in place, so its tie-breaking rank stays.
    void AddEnemy(Enemy& enemy);
    void RemoveEnemy(const Enemy& enemy);
    int Count() const { return static_cast<int>(Enemys.size()); }

    Enemy* GetFarestEnmey() const;
    Enemy* GetInSiteAndNearestEnmey() const;
    EnemyMap GetInSiteAndNearestEnmey(int takeCount) const;
    EnemyMap GetInSiteAndInDistanceEnmey(float distance, int takeCount) const;
    EnemyMap GetReachRayAndInDistanceEnmey(float distance, int takeCount) const;
    EnemyMap GetInDistanceEnmey(const Vec3& pos, float distance, int takeCount) const;
};
