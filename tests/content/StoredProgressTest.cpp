/*
 * Starts the main scene over a temporary data folder and compares its state dump with what is
 * stored there. The save manager is static, so each test shuts it down wherever the stored record,
 * and not the values in memory, has to be what counts.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "content/ContentRegistry.h"
#include "content/MainScene.h"
#include "device/DataDirectory.h"
#include "device/KeyValueStore.h"
#include "game/dev/StateDump.h"
#include "game/save/SaveDataCodec.h"
#include "game/save/SaveDataManager.h"
#include "scene/Engine.h"
#include "scene/FrameLoop.h"
#include "support/TempFolder.h"

namespace {
struct StoredProgress : testing::Test {
    TempFolder folder;
    void SetUp() override {
        Log::SetQuiet(true);
        // The manager is shut down before the folder changes, so nothing it holds from an earlier
        // test is carried into this one.
        SaveDataManager::Shutdown();
        DataDirectory::Set(folder.path);
        RegisterContent();
    }
    void TearDown() override {
        // The scene goes first, while the manager and its folder are still in place.
        SceneManager::Unload();
        SaveDataManager::Shutdown();
        DataDirectory::Set({});
    }
    nlohmann::json PlayMainScene(int frames) {
        // An ASSERT would not compile here, since it returns without a value.
        EXPECT_TRUE(SceneManager::LoadNow(MainScene::kName));
        FrameLoop loop;
        for (int i = 0; i < frames; ++i)
            loop.StepActive(1.0f / 30.0f);
        return nlohmann::json::parse(StateDump::ToJson(*SceneManager::Active()));
    }
};
}  // namespace

TEST_F(StoredProgress, AFirstStartOfTheMainSceneWritesTheDefaultRecord) {
    const auto dump = PlayMainScene(2);
    EXPECT_EQ(dump["items"].size(), 14u);
    EXPECT_EQ(dump["items"]["Tank"], 0);
    // The test opens the store itself once the manager has shut down, so the record compared is
    // the stored one.
    SaveDataManager::Shutdown();
    KeyValueStore store(folder / "store.sqlite3");
    EXPECT_EQ(SaveDataCodec::Decode(store.GetString("Game17")), SaveDataManager::DefaultData());
}

// A level the shop does not sell is the player's all the same: his arms are made at it.
TEST_F(StoredProgress, TheMainSceneStartsWithTheStoredLevelsEvenOutsideTheOfferedRange) {
    SaveDataManager::ChangedItemLevel(ItemType::GolfClub, 11);
    SaveDataManager::ChangedItemLevel(ItemType::Katana, 4);
    SaveDataManager::SaveCoin(4321);
    // Makes the scene start below load the levels and coins again from the store.
    SaveDataManager::Shutdown();

    const auto dump = PlayMainScene(5);
    EXPECT_EQ(dump["items"]["GolfClub"], 11);
    EXPECT_EQ(dump["items"]["Katana"], 4);
    EXPECT_EQ(SaveDataManager::GetSaveData().Coin, 4321);
    int checked = 0;
    for (const auto& arm : dump["arms"]) {
        const std::string kind = arm["kind"];
        // Other kinds have no stored level here; the count makes sure that the loop did not skip
        // them all.
        if (kind != "GolfClub" && kind != "Katana") continue;
        EXPECT_EQ(arm["level"], kind == "GolfClub" ? 11 : 4) << kind;
        ++checked;
    }
    EXPECT_GT(checked, 0) << "the city has golf clubs and katanas lying about";
}
