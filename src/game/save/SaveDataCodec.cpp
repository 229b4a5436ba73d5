#include "game/save/SaveDataCodec.h"

#include <cereal/types/map.hpp>

#include "device/Base64.h"
#include "device/Serializer.h"

CEREAL_CLASS_VERSION(SaveData, SaveDataCodec::FormatVersion)

// A field added later is read only from records of the version that introduced it, so that
// older progress still loads. A record from a newer build is refused rather than half read.
template <class Archive>
void serialize(Archive& archive, SaveData& data, const std::uint32_t version) {
    if (version > SaveDataCodec::FormatVersion)
        throw cereal::Exception("progress record from a newer version");
    archive(data.Setting, data.ItemLevel, data.CleardMission, data.Coin);
}

Bytes SaveDataCodec::ToBytes(const SaveData& data) {
    return Serializer::ToBytes(data);
}

std::string SaveDataCodec::Encode(const SaveData& data) {
    return Base64::Encode(ToBytes(data));
}

std::optional<SaveData> SaveDataCodec::FromBytes(std::span<const std::uint8_t> bytes) {
    return Serializer::FromBytes<SaveData>(bytes);
}

std::optional<SaveData> SaveDataCodec::Decode(std::string_view text) {
    const auto bytes = Base64::Decode(text);
    if (!bytes) return std::nullopt;
    return FromBytes(*bytes);
}
