#pragma once

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

// Built tiles kept on disk so that a later run with the same world skips Recast. The file is a
// header (format, the caller's key, the build settings) followed by appended records; a later
// record of a tile supersedes an earlier one, and a torn last record is cut off on open.
class NavTileFile {
public:
    NavTileFile() = default;
    NavTileFile(const NavTileFile&) = delete;
    NavTileFile& operator=(const NavTileFile&) = delete;
    ~NavTileFile();

    // Opens or starts the file. A file written for another key or other settings is started anew.
    // False (with a log line) when the file cannot be used at all; the mesh then just builds.
    bool Open(const std::string& path, uint64_t key, uint64_t settingsHash);
    void Close();
    bool IsOpen() const { return file != nullptr; }
    const std::string& path() const { return filePath; }

    bool Has(int tileX, int tileY) const;
    size_t TileCount() const { return index.size(); }
    // The stored bytes (empty for a tile with nothing to walk on); nothing when absent or damaged.
    std::optional<std::vector<unsigned char>> Read(int tileX, int tileY);
    void Write(int tileX, int tileY, const std::vector<unsigned char>& data);
    // Makes the stored copy of a tile unusable for this run, e.g. after its geometry changed.
    void Forget(int tileX, int tileY);

private:
    struct Entry {
        long offset = 0;
        uint32_t size = 0;
        uint32_t checksum = 0;
    };
    static uint64_t Key(int tileX, int tileY);
    bool StartNew(uint64_t key, uint64_t settingsHash);
    bool ReadHeader(uint64_t key, uint64_t settingsHash);
    void ScanRecords();

    std::FILE* file = nullptr;
    std::string filePath;
    std::unordered_map<uint64_t, Entry> index;
};
