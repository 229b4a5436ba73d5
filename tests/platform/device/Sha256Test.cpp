/*
 * Compares SHA-256 results with known digests, both as upper-case hex and as raw bytes.
 */
#include "device/Sha256.h"

#include <gtest/gtest.h>

namespace {

TEST(Sha256, MatchesTheStandardVectors) {
    // The 56-byte text plus padding mark and 8-byte length needs 65 bytes, so it spills into a
    // second 64-byte block.
    const std::vector<std::pair<std::string, std::string>> vectors = {
        {"", "E3B0C44298FC1C149AFBF4C8996FB92427AE41E4649B934CA495991B7852B855"},
        {"abc", "BA7816BF8F01CFEA414140DE5DAE2223B00361A396177A9CB410FF61F20015AD"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "248D6A61D20638B8E5C026930C3E6039A33CE45964FF2167F6ECEDD419DB06C1"},
        {std::string(1'000'000, 'a'), "CDC76E5C9914FB9281A1C7E284D73E67F1809A48A497200E046D39CCC7112CD0"},
        {"戦車", "462B6F065348C8BF343B0DAD60D5CD80B7F8136051C0523F7D7F309C5C5BFFB8"},
    };
    // The cut to 60 characters keeps the million-letter input out of a failure message.
    for (const auto& [text, hex] : vectors)
        EXPECT_EQ(Sha256::HexOf(text), hex) << text.substr(0, 60);
}

TEST(Sha256, DigestBytesAndHexAgree) {
    const Sha256::Digest digest = Sha256::Of(std::string_view("abc"));
    EXPECT_EQ(digest[0], 0xba);
    EXPECT_EQ(digest[31], 0xad);
    // 0x00 and 0x0f show that leading zeros are kept.
    const std::uint8_t bytes[] = {0x00, 0x0f, 0xa5, 0xff};
    EXPECT_EQ(Sha256::UpperHex(bytes), "000FA5FF");
}

}  // namespace
