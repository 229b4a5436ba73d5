#pragma once

#include <filesystem>

// Where the program keeps the player's files. Process-wide; the program's `--data-dir DIR`
// sets it, tests point it at a temporary folder.
class DataDirectory {
public:
    // The override if one is set; else $XDG_DATA_HOME/dizor when XDG_DATA_HOME is an absolute
    // path; else ~/.local/share/dizor. The folder is not created here.
    static std::filesystem::path Get();

    // An empty path clears the override.
    static void Set(const std::filesystem::path& directory);
};
