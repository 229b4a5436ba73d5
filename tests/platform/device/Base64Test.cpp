#include "device/Base64.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

Bytes BytesOf(std::string_view text) {
    return Bytes(text.begin(), text.end());
}

TEST(Base64, EncodesAndDecodesTheRfc4648Vectors) {
    const std::vector<std::pair<std::string, std::string>> vectors = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
    };
    for (const auto& [plain, encoded] : vectors) {
        EXPECT_EQ(Base64::Encode(BytesOf(plain)), encoded) << plain;
        EXPECT_EQ(Base64::Decode(encoded), BytesOf(plain)) << encoded;
    }
}

TEST(Base64, EveryByteValueSurvivesTheRoundTrip) {
    Bytes all;
    for (int i = 0; i < 256; ++i)
        all.push_back(static_cast<std::uint8_t>(255 - i));
    const std::string text = Base64::Encode(all);
    EXPECT_NE(text.find('+'), std::string::npos);
    EXPECT_NE(text.find('/'), std::string::npos);
    EXPECT_EQ(text.find('\n'), std::string::npos);
    EXPECT_EQ(Base64::Decode(text), all);
}

TEST(Base64, RejectsEverythingButCanonicalText) {
    const std::vector<std::string> rejected = {
        "Zg",        // no padding
        "Zg=",       // length not a multiple of four
        "Zm9vY",     // one digit too many
        "====",      // nothing but padding
        "Z===",      // three pad characters
        "Zm=v",      // padding in the middle of a group
        "Zg==Zg==",  // padding before the end
        "Zh==",      // pad bits not zero
        "Zm9=",      // pad bits not zero, one pad character
        "Zm9v\n",    // line break
        "Zm 9v",     // space
        "Zm9-",      // URL-safe alphabet
        "Zm9_",      // URL-safe alphabet
        "Zm9\x80",   // byte outside ASCII
        std::string("Zm\0v", 4),
    };
    for (const std::string& text : rejected)
        EXPECT_EQ(Base64::Decode(text), std::nullopt) << text;
}

}  // namespace
