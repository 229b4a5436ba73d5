#pragma once

#include <string>
#include <string_view>

#include "game/core/GUIDset.h"

struct MakeGUID {
    // A new random GUID (36 characters, hyphenated, lower case) with its digest.
    static GUIDset Make();
    // The SHA-256 of the text's UTF-8 bytes as 64 upper-case hexadecimal digits.
    static std::string MakeSha256(std::string_view text);
};
