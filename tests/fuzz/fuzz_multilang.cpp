#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "game/ui/MultiLangReader.h"

// The translation asset is a file anyone can edit. Whatever it holds, reading it ends, and
// carriage returns never matter: the text without them reads the same.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const MultiLangReader::CodeTable codes = {{"origin", DeviceLanguage::Afrikaans},
                                                     {"ja", DeviceLanguage::Japanese},
                                                     {"en", DeviceLanguage::English},
                                                     {"de-de", DeviceLanguage::German},
                                                     {"zh-cht", DeviceLanguage::ChineseTraditional}};
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const MultiLangReader::Table table = MultiLangReader::Read(text, codes);

    std::string withoutReturns;
    for (char c : text)
        if (c != '\r') withoutReturns.push_back(c);
    // A byte order mark counts only at the very start, so removing a return before one changes the text.
    const char* const bom = "\xEF\xBB\xBF";
    if (text.starts_with(bom) == std::string_view(withoutReturns).starts_with(bom) &&
        MultiLangReader::Read(withoutReturns, codes) != table)
        std::abort();
    for (const auto& [key, translations] : table)
        if (translations.size() > codes.size()) std::abort();
    return 0;
}
