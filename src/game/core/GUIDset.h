/*
 * Pairs a GUID's text with the SHA-256 digest made from it.
 */
#pragma once

#include <string>

struct GUIDset {
    std::string guid;
    std::string sha256;
};
