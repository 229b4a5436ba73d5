/*
 * Drives a restart as one routine: fade the cover in, clear the world and put the player back
 * while nothing of it can be seen, then fade out. Both public entries stop a reset already under
 * way and start a new one, differing in the advertisement and in the coins being stored first. The
 * fade reports its end through a shared flag, which the reset polls frame by frame.
 */
#include "game/core/PlayCounts.h"
#include "game/save/Reset.h"

#include "audio/AudioSource.h"
#include "game/ads/NewAdsManager.h"
#include "game/arms/Arm.h"
#include "game/arms/TankAmmo.h"
#include "game/core/Arms.h"
#include "game/core/Enemys.h"
#include "game/core/Vehicles.h"
#include "game/core/World.h"
#include "game/enemies/DeadLock.h"
#include "game/enemies/Enemy.h"
#include "game/items/CoinHolder.h"
#include "game/items/ItemManager.h"
#include "game/player/ArmManager.h"
#include "game/player/CameraScript.h"
#include "game/player/DizorController.h"
#include "game/player/RagController.h"
#include "game/save/SaveDataManager.h"
#include "game/ui/DeadPanelManager.h"
#include "game/vehicles/Vehicle.h"
#include "ui/Image.h"
#include "ui/Text.h"

namespace {
// Fraction of the fade per second, so a full fade takes about 0.67 seconds.
constexpr float kFadeRate = 1.5f;
constexpr float kCoveredWait = 0.1f;

// Destroys the whole object that carries the component, not just the component.
template <class T>
void DestroyAllUnder(const SceneObject& root) {
    for (T* found : root.GetComponentsInChildren<T>())
        Destroy(found->sceneObject());
}

void PlaySound(const Ref<AudioSource>& source, bool play) {
    if (!source) return;
    if (play)
        source->Play();
    else
        source->Stop();
}
}  // namespace

void Reset::Initialize() {
    // Without a panel Initialized stays false, so a later call can still do the work.
    if (Initialized || !Panel) return;
    Panel->color = HideColor;
    Panel->sceneObject().SetActive(false);
    Initialized = true;
}

void Reset::TapReset() {
    World* world = World::Ins(scene());
    if (world) PlaySound(world->celebrate, false);
    if (CoinHolder* coins = CoinHolder::Ins(scene())) SaveDataManager::SaveCoin(coins->Value);
    StopRoutine(c_ResetRoutine);
    c_ResetRoutine = StartRoutine(ResetRoutine(true));
}

void Reset::NoAdReset() {
    StopRoutine(c_ResetRoutine);
    c_ResetRoutine = StartRoutine(ResetRoutine(false));
}

// Stopping this routine midway leaves `running` true; the one started in its place clears it at
// its own end.
Routine Reset::ResetRoutine(bool ads) {
    running = true;
    World* world = World::Ins(scene());
    if (world) {
        PlaySound(world->cursor, true);
        PlaySound(world->Music, false);
    }
    // The cover is a raycast target from here until it starts to fade away.
    if (Panel) Panel->raycastTarget = true;
    co_await Fade(true);

    if (ads)
        if (NewAdsManager* manager = NewAdsManager::Ins(scene())) manager->ShowInterstitialAd();
    ClearWorld();
    // Must come before the player is placed at the origin: a get-up still running would go on
    // turning and posing him.
    if (RagController* rag = RagController::Ins(scene())) rag->ToAnimImmediately();
    if (DeadPanelManager* dead = DeadPanelManager::Ins(scene())) dead->Show(false);
    ReviveDizorAtOrigin();
    co_await Seconds(kCoveredWait);

    if (Panel) Panel->raycastTarget = false;
    if (world) PlaySound(world->Music, true);
    co_await Fade(false);
    running = false;
}

// The fade runs as a routine of its own: a second tap restarts the reset but lets the fade that
// the first one started run to its end.
Routine Reset::Fade(bool show) {
    // Shared, because the fade may outlive this routine and still has to write the flag.
    auto ended = std::make_shared<bool>(false);
    StartRoutine(PanelMove(show, ended));
    // A plain loop rather than a waiting predicate: with a predicate built in the co_await that
    // held a copy of `ended`, the address checker saw that copy freed twice once a second tap
    // stopped the reset mid-fade.
    while (!*ended)
        co_await NextFrame();
}

Routine Reset::PanelMove(bool show, std::shared_ptr<bool> ended) {
    // The flag is set even without a panel, or Fade would wait forever.
    if (!Panel) {
        *ended = true;
        co_return;
    }
    Panel->sceneObject().SetActive(true);
    const Color from = show ? HideColor : ShowColor;
    const Color to = show ? ShowColor : HideColor;
    float fraction = 0.0f;
    while (fraction < 1.0f) {
        // Capped so the last step lands exactly on the target colour: at 0.1 seconds a frame each
        // step adds 0.15, and the seventh would reach 1.05.
        fraction = std::min(fraction + kFadeRate * Time::deltaTime, 1.0f);
        // The panel may have gone during the wait for the next frame; leaving the loop still sets
        // the flag.
        if (!Panel) break;
        Panel->color = Color::Lerp(from, to, fraction);
        if (Hint) Hint->color.a = Panel->color.a;
        co_await NextFrame();
    }
    if (!show && Panel) Panel->sceneObject().SetActive(false);
    *ended = true;
}

void Reset::ClearWorld() {
    ++PlayCounts::resets;
    DizorController* dizor = DizorController::Ins(scene());
    // Vehicle and arm are given up before the loops below destroy them, so that he is not left
    // holding a destroyed object.
    if (dizor) dizor->SetVehicle(nullptr);
    if (ArmManager* hand = ArmManager::Ins(scene()); hand && hand->currentArm) hand->LetGo();
    if (ItemManager* items = ItemManager::Ins(scene())) items->Clear();
    if (Arms* arms = Arms::Ins(scene())) DestroyAllUnder<Arm>(arms->sceneObject());
    if (Vehicles* vehicles = Vehicles::Ins(scene())) DestroyAllUnder<Vehicle>(vehicles->sceneObject());
    // Enemies leave through their own RemoveEnemy instead of being destroyed here.
    if (Enemys* enemies = Enemys::Ins(scene()))
        for (Enemy* enemy : enemies->sceneObject().GetComponentsInChildren<Enemy>())
            enemy->RemoveEnemy();
    if (World* world = World::Ins(scene())) {
        DestroyAllUnder<DeadLock>(world->sceneObject());
        DestroyAllUnder<TankAmmo>(world->sceneObject());
    }
}

// Position and health only; the pose and the visible body are already restored by
// ToAnimImmediately.
void Reset::ReviveDizorAtOrigin() {
    if (DizorController* dizor = DizorController::Ins(scene())) {
        dizor->Dead = false;
        dizor->Hp = DizorController::MaxHp;
        dizor->transform().SetPosition(Vec3::zero());
    }
    if (CameraScript* rig = CameraScript::Ins(scene()))
        rig->transform().SetPositionAndRotation(Vec3::zero(), Quat::identity());
}
