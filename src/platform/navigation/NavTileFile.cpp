/*
 * Keeps built tiles in one file: a header with the key and settings hash, then tile records one
 * after another. Open indexes the records of a file whose header matches, or starts the file anew.
 * Has and Read go through the index in memory, while Write appends a record and then indexes it.
 * After a failed open or write there is no file and the index is empty, so lookups find nothing
 * and Write does nothing.
 */
#include "navigation/NavTileFile.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "scene/Log.h"

namespace {
constexpr char Magic[4] = {'D', 'Z', 'N', 'T'};
constexpr uint32_t FormatVersion = 1;
// Lets a wild size in a damaged record stop the scan instead of a huge allocation.
constexpr uint32_t MaxTileBytes = 64u << 20;

// Written to disk just as it lies in memory, like RecordHeader, so a change to either layout needs
// a new FormatVersion or old files would be misread.
struct FileHeader {
    char magic[4];
    uint32_t version;
    uint64_t key;
    uint64_t settingsHash;
};
struct RecordHeader {
    int32_t tileX;
    int32_t tileY;
    uint32_t size;
    uint32_t checksum;
};

uint32_t Checksum(const unsigned char* data, size_t size) {
    uint32_t h = 2166136261u;
    for (size_t i = 0; i < size; ++i)
        h = (h ^ data[i]) * 16777619u;
    return h;
}
}  // namespace

NavTileFile::~NavTileFile() {
    Close();
}

uint64_t NavTileFile::Key(int tileX, int tileY) {
    // tileY goes through uint32_t so that a negative value doesn't spread ones over tileX's half:
    // 1,-1 gives 0x00000001FFFFFFFF.
    return (static_cast<uint64_t>(static_cast<uint32_t>(tileX)) << 32) | static_cast<uint32_t>(tileY);
}

bool NavTileFile::Open(const std::string& path, uint64_t key, uint64_t settingsHash) {
    Close();
    filePath = path;
    // This mode neither creates nor truncates, so a matching file survives; "w+b" below empties
    // it.
    file = std::fopen(path.c_str(), "r+b");
    if (file && ReadHeader(key, settingsHash)) {
        ScanRecords();
        return true;
    }
    if (file) std::fclose(file);
    file = std::fopen(path.c_str(), "w+b");
    if (!file) {
        Log::Warning("Navigation tiles: cannot write ", path, ": ", std::strerror(errno),
                     "; tiles will be built each run");
        return false;
    }
    return StartNew(key, settingsHash);
}

void NavTileFile::Close() {
    if (file) std::fclose(file);
    file = nullptr;
    index.clear();
}

bool NavTileFile::ReadHeader(uint64_t key, uint64_t settingsHash) {
    FileHeader h{};
    const bool read = std::fread(&h, sizeof h, 1, file) == 1;
    if (!read || std::memcmp(h.magic, Magic, sizeof Magic) != 0 || h.version != FormatVersion) {
        Log::Warning("Navigation tiles: ", filePath, " is not a tile file; starting it anew");
        return false;
    }
    // A mismatch here gives no warning, though Open then starts the file anew all the same.
    return h.key == key && h.settingsHash == settingsHash;
}

bool NavTileFile::StartNew(uint64_t key, uint64_t settingsHash) {
    FileHeader h{};
    std::memcpy(h.magic, Magic, sizeof Magic);
    h.version = FormatVersion;
    h.key = key;
    h.settingsHash = settingsHash;
    if (std::fwrite(&h, sizeof h, 1, file) != 1 || std::fflush(file) != 0) {
        Log::Warning("Navigation tiles: cannot write ", filePath, "; tiles will be built each run");
        Close();
        return false;
    }
    return true;
}

// Hops from header to header without reading tile data, whose checksums are left to Read. With a
// 24-byte file header and 16-byte record headers, a first tile of 100 bytes has its data at 40 and
// the next record at 140.
void NavTileFile::ScanRecords() {
    std::fseek(file, 0, SEEK_END);
    const long end = std::ftell(file);
    long at = static_cast<long>(sizeof(FileHeader));
    while (at + static_cast<long>(sizeof(RecordHeader)) <= end) {
        RecordHeader r{};
        std::fseek(file, at, SEEK_SET);
        if (std::fread(&r, sizeof r, 1, file) != 1 || r.size > MaxTileBytes) break;
        const long data = at + static_cast<long>(sizeof r);
        if (data + static_cast<long>(r.size) > end) break;
        // A later record for the same tile replaces the earlier one, which is how a rebuilt tile
        // takes over although Write only appends.
        index[Key(r.tileX, r.tileY)] = {data, r.size, r.checksum};
        at = data + r.size;
    }
    if (at < end) {
        Log::Warning("Navigation tiles: ", filePath, " ends in a damaged record; it is dropped");
        // Cutting the tail makes the next append start at a record boundary, where a later scan
        // can reach it.
        if (ftruncate(fileno(file), at) != 0) Log::Warning("Navigation tiles: cannot shorten ", filePath);
    }
}

bool NavTileFile::Has(int tileX, int tileY) const {
    return index.contains(Key(tileX, tileY));
}

std::optional<std::vector<unsigned char>> NavTileFile::Read(int tileX, int tileY) {
    auto it = index.find(Key(tileX, tileY));
    if (!file || it == index.end()) return std::nullopt;
    const Entry e = it->second;
    std::vector<unsigned char> data(e.size);
    std::fseek(file, e.offset, SEEK_SET);
    const bool ok = e.size == 0 || std::fread(data.data(), e.size, 1, file) == 1;
    if (!ok || Checksum(data.data(), data.size()) != e.checksum) {
        Log::Warning("Navigation tiles: tile ", tileX, ",", tileY, " in ", filePath,
                     " is damaged; rebuilding it");
        // With the entry gone Has says no, and a later Write can add a fresh record.
        index.erase(it);
        return std::nullopt;
    }
    return data;
}

void NavTileFile::Write(int tileX, int tileY, const std::vector<unsigned char>& data) {
    if (!file) return;
    RecordHeader r{tileX, tileY, static_cast<uint32_t>(data.size()), Checksum(data.data(), data.size())};
    // Besides finding the end, the seek is what C requires between a read and a write on the same
    // stream.
    std::fseek(file, 0, SEEK_END);
    const long at = std::ftell(file);
    const bool ok = std::fwrite(&r, sizeof r, 1, file) == 1 &&
                    (data.empty() || std::fwrite(data.data(), data.size(), 1, file) == 1) &&
                    std::fflush(file) == 0;
    if (!ok) {
        Log::Warning("Navigation tiles: writing ", filePath, " failed; further tiles are not saved");
        Close();
        return;
    }
    index[Key(tileX, tileY)] = {at + static_cast<long>(sizeof r), r.size, r.checksum};
}

void NavTileFile::Forget(int tileX, int tileY) {
    // Only the index entry goes; the record's bytes stay in the file.
    index.erase(Key(tileX, tileY));
}
