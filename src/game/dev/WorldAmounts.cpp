#include "game/dev/WorldAmounts.h"

#include "game/settings/EnemyAmount.h"
#include "game/settings/ItemAmount.h"
#include "scene/Engine.h"

namespace {
template <class Group>
void Choose(const Scene& scene, SettingType level) {
    Group* group = scene.FindSingle<Group>();
    if (!group) return;
    group->Initialize();
    // Chosen by the run, not tapped: no click.
    group->first = true;
    group->ValueChanged(Group::LevelName(level));
}
}  // namespace

std::optional<SettingType>& WorldAmounts::Requested() {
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
    ::Choose<EnemyAmount>(scene, *Requested());
    ::Choose<ItemAmount>(scene, *Requested());
}
