#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string_view>

#include "device/Base64.h"

// Decoding is strict, so any text it accepts must be exactly what encoding its bytes gives;
// and any bytes must come back unchanged through encoding and decoding.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (const auto decoded = Base64::Decode(text); decoded && Base64::Encode(*decoded) != text) std::abort();

    const std::span<const std::uint8_t> bytes(data, size);
    const auto again = Base64::Decode(Base64::Encode(bytes));
    if (!again || !std::ranges::equal(*again, bytes)) std::abort();
    return 0;
}
