#include "device/KeyValueStore.h"

#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <fstream>
#include <functional>
#include <set>
#include <string>

#include "device/DataDirectory.h"
#include "support/KillAtSaveStep.h"
#include "support/LogCapture.h"
#include "support/SmallDisk.h"
#include "support/TempFolder.h"

namespace {

std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteFile(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary) << bytes;
}

std::vector<std::filesystem::path> FilesStartingWith(const std::filesystem::path& folder,
                                                     const std::string& prefix) {
    std::vector<std::filesystem::path> found;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().filename().string().starts_with(prefix)) found.push_back(entry.path());
    }
    return found;
}

TEST(KeyValueStore, ValuesSurviveReopening) {
    TempFolder folder;
    const std::string large(200'000, 'q');
    const std::string withNul("a\0b", 3);
    {
        KeyValueStore store(folder / "store.sqlite3");
        EXPECT_TRUE(store.IsPersistent());
        store.SetString("Game17", "first");
        store.SetString("Game17", "second");
        store.SetString("empty", "");
        store.SetString("large", large);
        store.SetString("nul", withNul);
        store.SetString("日本語", "戦車");
        EXPECT_TRUE(store.Save());
    }
    KeyValueStore store(folder / "store.sqlite3");
    EXPECT_EQ(store.GetString("Game17"), "second");
    EXPECT_TRUE(store.HasKey("empty"));
    EXPECT_EQ(store.GetString("empty", "default"), "");
    EXPECT_EQ(store.GetString("large"), large);
    EXPECT_EQ(store.GetString("nul"), withNul);
    EXPECT_EQ(store.GetString("日本語"), "戦車");
    EXPECT_FALSE(store.HasKey("absent"));
    EXPECT_EQ(store.GetString("absent", "default"), "default");
    EXPECT_EQ(store.Keys(), (std::vector<std::string>{"Game17", "empty", "large", "nul", "日本語"}));
}

TEST(KeyValueStore, ChangesReachTheFileOnlyOnSaveOrClose) {
    TempFolder folder;
    const auto file = folder / "store.sqlite3";
    KeyValueStore store(file);
    store.SetString("Coin", "10");
    EXPECT_FALSE(KeyValueStore(file).HasKey("Coin"));
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(KeyValueStore(file).GetString("Coin"), "10");
    store.SetString("Coin", "20");
    store = KeyValueStore(folder / "other.sqlite3");  // closing saves what is pending
    EXPECT_EQ(KeyValueStore(file).GetString("Coin"), "20");
}

TEST(KeyValueStore, DeleteAllClearsTheFileAtTheNextSave) {
    TempFolder folder;
    const auto file = folder / "store.sqlite3";
    {
        KeyValueStore store(file);
        store.SetString("Game17", "record");
        store.SetString("Other", "value");
        ASSERT_TRUE(store.Save());
        store.DeleteAll();
        EXPECT_FALSE(store.HasKey("Game17"));
        EXPECT_TRUE(store.Keys().empty());
        store.SetString("Game17", "fresh");
        ASSERT_TRUE(store.Save());
    }
    EXPECT_EQ(KeyValueStore(file).Keys(), std::vector<std::string>{"Game17"});
    EXPECT_EQ(KeyValueStore(file).GetString("Game17"), "fresh");
}

TEST(KeyValueStore, DefaultStoreLivesInTheDataDirectory) {
    TempFolder folder;
    DataDirectory::Set(folder / "nested" / "data");
    {
        KeyValueStore store;
        EXPECT_EQ(store.File(), folder / "nested" / "data" / "store.sqlite3");
        store.SetString("k", "v");
        EXPECT_TRUE(store.Save());
    }
    DataDirectory::Set({});
    EXPECT_TRUE(std::filesystem::is_regular_file(folder / "nested" / "data" / "store.sqlite3"));
}

TEST(DataDirectory, FollowsTheXdgRules) {
    const char* savedXdg = std::getenv("XDG_DATA_HOME");
    const std::string keepXdg = savedXdg ? savedXdg : "";
    const std::string home = std::getenv("HOME") ? std::getenv("HOME") : "";
    ASSERT_FALSE(home.empty());

    setenv("XDG_DATA_HOME", "/srv/xdg", 1);
    EXPECT_EQ(DataDirectory::Get(), "/srv/xdg/dizor");
    setenv("XDG_DATA_HOME", "relative/xdg", 1);  // invalid by the rules: ignored
    EXPECT_EQ(DataDirectory::Get(), std::filesystem::path(home) / ".local/share/dizor");
    unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(DataDirectory::Get(), std::filesystem::path(home) / ".local/share/dizor");
    DataDirectory::Set("/given/by/flag");
    EXPECT_EQ(DataDirectory::Get(), "/given/by/flag");
    DataDirectory::Set({});

    if (savedXdg) setenv("XDG_DATA_HOME", keepXdg.c_str(), 1);
}

// Root ignores file permissions, so the unopenable places are made of the wrong kind of file.
TEST(KeyValueStore, UnopenablePlaceFallsBackToMemoryWithOneMessage) {
    TempFolder folder;
    WriteFile(folder / "a-file", "not a folder");
    std::filesystem::create_directory(folder / "a-folder");
    for (const auto& file : {folder / "a-file" / "store.sqlite3", folder / "a-folder"}) {
        LogCapture log;
        KeyValueStore store(file);
        ASSERT_EQ(log.lines.size(), 1u) << file;
        EXPECT_NE(log.lines[0].find("memory"), std::string::npos) << log.lines[0];
        EXPECT_FALSE(store.IsPersistent());
        store.SetString("Coin", "5");
        EXPECT_EQ(store.GetString("Coin"), "5");
        EXPECT_FALSE(store.Save());
        EXPECT_EQ(log.lines.size(), 1u);
    }
}

// What stands at the store's place and could not be read may be the player's progress: a later
// save must not put this run's values in its place, even once it could.
TEST(KeyValueStore, WhatCouldNotBeReadIsNeverWrittenOver) {
    TempFolder folder;
    const auto file = folder / "store.sqlite3";
    std::filesystem::create_directory(file);
    LogCapture log;
    KeyValueStore store(file);
    store.SetString("Game17", "this run");
    EXPECT_FALSE(store.Save());
    std::filesystem::remove(file);
    EXPECT_FALSE(store.Save());
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_EQ(log.lines.size(), 1u);
}

TEST(KeyValueStore, DamagedFileIsKeptAsideAndAFreshStoreStarts) {
    TempFolder folder;
    const auto file = folder / "store.sqlite3";
    const std::string garbage = "this is no database, just some garbage bytes " + std::string(5000, '\x5a');
    WriteFile(file, garbage);
    {
        LogCapture log;
        KeyValueStore store(file);
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_NE(log.lines[0].find("damaged"), std::string::npos) << log.lines[0];
        EXPECT_TRUE(store.IsPersistent());
        EXPECT_TRUE(store.Keys().empty());
        store.SetString("Game17", "after");
        EXPECT_TRUE(store.Save());
    }
    const auto aside = FilesStartingWith(folder.path, "store.sqlite3.corrupt-");
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(ReadFile(aside[0]), garbage);
    EXPECT_EQ(KeyValueStore(file).GetString("Game17"), "after");
}

TEST(KeyValueStore, DamagedPagesAreNoticedToo) {
    TempFolder folder;
    const auto file = folder / "store.sqlite3";
    {
        KeyValueStore store(file);
        for (int i = 0; i < 400; ++i)
            store.SetString("key" + std::to_string(i), std::string(300, 'v'));
        ASSERT_TRUE(store.Save());
    }
    std::string bytes = ReadFile(file);
    ASSERT_GT(bytes.size(), 16384u);
    for (std::size_t i = 4096; i < 12288; ++i)
        bytes[i] = static_cast<char>(i * 7);  // pages 2 and 3
    WriteFile(file, bytes);

    LogCapture log;
    KeyValueStore store(file);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("damaged"), std::string::npos) << log.lines[0];
    EXPECT_EQ(FilesStartingWith(folder.path, "store.sqlite3.corrupt-").size(), 1u);
}

