#pragma once

#include "game/settings/CityLodLevel.h"
#include "game/settings/EnemyAmount.h"
#include "game/settings/EnemyLodLevel.h"
#include "game/settings/ItemAmount.h"
#include "game/settings/RagSetting.h"
#include "game/settings/ResolutionSetting.h"
#include "game/settings/SeaSetting.h"
#include "game/settings/ShadowSetting.h"
#include "game/settings/SkyBoxSetting.h"

// Calls `f.template operator()<Group>()` for the nine setting groups in the order the settings
// panel shows them, top to bottom (the manager initializes them in an order of its own).
template <class F>
void ForEachShownSettingGroup(F&& f) {
    f.template operator()<ResolutionSetting>();
    f.template operator()<CityLodLevel>();
    f.template operator()<EnemyLodLevel>();
    f.template operator()<SeaSetting>();
    f.template operator()<ShadowSetting>();
    f.template operator()<SkyBoxSetting>();
    f.template operator()<EnemyAmount>();
    f.template operator()<ItemAmount>();
    f.template operator()<RagSetting>();
}
