#pragma once

#include <cereal/archives/portable_binary.hpp>

#include <exception>
#include <optional>
#include <span>
#include <sstream>
#include <string>

#include "device/Bytes.h"

// Turns any cereal-serializable record into bytes and back, with cereal's portable binary
// archive (endian-safe; a record can carry a class version through CEREAL_CLASS_VERSION).
// Include this only where records are stored: it brings in cereal.
class Serializer {
public:
    template <class T>
    static Bytes ToBytes(const T& record) {
        std::ostringstream stream(std::ios::binary);
        {
            cereal::PortableBinaryOutputArchive archive(stream);
            archive(record);
        }
        const std::string text = stream.str();
        return Bytes(text.begin(), text.end());
    }

    // False, with `record` possibly half filled, when the bytes are short, damaged, hold
    // another type, or leave bytes unread after the record.
    template <class T>
    static bool FromBytes(std::span<const std::uint8_t> bytes, T& record) {
        std::istringstream stream(std::string(bytes.begin(), bytes.end()), std::ios::binary);
        try {
            cereal::PortableBinaryInputArchive archive(stream);
            archive(record);
        } catch (const std::exception&) {
            // cereal throws on short input; a damaged length can also end in bad_alloc.
            return false;
        }
        return stream.peek() == std::char_traits<char>::eof();
    }

    template <class T>
    static std::optional<T> FromBytes(std::span<const std::uint8_t> bytes) {
        T record{};
        if (!FromBytes(bytes, record)) return std::nullopt;
        return record;
    }
};