// A second damage in the same second as a kept copy, or as another damage, keeps every copy.
TEST(KeyValueStore, NoKeptCopyOfADamagedFileIsEverReplaced) {
    TempFolder folder;
    const auto file = folder / "store.sqlite3";
    // The names a copy made in the next few seconds would get, taken already.
    std::vector<std::filesystem::path> taken;
    const auto now = std::chrono::system_clock::now();
    for (int s = 0; s < 3; ++s) {
        const std::time_t t = std::chrono::system_clock::to_time_t(now + std::chrono::seconds(s));
        std::tm local{};
        localtime_r(&t, &local);
        char stamp[32];
        std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
        taken.push_back(folder / ("store.sqlite3.corrupt-" + std::string(stamp)));
        WriteFile(taken.back(), "kept earlier " + std::to_string(s));
    }
    for (const char* damage :
         {"first damage, not a database at all..........", "second damage, no database either........"}) {
        WriteFile(file, damage);
        LogCapture log;
        KeyValueStore store(file);
        EXPECT_TRUE(store.IsPersistent());
    }
    for (int s = 0; s < 3; ++s)
        EXPECT_EQ(ReadFile(taken[s]), "kept earlier " + std::to_string(s));
    std::set<std::string> kept;
    for (const auto& copy : FilesStartingWith(folder.path, "store.sqlite3.corrupt-"))
        kept.insert(ReadFile(copy));
    EXPECT_EQ(kept.size(), 5u);
    EXPECT_TRUE(kept.contains("first damage, not a database at all.........."));
    EXPECT_TRUE(kept.contains("second damage, no database either........"));
}

