#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// The player's string settings and progress, kept in one SQLite file.
//
// Reads and writes go to an in-memory copy loaded at open; SetString and DeleteAll are
// buffered until Save, which writes every pending change in one transaction (WAL journal,
// synchronous FULL). A crash or a killed process therefore leaves the file with everything
// as of the last completed Save, never a half-written value. The destructor saves what is
// still pending.
//
// A store that cannot be opened for writing (folder not writable, file read-only, disk full)
// logs one message, still reads the values the file holds, and keeps changes in memory; every
// Save tries to open the file again, so a disk with space again or a folder made writable takes
// the pending changes. A file that is there but cannot even be read is left alone for the run. A damaged file is renamed to "<file>.corrupt-<time>" (a number added when
// that name is taken, so no kept copy is ever replaced) and a fresh store is started in its place.
// Every save empties the journal again, so the files stay about as small as the values.
// Nothing here throws. Use one KeyValueStore per file at a time, from one thread; a store
// that was moved from may only be assigned to or destroyed.
class KeyValueStore {
public:
    // The game's store: "store.sqlite3" in DataDirectory::Get(), the folder made if needed.
    KeyValueStore();
    explicit KeyValueStore(const std::filesystem::path& file);
    ~KeyValueStore();
    KeyValueStore(KeyValueStore&&) noexcept;
    KeyValueStore& operator=(KeyValueStore&&) noexcept;
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    void SetString(std::string_view key, std::string_view value);
    bool HasKey(std::string_view key) const;
    // Every key, in sorted order.
    std::vector<std::string> Keys() const;
    void DeleteAll();

    // Writes the pending changes; true once they are on disk (or nothing was pending).
    // False when the file cannot be written or the write failed: the changes stay pending for
    // the next Save, and the failure is logged once until a save gets through again.
    bool Save();

    // False while the store works in memory.
    bool IsPersistent() const;
    // True while the store works in memory on the values of a file it could read but not write.
    bool IsReadOnly() const;
    const std::filesystem::path& File() const;

    // The steps of a Save that writes something, in order: the transaction begun, every pending
    // value written into it, its commit under way (nothing of it on disk yet), the commit done.
    enum class SaveStep { Began, Wrote, Committing, Committed };
    // Called at each step of every such Save in the process while set; empty by default. A test
    // stops a child process at a chosen step and kills it there, to see what a kill at exactly
    // that moment leaves on disk.
    static void SetSaveProbe(std::function<void(SaveStep)> probe);

private:
    struct Impl;
    std::unique_ptr<Impl> impl;
};
