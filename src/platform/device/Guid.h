#pragma once

#include <string>

class Guid {
public:
    // A random (version 4) GUID as 36 lower-case characters: 8-4-4-4-12 hexadecimal digits.
    static std::string NewText();
};
