#include "game/dev/SaveDump.h"

#include "game/save/SaveDataManager.h"

std::map<std::string, int> SaveDump() {
    std::map<std::string, int> items;
    if (!SaveDataManager::Initialized()) return items;
    for (const auto& [kind, level] : SaveDataManager::GetSaveData().ItemLevel) {
        const int k = static_cast<int>(kind);
        // A kind this build does not know is kept in the record, and shown by its number.
        items[IsKnownItemType(k) ? std::string(ItemTypeName(kind)) : std::to_string(k)] = level;
    }
    return items;
}
