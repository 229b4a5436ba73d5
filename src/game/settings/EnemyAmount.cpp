/*
 * Maps Low, Middle and High to 10, 20 and 30; another level keeps the number.
 */
#include "game/settings/EnemyAmount.h"

void EnemyAmount::Apply() {
    if (currentSettingType == SettingType::Low) MaxEnemyAmount = 10;
    if (currentSettingType == SettingType::Middle) MaxEnemyAmount = 20;
    if (currentSettingType == SettingType::High) MaxEnemyAmount = 30;
}
