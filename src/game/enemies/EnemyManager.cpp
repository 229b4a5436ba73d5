/*
 * Keeps the living enemies as a list of ids and references and answers target questions by passing
 * a filter, a sort key and a limit to one helper, Ranked. The forms that return a single enemy
 * take the first entry of such a result. Results are copies of the entries, so a caller can remove
 * enemies from the registry while walking one.
 */
#include "game/enemies/EnemyManager.h"

#include <algorithm>
#include <functional>

#include "game/enemies/Enemy.h"

namespace {
// Filters the live entries, ranks them by `key` keeping registry order among equals, and keeps
// the first `takeCount`.
EnemyMap Ranked(const EnemyMap& all, const std::function<bool(const Enemy&)>& member,
                const std::function<float(const Enemy&)>& key, int takeCount) {
    EnemyMap out;
    if (takeCount <= 0) return out;
    // Points into `all`, which does not change during the call, so ids are copied only for the
    // entries that are kept.
    std::vector<std::pair<float, const std::pair<std::string, Ref<Enemy>>*>> ranked;
    // An entry whose reference is empty is passed over here, not erased.
    for (const auto& entry : all)
        if (entry.second && member(*entry.second)) ranked.emplace_back(key(*entry.second), &entry);
    std::stable_sort(ranked.begin(), ranked.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [k, entry] : ranked) {
        if (static_cast<int>(out.size()) >= takeCount) break;
        out.push_back(*entry);
    }
    return out;
}

// The pointer is to the enemy and not into the map, so it stays usable after the temporary result
// is gone.
Enemy* First(const EnemyMap& map) {
    return map.empty() ? nullptr : map.front().second.get();
}

bool InSite(const Enemy& e) {
    return e.InSite;
}
float Distance(const Enemy& e) {
    return e.DistanceWIthDizor;
}
}  // namespace

void EnemyManager::AddEnemy(Enemy& enemy) {
    for (auto& [id, e] : Enemys)
        if (id == enemy.ThingId) {
            e = Ref<Enemy>(enemy);
            return;
        }
    Enemys.emplace_back(enemy.ThingId, Ref<Enemy>(enemy));
}

void EnemyManager::RemoveEnemy(const Enemy& enemy) {
    // Matches by id rather than by address; an id that is not listed changes nothing.
    std::erase_if(Enemys, [&](const auto& entry) { return entry.first == enemy.ThingId; });
}

Enemy* EnemyManager::GetFarestEnmey() const {
    // Negated so that the stable ascending sort puts the greatest first and keeps ties in order.
    return First(Ranked(
        Enemys, [](const Enemy&) { return true; }, [](const Enemy& e) { return -e.DistanceWIthDizor; }, 1));
}

Enemy* EnemyManager::GetInSiteAndNearestEnmey() const {
    return First(GetInSiteAndNearestEnmey(1));
}

EnemyMap EnemyManager::GetInSiteAndNearestEnmey(int takeCount) const {
    return Ranked(Enemys, InSite, Distance, takeCount);
}

EnemyMap EnemyManager::GetInSiteAndInDistanceEnmey(float distance, int takeCount) const {
    return Ranked(
        Enemys, [distance](const Enemy& e) { return e.InSite && e.DistanceWIthDizor <= distance; }, Distance,
        takeCount);
}

EnemyMap EnemyManager::GetReachRayAndInDistanceEnmey(float distance, int takeCount) const {
    return Ranked(
        Enemys, [distance](const Enemy& e) { return e.ReachRay && e.DistanceWIthDizor <= distance; },
        Distance, takeCount);
}

EnemyMap EnemyManager::GetInDistanceEnmey(const Vec3& pos, float distance, int takeCount) const {
    // Serves as both filter and key, so the order follows the same measure as the limit, and an
    // enemy exactly at `distance` is included.
    auto away = [pos](const Enemy& e) { return Vec3::Distance(pos, e.transform().position()); };
    return Ranked(
        Enemys, [&](const Enemy& e) { return away(e) <= distance; }, away, takeCount);
}
