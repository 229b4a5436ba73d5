#pragma once

#include <optional>
#include <string>

#include "game/settings/SettingType.h"

class Scene;

// The enemy and item amounts a scripted run asks for (`--amounts`), chosen when the main scene
// starts as the settings panel chooses them; the stored record keeps the level, as it keeps the
// player's choice.
class WorldAmounts {
public:
    static std::optional<SettingType>& Requested();
    // Takes "low", "middle" or "high"; an empty string when taken, else why not.
    static std::string Choose(const std::string& level);
    static void ApplyRequested(const Scene& scene);
};
