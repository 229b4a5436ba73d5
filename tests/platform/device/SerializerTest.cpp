/*
 * Checks that values survive the trip to bytes and back, that the byte layout is fixed, and that
 * damaged input yields an empty optional. Record mixes maps, an enum, an integer and text, and its
 * equality lets whole objects be compared.
 */
#include "device/Serializer.h"

#include <gtest/gtest.h>
#include <cereal/types/map.hpp>
#include <cereal/types/string.hpp>

#include <cstdint>
#include <map>
#include <string>

namespace {

enum class Quality { Low, Middle, High };

struct Record {
    std::map<int, Quality> settings;
    std::map<std::string, std::int32_t> levels;
    std::int32_t coins = 0;
    std::string name;

    // Serves both writing and reading, so the argument order is the order in the bytes. A member
    // left out would come back as its default and fail the round trip.
    template <class Archive>
    void serialize(Archive& archive) {
        archive(settings, levels, coins, name);
    }
    bool operator==(const Record&) const = default;
};

Record Sample() {
    return {{{0, Quality::High}, {4, Quality::Low}, {7, Quality::Middle}},
            {{"Tank", 10}, {"Katana", 0}},
            -123456,
            "Dizor 戦車"};
}

TEST(Serializer, RecordSurvivesTheRoundTrip) {
    const Bytes bytes = Serializer::ToBytes(Sample());
    EXPECT_EQ(Serializer::FromBytes<Record>(bytes), Sample());
    EXPECT_EQ(Serializer::FromBytes<Record>(Serializer::ToBytes(Record{})), Record{});
}

// The bytes end up on players' devices, so their layout must not depend on the machine:
// an endianness mark, then little-endian values.
TEST(Serializer, BytesArePortable) {
    EXPECT_EQ(Serializer::ToBytes(std::int32_t{0x01020304}), (Bytes{0x01, 0x04, 0x03, 0x02, 0x01}));
}

TEST(Serializer, RefusesTruncatedAndPaddedInput) {
    const Bytes bytes = Serializer::ToBytes(Sample());
    // Tries each proper prefix, from no bytes to one short of the whole.
    for (std::size_t length = 0; length < bytes.size(); ++length) {
        EXPECT_EQ(Serializer::FromBytes<Record>(std::span(bytes.data(), length)), std::nullopt) << length;
    }
    // The record itself is intact here; the single leftover byte must be enough for a refusal.
    Bytes padded = bytes;
    padded.push_back(0);
    EXPECT_EQ(Serializer::FromBytes<Record>(padded), std::nullopt);
}

TEST(Serializer, RefusesAHugeLengthWithoutCrashing) {
    Bytes bytes = Serializer::ToBytes(std::string("x"));
    // The string's 64-bit length follows the endianness mark; claim an absurd size.
    for (std::size_t i = 1; i < 9; ++i)
        bytes[i] = 0xff;
    EXPECT_EQ(Serializer::FromBytes<std::string>(bytes), std::nullopt);
}

}  // namespace
