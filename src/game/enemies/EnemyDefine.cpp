/*
 * Answers spawn requests from a fixed table. A distance becomes a band of 50 units, the band
 * admits the kinds whose rank it has reached, one of them is drawn at random, and the bands beyond
 * its rank become extra levels. CreateEnemy turns a kind and level into a scene object by copying
 * the kind's template. The table is filled once, on waking or by the first query that needs it.
 */
#include "game/enemies/EnemyDefine.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "game/enemies/Enemy.h"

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

// Static, so EnemyKinds can read a kind's flag without a catalogue in the scene.
const std::map<EnemyType, EnemyPerformance>& EnemyDefine::LevelOne() {
    static const std::map<EnemyType, EnemyPerformance> rows = {
        {EnemyType::Cheetah, Row(15, 100, 2, true)},    {EnemyType::Giraffe, Row(20, 150, 0, false)},
        {EnemyType::Gorilla, Row(30, 300, 1, true)},    {EnemyType::Hyena, Row(10, 100, 0, false)},
        {EnemyType::Robo, Row(15, 2000, 4, false)},     {EnemyType::Creature, Row(20, 500, 6, true)},
        {EnemyType::Monster, Row(100, 4000, 7, false)}, {EnemyType::Man, Row(30, 200, 1, false)},
        {EnemyType::Trex, Row(60, 1000, 5, true)},      {EnemyType::Shark, Row(20, 200, 3, true)},
    };
    return rows;
}

void EnemyDefine::Define() {
    EnemyDics = LevelOne();
}

// Each product is rounded to float before its addition (this file is built without fused
// multiply-adds), so a level gives the same numbers on every machine.
EnemyPerformance EnemyDefine::GetEnemyConsiderLevel(EnemyType enemyType, int level) {
    Initialize();
    const auto it = EnemyDics.find(enemyType);
    if (it == EnemyDics.end()) return EnemyPerformance{};
    // Rank is not copied and stays 0 in the record; the band check reads the table itself.
    EnemyPerformance r;
    r.Power = it->second.Power;
    r.Durability = it->second.Durability;
    r.Coin = it->second.Coin;
    r.Active = it->second.Active;
    // Growth compounds from level 1, and a level of 1 or less gives the plain row. A giraffe at
    // level 3 has durability 150, 165, 181.5, coins 150, 180, 216 and power 20, 22, 24.2.
    for (int i = 1; i < level; ++i) {
        r.Coin = r.Coin + r.Coin * 0.2f;
        r.Durability = r.Durability + r.Durability * 0.1f;
        r.Power = r.Power + r.Power * 0.1f;
    }
    return r;
}

const Template& EnemyDefine::GetTemplate(EnemyType enemyType) const {
    // Indexed by the enum's value, so the order must follow Cheetah = 0 to Trex = 8, and the bound
    // of 9 below must match the length.
    const Template* templates[] = {&Cheetah,  &Giraffe, &Gorilla, &Hyena, &Robo,
                                   &Creature, &Monster, &Man,     &Trex};
    const int value = static_cast<int>(enemyType);
    return value >= 0 && value < 9 ? *templates[value] : Shark;
}

void EnemyDefine::SetTemplate(EnemyType enemyType, Template tmpl) {
    const_cast<Template&>(GetTemplate(enemyType)) = std::move(tmpl);
}

int EnemyDefine::DistanceRank(float distance) {
    // Distances are never negative; a NaN or an absurd one must still give a band that exists.
    if (!(distance >= 0)) return 0;
    // 149 units give band 2 and 150 give band 3. The cap keeps the cast within int, even for an
    // infinite distance.
    return static_cast<int>(std::min(std::floor(distance / 50.0f), 1e9f));
}

std::vector<std::pair<EnemyType, int>> EnemyDefine::ValidKinds(int rank, bool withTemplate) const {
    std::vector<std::pair<EnemyType, int>> valid;
    for (const auto& [kind, performance] : EnemyDics)
        if (performance.Rank <= static_cast<float>(rank) && (!withTemplate || GetTemplate(kind)))
            valid.emplace_back(kind, static_cast<int>(performance.Rank));
    return valid;
}

std::optional<EnemyChoice> EnemyDefine::Choose(float distance, bool withTemplate) {
    Initialize();
    const int rank = DistanceRank(distance);
    const auto valid = ValidKinds(rank, withTemplate);
    if (valid.empty()) return std::nullopt;
    const auto& [kind, kindRank] = valid[static_cast<size_t>(Random::Range(static_cast<int>(valid.size())))];
    // At 260 units the band is 5: a gorilla of rank 1 comes at level 5 - 1 + 1 = 5, a trex of rank
    // 5 at level 1.
    return EnemyChoice{kind, rank - kindRank + 1};
}

EnemyChoice EnemyDefine::ChooseValidEnemy(float distance) {
    // The table always allows the giraffe and the hyena.
    return *Choose(distance, false);
}

Enemy* EnemyDefine::CreateEnemy(EnemyType enemyType, int level) {
    const Template& tmpl = GetTemplate(enemyType);
    if (!tmpl) return nullptr;
    SceneObject& obj = scene().Instantiate(tmpl);
    Enemy* enemy = obj.GetComponent<Enemy>();
    if (!enemy) {
        Log::Warning("the template", tmpl.name(), "carries no enemy");
        // The copy is already in the scene by now, so it is taken out again before the call
        // reports failure.
        DestroyImmediate(obj);
        return nullptr;
    }
    enemy->Initialize();
    enemy->SetLevel(level);
    return enemy;
}

Enemy* EnemyDefine::CreateValidEnemy(float distance) {
    const std::optional<EnemyChoice> choice = Choose(distance, true);
    return choice ? CreateEnemy(choice->kind, choice->level) : nullptr;
}