std::uintmax_t SizeOnDisk(const std::filesystem::path& file) {
    std::uintmax_t total = 0;
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
        std::error_code missing;
        const auto size = std::filesystem::file_size(file.string() + suffix, missing);
        if (!missing) total += size;
    }
    return total;
}

// The game writes its record of about a hundred bytes many times a session; the files must stay
// about that small, or a nearly full disk is filled by the store's own journal.
TEST(KeyValueStore, ManySavesOfASmallValueKeepTheFilesSmall) {
    TempFolder folder;
    const auto file = folder / "store.sqlite3";
    KeyValueStore store(file);
    std::uintmax_t largest = 0;
    for (int i = 0; i < 200; ++i) {
        store.SetString("Game17", std::string(100, static_cast<char>('a' + i % 26)) + std::to_string(i));
        ASSERT_TRUE(store.Save());
        largest = std::max(largest, SizeOnDisk(file));
    }
    EXPECT_LT(largest, 64u * 1024u);
    EXPECT_EQ(KeyValueStore(file).GetString("Game17"), std::string(100, 'a' + 199 % 26) + "199");
}

TEST(KeyValueStore, AFullDiskFailsSavesWithOneMessageUntilSpaceReturns) {
    SmallDisk disk(512 * 1024);
    if (!disk.why.empty()) GTEST_SKIP() << disk.why;
    const auto file = disk / "store.sqlite3";
    KeyValueStore store(file);
    store.SetString("Game17", "before");
    ASSERT_TRUE(store.Save());
    ASSERT_TRUE(disk.Fill());
    LogCapture log;
    for (int i = 0; i < 5; ++i) {
        store.SetString("Game17", "during " + std::to_string(i));
        store.SetString("Count", std::to_string(i));
        EXPECT_FALSE(store.Save());
    }
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("tried again"), std::string::npos) << log.lines[0];
    disk.FreeSpace();
    EXPECT_TRUE(store.Save());
    EXPECT_EQ(log.lines.size(), 2u);  // and that it works again
    store.SetString("Game17", "after");
    EXPECT_TRUE(store.Save());
    store = KeyValueStore(disk / "other.sqlite3");
    KeyValueStore reread(file);
    EXPECT_EQ(reread.GetString("Game17"), "after");
    EXPECT_EQ(reread.GetString("Count"), "4");
}

