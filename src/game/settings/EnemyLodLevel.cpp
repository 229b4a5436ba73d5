/*
 * Turns the chosen setting into a detail number and pushes it to the shared animations and the
 * registered enemies.
 */
#include "game/settings/EnemyLodLevel.h"

#include "game/enemies/Enemy.h"
#include "game/enemies/EnemyAnim.h"
#include "game/enemies/EnemyManager.h"
#include "game/enemies/ShareAnim.h"
#include "game/enemies/ShareAnimHolder.h"

void EnemyLodLevel::Apply() {
    // The scale runs backwards: Low gives 2, Middle 1, and everything else, High included, 0.
    level = currentSettingType == SettingType::Low ? 2 : currentSettingType == SettingType::Middle ? 1 : 0;
    if (ShareAnimHolder* holder = scene().FindSingle<ShareAnimHolder>())
        for (ShareAnim* anim : holder->sceneObject().GetComponentsInChildren<ShareAnim>(true))
            anim->ChangeLodLevel(level);
    if (EnemyManager* manager = scene().FindSingle<EnemyManager>())
        for (auto& [id, enemy] : manager->Enemys)
            if (enemy && enemy->enemyAnim) enemy->enemyAnim->ChangeLodLevel(level);
}
