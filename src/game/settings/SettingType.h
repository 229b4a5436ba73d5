#pragma once

// A setting group's level. The values are stored with the player's progress.
enum class SettingType : int { Low = 0, Middle = 1, High = 2, Full = 3 };

inline constexpr int SettingTypeCount = 4;
