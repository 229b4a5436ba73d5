#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "device/Base64.h"
#include "device/DataDirectory.h"
#include "device/KeyValueStore.h"
#include "game/save/SaveDataCodec.h"
#include "game/save/SaveDataManager.h"
#include "scene/Log.h"
#include "support/KillAtSaveStep.h"
#include "support/LogCapture.h"
#include "support/SmallDisk.h"

namespace {
using G = SettingGroupType;
using L = SettingType;

// Little-endian writer for progress records built by hand, the way this build's format lays
// them out: cereal's portable binary (an endianness byte, then the record's class version once,
// then each map as a 64-bit count and its pairs, then the two ints).
struct RecordBytes {
    Bytes bytes{1};  // written on a little-endian machine
    RecordBytes& U32(std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            bytes.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
        return *this;
    }
    RecordBytes& U64(std::uint64_t v) {
        for (int i = 0; i < 8; ++i)
            bytes.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
        return *this;
    }
    RecordBytes& Pairs(const std::vector<std::pair<int, int>>& pairs) {
        U64(pairs.size());
        for (auto [k, v] : pairs)
            U32(static_cast<std::uint32_t>(k)).U32(static_cast<std::uint32_t>(v));
        return *this;
    }
    std::string Text() const { return Base64::Encode(bytes); }
};

RecordBytes Version1(const std::vector<std::pair<int, int>>& settings,
                     const std::vector<std::pair<int, int>>& items, int cleared, int coin) {
    RecordBytes r;
    r.U32(1)
        .Pairs(settings)
        .Pairs(items)
        .U32(static_cast<std::uint32_t>(cleared))
        .U32(static_cast<std::uint32_t>(coin));
    return r;
}

class SavedProgress : public ::testing::Test {
protected:
    std::filesystem::path folder;

    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "dizor-save-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder = pattern;
        SaveDataManager::Shutdown();
        DataDirectory::Set(folder);
    }
    void TearDown() override {
        SaveDataManager::Shutdown();
        DataDirectory::Set({});
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }

    // Every entry on disk, read by a store of its own once the run has ended.
    std::map<std::string, std::string> Stored() {
        SaveDataManager::Shutdown();
        KeyValueStore store(folder / "store.sqlite3");
        std::map<std::string, std::string> entries;
        for (const std::string& key : store.Keys())
            entries[key] = store.GetString(key);
        return entries;
    }

    void Put(const std::string& key, const std::string& value) {
        SaveDataManager::Shutdown();
        KeyValueStore store(folder / "store.sqlite3");
        store.SetString(key, value);
        ASSERT_TRUE(store.Save());
    }
};
}  // namespace

TEST_F(SavedProgress, FirstLaunchWritesOneDefaultEntry) {
    const SaveData& data = SaveDataManager::GetSaveData();
    EXPECT_EQ(SaveDataManager::saveKey(), "Game17");
    const std::map<G, L> settings{{G::Resolution, L::High},    {G::CityLodLevel, L::Low},
                                  {G::EnemyLodLevel, L::Low},  {G::Sea, L::Low},
                                  {G::Shadow, L::Low},         {G::Sky, L::High},
                                  {G::EnemyAmount, L::Middle}, {G::ItemAmount, L::Middle},
                                  {G::Rag, L::Middle}};
    EXPECT_EQ(data.Setting, settings);
    ASSERT_EQ(data.ItemLevel.size(), 14u);
    for (const auto& [kind, level] : data.ItemLevel)
        EXPECT_EQ(level, 0);
    EXPECT_EQ(data.ItemLevel.begin()->first, ItemType::AssaultRifle);
    EXPECT_EQ(data.ItemLevel.rbegin()->first, ItemType::Tank);
    EXPECT_EQ(data.Coin, 0);
    EXPECT_EQ(data.CleardMission, 0);

    const auto entries = Stored();
    ASSERT_EQ(entries.size(), 1u);
    ASSERT_EQ(entries.begin()->first, "Game17");
    const auto bytes = Base64::Decode(entries.begin()->second);
    ASSERT_TRUE(bytes.has_value()) << "stored text is not strict Base64";
    EXPECT_EQ(*bytes, SaveDataCodec::ToBytes(SaveDataManager::DefaultData()));
    std::vector<std::pair<int, int>> defaults{{0, 2}, {1, 0}, {2, 0}, {3, 0}, {4, 0},
                                              {5, 2}, {6, 1}, {7, 1}, {8, 1}};
    std::vector<std::pair<int, int>> items;
    for (int k = 0; k < 14; ++k)
        items.emplace_back(k, 0);
    EXPECT_EQ(entries.begin()->second, Version1(defaults, items, 0, 0).Text());
}

