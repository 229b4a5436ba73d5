/*
 * Keeps one interstitial and one rewarded advertisement at hand and passes their callbacks on as
 * events. Once the SDK is initialized both loads are forced; Update, the loaded queries and shows
 * that find nothing ready ask for unforced loads, which Throttled limits. Each load replaces the
 * advertisement object and wires its callbacks afresh.
 */
#include "game/ads/NewAdsManager.h"

#include "device/AdsSdk.h"
#include "device/InterstitialAd.h"
#include "device/RewardedAd.h"
#include "game/dev/DebugText.h"

NewAdsManager::NewAdsManager() = default;
NewAdsManager::~NewAdsManager() = default;

// Returned by reference so that the caller can assign it. A load reads it when it starts, so a
// change reaches the next load, not the current one.
std::string& NewAdsManager::InterstitialUnitId() {
    static std::string id;
    return id;
}

std::string& NewAdsManager::RewardedUnitId() {
    static std::string id;
    return id;
}

void NewAdsManager::Start() {
    LastLoadAdTime = Time::time;
    // The SDK answers on the frame thread; a callback that outlives this manager finds it gone.
    Ref<NewAdsManager> self(this);
    AdsSdk::Initialize([self] {
        if (self) self->HandleInitCompleteAction();
    });
}

// Forced loads bypass Throttled; otherwise the first would claim the interval and the second would
// be refused.
void NewAdsManager::HandleInitCompleteAction() {
    RequestAndLoadInterstitialAd(true);
    RequestAndLoadRewardedAd(true);
}

void NewAdsManager::Update() {
    // The counter starts at 55, so the first check comes on the first update and later ones after
    // more than 30 seconds each.
    LoadLoopElapsed += Time::deltaTime;
    if (LoadLoopElapsed <= 30.0f) return;
    LoadLoopElapsed = 0.0f;
    if (!interstitialAd || !interstitialAd->IsLoaded()) RequestAndLoadInterstitialAd(false);
    if (!rewardedAd || !rewardedAd->IsLoaded()) RequestAndLoadRewardedAd(false);
}

// Answering false also claims the interval, so call it only when a load follows. Both kinds share
// the one clock: an unforced interstitial load at 40 s holds back an unforced rewarded one until
// 50 s.
bool NewAdsManager::Throttled() {
    if (Time::time < LastLoadAdTime + LoadAsInterval) return true;
    LastLoadAdTime = Time::time;
    return false;
}

void NewAdsManager::RequestAndLoadInterstitialAd(bool force) {
    if (!force && Throttled()) return;
    interstitialAd.reset();
    interstitialAd = std::make_unique<InterstitialAd>(InterstitialUnitId());
    InterstitialAd& ad = *interstitialAd;
    // The callbacks hold a bare this, which relies on the advertisement, owned here, not calling
    // back once the manager is gone.
    ad.onLoaded = [this] { OnAdLoadedEvent.Invoke(); };
    ad.onFailedToLoad = [this](const std::string&) { OnAdFailedToLoadEvent.Invoke(); };
    ad.onOpening = [this] {
        showing = true;
        OnAdOpeningEvent.Invoke();
    };
    ad.onClosed = [this] {
        showing = false;
        OnAdClosedEvent.Invoke();
    };
    ad.Load(CreateAdRequest());
}

void NewAdsManager::RequestAndLoadRewardedAd(bool force) {
    if (!force && Throttled()) return;
    rewardedAd.reset();
    rewardedAd = std::make_unique<RewardedAd>(RewardedUnitId());
    RewardedAd& ad = *rewardedAd;
    ad.onLoaded = [this] { OnAdLoadedEvent.Invoke(); };
    ad.onFailedToLoad = [this](const std::string&) { OnAdFailedToLoadEvent.Invoke(); };
    ad.onOpening = [this] {
        showing = true;
        OnAdOpeningEvent.Invoke();
    };
    // Clearing the flag here keeps a failed show from counting as one still on screen.
    ad.onFailedToShow = [this](const std::string&) {
        showing = false;
        OnAdFailedToShowEvent.Invoke();
    };
    // Closing a rewarded advertisement does not raise OnAdClosedEvent; its listeners hear of
    // interstitials only.
    ad.onClosed = [this] {
        showing = false;
        OnRewardedAdClosed();
    };
    ad.Load(CreateAdRequest());
}

// Returns false even when it has just asked for a load, so the caller has to ask again later.
bool NewAdsManager::IsInterstitialAdLoaded(bool Request) {
    if (interstitialAd && interstitialAd->IsLoaded()) return true;
    if (Request) RequestAndLoadInterstitialAd(false);
    return false;
}

bool NewAdsManager::IsRewardedAdLoaded(bool Request) {
    if (rewardedAd && rewardedAd->IsLoaded()) return true;
    if (Request) RequestAndLoadRewardedAd(false);
    return false;
}

void NewAdsManager::ShowInterstitialAd() {
    if (interstitialAd && interstitialAd->IsLoaded())
        interstitialAd->Show();
    else
        RequestAndLoadInterstitialAd(false);
}

void NewAdsManager::ShowRewardedAd(std::function<void()> callback) {
    // With nothing loaded the callback is dropped, not kept for the advertisement now requested.
    if (!rewardedAd || !rewardedAd->IsLoaded()) {
        RequestAndLoadRewardedAd(false);
        return;
    }
    // The callback and the reward handler are in place before Show, so a reward reported at once
    // still finds them.
    RewardedCallBack = std::move(callback);
    rewardedAd->onUserEarnedReward = [this](const AdReward& reward) { Rewarded(reward); };
    if (DebugText* log = DebugText::Ins(scene())) log->AddLog("Show()");
    rewardedAd->Show();
}

void NewAdsManager::Rewarded(const AdReward&) {
    if (DebugText* log = DebugText::Ins(scene())) log->AddLog("Rewarded()");
    if (RewardedCallBack) RewardedCallBack();
}
