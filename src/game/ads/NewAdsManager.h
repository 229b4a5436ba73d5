#pragma once

#include <functional>
#include <memory>
#include <string>

#include "device/AdTypes.h"
#include "game/core/SingletonComponent.h"
#include "ui/UiEvent.h"

class InterstitialAd;
class RewardedAd;

// Owns the SDK's interstitial and rewarded advertisements: loads both when the SDK is ready,
// reloads whichever is not loaded every half minute (non-forced loads at most one per ten
// seconds), shows the interstitial on the reset that carries one and the rewarded one for the
// revive, and runs the reward's callback only when the SDK reports the reward. Every SDK event
// reaches it on the frame thread.
class NewAdsManager : public SingletonComponent<NewAdsManager> {
public:
    NewAdsManager();
    ~NewAdsManager() override;

    std::unique_ptr<InterstitialAd> interstitialAd;
    std::unique_ptr<RewardedAd> rewardedAd;
    UiEvent<> OnAdLoadedEvent;
    UiEvent<> OnAdFailedToLoadEvent;
    UiEvent<> OnAdOpeningEvent;
    UiEvent<> OnAdFailedToShowEvent;
    UiEvent<> OnAdClosedEvent;
    float LastLoadAdTime = 0.0f;
    float LoadAsInterval = 10.0f;
    float LoadLoopElapsed = 55.0f;
    std::function<void()> RewardedCallBack;

    // The two unit identifiers, configuration for the whole process (the program's --ad-units);
    // none is built in, and the house network fills any.
    static std::string& InterstitialUnitId();
    static std::string& RewardedUnitId();

    void Start() override;
    void Update() override;
    void HandleInitCompleteAction();
    AdRequest CreateAdRequest() const { return {}; }
    void RequestAndLoadInterstitialAd(bool force);
    void RequestAndLoadRewardedAd(bool force);
    bool IsInterstitialAdLoaded(bool Request);
    bool IsRewardedAdLoaded(bool Request);
    void ShowInterstitialAd();
    void ShowRewardedAd(std::function<void()> callback);
    void Rewarded(const AdReward& reward);
    // An advertisement is on screen: from its opening until it closes.
    bool Showing() const { return showing; }

private:
    bool Throttled();
    void OnRewardedAdClosed() {}
    bool showing = false;
};
