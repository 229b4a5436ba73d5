/*
 * Hashes bytes with OpenSSL's one-shot EVP_Digest and writes digests as hexadecimal; the text
 * versions view the characters as bytes and go through the same two functions.
 */
#include "device/Sha256.h"

#include <openssl/evp.h>

Sha256::Digest Sha256::Of(std::span<const std::uint8_t> bytes) {
    Digest digest{};
    unsigned int length = 0;
    // EVP_Digest only fails when libcrypto itself is broken; the zero digest then shows it.
    EVP_Digest(bytes.data(), bytes.size(), digest.data(), &length, EVP_sha256(), nullptr);
    return digest;
}

Sha256::Digest Sha256::Of(std::string_view text) {
    return Of(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

std::string Sha256::UpperHex(std::span<const std::uint8_t> bytes) {
    constexpr char kDigits[] = "0123456789ABCDEF";
    std::string text;
    text.reserve(bytes.size() * 2);
    for (const std::uint8_t byte : bytes) {
        // The high half goes first: 0x3A becomes '3', then 'A'.
        text += kDigits[byte >> 4];
        text += kDigits[byte & 0x0f];
    }
    return text;
}

std::string Sha256::HexOf(std::string_view text) {
    return UpperHex(Of(text));
}
