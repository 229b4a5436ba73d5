#pragma once

#include <map>
#include <string>
#include <string_view>

#include "game/ui/DeviceLanguage.h"
#include "game/ui/MultiLangReader.h"

// The translations of every text the player reads, keyed by its English form, for the device's
// language. Made once, on first use, from the asset "TextData/MultiLang" with the built-in
// Japanese item names and statistic labels laid over it; it lives for the whole process.
class Lang {
public:
    static const MultiLangReader::Table& MultiLang();
    static const MultiLangReader::CodeTable& TransTable();
    static DeviceLanguage currentLang();

    static std::string GetLang(std::string_view text);
    static std::string GetLang(std::string_view text, DeviceLanguage l);
    // The entry's text for `l`, even an empty one; else its English text; else `text` itself.
    static std::string GetLangBase(std::string_view text, DeviceLanguage l);

    // Makes it again from the device language and the asset as they are now (a new start of the
    // program would see them so).
    static void Reload();
};
