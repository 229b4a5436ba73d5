/*
 * Builds the translation table in one pass over the text, cut into lines and each line into cells.
 * The first line that is not empty fixes the language of each column; every later one fills the
 * entry named by its first cell.
 */
#include "game/ui/MultiLangReader.h"

#include <vector>

namespace {
// Empty cells are kept so that columns stay aligned: a, tab, tab, b gives three cells. Even an
// empty line gives one cell, so the result always has a front.
std::vector<std::string_view> Split(std::string_view line, char separator) {
    std::vector<std::string_view> cells;
    size_t start = 0;
    while (true) {
        const size_t end = line.find(separator, start);
        cells.push_back(
            line.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) return cells;
        start = end + 1;
    }
}

std::string WithoutCarriageReturns(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text)
        if (c != '\r') out.push_back(c);
    return out;
}
}  // namespace

MultiLangReader::Table MultiLangReader::Read(std::string_view text, const CodeTable& codes) {
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    // The lines and cells below are views into this string, so it has to outlive the loop; the
    // table gets copies.
    const std::string clean = WithoutCarriageReturns(text);
    Table table;
    std::vector<DeviceLanguage> columns;
    bool haveHeader = false;
    for (std::string_view line : Split(clean, '\n')) {
        if (line.empty()) continue;
        const std::vector<std::string_view> cells = Split(line, '\t');
        if (!haveHeader) {
            for (std::string_view code : cells) {
                const auto it = codes.find(code);
                columns.push_back(it == codes.end() ? DeviceLanguage::Afrikaans : it->second);
            }
            haveHeader = true;
            continue;
        }
        Translations& entry = table[std::string(cells.front())];
        // Without this, a shorter repeat of a key would keep the earlier line's last cells.
        entry.clear();
        // Starts at 0 because the key cell is also the text for its own column's language.
        for (size_t j = 0; j < cells.size() && j < columns.size(); ++j)
            entry[columns[j]] = std::string(cells[j]);
    }
    return table;
}
