/*
 * Maps Low, Middle and High to 5, 10 and 20; another level changes nothing.
 */
#include "game/settings/ItemAmount.h"

void ItemAmount::Apply() {
    if (currentSettingType == SettingType::Low) MaxItemAmount = 5;
    if (currentSettingType == SettingType::Middle) MaxItemAmount = 10;
    if (currentSettingType == SettingType::High) MaxItemAmount = 20;
}
