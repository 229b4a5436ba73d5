/*
 * Each tick of the timer removes at most two enemies and adds at most one. The count is taken
 * again after each removal step, so a place that has become free can be filled in the same tick.
 * Spawn looks for a point before it asks for an enemy, so a failed search leaves nothing behind in
 * the scene.
 */
#include "game/enemies/EnemySpawner.h"

#include "game/core/Enemys.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/EnemyDefine.h"
#include "game/enemies/EnemyManager.h"
#include "game/player/DizorController.h"
#include "game/settings/EnemyAmount.h"
#include "navigation/NavAgent.h"
#include "navigation/NavMesh.h"

int EnemySpawner::MaxEnemyAmount() const {
    const EnemyAmount* amount = scene().FindSingle<EnemyAmount>();
    return amount ? amount->MaxEnemyAmount : EnemyAmount::DefaultMaxEnemyAmount;
}

void EnemySpawner::Update() {
    if (!ui.IsTimeHasCome(Time::deltaTime)) return;
    EnemyManager* manager = EnemyManager::Ins(scene());
    if (!manager) return;
    if (Enemy* farest = manager->GetFarestEnmey(); farest && farest->DistanceWIthDizor > 70.0f)
        farest->RemoveEnemy();
    // The farthest is looked up anew, since the cull above may have removed the last one. One goes
    // per tick, so a lowered setting thins the population gradually.
    if (manager->Count() > MaxEnemyAmount())
        if (Enemy* farest = manager->GetFarestEnmey()) farest->RemoveEnemy();
    if (manager->Count() < MaxEnemyAmount()) Spawn();
}

void EnemySpawner::Spawn() {
    DizorController* dizor = DizorController::Ins(scene());
    EnemyDefine* define = EnemyDefine::Ins(scene());
    if (!dizor || !define) return;
    const std::optional<Vec3> p = GetSpawnPoint();
    if (!p) return;
    Enemy* enemy = define->CreateValidEnemy(dizor->transform().position().Magnitude());
    if (!enemy) return;
    Transform& t = enemy->transform();
    t.SetPosition(*p);
    if (NavAgent* agent = enemy->GetComponent<NavAgent>()) {
        // The agent is off while the position is set and comes on with the enemy already at its
        // spawn point.
        agent->SetEnabled(false);
        t.SetPosition(*p);
        agent->SetEnabled(true);
    }
    if (enemy->enemyType == EnemyType::Shark) {
        Vec3 at = t.position();
        at.y = 5.0f + 20.0f * Random::value();
        t.SetPosition(at);
    }
    if (Enemys* container = Enemys::Ins(scene())) t.SetParent(&container->transform(), true);
}

std::optional<Vec3> EnemySpawner::GetSpawnPoint() {
    DizorController* dizor = DizorController::Ins(scene());
    if (!dizor) return std::nullopt;
    // Drawn in separate statements because the language does not fix the order in which call
    // arguments are evaluated.
    const float r1 = Random::value();
    const float r2 = Random::value();
    const float r3 = Random::value();
    const Vec3 direction = Vec3(r1 - 0.5f, 0.0f, r2 - 0.5f).Normalized();
    const Vec3 candidate = dizor->transform().position() + direction * (45.0f + 20.0f * r3);
    return scene().GetSystem<NavMesh>().SamplePosition(candidate, 5.0f);
}
