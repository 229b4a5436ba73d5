/*
 * Choose turns a word into a level and stores it in Requested; ApplyRequested later passes it to
 * whichever of the two amount settings the scene holds. A refused word leaves an earlier request
 * standing, and applying does not clear it.
 */
#include "game/dev/WorldAmounts.h"

#include "game/settings/EnemyAmount.h"
#include "game/settings/ItemAmount.h"
#include "scene/Engine.h"

std::optional<SettingType>& WorldAmounts::Requested() {
    // One value for the whole program, so it can be set before a scene exists.
    static std::optional<SettingType> level;
    return level;
}

std::string WorldAmounts::Choose(const std::string& level) {
    if (level == "low")
        Requested() = SettingType::Low;
    else if (level == "middle")
        Requested() = SettingType::Middle;
    else if (level == "high")
        Requested() = SettingType::High;
    else
        return "'" + level + "' is not low, middle or high";
    return "";
}

void WorldAmounts::ApplyRequested(const Scene& scene) {
    if (!Requested()) return;
    if (EnemyAmount* enemies = scene.FindSingle<EnemyAmount>()) enemies->Choose(*Requested());
    if (ItemAmount* items = scene.FindSingle<ItemAmount>()) items->Choose(*Requested());
}
