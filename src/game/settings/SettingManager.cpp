/*
 * Ties the settings groups to the save record. Initialize points Settings at the record's own map
 * and then starts the groups found in the scene; each reads its level through GetSetting and
 * reports it back through ChangedSetting. Later changes go into that same map, and PanelMove hands
 * it to SaveDataManager once the panel has been hidden.
 */
#include "game/settings/SettingManager.h"

#include "audio/AudioSource.h"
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
#include "game/settings/ShadowSetting.h"
#include "game/settings/SkyBoxSetting.h"
#include "game/ui/PanelSlide.h"
#include "ui/Image.h"

namespace {
template <class T>
void InitializeGroup(const Scene& scene) {
    if (T* group = scene.FindSingle<T>()) group->Initialize();
}
}  // namespace

void SettingManager::Initialize() {
    if (Initialized) return;
    // The groups ask GetSetting while they initialize below.
    Initialized = true;
    // Must be set before the groups start: their GetSetting calls return early from Initialize,
    // the flag being up, and go straight through this pointer.
    Settings = &SaveDataManager::GetSaveData().Setting;
    const Scene& s = scene();
    InitializeGroup<CityLodLevel>(s);
    InitializeGroup<EnemyLodLevel>(s);
    InitializeGroup<ResolutionSetting>(s);
    InitializeGroup<SeaSetting>(s);
    InitializeGroup<ShadowSetting>(s);
    InitializeGroup<SkyBoxSetting>(s);
    InitializeGroup<ItemAmount>(s);
    InitializeGroup<EnemyAmount>(s);
    InitializeGroup<RagSetting>(s);
    if (SettingPanel) {
        SettingPanel->sceneObject().SetActive(false);
        // The place the panel has in the scene is its hidden place, so it is read here, before a
        // slide moves it.
        SettingPanelHidePos = SettingPanel->transform().localPosition();
    }
}

SettingType SettingManager::GetSetting(SettingGroupType sgt) {
    // A group may start before this component's Awake; the stored levels are then fetched here.
    Initialize();
    return Settings->try_emplace(sgt, SettingType::Low).first->second;
}

void SettingManager::ChangedSetting(SettingGroupType sgt, SettingType st) {
    Initialize();
    (*Settings)[sgt] = st;
}

void SettingManager::Show(bool ShowOrHide) {
    if (World* world = World::Ins(scene()); world && world->cursor) world->cursor->Play();
    if (CoinHolder* coins = CoinHolder::Ins(scene())) SaveDataManager::SaveCoin(coins->Value);
    // Two slides at once would pull the panel toward opposite ends.
    StopRoutine(c_PanelMove);
    isShown = ShowOrHide;
    c_PanelMove = StartRoutine(PanelMove(ShowOrHide));
}

Routine SettingManager::PanelMove(bool show) {
    Ref<SceneObject> panel(SettingPanel ? &SettingPanel->sceneObject() : nullptr);
    co_await PanelSlide::Move(panel, SettingPanelHidePos, show);
    // A hide that leaves the panel active hands nothing over. Without a panel the slide ends at
    // once and the map is still handed over.
    if (!show && (!panel || !panel->activeSelf())) SaveDataManager::ChangedSetting(*Settings);
}
