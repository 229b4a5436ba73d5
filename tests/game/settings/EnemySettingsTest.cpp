/*
 * Runs the enemy amount, enemy detail and rag settings in a small enemy world and checks their
 * values as made, once initialized and after a level is chosen by name. A group takes its first
 * level during the first frame, and ValueChanged replaces it from then on. The detail level
 * travels further: it swaps the mesh of enemies already placed and of the shared animation, while
 * an enemy placed later picks it up by itself. The save manager is static, so it is shut down on
 * both sides of a test, before the data folder changes.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "animation/SkinnedMeshRenderer.h"
#include "device/DataDirectory.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/EnemyAnim.h"
#include "game/enemies/ShareAnim.h"
#include "game/enemies/ShareAnimHolder.h"
#include "game/save/SaveDataManager.h"
#include "game/settings/EnemyAmount.h"
#include "game/settings/EnemyLodLevel.h"
#include "game/settings/RagSetting.h"
#include "support/EnemyWorld.h"
#include "support/TempFolder.h"

namespace {
// Whatever the player's store holds, the groups start from the first run's levels; a folder of its
// own shows that they leave the store alone.
struct FirstRun : testing::Test {
    TempFolder folder;
    void SetUp() override {
        SaveDataManager::Shutdown();
        DataDirectory::Set(folder.path);
    }
    void TearDown() override {
        SaveDataManager::Shutdown();
        DataDirectory::Set({});
    }
};

template <class T>
T& Group(Scene& scene) {
    return scene.CreateObject("Setting").AddComponent<T>();
}
}  // namespace

TEST_F(FirstRun, TheEnemySettingsStartAtTheFirstRunsLevelsWithoutTouchingTheStore) {
    EnemyWorld w;
    auto& amount = Group<EnemyAmount>(w.scene);
    auto& lod = Group<EnemyLodLevel>(w.scene);
    auto& rag = Group<RagSetting>(w.scene);
    // Their values as made, until they initialize.
    EXPECT_EQ(amount.MaxEnemyAmount, 20);
    // The level as made is 1 and the initialized one is 2, so this is the value that shows the
    // frame did its work; the other two read the same before and after.
    EXPECT_EQ(lod.level, 1);
    EXPECT_EQ(rag.RagSettingQuality, SettingType::Middle);
    w.Frames(1);
    EXPECT_TRUE(amount.Initalized && lod.Initalized && rag.Initalized);
    EXPECT_EQ(amount.MaxEnemyAmount, 20);
    EXPECT_EQ(lod.level, 2);  // stored Low: the least detail
    EXPECT_EQ(rag.RagSettingQuality, SettingType::Middle);
    EXPECT_FALSE(amount.first);
    // The record was not opened by any of the groups, so the levels above cannot have come from a
    // stored one.
    EXPECT_FALSE(SaveDataManager::Initialized());
    EXPECT_TRUE(std::filesystem::is_empty(folder.path));
}

TEST_F(FirstRun, EachLevelAppliesAndAFullOrAStrangeNameKeepsWhatTheGroupCannotOffer) {
    EnemyWorld w;
    auto& amount = Group<EnemyAmount>(w.scene);
    auto& lod = Group<EnemyLodLevel>(w.scene);
    auto& rag = Group<RagSetting>(w.scene);
    w.Frames(1);
    struct Case {
        const char* level;
        int amount, lod;
        SettingType rag;
    };
    // The order matters: Full follows High and expects High's values of 30 and 0 again, and
    // Extreme follows Middle and expects 20 and 1. Moved behind another row, either would have to
    // expect that row's values.
    for (const Case& c : {Case{"High", 30, 0, SettingType::High}, Case{"Full", 30, 0, SettingType::High},
                          Case{"Low", 10, 2, SettingType::Low}, Case{"Middle", 20, 1, SettingType::Middle},
                          Case{"Extreme", 20, 1, SettingType::Middle}}) {
        amount.ValueChanged(c.level);
        lod.ValueChanged(c.level);
        rag.ValueChanged(c.level);
        EXPECT_EQ(amount.MaxEnemyAmount, c.amount) << c.level;
        EXPECT_EQ(lod.level, c.lod) << c.level;
        EXPECT_EQ(rag.RagSettingQuality, c.rag) << c.level;
    }
}

TEST_F(FirstRun, EnemyDetailReachesEveryEnemyAndEverySharedAnimation) {
    EnemyWorld w;
    w.ShareLoop(EnemyType::Hyena, static_cast<int>(EnemyAnimType::Walk), 0.2f);
    Enemy& a = w.Place(EnemyType::Hyena, 1, Vec3(0, 0, 20));
    Enemy& b = w.Place(EnemyType::Cheetah, 1, Vec3(3, 0, 20));
    auto& lod = Group<EnemyLodLevel>(w.scene);
    w.Frames(1);
    ShareAnim& share = *w.holder->ShareAnims.at(EnemyType::Hyena).at(EnemyAnimType::Walk);
    // Stored Low: the least detailed of the three models, and the only one the shared walk has.
    EXPECT_EQ(a.enemyAnim->sMeshRenderer->sharedMesh, a.enemyAnim->LodMeshes[2]);
    // No frame is stepped between this call and the checks, so the new mesh has to reach both
    // enemies and the shared walk within ValueChanged.
    lod.ValueChanged("High");
    EXPECT_EQ(a.enemyAnim->sMeshRenderer->sharedMesh, a.enemyAnim->LodMeshes[0]);
    EXPECT_EQ(b.enemyAnim->sMeshRenderer->sharedMesh, b.enemyAnim->LodMeshes[0]);
    EXPECT_EQ(share.skinnedMeshRenderer->sharedMesh, share.LodMeshes[0]);
    // One made afterwards reads the level itself.
    Enemy& c = w.Place(EnemyType::Giraffe, 1, Vec3(-3, 0, 20));
    w.Frames(1);
    EXPECT_EQ(c.enemyAnim->sMeshRenderer->sharedMesh, c.enemyAnim->LodMeshes[0]);
}
