#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "device/DevicePlatform.h"
#include "device/SystemLanguage.h"

// What the game may ask about the device it runs on.
class DeviceInfo {
public:
    // The language override if set, else the locale: the first of LANGUAGE (its first entry),
    // LC_ALL, LC_MESSAGES and LANG that is set, not empty and not "C" or "POSIX".
    // Unknown when none is set or the code names no language of the list.
    static SystemLanguage Language();

    // The locale code Language() reads, e.g. "de_DE.UTF-8"; empty when none is set.
    static std::string LocaleCode();

    // Maps a locale or language tag onto the list: "de", "de_DE.UTF-8", "pt-BR", "sr@latin",
    // "zh_TW", "zh-Hant", "zh_CN", "zh-Hans", bare "zh". Case does not matter.
    static SystemLanguage LanguageFromCode(std::string_view code);

    // The program's `--language CODE`, a code as above. An empty code removes the override;
    // a code that maps to nothing is logged, and Language() then gives Unknown.
    static void SetLanguageOverride(std::string_view code);

    // Desktop on this build unless overridden; tests pretend to be a phone with the override.
    static DevicePlatform Platform();
    static void SetPlatformOverride(std::optional<DevicePlatform> platform);
};
