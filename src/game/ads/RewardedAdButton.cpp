/*
 * Offers coins for a rewarded advertisement through a button that slides into view. While it is
 * hidden Update polls for a loaded advertisement, then sets CoinValue and reveals it; after ten
 * seconds it slides away. ShowRewardedAd revives Dizor before the advertisement is shown, and
 * RewardedCallBack drops the coins once the reward is reported.
 */
#include "game/ads/RewardedAdButton.h"

#include <algorithm>

#include "audio/AudioSource.h"
#include "game/ads/NewAdsManager.h"
#include "game/core/Enemys.h"
#include "game/core/World.h"
#include "game/dev/DebugText.h"
#include "game/enemies/Enemy.h"
#include "game/items/Coin.h"
#include "game/items/CoinHolder.h"
#include "game/player/DizorController.h"
#include "game/ui/DeadPanelManager.h"
#include "ui/Image.h"
#include "ui/RectTransform.h"
#include "ui/Text.h"

// A third of the coins, held between 1000 and 50000, then rounded down to a hundred: 10000 coins
// give 3333, so 3300; none give 1000.
int RewardedAdButton::RewardFor(int coins) {
    return std::clamp(coins / 3, 1000, 50000) / 100 * 100;
}

void RewardedAdButton::Start() {
    if (!ButtonObj) return;
    rectT = Ref<RectTransform>(ButtonObj->GetComponent<RectTransform>());
    ShowPos = ButtonObj->transform().localPosition();
    // Without a HideTransform both positions are the same, so the button appears and disappears in
    // place.
    HidePos = HideTransform ? HideTransform->localPosition() : ShowPos;
    ready = showing = false;
    ButtonObj->transform().SetLocalPosition(HidePos);
}

void RewardedAdButton::Update() {
    // Counted before the interval test, so the frames that return early still add to the time
    // shown.
    showingElapse += Time::deltaTime;
    if (!ui.IsTimeHasCome(Time::deltaTime)) return;
    NewAdsManager* ads = NewAdsManager::Ins(scene());
    if (!showing) {
        // Passing true also requests a load when none is ready, so the polling itself keeps one
        // coming.
        ready = ads && ads->IsRewardedAdLoaded(true);
        if (!ready) return;
        showingElapse = 0.0f;
        Slide(true);
        const CoinHolder* coins = CoinHolder::Ins(scene());
        // Fixed at the reveal, so the coins paid match the label even if the player's total
        // changes meanwhile.
        CoinValue = RewardFor(coins ? coins->Value : 0);
        if (text) text->text = std::to_string(CoinValue) + "c";
        return;
    }
    if (showingElapse > 10.0f) Slide(false);
}

void RewardedAdButton::Slide(bool show) {
    // Two slides at once would both write the position, so the earlier one is stopped first.
    StopRoutine(c_Show);
    c_Show = StartRoutine(Show(show));
}

Routine RewardedAdButton::Show(bool shown) {
    showing = shown;
    if (!ButtonObj) co_return;
    ButtonObj->SetActive(true);
    const Vec3 target = shown ? ShowPos : HidePos;
    float lerp = 0.0f;
    while (true) {
        // The factor reaches 1 in half a second and applies to the distance left: with frames of
        // 0.1 s, 0.2 and then 0.4 leave 80% and then 48% of the way. At 1 the button lands exactly
        // on the target.
        lerp = std::min(lerp + 2.0f * Time::deltaTime, 1.0f);
        // Checked again each round, because the button can be destroyed while the routine waits
        // for a frame.
        if (!ButtonObj) co_return;
        Transform& t = ButtonObj->transform();
        t.SetLocalPosition(t.localPosition() + (target - t.localPosition()) * lerp);
        co_await NextFrame();
        if (lerp >= 1.0f) break;
    }
    if (!shown && ButtonObj) ButtonObj->SetActive(false);
}

void RewardedAdButton::ShowRewardedAd() {
    NewAdsManager* ads = NewAdsManager::Ins(scene());
    // Passing false starts no load from here. With nothing loaded Dizor is not revived, but the
    // button still slides away.
    if (ads && ads->IsRewardedAdLoaded(false)) {
        if (Enemys* enemies = Enemys::Ins(scene()))
            for (Enemy* enemy : enemies->sceneObject().GetComponentsInChildren<Enemy>())
                enemy->RemoveEnemy();
        if (World* world = World::Ins(scene()); world && world->Music) world->Music->Stop();
        if (DizorController* dizor = DizorController::Ins(scene())) {
            dizor->Dead = false;
            dizor->Hp = DizorController::MaxHp;
        }
        // Alive again, Dizor is no longer told that he died.
        if (DeadPanelManager* dead = DeadPanelManager::Ins(scene());
            dead && dead->Panel && dead->Panel->sceneObject().activeSelf())
            dead->Show(false);
        Ref<RewardedAdButton> self(this);
        ads->ShowRewardedAd([self] {
            if (self) self->RewardedCallBack();
        });
    }
    Slide(false);
    ready = false;
    showing = false;
}

void RewardedAdButton::RewardedCallBack() {
    if (DebugText* log = DebugText::Ins(scene())) log->AddLog("RewardedCallBack()");
    const DizorController* dizor = DizorController::Ins(scene());
    // Without a controller in the scene the coins drop at the origin.
    Coin::Drop(scene(), CoinValue, dizor ? dizor->transform().position() : Vec3::zero());
}
