#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "game/ui/DeviceLanguage.h"

// Reads the tab-separated translation asset: a header line of language codes, then one line per
// key. No quoting; an empty cell is an empty translation.
class MultiLangReader {
public:
    using Translations = std::map<DeviceLanguage, std::string>;
    using Table = std::map<std::string, Translations, std::less<>>;
    using CodeTable = std::map<std::string, DeviceLanguage, std::less<>>;

    // Carriage returns are dropped anywhere and empty lines skipped. A header cell not in `codes`
    // names Afrikaans. A later line with the same key replaces the earlier one; a later column of
    // the same language wins; cells beyond the header's columns are ignored. A UTF-8 byte order
    // mark at the very start is skipped.
    static Table Read(std::string_view text, const CodeTable& codes);
};
