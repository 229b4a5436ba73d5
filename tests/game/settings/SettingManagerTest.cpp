/*
 * Builds a scene with the setting groups, what they govern and the settings manager, and checks
 * how a level gets from the store to the screen and back. When the manager wakes, the levels of
 * the save record are applied through the groups; a later ValueChanged applies a level and puts it
 * into the same map. Closing the panel writes that map to the store. The save manager, render
 * settings and output are static, so they are reset around each test. A test that needs a stored
 * record must store it before Build, and the scene pointers are usable only after Build.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "audio/AudioClip.h"
#include "audio/AudioSource.h"
#include "device/DataDirectory.h"
#include "device/KeyValueStore.h"
#include "game/city/You.h"
#include "game/core/Setting.h"
#include "game/core/World.h"
#include "game/items/CoinHolder.h"
#include "game/save/SaveDataManager.h"
#include "game/settings/CityLodLevel.h"
#include "game/settings/EnemyAmount.h"
#include "game/settings/EnemyLodLevel.h"
#include "game/settings/ItemAmount.h"
#include "game/settings/RagSetting.h"
#include "game/settings/ResolutionSetting.h"
#include "game/settings/SeaSetting.h"
#include "game/settings/SettingManager.h"
#include "game/settings/ShadowSetting.h"
#include "game/settings/SkyBoxSetting.h"
#include "render/Camera.h"
#include "render/RenderOutput.h"
#include "render/RenderSettings.h"
#include "scene/Engine.h"
#include "scene/FrameLoop.h"
#include "support/TempFolder.h"
#include "ui/Image.h"
#include "ui/RectTransform.h"

namespace {
using Levels = std::map<SettingGroupType, SettingType>;

// The nine groups with the things they govern (a city point of view, the two seas, the game camera,
// the renderer's shadows and output) and the settings manager, over a store in a folder of its own.
struct SettingsWorld : testing::Test {
    TempFolder folder;
    // Owns the objects that the pointers below refer to: they are null until Build and dangle once
    // the scene is reset.
    std::unique_ptr<Scene> scene;
    World* world = nullptr;
    You* you = nullptr;
    Camera* camera = nullptr;
    SettingManager* manager = nullptr;
    FrameLoop loop;

    void SetUp() override {
        SaveDataManager::Shutdown();
        DataDirectory::Set(folder.path);
        RenderSettings::Reset();
        RenderOutput::SetResolutionScale(1.0f);
    }
    void TearDown() override {
        // The probe one test installs captures a local counter by reference. That counter is gone
        // by now, so the probe has to be removed before anything below could save and call it.
        KeyValueStore::SetSaveProbe(nullptr);
        // The scene goes before the save manager shuts down because the settings manager in it
        // points into the save record's map.
        scene.reset();
        SaveDataManager::Shutdown();
        DataDirectory::Set({});
        RenderSettings::Reset();
        RenderOutput::SetResolutionScale(1.0f);
    }

    // A record stored by an earlier run.
    void Stored(const Levels& levels) {
        SaveDataManager::GetSaveData().Setting = levels;
        SaveDataManager::ChangedSetting(SaveDataManager::GetSaveData().Setting);
        // Dropping the record in memory forces the next access to read the store, as a new run
        // would.
        SaveDataManager::Shutdown();
    }

    // Left to the tests rather than SetUp, since the levels take effect while this runs and a test
    // may want to store its own first.
    void Build() {
        scene = std::make_unique<Scene>();
        SceneObject& w = scene->CreateObject("World");
        world = &w.AddComponent<World>();
        world->WaterPro = Ref<SceneObject>(w.CreateChild("WaterPro"));
        world->WaterBasic = Ref<SceneObject>(w.CreateChild("WaterBasic"));
        AudioSource& click = w.AddComponent<AudioSource>();
        // With no sound on waking, a playing source can only mean that a choice clicked.
        click.playOnAwake = false;
        click.clip = AudioClip::Create("click", std::vector<float>(4410, 0.1f));
        world->button = Ref<AudioSource>(click);
        SceneObject& eye = scene->CreateObject("MainCamera");
        camera = &eye.AddComponent<Camera>();
        you = &eye.AddComponent<You>();
        // All the groups are in place before the manager wakes further down, so it finds each of
        // them when it applies the levels.
        SceneObject& groups = scene->CreateObject("Settings");
        groups.AddComponent<ResolutionSetting>();
        groups.AddComponent<CityLodLevel>();
        groups.AddComponent<EnemyLodLevel>();
        groups.AddComponent<SeaSetting>();
        groups.AddComponent<ShadowSetting>();
        groups.AddComponent<SkyBoxSetting>();
        groups.AddComponent<EnemyAmount>();
        groups.AddComponent<ItemAmount>();
        groups.AddComponent<RagSetting>();
        SceneObject& panel = scene->CreateObject("SettingPanel");
        panel.AddComponent<RectTransform>();
        // The manager takes the place the panel has on waking as its hidden position, so this must
        // be set before the holder is activated; the first test expects the same -900 back.
        panel.transform().SetLocalPosition(Vec3(0, -900, 0));
        Image& image = panel.AddComponent<Image>();
        // Woken with its panel set, as a scene wakes it once built.
        SceneObject& holder = scene->CreateObject("SettingManager");
        holder.SetActive(false);
        manager = &holder.AddComponent<SettingManager>();
        manager->SettingPanel = Ref<Image>(image);
        // Waking happens inside this call, which is why the tests can check the applied levels
        // right after Build without stepping a frame.
        holder.SetActive(true);
    }

    template <class T>
    T& Group() {
        // Needs Build to have run, as both the scene and the found component are dereferenced
        // unchecked.
        return *scene->FindSingle<T>();
    }

    void Frames(int n) {
        // Steps of a sixtieth of a second: 40 frames are about 0.67 s, enough for the panel to
        // finish its slide, and 5 are about 0.08 s, which leaves it midway.
        for (int i = 0; i < n; ++i)
            loop.Step(*scene, 1.0f / 60.0f);
    }

    // Derives the expected scale from the original screen size with the setting's own function, so
    // the checks hold on whatever size the tests run with. A larger divisor means a smaller
    // picture: 4 stands for a quarter, 3 for a third.
    static float Scale(int divisor) {
        return ResolutionSetting::Scale(Setting::OriginWidth(), Setting::OriginHeight(), divisor);
    }
};

// What the governed things show now, as one line a failure names.
std::string Governed(const SettingsWorld& w) {
    // A bool is promoted to int here, so flags print as 0 or 1.
    return "lowCity=" + std::to_string(w.you->LowPerformance) +
           " pro=" + std::to_string(w.world->WaterPro->activeSelf()) +
           " basic=" + std::to_string(w.world->WaterBasic->activeSelf()) +
           " shadows=" + std::to_string(static_cast<int>(RenderSettings::shadows)) +
           " dist=" + std::to_string(RenderSettings::shadowDistance) +
           " res=" + std::to_string(static_cast<int>(RenderSettings::shadowResolution)) +
           " sky=" + std::to_string(w.camera->clearFlags == CameraClearFlags::Skybox) +
           " scale=" + std::to_string(RenderOutput::resolutionScale());
}
}  // namespace

TEST_F(SettingsWorld, AFirstRunAppliesTheFirstRunLevelsSilentlyAndKeepsThemInTheRecordsOwnMap) {
    Build();
    // Compares addresses, not contents: the manager works on the record's map itself, so a changed
    // level is in the record without being copied back.
    EXPECT_EQ(manager->Settings, &SaveDataManager::GetSaveData().Setting);
    EXPECT_EQ(*manager->Settings, SaveDataManager::DefaultData().Setting);
    // Divisor 2 is the first run's level; the choices in the next test cover 4, 3 and the full
    // size.
    EXPECT_FLOAT_EQ(RenderOutput::resolutionScale(), Scale(2));
    EXPECT_TRUE(you->LowPerformance);
    EXPECT_EQ(Group<EnemyLodLevel>().level, 2);
    EXPECT_FALSE(world->WaterPro->activeSelf());
    EXPECT_TRUE(world->WaterBasic->activeSelf());
    EXPECT_EQ(RenderSettings::shadows, ShadowQuality::Disable);
    EXPECT_EQ(camera->clearFlags, CameraClearFlags::Skybox);
    EXPECT_EQ(Group<ItemAmount>().MaxItemAmount, 10);
    EXPECT_EQ(Group<EnemyAmount>().MaxEnemyAmount, 20);
    EXPECT_EQ(Group<RagSetting>().RagSettingQuality, SettingType::Middle);
    EXPECT_FALSE(world->button->isPlaying()) << "initializing makes no sound";
    EXPECT_FALSE(manager->SettingPanel->sceneObject().activeSelf());
    EXPECT_EQ(manager->SettingPanelHidePos, Vec3(0, -900, 0));
    // Every later choice clicks, also one of the level in force.
    Group<SeaSetting>().ValueChanged("Low");
    EXPECT_TRUE(world->button->isPlaying());
}

TEST_F(SettingsWorld, EachLevelActsOnWhatItsGroupGovernsAndALevelWithoutAColumnChangesNothing) {
    Build();
    struct Step {
        std::function<void(SettingsWorld&)> choose;
        std::function<bool(const SettingsWorld&)> holds;
        const char* what;
    };
    // Each helper turns a level name into a step that chooses it. The name is captured as a
    // pointer, which stays valid because the callers pass string literals.
    auto sea = [](const char* l) { return [l](SettingsWorld& w) { w.Group<SeaSetting>().ValueChanged(l); }; };
    auto city = [](const char* l) {
        return [l](SettingsWorld& w) { w.Group<CityLodLevel>().ValueChanged(l); };
    };
    auto shadow = [](const char* l) {
        return [l](SettingsWorld& w) { w.Group<ShadowSetting>().ValueChanged(l); };
    };
    auto sky = [](const char* l) {
        return [l](SettingsWorld& w) { w.Group<SkyBoxSetting>().ValueChanged(l); };
    };
    auto resolution = [](const char* l) {
        return [l](SettingsWorld& w) { w.Group<ResolutionSetting>().ValueChanged(l); };
    };
    // The steps share one scene and run in order, so a row that expects no change depends on the
    // row before it. Low makes the city low-performance and Middle must leave it so, whereas Full
    // after High must leave it detailed. The first shadow row relies on the shadows being off
    // since the first run's Low.
    const Step steps[] = {
        {sea("High"),
         [](auto& w) { return w.world->WaterPro->activeSelf() && !w.world->WaterBasic->activeSelf(); },
         "the detailed sea"},
        {sea("Middle"),
         [](auto& w) { return w.world->WaterPro->activeSelf() && !w.world->WaterBasic->activeSelf(); },
         "Middle keeps the detailed sea"},
        {sea("Low"),
         [](auto& w) { return !w.world->WaterPro->activeSelf() && w.world->WaterBasic->activeSelf(); },
         "the simple sea"},
        {city("High"), [](auto& w) { return !w.you->LowPerformance; }, "full city detail"},
        {city("Full"), [](auto& w) { return !w.you->LowPerformance; }, "Full keeps it"},
        {city("Low"), [](auto& w) { return w.you->LowPerformance; }, "the low-performance city"},
        {city("Middle"), [](auto& w) { return w.you->LowPerformance; }, "Middle keeps it"},
        {shadow("Full"), [](auto&) { return RenderSettings::shadows == ShadowQuality::Disable; },
         "Full after Low leaves the shadows off"},
        {shadow("Middle"),
         [](auto&) {
             return RenderSettings::shadows == ShadowQuality::All &&
                    RenderSettings::shadowDistance == 50.0f &&
                    RenderSettings::shadowResolution == ShadowResolution::Low;
         },
         "near, coarse shadows"},
        {shadow("High"),
         [](auto&) {
             return RenderSettings::shadows == ShadowQuality::All &&
                    RenderSettings::shadowDistance == 100.0f &&
                    RenderSettings::shadowResolution == ShadowResolution::VeryHigh;
         },
         "far, fine shadows"},
        {shadow("Low"), [](auto&) { return RenderSettings::shadows == ShadowQuality::Disable; },
         "no shadows"},
        {sky("Low"), [](auto& w) { return w.camera->clearFlags == CameraClearFlags::SolidColor; },
         "a plain sky"},
        {sky("Middle"), [](auto& w) { return w.camera->clearFlags == CameraClearFlags::SolidColor; },
         "Middle keeps it"},
        {sky("High"), [](auto& w) { return w.camera->clearFlags == CameraClearFlags::Skybox; },
         "the sky box"},
        {resolution("Low"), [](auto&) { return RenderOutput::resolutionScale() == Scale(4); }, "a quarter"},
        {resolution("Middle"), [](auto&) { return RenderOutput::resolutionScale() == Scale(3); }, "a third"},
        {resolution("Full"), [](auto&) { return RenderOutput::resolutionScale() == 1.0f; },
         "the captured size"},
        {resolution("Huge"), [](auto&) { return RenderOutput::resolutionScale() == 1.0f; },
         "no level: unchanged"},
    };
    for (const Step& s : steps) {
        s.choose(*this);
        EXPECT_TRUE(s.holds(*this)) << s.what << ": " << Governed(*this);
    }
    // Every level that applied landed in the record's map at once; the unknown name did not.
    EXPECT_EQ(manager->Settings->at(SettingGroupType::Resolution), SettingType::Full);
    EXPECT_EQ(manager->Settings->at(SettingGroupType::Sky), SettingType::High);
    // Middle changed nothing in the city, which still shows Low's state, yet it is recorded: a
    // known level is stored even where the group has no effect for it.
    EXPECT_EQ(manager->Settings->at(SettingGroupType::CityLodLevel), SettingType::Middle);
}

TEST_F(SettingsWorld, TheStoredLevelsTakeEffectAtStartAndAGroupTheRecordLacksReadsLow) {
    // Each of the eight stored levels gives a result other than the first run's, such as 30
    // enemies instead of 20 and 5 items instead of 10, so a start that ignored the record would
    // fail every check on them.
    Stored({{SettingGroupType::Resolution, SettingType::Full},
            {SettingGroupType::CityLodLevel, SettingType::High},
            {SettingGroupType::Sea, SettingType::High},
            {SettingGroupType::Shadow, SettingType::High},
            {SettingGroupType::Sky, SettingType::Low},
            {SettingGroupType::EnemyAmount, SettingType::High},
            {SettingGroupType::ItemAmount, SettingType::Low},
            {SettingGroupType::Rag, SettingType::High}});
    Build();
    EXPECT_FLOAT_EQ(RenderOutput::resolutionScale(), 1.0f);
    EXPECT_FALSE(you->LowPerformance);
    EXPECT_TRUE(world->WaterPro->activeSelf());
    EXPECT_EQ(RenderSettings::shadowResolution, ShadowResolution::VeryHigh);
    EXPECT_EQ(camera->clearFlags, CameraClearFlags::SolidColor);
    EXPECT_EQ(Group<EnemyAmount>().MaxEnemyAmount, 30);
    EXPECT_EQ(Group<ItemAmount>().MaxItemAmount, 5);
    EXPECT_EQ(Group<RagSetting>().RagSettingQuality, SettingType::High);
    // Enemy detail was not stored: Low, and the record now holds it.
    EXPECT_EQ(Group<EnemyLodLevel>().level, 2);
    // Reading the level as Low also adds the entry; without it, at() would throw here.
    EXPECT_EQ(manager->Settings->at(SettingGroupType::EnemyLodLevel), SettingType::Low);
}

TEST_F(SettingsWorld, ClosingThePanelWritesTheChangesSoTheNextRunStartsWithThem) {
    Build();
    SceneObject& counter = scene->CreateObject("Coins");
    CoinHolder& coins = counter.AddComponent<CoinHolder>();
    // Set on the counter in the scene and not in the record, so 321 can reach the store only if
    // the panel saves it.
    coins.Value = 321;
    manager->Show(true);
    Frames(40);
    EXPECT_EQ(manager->SettingPanel->transform().localPosition(), Vec3::zero());
    Group<ShadowSetting>().ValueChanged("High");
    Group<SeaSetting>().ValueChanged("High");
    manager->Show(false);
    // The settings are written when the slide ends, so the scene must not be torn down before
    // these frames have run.
    Frames(40);
    EXPECT_FALSE(manager->SettingPanel->sceneObject().activeSelf());
    scene.reset();
    // Without this the next line would return the record still in memory and prove nothing about
    // what was written.
    SaveDataManager::Shutdown();

    const SaveData& again = SaveDataManager::GetSaveData();
    EXPECT_EQ(again.Setting.at(SettingGroupType::Shadow), SettingType::High);
    EXPECT_EQ(again.Coin, 321) << "opening and closing the panel saves the coins";
}

TEST_F(SettingsWorld, ClosingWritesAsItStartsAndAsItEndsAndReopeningMidwayCancelsTheSecondWrite) {
    Build();
    scene->CreateObject("Coins").AddComponent<CoinHolder>().Value = 5;
    manager->Show(true);
    Frames(40);
    int writes = 0;
    // Installed after the panel has opened, because opening saves the coins too and would be
    // counted. Only the committed step adds to the count, so it stands for finished writes.
    KeyValueStore::SetSaveProbe([&](KeyValueStore::SaveStep step) {
        if (step == KeyValueStore::SaveStep::Committed) ++writes;
    });
    manager->Show(false);
    // No frame has run since Show, so this first write happens within the call itself.
    EXPECT_EQ(writes, 1) << "the coins, as the slide starts";
    Frames(40);
    EXPECT_EQ(writes, 2) << "the settings, once the panel is away";

    manager->Show(true);
    Frames(40);
    // Reopening has just saved the coins again, so the count restarts before the interrupted
    // close.
    writes = 0;
    manager->Show(false);
    Frames(5);
    manager->Show(true);
    Frames(40);
    // One write comes from Show(false) and one from Show(true). The 40 frames outlast a whole
    // slide, so a settings write left pending by the interrupted close would have made it 3.
    EXPECT_EQ(writes, 2) << "two coin saves, and no write of a slide that never ended";
    EXPECT_TRUE(manager->SettingPanel->sceneObject().activeSelf());
    EXPECT_TRUE(manager->shown());
}