// The record reaches the disk on the first run's creation and on each of the three changes, and at
// no other moment: reading it, however often, writes nothing.
TEST_F(SavedProgress, TheRecordIsWrittenExactlyOnCreationAndOnEachChange) {
    int writes = 0;
    KeyValueStore::SetSaveProbe([&](KeyValueStore::SaveStep step) {
        if (step == KeyValueStore::SaveStep::Committed) ++writes;
    });
    const std::vector<std::pair<const char*, std::function<void()>>> steps = {
        {"first run", [] { SaveDataManager::GetSaveData(); }},
        {"read again", [] { SaveDataManager::GetSaveData().Setting.at(G::Sky); }},
        {"coins", [] { SaveDataManager::SaveCoin(30); }},
        {"item level", [] { SaveDataManager::ChangedItemLevel(ItemType::Truck, 1); }},
        {"settings", [] { SaveDataManager::ChangedSetting(SaveDataManager::GetSaveData().Setting); }},
        {"next start",
         [] {
             SaveDataManager::Shutdown();
             SaveDataManager::SceneStarted();
             SaveDataManager::GetSaveData();
         }},
    };
    const int expected[] = {1, 0, 1, 1, 1, 0};
    for (std::size_t i = 0; i < steps.size(); ++i) {
        writes = 0;
        steps[i].second();
        EXPECT_EQ(writes, expected[i]) << steps[i].first;
    }
    KeyValueStore::SetSaveProbe({});
}

TEST_F(SavedProgress, RelaunchReadsBackWhatWasBoughtAndChosen) {
    SaveDataManager::SaveCoin(1000);
    SaveDataManager::ChangedItemLevel(ItemType::Handgun, 1);
    SaveDataManager::SaveCoin(200);
    // The settings manager changes the live map in place; the next write of any kind carries it.
    SaveDataManager::GetSaveData().Setting[G::Shadow] = L::High;
    SaveDataManager::SaveCoin(150);
    SaveDataManager::Shutdown();

    const SaveData& data = SaveDataManager::GetSaveData();
    EXPECT_EQ(data.Coin, 150);
    EXPECT_EQ(data.ItemLevel.at(ItemType::Handgun), 1);
    EXPECT_EQ(data.ItemLevel.at(ItemType::Katana), 0);
    EXPECT_EQ(data.Setting.at(G::Shadow), L::High);

    std::map<G, L> chosen = data.Setting;
    chosen[G::Sky] = L::Low;
    SaveDataManager::ChangedSetting(chosen);
    SaveDataManager::ChangedSetting(SaveDataManager::GetSaveData().Setting);
    SaveDataManager::Shutdown();
    EXPECT_EQ(SaveDataManager::GetSaveData().Setting.at(G::Sky), L::Low);
    EXPECT_EQ(Stored().size(), 1u);
}

