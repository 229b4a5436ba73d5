/*
 * Fetches a kind's record at a level, from the scene's catalogue or a fallback, and reads the
 * player's saved level, where a kind with no entry counts as level 0.
 */
#include "game/items/ItemLevels.h"

#include "game/items/ItemDefine.h"
#include "game/save/SaveDataManager.h"
#include "scene/Engine.h"

Item CatalogueItem(const Scene& scene, ItemType type, int level) {
    if (ItemDefine* define = scene.FindSingle<ItemDefine>()) return define->GetItemConsiderLevel(type, level);
    static ItemDefine own;
    return own.GetItemConsiderLevel(type, level);
}

int StoredItemLevel(ItemType type) {
    if (!SaveDataManager::Initialized()) return 0;
    const auto& levels = SaveDataManager::GetSaveData().ItemLevel;
    const auto it = levels.find(type);
    return it == levels.end() ? 0 : it->second;
}
