/*
 * Hides the shop panel at the start, loads the saved coins into the counter, and slides the panel
 * in or out on Show, which also saves the current coin count each time.
 */
#include "game/items/ItemPanelManager.h"

#include "audio/AudioSource.h"
#include "game/core/World.h"
#include "game/items/CoinHolder.h"
#include "game/save/SaveDataManager.h"
#include "game/ui/PanelSlide.h"
#include "ui/Image.h"

void ItemPanelManager::Initialize() {
    if (Initialized) return;
    if (Panel) {
        Panel->sceneObject().SetActive(false);
        // The place the scene gives the panel becomes its hidden position, so it is read before
        // any slide.
        PanelHidePos = Panel->transform().localPosition();
    }
    // ChangedCoin adds to the count, so a second run would add the saved coins again; the
    // Initialized test prevents it.
    if (CoinHolder* coins = CoinHolder::Ins(scene())) coins->ChangedCoin(SaveDataManager::GetSaveData().Coin);
    Initialized = true;
}

void ItemPanelManager::Show(bool ShowOrHide) {
    World* world = World::Ins(scene());
    if (world && world->cursor) world->cursor->Play();
    if (CoinHolder* coins = CoinHolder::Ins(scene())) SaveDataManager::SaveCoin(coins->Value);
    open = ShowOrHide;
    StopRoutine(c_PanelMove);
    c_PanelMove = StartRoutine(PanelMove(ShowOrHide));
}

Routine ItemPanelManager::PanelMove(bool show) {
    Ref<SceneObject> panel(Panel ? &Panel->sceneObject() : nullptr);
    co_await PanelSlide::Move(panel, PanelHidePos, show);
}