TEST_F(SavedProgress, AnOlderBuildsRecordStillLoads) {
    Put("Game17", Version1({{4, 2}, {8, 0}}, {{0, 10}, {13, 3}}, 7, 123456).Text());
    const SaveData& data = SaveDataManager::GetSaveData();
    EXPECT_EQ(data.Coin, 123456);
    EXPECT_EQ(data.CleardMission, 7);
    EXPECT_EQ(data.Setting, (std::map<G, L>{{G::Shadow, L::High}, {G::Rag, L::Low}}));
    EXPECT_EQ(data.ItemLevel, (std::map<ItemType, int>{{ItemType::AssaultRifle, 10}, {ItemType::Tank, 3}}));
    EXPECT_FALSE(Stored().contains("Game17.unreadable"));
}

// Values the game does not offer are the readers' business; the coins and every other value of
// such a record stay the player's.
TEST_F(SavedProgress, ARecordWithValuesOutsideTheOfferedRangesLoadsAsStored) {
    const std::vector<std::tuple<const char*, RecordBytes, std::map<G, L>, std::map<ItemType, int>>> cases = {
        {"level above ten",
         Version1({{0, 1}}, {{3, 11}}, 0, 5000),
         {{G::Resolution, L::Middle}},
         {{ItemType::Handgun, 11}}},
        {"negative level",
         Version1({}, {{3, -1}, {4, 2}}, 0, 5000),
         {},
         {{ItemType::Handgun, -1}, {ItemType::Katana, 2}}},
        {"unknown item kind", Version1({}, {{14, 1}}, 0, 5000), {}, {{static_cast<ItemType>(14), 1}}},
        {"unknown setting level",
         Version1({{2, 4}, {4, 2}}, {}, 0, 5000),
         {{G::EnemyLodLevel, static_cast<L>(4)}, {G::Shadow, L::High}},
         {}},
        {"unknown setting group", Version1({{9, 1}}, {}, 0, 5000), {{static_cast<G>(9), L::Middle}}, {}},
    };
    for (const auto& [name, record, settings, items] : cases) {
        SCOPED_TRACE(name);
        Put("Game17", record.Text());
        const SaveData& data = SaveDataManager::GetSaveData();
        EXPECT_EQ(data.Coin, 5000);
        EXPECT_EQ(data.Setting, settings);
        EXPECT_EQ(data.ItemLevel, items);
        // Written back as it was read, and nothing put aside.
        const auto entries = Stored();
        EXPECT_EQ(entries.size(), 1u);
        EXPECT_EQ(entries.at("Game17"), record.Text());
    }
}

TEST_F(SavedProgress, ResetAndLoadChangeTheLiveRecordInPlace) {
    SaveData& record = SaveDataManager::GetSaveData();
    const auto* settings = &record.Setting;
    SaveDataManager::ChangedItemLevel(ItemType::Sniper, 3);
    SaveDataManager::SaveCoin(4000);
    SaveDataManager::Shutdown();  // the next start loads into the same object
    EXPECT_EQ(&SaveDataManager::GetSaveData(), &record);
    EXPECT_EQ(record.Coin, 4000);
    EXPECT_EQ(record.ItemLevel.at(ItemType::Sniper), 3);

    record.Setting[G::Sky] = L::Low;  // a settings panel changing its working map
    SaveDataManager::ResetData();
    EXPECT_EQ(&SaveDataManager::GetSaveData(), &record);
    EXPECT_EQ(&record.Setting, settings);
    EXPECT_EQ(record, SaveDataManager::DefaultData());

    // A panel closing while the reset's fade runs would write the old values back.
    SaveDataManager::SaveCoin(4000);
    SaveDataManager::ChangedItemLevel(ItemType::Sniper, 4);
    SaveDataManager::ChangedSetting(std::map<G, L>{{G::Sky, L::Low}});
    EXPECT_EQ(record, SaveDataManager::DefaultData());
    SaveDataManager::SceneStarted();
    EXPECT_EQ(record, SaveDataManager::DefaultData());
    EXPECT_EQ(SaveDataCodec::Decode(Stored().at("Game17")), SaveDataManager::DefaultData());

    // In the reloaded scene the game saves again.
    SaveDataManager::SceneStarted();
    SaveDataManager::SaveCoin(12);
    EXPECT_EQ(SaveDataCodec::Decode(Stored().at("Game17"))->Coin, 12);
}

