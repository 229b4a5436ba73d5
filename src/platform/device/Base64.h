#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "device/Bytes.h"

// RFC 4648 Base64 with the standard alphabet, "=" padding and no line breaks.
class Base64 {
public:
    static std::string Encode(std::span<const std::uint8_t> bytes);

    // Strict: nothing but the alphabet, a length that is a multiple of four, padding only at
    // the end and pad bits of zero, so that every accepted text is exactly what Encode makes.
    // Anything else gives std::nullopt. The empty text decodes to no bytes.
    static std::optional<Bytes> Decode(std::string_view text);
};
