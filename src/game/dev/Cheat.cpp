/*
 * Actions of the developer panel: they drop money, move the player, wipe the save and switch
 * advertisements, each looking its target up in the scene.
 */
#include "game/dev/Cheat.h"

#include "game/ads/AdUnitHolder.h"
#include "game/items/Coin.h"
#include "game/player/DizorController.h"
#include "game/save/SaveDataManager.h"
#include "game/ui/SceneMove.h"
#include "ui/Toggle.h"

void Cheat::TapMoneyMax() {
    const DizorController* dizor = DizorController::Ins(scene());
    // Without a player the coins drop at the world origin.
    Coin::Drop(scene(), 1000000, dizor ? dizor->transform().position() : Vec3::zero());
}

void Cheat::Warp() {
    DizorController* dizor = DizorController::Ins(scene());
    if (!dizor) return;
    // Near the origin the warp goes out to x = 400; from anywhere else it returns to the origin.
    const bool nearOrigin = dizor->transform().position().Magnitude() < kWarpNear;
    dizor->transform().SetPosition(nearOrigin ? Vec3(400, 0, 0) : Vec3::zero());
}

void Cheat::ResetData() {
    SaveDataManager::ResetData();
    if (SceneMove* move = SceneMove::Ins(scene())) move->ToScene("MainScene");
}

void Cheat::ChangeAdEnable() {
    // The toggle is inverted: on means advertisements off, and a missing toggle leaves them
    // enabled.
    AdEnable = !(AdToggle && AdToggle->isOn());
    if (AdUnitHolder* holder = AdUnitHolder::Ins(scene())) holder->ChangeAdEnable(AdEnable);
}