TEST_F(SavedProgress, ResetDataLeavesOnlyAFreshDefaultRecord) {
    Put("Game17.unreadable", "old");
    Put("SomethingElse", "x");
    SaveDataManager::ChangedItemLevel(ItemType::Tank, 4);
    SaveDataManager::SaveCoin(999);
    SaveDataManager::ResetData();
    EXPECT_TRUE(SaveDataManager::Initialized());
    EXPECT_EQ(SaveDataManager::GetSaveData(), SaveDataManager::DefaultData());
    const auto entries = Stored();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(SaveDataCodec::Decode(entries.at("Game17")), SaveDataManager::DefaultData());
}

TEST_F(SavedProgress, AnUnreadableEntryStartsOverAndIsKept) {
    const std::string good = Version1({{0, 1}}, {{3, 2}}, 0, 500).Text();
    RecordBytes newer = Version1({{0, 1}}, {{3, 2}}, 0, 500);
    newer.bytes[1] = 2;
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"torn in half", good.substr(0, good.size() / 2)},
        {"torn at a quad", good.substr(0, good.size() - 4)},
        {"not Base64", "this is not *base64*"},
        {"line breaks", good.substr(0, 8) + "\n" + good.substr(8)},
        {"empty", ""},
        {"random bytes", Base64::Encode(Bytes{0x13, 0x37, 0xde, 0xad, 0xbe, 0xef, 0, 1, 2})},
        {"trailing bytes",
         [&] {
             RecordBytes r = Version1({{0, 1}}, {{3, 2}}, 0, 500);
             r.bytes.push_back(0);
             return r.Text();
         }()},
        {"newer format", newer.Text()},
        {"huge map count",
         [] {
             RecordBytes r;
             r.U32(1).U64(~0ull);
             return r.Text();
         }()},
    };
    for (const auto& [name, text] : cases) {
        SCOPED_TRACE(name);
        Stored();
        KeyValueStore(folder / "store.sqlite3").DeleteAll();
        Put("Game17", text);

        std::vector<std::string> warnings;
        const int sink = Log::AddSink([&](LogLevel level, const std::string& line) {
            if (level == LogLevel::Warning) warnings.push_back(line);
        });
        EXPECT_EQ(SaveDataManager::GetSaveData(), SaveDataManager::DefaultData());
        Log::RemoveSink(sink);
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_NE(warnings[0].find("Game17"), std::string::npos);

        const auto entries = Stored();
        EXPECT_EQ(entries.size(), 2u);
        EXPECT_EQ(entries.at("Game17.unreadable"), text);
        EXPECT_EQ(SaveDataCodec::Decode(entries.at("Game17")), SaveDataManager::DefaultData());
    }
}

TEST_F(SavedProgress, ASecondUnreadableEntryIsKeptBesideTheFirst) {
    Put("Game17", "first damage");
    SaveDataManager::GetSaveData();
    Put("Game17", "second damage");
    SaveDataManager::GetSaveData();
    const auto entries = Stored();
    EXPECT_EQ(entries.at("Game17.unreadable"), "first damage");
    EXPECT_EQ(entries.at("Game17.unreadable.2"), "second damage");
    EXPECT_EQ(SaveDataCodec::Decode(entries.at("Game17")), SaveDataManager::DefaultData());
}

