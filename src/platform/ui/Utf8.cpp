/*
 * Decodes UTF-8 one sequence at a time, taking the length from the lead byte and six bits from
 * each byte after it.
 */
#include "ui/Utf8.h"

namespace {
constexpr char32_t kReplacement = 0xFFFD;

int SequenceLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    if ((lead & 0xE0) == 0xC0) return 2;
    if ((lead & 0xF0) == 0xE0) return 3;
    if ((lead & 0xF8) == 0xF0) return 4;
    return 0;
}
}  // namespace

std::u32string DecodeUtf8(std::string_view text) {
    std::u32string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const int len = SequenceLength(lead);
        if (len == 0 || i + len > text.size()) {
            out.push_back(kReplacement);
            ++i;
            continue;
        }
        // The shift keeps the lead's payload bits: for E2 82 AC, 0x7F >> 3 is 0x0F, giving 2, then
        // 0x82, then 0x20AC.
        char32_t cp = len == 1 ? lead : lead & (0x7F >> len);
        bool valid = true;
        for (int k = 1; k < len; ++k) {
            const auto b = static_cast<unsigned char>(text[i + k]);
            if ((b & 0xC0) != 0x80) valid = false;
            cp = (cp << 6) | (b & 0x3F);
        }
        if (!valid) {
            out.push_back(kReplacement);
            // Skips just the lead, so C3 41 gives U+FFFD and then A.
            ++i;
            continue;
        }
        out.push_back(cp);
        i += len;
    }
    return out;
}
