#include "game/enemies/EnemyDefine.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace {
EnemyPerformance Row(float power, float durability, float rank, bool active) {
    // Every kind drops as many coins as it has hit points.
    return EnemyPerformance{power, durability, durability, rank, active};
}
}  // namespace

void EnemyDefine::Awake() {
    SingletonComponent<EnemyDefine>::Awake();
    Initialize();
}

void EnemyDefine::Initialize() {
    if (Initialized) return;
    Define();
    Initialized = true;
}

void EnemyDefine::Define() {
    EnemyDics = {
        {EnemyType::Cheetah, Row(15, 100, 2, true)},    {EnemyType::Giraffe, Row(20, 150, 0, false)},
        {EnemyType::Gorilla, Row(30, 300, 1, true)},    {EnemyType::Hyena, Row(10, 100, 0, false)},
        {EnemyType::Robo, Row(15, 2000, 4, false)},     {EnemyType::Creature, Row(20, 500, 6, true)},
        {EnemyType::Monster, Row(100, 4000, 7, false)}, {EnemyType::Man, Row(30, 200, 1, false)},
        {EnemyType::Trex, Row(60, 1000, 5, true)},      {EnemyType::Shark, Row(20, 200, 3, true)},
    };
}

// Each product is rounded to float before its addition (this file is built without fused
// multiply-adds), so a level gives the same numbers on every machine.
EnemyPerformance EnemyDefine::GetEnemyConsiderLevel(EnemyType enemyType, int level) {
    Initialize();
    const auto it = EnemyDics.find(enemyType);
    if (it == EnemyDics.end()) return EnemyPerformance{};
    EnemyPerformance r;
    r.Power = it->second.Power;
    r.Durability = it->second.Durability;
    r.Coin = it->second.Coin;
    r.Active = it->second.Active;
    for (int i = 1; i < level; ++i) {
        r.Coin = r.Coin + r.Coin * 0.2f;
        r.Durability = r.Durability + r.Durability * 0.1f;
        r.Power = r.Power + r.Power * 0.1f;
    }
    return r;
}

const Template& EnemyDefine::GetTemplate(EnemyType enemyType) const {
    const Template* templates[] = {&Cheetah,  &Giraffe, &Gorilla, &Hyena, &Robo,
                                   &Creature, &Monster, &Man,     &Trex};
    const int value = static_cast<int>(enemyType);
    return value >= 0 && value < 9 ? *templates[value] : Shark;
}

int EnemyDefine::DistanceRank(float distance) {
    // Distances are never negative; a NaN or an absurd one must still give a band that exists.
    if (!(distance >= 0)) return 0;
    return static_cast<int>(std::min(std::floor(distance / 50.0f), 1e9f));
}

EnemyChoice EnemyDefine::ChooseValidEnemy(float distance) {
    Initialize();
    const int rank = DistanceRank(distance);
    std::vector<std::pair<EnemyType, int>> valid;
    for (const auto& [kind, performance] : EnemyDics)
        if (performance.Rank <= static_cast<float>(rank))
            valid.emplace_back(kind, static_cast<int>(performance.Rank));
    const auto& [kind, kindRank] = valid[static_cast<size_t>(Random::Range(static_cast<int>(valid.size())))];
    return EnemyChoice{kind, rank - kindRank + 1};
}

SceneObject* EnemyDefine::InstantiateEnemyTemplate(const EnemyChoice& choice) {
    const Template& tmpl = GetTemplate(choice.kind);
    if (!tmpl) return nullptr;
    return &scene().Instantiate(tmpl);
}

SceneObject* EnemyDefine::CreateValidEnemy(float distance) {
    return InstantiateEnemyTemplate(ChooseValidEnemy(distance));
}
