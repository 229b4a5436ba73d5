/*
 * Steps scenes that hold a save notice over a small disk, and reads from its label whether the
 * player is being told that saving fails. Each test first saves coins while the disk takes them,
 * then blocks the disk and steps on. Whether it was already told is kept in static state, which
 * carries over from one scene to the next, so SetUp has to clear it.
 */
#include "game/save/SaveNotice.h"

#include <gtest/gtest.h>

#include "device/DataDirectory.h"
#include "game/save/SaveDataManager.h"
#include "scene/FrameLoop.h"
#include "support/SmallDisk.h"

namespace {
struct Notice : testing::Test {
    SmallDisk disk{512 * 1024};
    FrameLoop loop;

    void SetUp() override {
        if (!disk.why.empty()) GTEST_SKIP() << disk.why;
        Log::SetQuiet(true);
        SaveDataManager::Shutdown();
        DataDirectory::Set(disk / "");
        SaveNotice::Told() = false;
    }
    void TearDown() override {
        SaveDataManager::Shutdown();
        DataDirectory::Set({});
    }
    // A scene with the notice; true when its label shows after `seconds`.
    struct Shown {
        Scene scene;
        SceneObject* label = nullptr;
        Shown() {
            SceneObject& holder = scene.CreateObject("Notice");
            label = &holder.CreateChild("Label");
            holder.AddComponent<SaveNotice>().Label = Ref<SceneObject>(*label);
        }
    };
    bool After(Shown& s, float seconds) {
        for (float t = 0; t < seconds; t += 0.1f)
            loop.Step(s.scene, 0.1f);
        return s.label->activeSelf();
    }
};
}  // namespace

TEST_F(Notice, SaysOnceARunThatProgressCannotBeSavedAndNothingWhileItCan) {
    SaveDataManager::SaveCoin(70);
    {
        Shown s;
        EXPECT_FALSE(After(s, 2.0f)) << "saving works";
    }
    SaveDataManager::Shutdown();
    ASSERT_TRUE(disk.SetReadOnly(true));
    EXPECT_EQ(SaveDataManager::GetSaveData().Coin, 70);
    {
        Shown s;
        EXPECT_TRUE(After(s, 0.2f));
        // 0.2 s have passed, so this ends about 0.8 s before ShowSeconds is up, and the next 1.5 s
        // run past it.
        EXPECT_TRUE(After(s, SaveNotice::ShowSeconds - 1.0f));
        EXPECT_FALSE(After(s, 1.5f));
        EXPECT_FALSE(After(s, 3.0f)) << "once";
    }
    Shown next;  // the scene after a reset
    EXPECT_FALSE(After(next, 1.0f));
}

TEST_F(Notice, ASaveThatFailsInPlayIsToldToo) {
    SaveDataManager::SaveCoin(70);
    Shown s;
    EXPECT_FALSE(After(s, 0.5f));
    // The label has stayed hidden so far, so what brings it up is the save of 90.
    ASSERT_TRUE(disk.Fill());
    SaveDataManager::SaveCoin(90);
    EXPECT_TRUE(After(s, 0.2f));
}