// Root writes through mode bits, so the folder is made read-only the way a mount is.
TEST(KeyValueStore, AStoreThatCannotBeWrittenStillReadsWhatItHolds) {
    SmallDisk disk(512 * 1024);
    if (!disk.why.empty()) GTEST_SKIP() << disk.why;
    const auto file = disk / "store.sqlite3";
    {
        KeyValueStore store(file);
        store.SetString("Game17", "progress");
        ASSERT_TRUE(store.Save());
    }
    struct Case {
        const char* name;
        std::function<bool()> spoil, mend;
    };
    const Case cases[] = {
        {"read-only folder", [&] { return disk.SetReadOnly(true); }, [&] { return disk.SetReadOnly(false); }},
        {"full disk", [&] { return disk.Fill(); },
         [&] {
             disk.FreeSpace();
             return true;
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(c.spoil());
        LogCapture log;
        KeyValueStore store(file);
        EXPECT_EQ(store.GetString("Game17"), "progress");
        store.SetString("Game17", "progress");
        store.SetString("Later", std::string(c.name));
        store.Save();
        store.Save();
        EXPECT_LE(log.lines.size(), 1u);
        if (!store.IsPersistent()) {
            EXPECT_TRUE(store.IsReadOnly());
            EXPECT_NE(log.lines.at(0).find("playing on with the progress stored in it"), std::string::npos);
        }
        ASSERT_TRUE(c.mend());
        EXPECT_TRUE(store.Save());
        EXPECT_TRUE(store.IsPersistent());
        store = KeyValueStore(disk / "other.sqlite3");
        EXPECT_EQ(KeyValueStore(file).GetString("Later"), c.name);
    }
}

// Three parts that must agree: a torn save would mix two generations.
std::string Generation(int n) {
    return std::to_string(n) + ":" + std::string(20'000, 'a' + n % 26) + ":" + std::to_string(n);
}

bool IsWholeGeneration(const std::string& value, int n) {
    return value == Generation(n);
}

// Every save of `last` generations, each one save of both keys, or (planted fault) the two keys
// saved apart as a store without transactions would.
bool SaveGenerations(const std::filesystem::path& file, int last, bool keysApart) {
    KeyValueStore store(file);
    for (int i = 1; i <= last; ++i) {
        store.SetString("Game17", Generation(i));
        if (keysApart && !store.Save()) return false;
        store.SetString("Count", std::to_string(i));
        if (!store.Save()) return false;
    }
    return true;
}

// What a kill left: empty when the two keys are one whole save, else what is wrong.
std::string TornSave(const std::filesystem::path& file, int expectedCount) {
    KeyValueStore store(file);
    if (!store.IsPersistent()) return "the store did not open";
    const int count = std::stoi(store.GetString("Count", "-1"));
    if (count != expectedCount) return "count " + std::to_string(count);
    if (!IsWholeGeneration(store.GetString("Game17"), count))
        return "the value is not generation " + std::to_string(count);
    return "";
}

// The child stops at one exact step of one save and is killed there, so every case is decided
// by where the kill lands and never by how fast the disk is: up to the commit the last whole save
// is the one before, once committed it is this one, and a child that never reaches the step
// finishes all its saves.
TEST(KeyValueStore, KilledAtAnyStepOfASaveLeavesTheLastWholeSave) {
    using Step = KeyValueStore::SaveStep;
    constexpr int kSaves = 40;
    const SaveKillCase cases[] = {
        {Step::Began, 1, 0},        {Step::Wrote, 1, 0},       {Step::Committing, 1, 0},
        {Step::Committed, 1, 1},    {Step::Began, 17, 16},     {Step::Wrote, 17, 16},
        {Step::Committing, 17, 16}, {Step::Committed, 17, 17}, {Step::Committing, kSaves + 1, kSaves},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(SaveStepName(c.step) + " of save " + std::to_string(c.nth));
        TempFolder folder;
        const auto file = folder / "store.sqlite3";
        {
            KeyValueStore store(file);
            store.SetString("Game17", Generation(0));
            store.SetString("Count", "0");
            ASSERT_TRUE(store.Save());
        }
        const SaveKill end =
            KillAtSaveStep(c.step, c.nth, [&] { return SaveGenerations(file, kSaves, false); });
        EXPECT_EQ(end.killedAtStep, c.nth <= kSaves);
        if (!end.killedAtStep) {
            EXPECT_EQ(end.exitCode, 0);
        }
        EXPECT_EQ(TornSave(file, c.expected), "");
    }
}

// The same kill against a save that is not one transaction shows the check above can fail: the
// value of a generation lands without its count.
TEST(KeyValueStore, AKillBetweenTwoHalvesOfASaveIsSeenAsTorn) {
    TempFolder folder;
    const auto file = folder / "store.sqlite3";
    // The eighth save is the fourth generation's count, after its value was saved alone.
    const SaveKill end =
        KillAtSaveStep(KeyValueStore::SaveStep::Began, 8, [&] { return SaveGenerations(file, 10, true); });
    ASSERT_TRUE(end.killedAtStep);
    EXPECT_EQ(TornSave(file, 3), "the value is not generation 3");
}

}  // namespace
