#include <cstdint>
#include <cstdlib>
#include <span>
#include <string_view>

#include "game/save/SaveDataCodec.h"

// The stored progress may come back damaged from any device. Reading it as raw bytes and as
// stored text must end without a crash, and whatever is accepted must survive a write and a read.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    if (const auto record = SaveDataCodec::FromBytes(bytes)) {
        if (SaveDataCodec::Decode(SaveDataCodec::Encode(*record)) != record) std::abort();
    }
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (const auto record = SaveDataCodec::Decode(text)) {
        if (SaveDataCodec::FromBytes(SaveDataCodec::ToBytes(*record)) != record) std::abort();
    }
    return 0;
}
