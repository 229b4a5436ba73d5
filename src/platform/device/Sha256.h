#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

class Sha256 {
public:
    using Digest = std::array<std::uint8_t, 32>;

    static Digest Of(std::span<const std::uint8_t> bytes);
    // The bytes of `text` as they are (UTF-8 text hashes as its UTF-8 bytes).
    static Digest Of(std::string_view text);

    // Two upper-case hexadecimal digits per byte, in byte order.
    static std::string UpperHex(std::span<const std::uint8_t> bytes);
    // UpperHex(Of(text)): 64 characters.
    static std::string HexOf(std::string_view text);
};
