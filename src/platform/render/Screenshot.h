#pragma once

#include <string>

// Writes the last finished frame to a PNG file.
class Screenshot {
public:
    // False, with one line in `error`, when there is no frame (no GL) or the file cannot be written.
    static bool WritePng(const std::string& path, std::string& error);
};
