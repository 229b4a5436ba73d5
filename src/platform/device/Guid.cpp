/*
 * Makes random identifiers by drawing 16 bytes, fixing the version and variant bits and writing
 * them as hexadecimal.
 */
#include "device/Guid.h"

#include <openssl/rand.h>

#include <array>
#include <cstdint>
#include <random>

namespace {

std::array<std::uint8_t, 16> RandomBytes() {
    std::array<std::uint8_t, 16> bytes{};
    if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) == 1) return bytes;
    // OpenSSL only fails when it cannot seed; the kernel's source is still good enough here.
    std::random_device device;
    for (auto& byte : bytes)
        byte = static_cast<std::uint8_t>(device());
    return bytes;
}

}  // namespace

std::string Guid::NewText() {
    std::array<std::uint8_t, 16> bytes = RandomBytes();
    // Byte 6 opens the third group, so its high half becomes that group's first digit: 0xff turns
    // into 0x4f.
    bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0f) | 0x40);  // version 4
    bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3f) | 0x80);  // RFC 4122 variant
    constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    text.reserve(36);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // Hyphens fall before these bytes, two digits each, which gives the 8-4-4-4-12 form.
        if (i == 4 || i == 6 || i == 8 || i == 10) text += '-';
        text += kDigits[bytes[i] >> 4];
        text += kDigits[bytes[i] & 0x0f];
    }
    return text;
}
