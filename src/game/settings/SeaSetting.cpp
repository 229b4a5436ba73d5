/*
 * Shows one of the world's two water objects and hides the other; at Middle, at Full or without a
 * world both stay as they are.
 */
#include "game/settings/SeaSetting.h"

void SeaSetting::Apply() {
    World* world = World::Ins(scene());
    if (!world || (currentSettingType != SettingType::Low && currentSettingType != SettingType::High)) return;
    const bool detailed = currentSettingType == SettingType::High;
    if (world->WaterPro) world->WaterPro->SetActive(detailed);
    if (world->WaterBasic) world->WaterBasic->SetActive(!detailed);
}
