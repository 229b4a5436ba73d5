/*
 * Turns the level into the city's LowPerformance flag; levels other than Low and High leave it
 * unchanged.
 */
#include "game/settings/CityLodLevel.h"

#include "game/city/You.h"

void CityLodLevel::Apply() {
    You* you = You::Ins(scene());
    if (!you) return;
    if (currentSettingType == SettingType::Low) you->LowPerformance = true;
    if (currentSettingType == SettingType::High) you->LowPerformance = false;
}
