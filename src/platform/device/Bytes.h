#pragma once

#include <cstdint>
#include <vector>

// Raw bytes as the serializer, Base64 and SHA-256 pass them around.
using Bytes = std::vector<std::uint8_t>;