// The player's progress on a disk that cannot take writes at start is still his: he plays on with
// it, is told once, and what he earns meanwhile is saved once the disk takes writes again.
TEST_F(SavedProgress, ProgressOnADiskThatCannotBeWrittenIsLoadedAndSavedLater) {
    SmallDisk disk(512 * 1024);
    if (!disk.why.empty()) GTEST_SKIP() << disk.why;
    DataDirectory::Set(disk / "");
    SaveDataManager::ChangedItemLevel(ItemType::Taser, 2);
    SaveDataManager::SaveCoin(700);
    SaveDataManager::Shutdown();

    ASSERT_TRUE(disk.SetReadOnly(true));
    LogCapture log;
    EXPECT_EQ(SaveDataManager::GetSaveData().Coin, 700);
    EXPECT_EQ(SaveDataManager::GetSaveData().ItemLevel.at(ItemType::Taser), 2);
    SaveDataManager::SaveCoin(800);
    EXPECT_FALSE(SaveDataManager::LastSaveStored());
    SaveDataManager::SaveCoin(900);
    EXPECT_EQ(log.lines.size(), 1u);
    ASSERT_TRUE(disk.SetReadOnly(false));
    SaveDataManager::SaveCoin(950);
    EXPECT_TRUE(SaveDataManager::LastSaveStored());
    SaveDataManager::Shutdown();
    EXPECT_EQ(SaveDataManager::GetSaveData().Coin, 950);
    EXPECT_EQ(SaveDataManager::GetSaveData().ItemLevel.at(ItemType::Taser), 2);
    SaveDataManager::Shutdown();
    DataDirectory::Set(folder);
}

// What a kill left on disk: empty when the record is whole and holds `coin`, else what is wrong.
std::string RecordProblem(const std::map<std::string, std::string>& entries, int coin) {
    if (entries.contains("Game17.unreadable")) return "an unreadable record was put aside";
    if (!entries.contains("Game17")) return "no record";
    const auto data = SaveDataCodec::Decode(entries.at("Game17"));
    if (!data) return "the record does not decode";
    if (data->Coin != coin) return "coin " + std::to_string(data->Coin);
    return "";
}

// A player's phone may die at any moment; whatever moment it is, the next start must find a
// readable record with the coins of the last save that got through. Each child is stopped at one
// exact step of one save and killed there, so nothing here depends on how fast the disk is.
TEST_F(SavedProgress, KilledAtAnyStepOfASaveLeavesTheLastWholeRecord) {
    using Step = KeyValueStore::SaveStep;
    constexpr int kSaves = 30;
    const SaveKillCase cases[] = {
        {Step::Began, 1, 0},       {Step::Wrote, 1, 0},
        {Step::Committing, 1, 0},  {Step::Committed, 1, 1},
        {Step::Wrote, 12, 11},     {Step::Committing, 12, 11},
        {Step::Committed, 12, 12}, {Step::Began, kSaves + 1, kSaves},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(SaveStepName(c.step) + " of save " + std::to_string(c.nth));
        SaveDataManager::SaveCoin(0);
        SaveDataManager::Shutdown();
        const SaveKill end = KillAtSaveStep(c.step, c.nth, [] {
            Log::SetQuiet(true);
            for (int coin = 1; coin <= kSaves; ++coin)
                SaveDataManager::SaveCoin(coin);
            return true;
        });
        EXPECT_EQ(end.killedAtStep, c.nth <= kSaves);
        if (!end.killedAtStep) {
            EXPECT_EQ(end.exitCode, 0);
        }
        EXPECT_EQ(RecordProblem(Stored(), c.expected), "");
        EXPECT_EQ(SaveDataManager::GetSaveData().Coin, c.expected);
    }
}

// Half a record, as a write that is not atomic would leave when killed halfway, fails the check
// above: it can tell a torn record from a whole one.
TEST_F(SavedProgress, AHalfWrittenRecordIsSeenAsTorn) {
    SaveDataManager::SaveCoin(7);
    const std::string whole = Stored().at("Game17");
    EXPECT_EQ(RecordProblem(Stored(), 7), "");
    for (const std::size_t length : {std::size_t{4}, whole.size() / 2, whole.size() - 4}) {
        Put("Game17", whole.substr(0, length));
        EXPECT_EQ(RecordProblem(Stored(), 7), "the record does not decode")
            << length << " of " << whole.size();
    }
}
