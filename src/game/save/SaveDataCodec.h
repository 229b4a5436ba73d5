#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "device/Bytes.h"
#include "game/save/SaveData.h"

// The stored form of the progress record: the serializer's bytes for the whole record, as Base64
// text. The bytes carry a format version, so that a later build can add a field and still read
// what this one wrote.
class SaveDataCodec {
public:
    static constexpr std::uint32_t FormatVersion = 1;

    static Bytes ToBytes(const SaveData& data);
    static std::string Encode(const SaveData& data);

    // Nothing unless the bytes are exactly one record of a known format version. Values the game
    // does not offer (a level above 10, an unknown kind or setting level) are kept as stored:
    // whoever reads them decides, and the player's coins are not lost over one odd value.
    static std::optional<SaveData> FromBytes(std::span<const std::uint8_t> bytes);
    // Nothing unless the text is strict Base64 of such bytes.
    static std::optional<SaveData> Decode(std::string_view text);
};
